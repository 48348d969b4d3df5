/*
 * Shows the choices of a select field in a window-modal dialog and returns the user's pick through
 * a coroutine. Rows are built from the choices, and the current value is highlighted and made the
 * list's current row. The optional search box filters by hiding rows. Picking a row or pressing
 * the clear button stores an answer and accepts the dialog. `show` turns the dialog's `finished`
 * or `destroyed` signal into the result of a promise that the caller awaits.
 */
#include "ui/forms/form_selector_dialog.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/components/controls/app_button.h"
#include "ui/components/controls/app_search_bar.h"
#include "ui/theme/app_theme.h"

#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

#include <qcorofuture.h>

namespace {
constexpr int bodyWidth = 360;
constexpr int listHeight = 320;
} // namespace

FormSelectorDialog::FormSelectorDialog(QWidget* window, const QString& title, const QList<FormChoice>& choices,
                                       const std::optional<QString>& currentValue, bool search)
    : QDialog(window), m_choices(choices), m_list(new QListWidget(this)) {
    // Resolved once here, so the button and search labels use the language active when the dialog
    // opens.
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    const AppTheme& theme = AppTheme::defaultTheme();
    setObjectName(QStringLiteral("formSelectorDialog"));
    setWindowTitle(title);

    auto* heading = new QLabel(title, this);
    heading->setFont(theme.font(AppTextStyle::titleLarge));
    heading->setWordWrap(true);
    auto* clear = new AppButton(texts.formClearSelection(), AppButtonVariant::ghost, this);
    clear->setObjectName(QStringLiteral("formSelectorClear"));
    clear->setAccessibleName(texts.formClearSelection());
    clear->setOnPressed([this] { clearSelection(); });
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(heading, 1);
    titleRow->addWidget(clear);

    auto* column = new QVBoxLayout(this);
    // The top and sides get one and a half card paddings and the bottom gets one; with a padding
    // of 16 that is 24, 24, 24 and 16.
    column->setContentsMargins(AppTheme::cardPadding * 3 / 2, AppTheme::cardPadding * 3 / 2,
                               AppTheme::cardPadding * 3 / 2, AppTheme::cardPadding);
    column->setSpacing(AppTheme::cardPadding);
    column->addLayout(titleRow);
    if (search) {
        m_search = new AppSearchBar(this);
        m_search->setObjectName(QStringLiteral("formSelectorSearch"));
        m_search->setLabel(texts.searchLabel());
        m_search->setFixedWidth(bodyWidth);
        m_search->setOnChanged([this](const QString& query) { applyQuery(query); });
        m_search->setOnClear([this] { applyQuery(QString()); });
        column->addWidget(m_search);
    }

    m_list->setObjectName(QStringLiteral("formSelectorList"));
    m_list->setAccessibleName(title);
    m_list->setFixedSize(bodyWidth, listHeight);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(theme.font(AppTextStyle::bodyLarge));
    // Row i of the list is choice i of m_choices, and applyQuery relies on that to match rows to
    // choices; the value rides on the item under Qt::UserRole.
    for (const FormChoice& choice : m_choices) {
        auto* item = new QListWidgetItem(choice.shownText(), m_list);
        item->setData(Qt::UserRole, choice.value);
        // Every choice whose value equals the current one is highlighted, and the last of them
        // becomes the current row.
        if (currentValue && choice.value == *currentValue) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setForeground(QColor::fromRgba(AppTheme::primary));
            item->setBackground(QColor::fromRgba(AppTheme::secondary));
            m_list->setCurrentItem(item);
        }
    }
    column->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, &FormSelectorDialog::chooseItem);
    connect(m_list, &QListWidget::itemActivated, this, &FormSelectorDialog::chooseItem);
    // Connected here, before show() connects its own handler, so this reset runs first and show()
    // reads an empty answer for any result other than Accepted.
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result != QDialog::Accepted)
            m_answer.reset();
    });
}

QCoro::Task<std::optional<QString>> FormSelectorDialog::show(QWidget* view, QString title, QList<FormChoice> choices,
                                                             std::optional<QString> currentValue, bool search) {
    // The answer travels through a promise, so that a dialog torn down with its window still resumes the caller.
    auto answer = std::make_shared<QPromise<std::optional<QString>>>();
    answer->start();
    const QFuture<std::optional<QString>> future = answer->future();
    // Runs twice for a normal close, first from `finished` and then from `destroyed`, so the first
    // value settles the promise and later calls return at once.
    const auto settle = [answer](std::optional<QString> value) {
        if (answer->future().isFinished())
            return;
        answer->addResult(std::move(value));
        answer->finish();
    };

    // Parented to the view's window, so closing that window also destroys the dialog; the
    // `destroyed` handler then ends the wait with no answer.
    auto* dialog = new FormSelectorDialog(view->window(), title, choices, currentValue, search);
    connect(dialog, &QDialog::finished, dialog, [dialog, settle] {
        settle(dialog->m_answer);
        dialog->deleteLater();
    });
    connect(dialog, &QObject::destroyed, dialog, [settle] { settle(std::nullopt); });
    // open() returns at once, so the coroutine only suspends on the future below and spins no
    // event loop of its own.
    dialog->open();
    if (dialog->m_search)
        dialog->m_search->input()->setFocus();
    else
        dialog->m_list->setFocus();
    co_return co_await future;
}

QStringList FormSelectorDialog::shownChoices() const {
    QStringList shown;
    for (int row = 0; row < m_list->count(); ++row) {
        if (!m_list->item(row)->isHidden())
            shown.append(m_list->item(row)->text());
    }
    return shown;
}

// A blank query shows every row; "  Ba " becomes "ba" and keeps each choice whose value or label
// contains it, for example a label "Baja".
void FormSelectorDialog::applyQuery(const QString& query) {
    const QString lowerQuery = query.trimmed().toLower();
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setHidden(!matches(m_choices.at(row), lowerQuery));
}

void FormSelectorDialog::choose(const QString& value) {
    m_answer = value;
    accept();
}

void FormSelectorDialog::clearSelection() {
    m_answer = emptySelection;
    accept();
}

// A case-insensitive substring test on the value and on the label when there is one.
bool FormSelectorDialog::matches(const FormChoice& choice, const QString& lowerQuery) {
    if (lowerQuery.isEmpty())
        return true;
    return choice.value.toLower().contains(lowerQuery) ||
           (choice.label && choice.label->toLower().contains(lowerQuery));
}

// After the first signal, accept() has hidden the dialog, so isVisible() stops a second signal
// from the same press.
void FormSelectorDialog::chooseItem(QListWidgetItem* item) {
    // A click may also count as an activation; only the first one answers.
    if (item && isVisible())
        choose(item->data(Qt::UserRole).toString());
}
