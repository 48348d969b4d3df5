#pragma once
// A PDF shown in the window: every page one under the other in a scroll area, fitted to the width at first.
// The keyboard scrolls it (arrows, Page Up / Page Down, Space, Home / End) and zooms it (Ctrl with + or -, Ctrl 0
// fits the width again). Owns the document and the bytes it was read from.

#include <QBuffer>
#include <QByteArray>
#include <QWidget>

class QPdfDocument;
class QPdfView;

class PdfPreview final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PdfPreview)

public:
    static constexpr qreal minimumZoom = 0.25;
    static constexpr qreal maximumZoom = 4.0;
    static constexpr qreal zoomStep = 1.25;

    explicit PdfPreview(QWidget* parent = nullptr);
    ~PdfPreview() override;

    // Shows `bytes`; false (and nothing shown) when they are not a PDF with at least one page.
    bool load(const QByteArray& bytes);
    bool hasDocument() const { return m_loaded; }
    int pageCount() const;

    void zoomIn();
    void zoomOut();
    void fitToWidth();
    // The scale pages are drawn at; 1 is the page's own size.
    qreal zoomFactor() const;
    bool isFittedToWidth() const;

    QPdfView* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoom(qreal factor);
    bool handleKey(const QKeyEvent& key);

    QByteArray m_bytes;
    QBuffer m_buffer;
    QPdfDocument* m_document;
    QPdfView* m_view;
    bool m_loaded = false;
};
