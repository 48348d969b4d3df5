#pragma once
// The top of the side navigation: the product logo followed by the product name when expanded, the logo alone and
// centred when compact.

#include <QWidget>

class QLabel;
class QSvgWidget;

class SideNavHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SideNavHeader)

public:
    explicit SideNavHeader(const QString& title, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    bool isExpanded() const { return m_expanded; }

private:
    QSvgWidget* m_logo;
    QLabel* m_title;
    bool m_expanded = true;
};
