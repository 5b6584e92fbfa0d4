#pragma once
// The channel pages of a book as PDF: each sheet drawn in the parts of wiringsheet.h, where
// the parts that are the same on every page (the socket below its wiring, each pin pad in each
// of its colours, the pin numbers with the legend) are drawn once, kept as forms of the file,
// and named again below each page's own transform. The rest (ground, heading, wiring, parts
// list) is drawn page by page. The pages show the pixels a sheet drawn whole shows.

#include "drawing/pdfcontent.h"
#include "drawing/pdfdocument.h"
#include "drawing/pdffonts.h"
#include "drawing/pdfpaintengine.h"
#include "plan/sheettexts.h"

#include <QHash>
#include <QPainter>

#include <memory>
#include <vector>

class QIODevice;
class QWidget;

class BookPages {
public:
    BookPages(QIODevice& out, const QString& title, const QString& creator);
    ~BookPages();
    BookPages(const BookPages&) = delete;
    BookPages& operator=(const BookPages&) = delete;

    // One channel's sheet on the current page, as large as it fits.
    void drawSheet(const sheet::Texts& texts, QWidget& panel);
    // Ends the current page and begins the next.
    void newPage() { m_document.newPage(); }
    // A painter on the current page for pages of other content (the summary).
    QPainter& painter() { return m_painter; }
    // The size of a page's paint area, in the sheet's pixels.
    QSize pageSize() const { return m_pageSize; }
    // Ends the file. Throws std::logic_error when a part drew what the file cannot take.
    void finish();

private:
    // A part drawn once: its blocks, the runs of shared ones made forms.
    struct Piece {
        int form = 0; // 0: block drawn as it is
        QTransform local;
        pdf::Block block;
    };
    using Kept = std::vector<Piece>;

    template <typename Paint> const Kept& kept(const QString& key, Paint paint);
    void show(const Kept& part, const QTransform& outer);
    void checkDrawn(const PdfPaintEngine& engine) const;

    PdfFonts m_fonts;
    PdfDocument m_document;
    PdfPageDevice m_page;
    PdfPageDevice m_recorder;
    QPainter m_painter;
    QSize m_pageSize;
    QHash<QString, Kept> m_kept;
};
