#include "ui/screens/inventory/code_issues_notice.h"

#include "l10n/app_localizations_resolver.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

CodeIssuesNotice::CodeIssuesNotice(QWidget* parent) : QWidget(parent), m_text(new QLabel) {
    setObjectName(QStringLiteral("codeIssuesNotice"));
    auto* title = new QLabel(AppLocalizationsResolver::current().codeIssuesTitle());
    title->setObjectName(QStringLiteral("codeIssuesTitle"));
    QFont bold = AppTheme::defaultTheme().font(AppTextStyle::titleMedium);
    bold.setBold(true);
    title->setFont(bold);
    m_text->setObjectName(QStringLiteral("codeIssuesText"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(AppTheme::defaultTheme().font(AppTextStyle::bodyLarge));
    for (QLabel* label : {title, m_text}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor::fromRgba(AppTheme::text));
        label->setPalette(palette);
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::cardPadding, AppTheme::cardPadding, AppTheme::cardPadding,
                               AppTheme::cardPadding);
    column->setSpacing(AppTheme::spacing);
    column->addWidget(title);
    column->addWidget(m_text);
    hide();
}

QString CodeIssuesNotice::lineOf(const ItemCodeIssue& issue) {
    const AppLocalizations& texts = AppLocalizationsResolver::current();
    if (issue.problem == ItemCodeIssue::Problem::sameCode && issue.sameCodeAs)
        return texts.codeIssueSameCode(issue.item.name, issue.item.upc, issue.sameCodeAs->name, issue.sameCodeAs->upc);
    return texts.codeIssueCheckDigit(issue.item.name, issue.item.upc);
}

void CodeIssuesNotice::setIssues(const QList<ItemCodeIssue>& issues) {
    m_lines.clear();
    for (const ItemCodeIssue& issue : issues)
        m_lines.append(lineOf(issue));
    m_text->setText(m_lines.join(QLatin1Char('\n')));
    setAccessibleName(AppLocalizationsResolver::current().codeIssuesTitle());
    setAccessibleDescription(m_text->text());
    setVisible(!m_lines.isEmpty());
}

void CodeIssuesNotice::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(AppTheme::badgeWarningText), 1));
    painter.setBrush(QColor::fromRgba(AppTheme::badgeWarningBackground));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::cardRadius, AppTheme::cardRadius);
}
