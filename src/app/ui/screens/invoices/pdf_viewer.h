#pragma once
// A PDF given as bytes: every page one below the other in a scrolling preview, inside a framed box, with print and
// share (save a copy) where the platform offers them. A document the preview cannot read leaves the preview empty
// and tells the user why.

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <optional>

class AppButton;
class QPdfDocument;
class QPdfView;

class PdfViewer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PdfViewer)

public:
    // `fileName` without extension; the sale id on the invoice screen.
    explicit PdfViewer(QByteArray pdf, std::optional<QString> fileName = std::nullopt, QWidget* parent = nullptr);
    ~PdfViewer() override;

    QString documentName() const;
    QPdfDocument* document() const { return m_document; }
    // Null when the platform cannot print or share.
    AppButton* printButton() const { return m_print; }
    AppButton* shareButton() const { return m_share; }

    QPdfView* preview() const { return m_preview; }

    void print();
    void share();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zoom(qreal factor);
    QWidget* buildActionBar();
    void load();

    QByteArray m_pdf;
    std::optional<QString> m_fileName;
    QPdfDocument* m_document;
    QPdfView* m_preview;
    AppButton* m_print = nullptr;
    AppButton* m_share = nullptr;
};
