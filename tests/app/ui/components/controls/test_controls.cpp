/*
 * Checks the shared theme, icon font, button, text field and card widgets under Qt Test.
 * initTestCase applies the default theme to the application once, before any slot runs, so every
 * size and padding compared later is read with that theme in place. Each slot builds its widgets
 * on the stack, drives them with simulated mouse clicks and key presses, and counts callbacks
 * through local variables captured by reference. The Spanish strings are the texts the widgets
 * must show and expose to accessibility.
 */
#include "ui/components/cards/app_card.h"
#include "ui/components/cards/card_section_header.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/components/feedback/circular_progress_indicator.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/lucide_icons.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TestControls final : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test slot, on the application that QTEST_MAIN creates.
    void initTestCase() { AppTheme::defaultTheme().apply(*qApp); }

    void iconFontLoadsFromResources() {
        QVERIFY(!LucideIcons::fontFamily().isEmpty());
        // inFontUcs4 is false when the loaded font has no glyph for the code point, so a wrong or
        // missing font file fails here.
        QVERIFY(QFontMetrics(LucideIcons::font(18)).inFontUcs4(LucideGlyph::shoppingCart));
        // A pixmap that is fully transparent means the glyph drew nothing, so the loops look for
        // any pixel with nonzero alpha.
        const QImage glyph = LucideIcons::pixmap(LucideGlyph::x, Qt::red, 18).toImage();
        bool inked = false;
        // The !inked conditions stop both loops at the first inked pixel instead of scanning the
        // rest of the image.
        for (int y = 0; y < glyph.height() && !inked; ++y)
            for (int x = 0; x < glyph.width() && !inked; ++x)
                inked = qAlpha(glyph.pixel(x, y)) > 0;
        QVERIFY(inked);
    }

    void buttonReactsOnlyWithCallbackAndNotWhileLoading() {
        int presses = 0;
        // No callback is set yet, so the button starts disabled and the first click must leave
        // presses at 0.
        AppButton button(QStringLiteral("Iniciar sesión"));
        button.show();
        QVERIFY(!button.isEnabled());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 0);

        // Setting a callback is what enables the button.
        button.setOnPressed([&presses] { ++presses; });
        QVERIFY(button.isEnabled());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 1);

        // While loading, an 18 by 18 spinner child is shown and clicks are swallowed, but the
        // callback is kept: presses stays 1 now and reaches 2 once loading ends.
        button.setLoading(true);
        auto* spinner = button.findChild<CircularProgressIndicator*>();
        QVERIFY(spinner->isVisible());
        QCOMPARE(spinner->size(), QSize(18, 18));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 1);

        button.setLoading(false);
        QVERIFY(!spinner->isVisible());
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 2);
    }

    void buttonSizes() {
        QWidget row;
        row.resize(400, 100);
        // Both buttons share a 400 pixel wide parent, so the size policies below decide whether
        // each one takes only its hint width or all the room.
        AppButton fixed(QStringLiteral("OK"), AppButtonVariant::outline, &row);
        AppButton full(QStringLiteral("OK"), AppButtonVariant::primary, &row);
        full.setFullWidth(true);
        QCOMPARE(fixed.sizeHint().height(), 44);
        const int plain = fixed.sizeHint().width();
        // Adding an icon widens the hint by exactly 18 plus 8 pixels over the text-only width in
        // plain; for example, a plain width of 60 becomes 86.
        fixed.setIconGlyph(LucideGlyph::shoppingCart);
        QCOMPARE(fixed.sizeHint().width(), plain + 18 + 8);
        QCOMPARE(fixed.sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
        QCOMPARE(full.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    }

    void textFieldLabelCheckAndSubmit() {
        AppTextField field(QStringLiteral("Correo electrónico"));
        // Marking the field as required appends " (*)" to the visible label, while the input's
        // accessible name keeps the bare label.
        field.setRequired(true);
        QCOMPARE(field.findChild<QLabel*>()->text(), QStringLiteral("Correo electrónico (*)"));
        QCOMPARE(field.input()->accessibleName(), QStringLiteral("Correo electrónico"));

        int checks = 0;
        // The check returns an error text for empty input and nullopt otherwise, and counts each
        // call.
        field.setCheck([&checks](const QString& text) -> std::optional<QString> {
            ++checks;
            if (text.isEmpty())
                return QStringLiteral("Introduzca su correo electrónico");
            return std::nullopt;
        });
        QStringList submitted;
        field.setOnSubmitted([&submitted](const QString& text) { submitted.append(text); });
        field.show();
        // Typing a letter and deleting it leaves the field empty, yet checks stays 0: editing
        // alone does not run the check.
        QTest::keyClicks(field.input(), QStringLiteral("a"));
        QTest::keyClick(field.input(), Qt::Key_Backspace);
        QCOMPARE(checks, 0);

        // validate runs the check, returns false and stores the error, which must also appear in a
        // visible child label.
        QVERIFY(!field.validate());
        QCOMPARE(field.errorText(), QStringLiteral("Introduzca su correo electrónico"));
        const auto labels = field.findChildren<QLabel*>();
        const bool errorShown = std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->isVisible() && label->text() == QStringLiteral("Introduzca su correo electrónico");
        });
        QVERIFY(errorShown);

        field.setText(QStringLiteral("ana@example.com"));
        QVERIFY(field.validate());
        QCOMPARE(field.errorText(), std::nullopt);
        // Return submits the current text exactly once through the onSubmitted callback.
        QTest::keyClick(field.input(), Qt::Key_Return);
        QCOMPARE(submitted, QStringList{"ana@example.com"});
    }

    void cardShowsHeaderOnlyForRealTitle() {
        auto* child = new QLabel(QStringLiteral("body"));
        AppCard card(child);
        // A title of only spaces counts as no title, so the header stays hidden and the child
        // still sits at least cardPadding from the left edge.
        card.setTitle(QStringLiteral("   "));
        card.show();
        QVERIFY(!card.header()->isVisible());
        QVERIFY(child->geometry().left() >= AppTheme::cardPadding);

        card.setTitle(QStringLiteral("Resumen"));
        QVERIFY(card.header()->isVisible());
        QCOMPARE(card.header()->title(), QStringLiteral("Resumen"));

        int taps = 0;
        // With a tap callback set, a click anywhere on the card counts, and the card's accessible
        // name follows its title.
        card.setOnTap([&taps] { ++taps; });
        QTest::mouseClick(&card, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(card.accessibleName(), QStringLiteral("Resumen"));
    }
};

QTEST_MAIN(TestControls)
#include "test_controls.moc"
