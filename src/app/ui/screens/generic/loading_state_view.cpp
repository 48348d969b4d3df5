#include "ui/screens/generic/loading_state_view.h"

#include "ui/components/feedback/circular_progress_indicator.h"
#include "ui/theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kSpinnerDiameter = 40;
constexpr int kSpinnerStroke = 4;

} // namespace

LoadingStateView::LoadingStateView(const QString& title, const QString& description, QWidget* parent)
    : QWidget(parent), m_title(title), m_description(description) {
    setObjectName(QStringLiteral("loadingStateView"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(AppTheme::spacing * 2);
    layout->addStretch(1);
    layout->addWidget(
        new CircularProgressIndicator(kSpinnerDiameter, kSpinnerStroke, QColor::fromRgba(AppTheme::primary)), 0,
        Qt::AlignHCenter);
    layout->addWidget(AppTheme::centredLabel(title, AppTextStyle::titleLarge));
    layout->addWidget(AppTheme::centredLabel(description, AppTextStyle::bodyMedium));
    layout->addStretch(1);
}
