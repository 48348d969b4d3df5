#pragma once
// The dialog of a selector field: the field's label with a "Borrar" / "Clear" button, an optional search box, and
// the choices with the current one highlighted. It ends with a choice's value, with `emptySelection` for "Clear",
// or with nothing when dismissed. Window-modal, without an event loop of its own.

#include "models/forms/form_choice.h"

#include <QDialog>
#include <QList>

#include <optional>

#include <qcorotask.h>

class AppSearchBar;
class QListWidget;
class QListWidgetItem;

class FormSelectorDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormSelectorDialog)

public:
    static inline const QString emptySelection = QStringLiteral("__empty_selection__");

    // Opens the dialog over the window of `view`; completes when it closes. The dialog is gone by then; the caller
    // checks that it is itself still alive.
    static QCoro::Task<std::optional<QString>> show(QWidget* view, QString title, QList<FormChoice> choices,
                                                    std::optional<QString> currentValue, bool search);

    // The texts of the choices the search leaves, in order.
    QStringList shownChoices() const;
    // Filters the list as typing in the search box does.
    void applyQuery(const QString& query);

public slots:
    void choose(const QString& value);
    void clearSelection();

private:
    FormSelectorDialog(QWidget* window, const QString& title, const QList<FormChoice>& choices,
                       const std::optional<QString>& currentValue, bool search);

    static bool matches(const FormChoice& choice, const QString& lowerQuery);
    void chooseItem(QListWidgetItem* item);

    QList<FormChoice> m_choices;
    AppSearchBar* m_search = nullptr;
    QListWidget* m_list;
    std::optional<QString> m_answer;
};
