#pragma once
// The labels of the selling screens: a text in one of the theme's styles and colours, optionally bold, centred or
// cut with an ellipsis when the space runs out.

#include "ui/theme/app_theme.h"

#include <QLabel>

class SellingLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SellingLabel)

public:
    SellingLabel(const QString& text, AppTextStyle style, const QString& objectName = {}, QWidget* parent = nullptr);

    SellingLabel* centred();
    SellingLabel* bold(QFont::Weight weight = QFont::Bold);
    SellingLabel* coloured(const QColor& colour);
    // One line, cut with an ellipsis; the whole text stays the accessible name and the tooltip.
    SellingLabel* elided();
    SellingLabel* wrapped();

    void setFullText(const QString& text);
    QString fullText() const { return m_fullText; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshElision();

    QString m_fullText;
    bool m_elided = false;
};
