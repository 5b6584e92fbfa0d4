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
#include <QSet>

#include <memory>
#include <vector>

class QIODevice;
class QWidget;
class Shape;

class BookPages {
public:
    BookPages(QIODevice& out, const QString& title, const QString& creator);
    ~BookPages();
    BookPages(const BookPages&) = delete;
    BookPages& operator=(const BookPages&) = delete;

    // One channel's sheet on the current page, as large as it fits.
    void drawSheet(const sheet::Texts& texts, QWidget& panel);
    // Ends the current page and begins the next.
    void newPage();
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
        QByteArray name; // "/X<form> Do", and the end of its block
    };
    using Kept = std::vector<Piece>;

    template <typename Paint> const Kept& kept(const QString& key, Paint paint);
    void show(const Kept& part, const QTransform& outer);
    void closeGroup();
    QString controlKey(QWidget* control);
    void drawTextLine(QPainter& painter, const QFont& font, int x, int top, const QString& text);
    void checkDrawn(const PdfPaintEngine& engine) const;

    // The blocks drawn page by page, straight into the page's content.
    struct Live final : pdf::BlockOutput {
        explicit Live(BookPages& pages) : pages(pages) {}
        QByteArray& beginShared(const QTransform& local) override;
        void endShared() override;
        void block(pdf::Block&& block) override;
        BookPages& pages;
    };

    Live m_live{*this};
    PdfFonts m_fonts;
    PdfDocument m_document;
    PdfPageDevice m_page;
    PdfPageDevice m_recorder;
    QPainter m_painter;
    QSize m_pageSize;
    QHash<QString, Kept> m_kept;
    QHash<QWidget*, QList<Shape*>> m_circles; // of each control above the wiring
    QSet<QString> m_linesSeen;                // lines of text met once so far
    bool m_grouped = false;                   // a run of live blocks under one "cm" is open
    QTransform m_groupLocal;
};
