#include "app/recording_message_anchor.h"
#include "l10n/app_localizations_resolver.h"
#include "navigation/route_observer.h"
#include "navigation/section_navigator.h"
#include "state/navigator_key.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_text_field.h"
#include "ui/forms/form_select_field.h"
#include "ui/forms/form_selector_dialog.h"
#include "ui/forms/form_text_field.h"
#include "ui/forms/generic_form.h"

#include <QApplication>
#include <QFuture>
#include <QLineEdit>
#include <QListWidget>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <memory>
#include <stdexcept>

#include <qcorofuture.h>
#include <qcorotimer.h>

namespace {

FormFieldConfig textField(const QString& name, const QString& label, bool required = false) {
    return {name, label, FormFieldType::text, required};
}

FormConfig configOf(QList<FormFieldConfig> fields) {
    FormConfig config;
    config.sections = {{QStringLiteral("Details"), std::move(fields)}};
    config.submitLabel = QStringLiteral("Confirm");
    return config;
}

QVariantList choicesOf(const QList<QPair<QString, QString>>& pairs) {
    QVariantList list;
    for (const auto& [value, label] : pairs)
        list.append(QVariantMap{{QStringLiteral("value"), value}, {QStringLiteral("label"), label}});
    return list;
}

FormFieldConfig stateField(bool search = false) {
    FormFieldConfig field{QStringLiteral("state"), QStringLiteral("State"), FormFieldType::select};
    field.options = {
        {QStringLiteral("options"), choicesOf({{"MAD", "Madrid"}, {"BCN", "Barcelona"}, {"VAL", "Valencia"}})},
        {QStringLiteral("enableSearch"), search},
    };
    return field;
}

} // namespace

class TestGenericForm final : public QObject {
    Q_OBJECT

private slots:
    void init() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::enUS());
        m_window = std::make_unique<QWidget>();
        m_window->resize(500, 700);
        m_messages = std::make_unique<RecordingMessageAnchor>();
        m_closed = 0;
    }
    void cleanup() {
        m_form = nullptr;
        m_window.reset();
        m_messages.reset();
        AppLocalizationsResolver::setCurrentLocale(std::nullopt);
    }

    void requiredCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty is missing") << ""
                                          << "Please enter a Name";
        QTest::newRow("spaces pass") << "   "
                                     << "";
        QTest::newRow("text passes") << "Ana"
                                     << "";
    }
    void requiredCheck() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QList<FormValues> submitted;
        build(configOf({textField("name", "Name", true)}));
        m_form->setOnSubmit([&](const FormValues& values) { submitted.append(values); });
        input("name")->setText(typed);
        clickSubmit();
        QCOMPARE(field("name")->errorText().value_or(QString()), message);
        QCOMPARE(submitted.size(), message.isEmpty() ? 1 : 0);
        QCOMPARE(field("name")->textField()->label(), QStringLiteral("Name"));
    }

    void requiredMessageFollowsLanguageAndLabelAsConfigured() {
        AppLocalizationsResolver::setCurrentLocale(AppLocale::esES());
        build(configOf({textField("name", "Nombre Fiscal", true)}));
        clickSubmit();
        QCOMPARE(field("name")->errorText(), std::optional<QString>("Introduzca Nombre Fiscal"));
    }

    void ownValidatorReplacesRequiredCheck() {
        FormFieldConfig vat = textField("vat", "VAT", true);
        vat.validator = [](const QString& text) -> std::optional<QString> {
            return text.contains(',') ? std::optional<QString>("Please enter a valid number") : std::nullopt;
        };
        int calls = 0;
        build(configOf({vat}));
        m_form->setOnSubmit([&](const FormValues&) { ++calls; });
        input("vat")->setText("21,5");
        clickSubmit();
        QCOMPARE(field("vat")->errorText(), std::optional<QString>("Please enter a valid number"));
        QCOMPARE(calls, 0);
        // The empty text is no longer refused: the validator decides alone.
        input("vat")->setText("");
        clickSubmit();
        QCOMPARE(calls, 1);
    }

    void everyFailingFieldShowsItsMessage() {
        build(configOf({textField("a", "A", true), textField("b", "B"), textField("c", "C", true)}));
        clickSubmit();
        QVERIFY(field("a")->errorText());
        QVERIFY(!field("b")->errorText());
        QVERIFY(field("c")->errorText());
    }

    void ownersControllersAreUsedAndShared() {
        FormFieldConfig name = textField("name", "Name");
        name.initialValue = QStringLiteral("from config");
        FormFieldConfig city = textField("city", "City");
        city.initialValue = QStringLiteral("Sevilla");
        auto owned = std::make_shared<TextController>(QStringLiteral("from owner"));
        build(configOf({name, city}), {{QStringLiteral("name"), owned}});
        QCOMPARE(input("name")->text(), QStringLiteral("from owner"));
        QCOMPARE(input("city")->text(), QStringLiteral("Sevilla"));
        QCOMPARE(m_form->controllers().value("city")->text(), QStringLiteral("Sevilla"));
        // Both ways: the owner writes, the person types.
        owned->setText(QStringLiteral("looked up"));
        QCOMPARE(input("name")->text(), QStringLiteral("looked up"));
        QTest::keyClicks(input("name"), "!");
        QCOMPARE(owned->text(), QStringLiteral("looked up!"));
    }

    void controllerOutlivesForm() {
        auto owned = std::make_shared<TextController>();
        build(configOf({textField("city", "City")}), {{QStringLiteral("city"), owned}});
        delete m_form;
        // A lookup that finishes after the page closed writes into a controller nobody shows.
        owned->setText(QStringLiteral("late"));
        QCOMPARE(owned->text(), QStringLiteral("late"));
    }

    void enterMovesThroughFieldsAndSubmitsAfterTheLast() {
        QList<FormValues> submitted;
        FormFieldConfig qty{QStringLiteral("qty"), QStringLiteral("Quantity"), FormFieldType::int_};
        build(configOf({textField("name", "Name"), qty}));
        m_form->setOnSubmit([&](const FormValues& values) { submitted.append(values); });
        show();
        QTRY_VERIFY(input("name")->hasFocus());
        QTest::keyClicks(input("name"), "Ana");
        QTest::keyClick(input("name"), Qt::Key_Return);
        QTRY_VERIFY(input("qty")->hasFocus());
        QVERIFY(submitted.isEmpty());
        QTest::keyClicks(input("qty"), "12");
        QTest::keyClick(input("qty"), Qt::Key_Return);
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(submitted.first().text("name"), QStringLiteral("Ana"));
        QCOMPARE(submitted.first().value("qty"), QVariant::fromValue<qint64>(12));
        QCOMPARE(m_closed, 1);
    }

    void successfulSubmitClosesPageAndClearsForm() {
        build(configOf({textField("name", "Name", true)}));
        m_form->setOnSubmit([](const FormValues&) {});
        input("name")->setText("Ana");
        clickSubmit();
        QCOMPARE(m_closed, 1);
        QCOMPARE(input("name")->text(), QString());
        QCOMPARE(m_form->controllers().value("name")->text(), QString());
        QVERIFY(!field("name")->errorText());
    }

    void submittedFormPopsItsOwnPage() {
        RouteTable routes([] { return new QWidget; });
        GenericForm* form = nullptr;
        routes.add<BaseArgs>(QStringLiteral("/form"), [&form](std::shared_ptr<const BaseArgs>) {
            form = new GenericForm(configOf({textField("name", "Name")}));
            form->setOnSubmit([](const FormValues&) {});
            return form;
        });
        NavigatorKey key;
        RouteObserver observer;
        SectionNavigator navigator(routes, key, observer, m_window.get());
        navigator.push(QStringLiteral("/form"), std::make_shared<const BaseArgs>(QStringLiteral("Form")));
        QCOMPARE(navigator.depth(), 2);
        form->findChild<AppButton*>("genericFormSubmit")->click();
        QCOMPARE(navigator.depth(), 1);
    }

    void failingSubmitKeepsPageAndShowsValidationError() {
        build(configOf({textField("name", "Name")}));
        m_form->setOnSubmit([](const FormValues&) { throw std::runtime_error("no workshop"); });
        input("name")->setText("Ana");
        clickSubmit();
        QCOMPARE(m_closed, 0);
        QCOMPARE(input("name")->text(), QStringLiteral("Ana"));
        QCOMPARE(m_messages->texts(), QStringList{"Validation Error: Exception: no workshop"});
    }

    void asyncSubmitIgnoresSecondTapAndRetriesAfterFailure() {
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        int calls = 0;
        bool failNext = true;
        build(configOf({textField("name", "Name")}));
        m_form->setOnSubmitAsync([&, gate](FormValues) -> QCoro::Task<> {
            ++calls;
            co_await gate->future();
            if (failNext)
                throw std::runtime_error("");
        });
        auto* button = m_form->findChild<AppButton*>("genericFormSubmit");
        QCoro::Task<> first = m_form->submit();
        QVERIFY(m_form->isSubmitting());
        QVERIFY(button->isLoading());
        QVERIFY(!button->isEnabled());
        QCoro::Task<> second = m_form->submit();
        QCOMPARE(calls, 1);
        gate->finish();
        QCoro::waitFor(first);
        QCoro::waitFor(second);
        QVERIFY(!m_form->isSubmitting());
        QVERIFY(button->isEnabled());
        QCOMPARE(m_closed, 0);
        QCOMPARE(m_messages->texts(), QStringList{"Validation Error: Exception"});

        failNext = false;
        QCoro::waitFor(m_form->submit());
        QCOMPARE(calls, 2);
        QCOMPARE(m_closed, 1);
        // The page is leaving: the flag is not reset.
        QVERIFY(m_form->isSubmitting());
    }

    void asyncSubmitThrowingAnythingStopsSpinning() {
        build(configOf({textField("name", "Name")}));
        m_form->setOnSubmitAsync([](FormValues) -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            throw 42;
        });
        auto* button = m_form->findChild<AppButton*>("genericFormSubmit");
        QCoro::waitFor(m_form->submit());
        QVERIFY(!m_form->isSubmitting());
        QVERIFY(!button->isLoading());
        QVERIFY(button->isEnabled());
        QCOMPARE(m_closed, 0);
        QCOMPARE(m_messages->texts(), QStringList{"Validation Error: Exception"});
    }

    void formGoneDuringAsyncSubmitStopsQuietly() {
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        build(configOf({textField("name", "Name")}));
        m_form->setOnSubmitAsync([gate](FormValues) -> QCoro::Task<> {
            co_await gate->future();
            throw std::runtime_error("too late");
        });
        QCoro::Task<> task = m_form->submit();
        delete m_form;
        gate->finish();
        QCoro::waitFor(task);
        QCOMPARE(m_closed, 0);
        QVERIFY(m_messages->texts().isEmpty());
    }

    void blurHandsFieldTextAndControllersToOwner() {
        QStringList seen;
        TextControllers passed;
        build(configOf({textField("postal_code", "Postal code"), textField("city", "City")}));
        m_form->setOnFieldBlur([&](FormFieldConfig field, QString text, TextControllers controllers) -> QCoro::Task<> {
            seen.append(field.name + '=' + text);
            passed = controllers;
            co_return;
        });
        show();
        QTRY_VERIFY(input("postal_code")->hasFocus());
        QTest::keyClicks(input("postal_code"), "28001");
        input("city")->setFocus(Qt::TabFocusReason);
        QCOMPARE(seen, QStringList{"postal_code=28001"});
        QCOMPARE(passed.size(), 2);
        QCOMPARE(passed.value("city"), m_form->controllers().value("city"));
    }

    void selectorShowsLabelAndSubmitsControllerText_data() {
        QTest::addColumn<QString>("controllerText");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a choice") << " BCN "
                                  << "Barcelona";
        QTest::newRow("not a choice") << "XX"
                                      << "-";
        QTest::newRow("empty") << ""
                               << "-";
    }
    void selectorShowsLabelAndSubmitsControllerText() {
        QFETCH(QString, controllerText);
        QFETCH(QString, shown);
        QList<FormValues> submitted;
        build(configOf({stateField()}), {{QStringLiteral("state"), std::make_shared<TextController>(controllerText)}});
        m_form->setOnSubmit([&](const FormValues& values) { submitted.append(values); });
        QCOMPARE(selector()->shownText(), shown);
        clickSubmit();
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(submitted.first().text("state"), controllerText);
    }

    void selectorFollowsOwnerWritingController() {
        auto state = std::make_shared<TextController>();
        build(configOf({stateField()}), {{QStringLiteral("state"), state}});
        state->setText(QStringLiteral("VAL"));
        QCOMPARE(selector()->shownText(), QStringLiteral("Valencia"));
        QCOMPARE(selector()->currentValue(), std::optional<QString>("VAL"));
    }

    void choosingAndClearingInTheDialog() {
        QList<FormValues> submitted;
        build(configOf({stateField()}));
        m_form->setOnSubmit([&](const FormValues& values) { submitted.append(values); });
        show();

        QCoro::Task<> choosing = selector()->openSelector();
        FormSelectorDialog* dialog = openDialog();
        QCOMPARE(dialog->shownChoices(), QStringList({"Madrid", "Barcelona", "Valencia"}));
        QVERIFY(!dialog->findChild<QWidget*>("formSelectorSearch"));
        auto* list = dialog->findChild<QListWidget*>("formSelectorList");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCoro::waitFor(choosing);
        QCOMPARE(selector()->shownText(), QStringLiteral("Barcelona"));
        QCOMPARE(m_form->controllers().value("state")->text(), QStringLiteral("BCN"));

        // The current choice is marked; "Clear" empties the field.
        QCoro::Task<> clearing = selector()->openSelector();
        dialog = openDialog();
        list = dialog->findChild<QListWidget*>("formSelectorList");
        QCOMPARE(list->currentItem()->text(), QStringLiteral("Barcelona"));
        QTest::mouseClick(dialog->findChild<AppButton*>("formSelectorClear"), Qt::LeftButton);
        QCoro::waitFor(clearing);
        QCOMPARE(selector()->shownText(), QStringLiteral("-"));
        QCOMPARE(selector()->currentValue(), std::nullopt);

        clickSubmit();
        QCOMPARE(submitted.size(), 1);
        QCOMPARE(submitted.first().value("state"), QVariant(QString()));
    }

    void dismissingTheDialogChangesNothing() {
        build(configOf({stateField()}), {{QStringLiteral("state"), std::make_shared<TextController>("MAD")}});
        show();
        QCoro::Task<> task = selector()->openSelector();
        QTest::keyClick(openDialog(), Qt::Key_Escape);
        QCoro::waitFor(task);
        QCOMPARE(selector()->shownText(), QStringLiteral("Madrid"));
        QCOMPARE(m_form->controllers().value("state")->text(), QStringLiteral("MAD"));
    }

    void dialogSearchMatchesValueOrLabelIgnoringCase() {
        build(configOf({stateField(true)}));
        show();
        QCoro::Task<> task = selector()->openSelector();
        FormSelectorDialog* dialog = openDialog();
        auto* search = dialog->findChild<QWidget*>("formSelectorSearch")->findChild<QLineEdit*>();
        QTRY_VERIFY(search->hasFocus());
        QCOMPARE(search->accessibleName(), QStringLiteral("Search..."));
        QTest::keyClicks(search, "BAR");
        QCOMPARE(dialog->shownChoices(), QStringList{"Barcelona"});
        // The stored value counts too, and the query is trimmed.
        search->clear();
        QTest::keyClicks(search, " val ");
        QCOMPARE(dialog->shownChoices(), QStringList{"Valencia"});
        search->clear();
        QTest::keyClicks(search, "a");
        QCOMPARE(dialog->shownChoices(), QStringList({"Madrid", "Barcelona", "Valencia"}));
        QTest::keyClicks(search, "zz");
        QVERIFY(dialog->shownChoices().isEmpty());
        dialog->reject();
        QCoro::waitFor(task);
    }

    void selectWithoutChoicesIsReadOnlyText() {
        FormFieldConfig payment{QStringLiteral("payment_method"), QStringLiteral("Payment"), FormFieldType::select};
        build(configOf({payment}), {{QStringLiteral("payment_method"), std::make_shared<TextController>("CASH")}});
        QVERIFY(input("payment_method")->isReadOnly());
        QCOMPARE(input("payment_method")->text(), QStringLiteral("CASH"));

        // Choices that arrive later turn it into a selector and keep the text.
        FormFieldConfig loaded = payment;
        loaded.options = {{QStringLiteral("options"), choicesOf({{"CASH", "Cash"}, {"CARD", "Card"}})}};
        m_form->setConfig(configOf({loaded}));
        QCOMPARE(selector()->shownText(), QStringLiteral("Cash"));
    }

    void decorationDisablesAndReadOnlyLocks() {
        FormFieldConfig locked = textField("upc", "UPC");
        locked.options = {{QStringLiteral("readOnly"), true},
                          {QStringLiteral("decoration"), QVariantMap{{QStringLiteral("enabled"), false}}}};
        FormFieldConfig secret{QStringLiteral("pw"), QStringLiteral("Password"), FormFieldType::password};
        build(configOf({locked, secret}));
        QVERIFY(input("upc")->isReadOnly());
        QVERIFY(!field("upc")->isEnabled());
        QCOMPARE(input("pw")->echoMode(), QLineEdit::Password);
        QCOMPARE(input("pw")->accessibleName(), QStringLiteral("Password"));
    }

private:
    void build(const FormConfig& config, const TextControllers& controllers = {}) {
        m_form = new GenericForm(config, controllers, m_window.get());
        m_form->resize(m_window->size());
        m_form->setPageCloser([this](GenericForm*) { ++m_closed; });
    }
    void show() {
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void clickSubmit() {
        auto* button = m_form->findChild<AppButton*>("genericFormSubmit");
        QVERIFY(button->isEnabled());
        button->click();
    }
    FormTextField* field(const char* name) const { return m_form->findChild<FormTextField*>(name); }
    QLineEdit* input(const char* name) const { return field(name)->textField()->input(); }
    FormSelectField* selector() const { return m_form->findChild<FormSelectField*>(); }
    // The dialog on screen; one that has closed may still wait for its deletion.
    FormSelectorDialog* openDialog() const {
        const QList<FormSelectorDialog*> dialogs = m_window->findChildren<FormSelectorDialog*>();
        for (FormSelectorDialog* dialog : dialogs) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<RecordingMessageAnchor> m_messages;
    QPointer<GenericForm> m_form;
    int m_closed = 0;
};

QTEST_MAIN(TestGenericForm)
#include "test_generic_form.moc"
