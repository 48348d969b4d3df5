#pragma once
// A text of the sale details in one of the theme's styles and colours, selectable by keyboard focus so a screen
// reader can reach it.

#include "ui/theme/app_theme.h"

#include <QLabel>

QLabel* saleLabel(const QString& text, AppTextStyle style, QRgb colour = AppTheme::text, bool bold = false);
