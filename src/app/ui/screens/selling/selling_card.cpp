#include "ui/screens/selling/selling_card.h"

#include "ui/theme/app_theme.h"

SellingCard::SellingCard(const QString& objectName, QWidget* parent) : QFrame(parent) {
    setObjectName(objectName);
    setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                      .arg(objectName, AppTheme::css(AppTheme::surface), AppTheme::css(AppTheme::border))
                      .arg(AppTheme::cardRadius));
}
