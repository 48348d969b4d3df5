#pragma once
// Catches the reads of a keyboard-wedge barcode reader anywhere in the window while its screen is shown, whatever
// control has the focus. Keys still reach that control as they are typed (a person may be typing a search); when a
// read completes, the Enter is kept from the control and a text box the read was typed into gets its text back.

#include "utils/helpers/barcode_scanner.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

class CheckoutScanCatcher final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckoutScanCatcher)

public:
    CheckoutScanCatcher(QWidget* screen, std::function<void(const QString&)> onCode);
    ~CheckoutScanCatcher() override;

    void setClock(BarcodeScanner::Clock clock) { m_clock = std::move(clock); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool concerns(QObject* watched) const;

    QWidget* m_screen;
    std::function<void(const QString&)> m_onCode;
    BarcodeScanner::Clock m_clock;
    BarcodeScanState m_state;
    // The text box the current read started in, and its text before the read.
    QPointer<QLineEdit> m_box;
    QString m_boxText;
};
