/*
 * Checks TextInputDialog::show, which opens a dialog with a multi-line editor inside the view's
 * window and returns a QCoro task holding an optional string. Confirming gives the trimmed text,
 * and a confirmed entry of only spaces gives an empty string rather than none. Dismissing by
 * button or Escape, or destroying the window, gives nullopt. The editor and the buttons are found
 * by object name, so these names must match the ones the dialog sets. init and cleanup create and
 * destroy a shown window with a child view for each slot.
 */
#include "ui/components/dialogs/text_input_dialog.h"

#include <QPlainTextEdit>
#include <QTest>

#include <memory>

#include <qcorotask.h>

class TestTextInputDialog final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_window = std::make_unique<QWidget>();
        m_view = new QWidget(m_window.get());
        m_window->show();
    }
    void cleanup() { m_window.reset(); }

    void answers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<std::optional<QString>>("answer");
        // Leading and trailing whitespace is removed: "  paid on delivery \n" becomes "paid on
        // delivery".
        QTest::newRow("confirm trims") << "  paid on delivery \n" << true << std::optional<QString>("paid on delivery");
        // An engaged empty optional, which stays distinguishable from the none given by
        // dismissing.
        QTest::newRow("only spaces give empty text") << "   " << true << std::optional<QString>("");
        QTest::newRow("dismiss gives none") << "kept?" << false << std::optional<QString>();
    }
    void answers() {
        QFETCH(QString, typed);
        QFETCH(bool, confirm);
        QFETCH(std::optional<QString>, answer);
        // The second argument shows as the placeholder and the third as the initial text, as the
        // checks below confirm.
        QCoro::Task<std::optional<QString>> task =
            TextInputDialog::show(m_view, QStringLiteral("Notes"), QStringLiteral("old"), QStringLiteral("Invoice"));
        auto* dialog = m_window->findChild<TextInputDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        auto* input = dialog->findChild<QPlainTextEdit*>(QStringLiteral("textInputDialogText"));
        QCOMPARE(input->toPlainText(), QStringLiteral("old"));
        QCOMPARE(input->placeholderText(), QStringLiteral("Notes"));
        input->setPlainText(typed);
        const QString button =
            confirm ? QStringLiteral("textInputDialogConfirm") : QStringLiteral("textInputDialogDismiss");
        // The button to click is chosen by its object name from the confirm column.
        QTest::mouseClick(dialog->findChild<QWidget*>(button), Qt::LeftButton);
        QCOMPARE(QCoro::waitFor(task), answer);
        QTRY_VERIFY(!m_window->findChild<TextInputDialog*>());
    }

    void escapeGivesNone() {
        QCoro::Task<std::optional<QString>> task =
            TextInputDialog::show(m_view, QString(), QStringLiteral("text"), QStringLiteral("Title"));
        QTest::keyClick(m_window->findChild<TextInputDialog*>(), Qt::Key_Escape);
        QCOMPARE(QCoro::waitFor(task), std::nullopt);
    }

    void windowClosingUnderTheDialogGivesNone() {
        QCoro::Task<std::optional<QString>> task =
            TextInputDialog::show(m_view, QString(), QStringLiteral("text"), QStringLiteral("Title"));
        // Destroying the window while the dialog is open resolves the task with nullopt.
        m_window.reset();
        QCOMPARE(QCoro::waitFor(task), std::nullopt);
    }

private:
    std::unique_ptr<QWidget> m_window;
    QWidget* m_view = nullptr;
};

QTEST_MAIN(TestTextInputDialog)
#include "test_text_input_dialog.moc"
