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
class PdfPreview;

class PdfViewer final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PdfViewer)

public:
    // `fileName` without extension; the sale id on the invoice screen.
    explicit PdfViewer(QByteArray pdf, std::optional<QString> fileName = std::nullopt, QWidget* parent = nullptr);
    ~PdfViewer() override;

    QString documentName() const;
    // The document shown; none when the bytes are not a readable PDF.
    QPdfDocument* document() const;
    // Null when the platform cannot print or share.
    AppButton* printButton() const { return m_print; }
    AppButton* shareButton() const { return m_share; }

    PdfPreview* preview() const { return m_preview; }

    void print();
    void share();

private:
    QWidget* buildActionBar();
    void load();

    QByteArray m_pdf;
    std::optional<QString> m_fileName;
    PdfPreview* m_preview;
    AppButton* m_print = nullptr;
    AppButton* m_share = nullptr;
};
