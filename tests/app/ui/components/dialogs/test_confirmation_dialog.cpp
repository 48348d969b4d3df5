/*
 * Checks ConfirmationDialog::ask, which shows a dialog inside the given view's window and returns
 * a QCoro task. The task stays pending while the dialog is open and resolves to yes, no or
 * dismissed, depending on the button or key used. init gives each slot a fresh, shown window with
 * a child view. cleanup destroys that window and clears any responder set with setResponder, so
 * neither leaks into later slots. The other slots check titles, messages and localised button
 * labels, dismissal when the window goes away, and a responder that answers without creating a
 * dialog.
 */
#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/dialogs/confirmation_dialog.h"

#include <QTest>

#include <memory>

#include <qcorotask.h>

// Registers the enum with the meta-type system so it can serve as a QTest data column; Gesture is
// registered the same way below.
Q_DECLARE_METATYPE(ConfirmationAnswer)

namespace {

enum class Gesture { clickConfirm, clickCancel, enter, escape };

} // namespace

Q_DECLARE_METATYPE(Gesture)

class TestConfirmationDialog final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_window = std::make_unique<QWidget>();
        // The view is owned by the window, so resetting m_window deletes both, and the dialog is
        // found as a child of the window.
        m_view = new QWidget(m_window.get());
        m_window->show();
    }
    void cleanup() {
        m_window.reset();
        // An empty responder brings back the real dialog for the next slot.
        ConfirmationDialog::setResponder({});
    }

    void answers_data() {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<ConfirmationAnswer>("answer");
        QTest::newRow("confirm") << false << Gesture::clickConfirm << ConfirmationAnswer::yes;
        QTest::newRow("cancel") << false << Gesture::clickCancel << ConfirmationAnswer::no;
        QTest::newRow("enter presses confirm") << false << Gesture::enter << ConfirmationAnswer::yes;
        // For a destructive request the default button is cancel, so Enter answers no.
        QTest::newRow("enter presses cancel when destructive") << true << Gesture::enter << ConfirmationAnswer::no;
        QTest::newRow("escape dismisses") << false << Gesture::escape << ConfirmationAnswer::dismissed;
    }
    void answers() {
        QFETCH(bool, destructive);
        QFETCH(Gesture, gesture);
        QFETCH(ConfirmationAnswer, answer);
        // The third braced value is the confirm button text, as textsAndAccessibleNames shows;
        // left empty, the default label is used.
        QCoro::Task<ConfirmationAnswer> task = ConfirmationDialog::ask(
            m_view, {QStringLiteral("Discard?"), QStringLiteral("The list is lost."), {}, {}, destructive});
        auto* dialog = m_window->findChild<ConfirmationDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The answer only arrives after a gesture, so the task must still be pending while the
        // dialog is open.
        QVERIFY(!task.isReady());
        // The default button is the one Enter triggers, which is why the enter rows depend on
        // destructive.
        QCOMPARE(dialog->defaultButton(), destructive ? dialog->cancelButton() : dialog->confirmButton());
        switch (gesture) {
        case Gesture::clickConfirm:
            QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
            break;
        case Gesture::clickCancel:
            QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
            break;
        case Gesture::enter:
            QTest::keyClick(dialog, Qt::Key_Return);
            break;
        case Gesture::escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
        }
        // waitFor runs the event loop until the task completes.
        QCOMPARE(QCoro::waitFor(task), answer);
        // QTRY_VERIFY keeps processing events, so the dialog may disappear a little after the
        // answer is given rather than at once.
        QTRY_VERIFY(!m_window->findChild<ConfirmationDialog*>());
    }

    void textsAndAccessibleNames() {
        QCoro::Task<ConfirmationAnswer> task =
            ConfirmationDialog::ask(m_view, {QStringLiteral("¿Salir?"), QStringLiteral("Se pierde la lista.")});
        auto* dialog = m_window->findChild<ConfirmationDialog*>();
        // The title becomes the accessible name and the message the accessible description; with
        // no locale set, the button labels are the Spanish defaults.
        QCOMPARE(dialog->accessibleName(), QStringLiteral("¿Salir?"));
        QCOMPARE(dialog->accessibleDescription(), QStringLiteral("Se pierde la lista."));
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Confirmar"));
        QCOMPARE(dialog->cancelButton()->text(), QStringLiteral("Cancelar"));
        QCOMPARE(dialog->confirmButton()->accessibleName(), QStringLiteral("Confirmar"));
        QCOMPARE(dialog->cancelButton()->accessibleName(), QStringLiteral("Cancelar"));
        // Each dialog is answered before the next ask so that findChild later finds only the new
        // one.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCoro::waitFor(task);

        // With the English locale the cancel label is localised, while a given confirm text
        // replaces the localised one; the locale is reset before the dialog closes.
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        task = ConfirmationDialog::ask(m_view, {QStringLiteral("Leave?"), {}, QStringLiteral("Leave"), {}});
        dialog = m_window->findChild<ConfirmationDialog*>();
        QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Leave"));
        QCOMPARE(dialog->cancelButton()->accessibleName(), QStringLiteral("Cancel"));
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCoro::waitFor(task);
    }

    void windowGoingAwayDismisses() {
        QCoro::Task<ConfirmationAnswer> task = ConfirmationDialog::ask(m_view, {QStringLiteral("Discard?")});
        // Destroying the window under an open dialog resolves the task with dismissed instead of
        // leaving it pending.
        m_window.reset();
        QCOMPARE(QCoro::waitFor(task), ConfirmationAnswer::dismissed);
    }

    void responderAnswersWithoutShowing() {
        QList<ConfirmationRequest> asked;
        // The responder receives the request and its return value becomes the answer; no dialog is
        // created, and asked records what was asked.
        ConfirmationDialog::setResponder([&asked](const ConfirmationRequest& request) {
            asked.append(request);
            return ConfirmationAnswer::no;
        });
        QCoro::Task<ConfirmationAnswer> task =
            ConfirmationDialog::ask(m_view, {QStringLiteral("Discard?"), QStringLiteral("Gone.")});
        QVERIFY(!m_window->findChild<ConfirmationDialog*>());
        QCOMPARE(QCoro::waitFor(task), ConfirmationAnswer::no);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().title, QStringLiteral("Discard?"));
        QCOMPARE(asked.first().message, QStringLiteral("Gone."));
    }

private:
    std::unique_ptr<QWidget> m_window;
    QWidget* m_view = nullptr;
};

QTEST_MAIN(TestConfirmationDialog)
#include "test_confirmation_dialog.moc"
