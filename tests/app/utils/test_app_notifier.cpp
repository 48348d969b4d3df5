/*
 * Checks how user messages are built and delivered: errorGeneric joins action, entity and detail
 * as "Error al <action> <entity>: <detail>" in the current locale, each AppNotifier show call
 * hands one AppMessage with kind, duration and optional action to the registered anchor, and
 * showApiFailure turns a response into one such error or none at all. A RecordingMessageAnchor is
 * registered as soon as it is constructed and unregistered when destroyed, unless another anchor
 * has taken its place. Messages sent with no anchor registered are simply dropped.
 */
#include "l10n/app_localizations_resolver.h"
#include "utils/constants/error_messages.h"
#include "utils/helpers/app_notifier.h"

#include "app/recording_message_anchor.h"

#include <QTest>

#include <memory>

namespace {

// Carries only the status and message the rows vary; an absent status stands for no answer from
// the server, as the "no answer" row shows.
struct FakeResponse {
    std::optional<int> statusCode;
    std::optional<QString> message;
};

} // namespace

class TestAppNotifier final : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and puts the locale back to its default, so a test that
    // switched to English does not change the next one.
    void cleanup() { AppLocalizationsResolver::setCurrentLocale(std::nullopt); }

    void errorGenericInsertsArgumentsUnchanged() {
        QCOMPARE(ErrorMessages::errorGeneric(QStringLiteral("crear"), QStringLiteral("factura"), QString()),
                 QStringLiteral("Error al crear factura: "));
        // "%1" in the detail stays as typed, so arguments are inserted without a second
        // substitution pass.
        QCOMPARE(ErrorMessages::errorGeneric(ErrorMessages::actionFetch(), ErrorMessages::entityInventories(),
                                             QStringLiteral("100% %1 off")),
                 QStringLiteral("Error al obtener inventarios: 100% %1 off"));
        // With en-GB set, the same kind of call produces the English wording.
        AppLocalizationsResolver::setCurrentLocale(AppLocale{"en", "GB"});
        QCOMPARE(ErrorMessages::errorGeneric(ErrorMessages::actionSignIn(), ErrorMessages::entityUser(),
                                             QStringLiteral("Exception: nope")),
                 QStringLiteral("Failed to sign in user: Exception: nope"));
    }

    void messagesCarryKindDurationAndAction() {
        RecordingMessageAnchor anchor;
        AppNotifier::showError(QStringLiteral("a"));
        AppNotifier::showSuccess(QStringLiteral("b"));
        AppNotifier::showInfo(QStringLiteral("c"));
        AppNotifier::showValidationError(QStringLiteral("d"));
        AppNotifier::showDatabaseError(QStringLiteral("e"));
        // Every kind lasts three seconds; errors, including validation and database ones, carry a
        // close action while success and info carry none.
        const QList<AppMessage> expected{
            {"a", AppMessageKind::error, std::chrono::seconds(3), QStringLiteral("Cerrar")},
            {"b", AppMessageKind::success, std::chrono::seconds(3), std::nullopt},
            {"c", AppMessageKind::info, std::chrono::seconds(3), std::nullopt},
            {QStringLiteral("Error de validación: d"), AppMessageKind::error, std::chrono::seconds(3),
             QStringLiteral("Cerrar")},
            {"Error de base de datos: e", AppMessageKind::error, std::chrono::seconds(3), QStringLiteral("Cerrar")},
        };
        QCOMPARE(anchor.messages(), expected);

        anchor.clear();
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        AppNotifier::showValidationError(QStringLiteral("d"));
        QCOMPARE(anchor.messages().front().text, QStringLiteral("Validation Error: d"));
        QCOMPARE(anchor.messages().front().actionLabel, QStringLiteral("Dismiss"));
    }

    void showApiFailure_data() {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::addColumn<QStringList>("shown");
        // A 401 shows nothing; a 500 without message leaves the detail empty; no status uses the
        // message as the detail.
        QTest::newRow("401 is silent") << std::optional<int>(401) << std::optional<QString>("Unauthorized")
                                       << QStringList{};
        QTest::newRow("500 without message")
            << std::optional<int>(500) << std::optional<QString>() << QStringList{"Error al obtener ventas: "};
        QTest::newRow("no answer") << std::optional<int>() << std::optional<QString>("Connection refused")
                                   << QStringList{"Error al obtener ventas: Connection refused"};
    }
    void showApiFailure() {
        QFETCH(std::optional<int>, status);
        QFETCH(std::optional<QString>, message);
        QFETCH(QStringList, shown);
        RecordingMessageAnchor anchor;
        AppNotifier::showApiFailure(FakeResponse{status, message}, ErrorMessages::actionFetch(),
                                    ErrorMessages::entitySales());
        QCOMPARE(anchor.texts(), shown);
    }

    void messagesAreDroppedWithoutAnchor() {
        auto anchor = std::make_unique<RecordingMessageAnchor>();
        QCOMPARE(AppNotifier::messageAnchor(), anchor.get());
        anchor.reset();
        // After reset the registration is gone, and the following showError has nowhere to go.
        QCOMPARE(AppNotifier::messageAnchor(), nullptr);
        AppNotifier::showError(QStringLiteral("nobody listens"));

        // An anchor that is no longer the registered one leaves it alone as it goes away.
        RecordingMessageAnchor current;
        {
            // other is constructed last, then current is registered explicitly; other's
            // destruction must leave current registered.
            RecordingMessageAnchor other;
            AppNotifier::setMessageAnchor(&current);
        }
        AppNotifier::showInfo(QStringLiteral("still here"));
        QCOMPARE(current.texts(), QStringList{"still here"});
    }
};

// No widgets are needed, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestAppNotifier)
#include "test_app_notifier.moc"
