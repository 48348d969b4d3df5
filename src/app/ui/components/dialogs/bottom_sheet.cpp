#include "ui/components/dialogs/bottom_sheet.h"

#include "ui/theme/app_theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <qcorosignal.h>

namespace {
constexpr int kMaxPanelWidth = 640;
constexpr int kPanelPadding = 16;
const QColor kScrim(0, 0, 0, 0x66);
} // namespace

BottomSheet::BottomSheet(QWidget* window) : QWidget(window), m_panel(new QWidget(this)), m_content(nullptr) {
    setObjectName(QStringLiteral("bottomSheet"));
    setFocusPolicy(Qt::StrongFocus);
    m_panel->setObjectName(QStringLiteral("bottomSheetPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("QWidget#bottomSheetPanel { background: %1; border-top-left-radius: %2px;"
                                          " border-top-right-radius: %2px; }"
                                          " QRadioButton { padding: %3px 0; }")
                               .arg(AppTheme::css(AppTheme::surface))
                               .arg(AppTheme::cardRadius)
                               .arg(AppTheme::spacing));
    m_content = new QVBoxLayout(m_panel);
    m_content->setContentsMargins(kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding);
    window->installEventFilter(this);
    hide();
}

BottomSheet::~BottomSheet() {
    // A sheet torn down with its window still answers whoever awaits it.
    if (!m_finished) {
        m_finished = true;
        emit finished(kDismissed);
    }
}

void BottomSheet::open() {
    setGeometry(parentWidget()->rect());
    layoutPanel();
    show();
    raise();
    setFocus();
    focusNextChild();
}

void BottomSheet::done(int result) {
    if (m_finished) {
        return;
    }
    m_finished = true;
    hide();
    emit finished(result);
    deleteLater();
}

QCoro::Task<int> BottomSheet::run(BottomSheet* sheet) {
    sheet->open();
    const int result = co_await qCoro(sheet, &BottomSheet::finished);
    co_return result;
}

bool BottomSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        layoutPanel();
    }
    return QWidget::eventFilter(watched, event);
}

void BottomSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        done(kDismissed);
        return;
    }
    QWidget::keyPressEvent(event);
}

void BottomSheet::mousePressEvent(QMouseEvent* event) {
    if (!m_panel->geometry().contains(event->position().toPoint())) {
        done(kDismissed);
        return;
    }
    QWidget::mousePressEvent(event);
}

void BottomSheet::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), kScrim);
}

void BottomSheet::layoutPanel() {
    const int width = std::min(kMaxPanelWidth, this->width());
    const int height = std::min(m_panel->sizeHint().height(), this->height());
    m_panel->setGeometry((this->width() - width) / 2, this->height() - height, width, height);
}
