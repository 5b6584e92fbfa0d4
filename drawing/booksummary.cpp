/*
 * Lays out the summary of a book: settings, channel table, shopping list and left-out rows. Pages
 * keeps a vertical position m_y that each written line moves down, and room() starts a new page
 * through the caller's callback when the next piece does not fit. drawSummary feeds it from top to
 * bottom and adds up the parts while it writes the table, so the shopping list has to come after
 * the table. The result is the number of pages used, including the one the painter stood on at the
 * start.
 */
#include "drawing/booksummary.h"

#include "drawing/sheetrender.h"
#include "plan/listreader.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Type sizes and rows of the summary's own parts in the sheet's pixels (96 dpi); its text takes
// the channel pages' type (sheet::kTextPixels, kLineHeight, kSectionGap).
constexpr int kTitlePixels = 20;
// Headings of the sections, between the title and the running text in rank.
constexpr int kSectionPixels = 15;
constexpr int kTablePixels = 11;
constexpr int kTitleHeight = 30;
// Height of one table row; the header takes two of them, plus 4 pixels for its rule.
constexpr int kRowHeight = 15;

enum class Align { Left, Right };

// Place of a table column. x and width are chosen so that columns do not touch: the first ends at
// 32 and the next begins at 36. The last ends at 655 + 60 = 715, so the page must be at least that
// wide.
struct Column {
    int x;
    int width;
    Align align;
    const char16_t* title; // a line feed splits it over the header's two lines
};

// Page, memory number, name, frequency, shift, pins, diodes to pin 2, diodes to pin 3, bridges
// to pin 1.
constexpr std::array<Column, 9> kColumns{{
    {0, 32, Align::Right, u"Seite"},
    {36, 50, Align::Right, u"Speicher"},
    {94, 106, Align::Left, u"Name"},
    {205, 80, Align::Right, u"Frequenz\nMHz"},
    {300, 70, Align::Left, u"Ablage"},
    {375, 130, Align::Left, u"Pins\n28 … 13"},
    {515, 55, Align::Right, u"Dioden\nPin 2"},
    {585, 55, Align::Right, u"Dioden\nPin 3"},
    {655, 60, Align::Right, u"Brücken\nPin 1"},
}};
// Index into kColumns, counted from 0. It has to move along when a column is added before the
// pins.
constexpr int kPinsColumn = 5;

// A fixed-width type puts the symbol of a given pin at the same place in every row. The style hint
// asks for another such type where this one is not installed.
QFont codeFont(int pixels) {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixels);
    return f;
}

QString parts(qsizetype count) {
    return QStringLiteral("%1 Stück").arg(count);
}

// Writes line by line down the pages: a new page, with the title and, inside the table, its
// header again, whenever the next line would not fit.
class Pages {
public:
    // Keeps references to the painter and the callback, which must outlive this object. After the
    // callback, the same painter has to draw on the new page.
    Pages(QPainter& painter, QSize page, const std::function<void()>& newPage,
          const QString& family)
        : m_painter(painter), m_newPage(newPage), m_page(page), m_family(family) {}

    int count() const { return m_count; }

    // Does not ask for room, because room() itself calls it at the top of a new page. The black
    // pen set here also serves the text and the table rule that follow.
    void title(const QString& text) {
        m_painter.setPen(Qt::black);
        line(textFont(kTitlePixels, true), text, kTitleHeight);
    }

    void section(const QString& text) {
        m_y += sheet::kSectionGap;
        // Asks for more than the heading's own height, so that a heading does not stand alone at
        // the foot of a page. After a page break m_y starts afresh and the gap added above is
        // gone.
        room(sheet::kSectionGap + sheet::kLineHeight * 2);
        line(textFont(kSectionPixels, true), text, sheet::kLineHeight + 4);
    }

    // A line of text, wrapped at blanks over as many lines as it needs.
    void text(const QString& text) {
        const QFont font = textFont(sheet::kTextPixels, false);
        const QFontMetricsF metrics(font);
        const QRectF needed = metrics.boundingRect(QRectF(0, 0, m_page.width(), sheet::kLineHeight),
                                                   Qt::TextWordWrap, text);
        // The first line gets the full kLineHeight, further ones the font's own spacing. With a
        // spacing of 15 and a kLineHeight of 18, one line gives 15 + 18 - 15 = 18 and three give
        // 45 + 18 - 15 = 48. The lower bound covers a measured height smaller than the spacing.
        const int height = std::max(
            sheet::kLineHeight, static_cast<int>(std::ceil(needed.height() + sheet::kLineHeight -
                                                           metrics.lineSpacing())));
        // The wrapped text is moved to the next page as a whole, not split.
        room(height);
        m_painter.setFont(font);
        m_painter.drawText(QRect(0, m_y, m_page.width(), height),
                           Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
        m_y += height;
    }

    void tableHeader() {
        room(3 * kRowHeight); // the header and a first row
        // Set after room(): a page break there would otherwise draw the header once itself, and
        // the call below a second time.
        m_inTable = true;
        drawTableHeader();
    }

    // cells must be in the order of kColumns. On a page break room() has already put the title and
    // header on the new page, and the row follows below them.
    void tableRow(const std::array<QString, kColumns.size()>& cells) {
        room(kRowHeight);
        for (std::size_t i = 0; i < kColumns.size(); ++i)
            cell(i == kPinsColumn ? codeFont(kTablePixels) : textFont(kTablePixels, false),
                 kColumns[i], m_y, kRowHeight, cells[i]);
        m_y += kRowHeight;
    }

    // Without this, a page break in the shopping list or among the left-out rows would repeat the
    // table header.
    void endTable() { m_inTable = false; }

private:
    QFont textFont(int pixels, bool bold) const {
        QFont f(m_family);
        f.setPixelSize(pixels);
        f.setBold(bold);
        return f;
    }

    // Writes one unwrapped line, cut with "…" at the page width. It does not check the height; the
    // caller does that where needed.
    void line(const QFont& font, const QString& text, int height) {
        m_painter.setFont(font);
        m_painter.drawText(QRect(0, m_y, m_page.width(), height), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(font).elidedText(text, Qt::ElideRight, m_page.width()));
        m_y += height;
    }

    // Text wider than its column is cut with "…", so a long name cannot run into the frequency.
    void cell(const QFont& font, const Column& column, int y, int height, const QString& text) {
        m_painter.setFont(font);
        const Qt::Alignment align = column.align == Align::Left ? Qt::AlignLeft : Qt::AlignRight;
        m_painter.drawText(QRect(column.x, y, column.width, height), align | Qt::AlignVCenter,
                           QFontMetricsF(font).elidedText(text, Qt::ElideRight, column.width));
    }

    void drawTableHeader() {
        const QFont bold = textFont(kTablePixels, true);
        for (const Column& column : kColumns) {
            const QStringList lines = QString::fromUtf16(column.title).split(u'\n');
            // A title of one line goes into the lower of the two header rows, next to the data:
            // "Name" starts 15 pixels down, "Frequenz" at the top with "MHz" below it.
            const int top = m_y + (lines.size() == 1 ? kRowHeight : 0);
            for (qsizetype i = 0; i < lines.size(); ++i)
                cell(bold, column, top + static_cast<int>(i) * kRowHeight, kRowHeight, lines.at(i));
        }
        m_y += 2 * kRowHeight;
        m_painter.drawLine(0, m_y + 1, m_page.width(), m_y + 1);
        m_y += 4;
    }

    // Starts a new page when height no longer fits on this one.
    void room(int height) {
        // A piece that ends exactly at the page's lower edge still fits.
        if (m_y + height <= m_page.height())
            return;
        m_newPage();
        ++m_count;
        // Reset before the title, which is drawn at m_y. Neither the title nor the table header
        // calls room(), so this cannot call itself again.
        m_y = 0;
        title(QStringLiteral("Übersicht (Fortsetzung)"));
        m_y += sheet::kSectionGap / 2;
        if (m_inTable)
            drawTableHeader();
    }

    QPainter& m_painter;
    const std::function<void()>& m_newPage;
    QSize m_page;
    QString m_family;
    int m_y = 0;
    // Starts at 1 for the page the caller has already begun.
    int m_count = 1;
    bool m_inTable = false;
};

} // namespace

int drawSummary(QPainter& painter, QSize page, const std::function<void()>& newPage,
                const QString& family, const QString& settings, const QString& hint,
                const std::vector<BookChannel>& channels, const std::vector<BookLeftOut>& leftOut) {
    Pages pages(painter, page, newPage, family);
    pages.title(QStringLiteral("Übersicht"));
    pages.text(settings);
    pages.text(QStringLiteral("%1 %2, %3 ausgelassen")
                   .arg(channels.size())
                   .arg(channels.size() == 1 ? QStringLiteral("Kanal") : QStringLiteral("Kanäle"))
                   .arg(leftOut.size()));
    if (!hint.isEmpty())
        pages.text(hint);

    // The sums stay 0 when there are no channels. The table is dropped then, but the shopping list
    // still appears, with "0 Stück".
    qsizetype diodesPin2 = 0, diodesPin3 = 0, bridgesPin1 = 0;
    if (!channels.empty()) {
        pages.section(QStringLiteral("Kanäle"));
        pages.tableHeader();
        for (const BookChannel& channel : channels) {
            pages.tableRow(
                {QString::number(channel.page), channel.location, channel.name, channel.frequency,
                 channel.shift, channel.pins, QString::number(channel.diodesPin2),
                 QString::number(channel.diodesPin3), QString::number(channel.bridgesPin1)});
            diodesPin2 += channel.diodesPin2;
            diodesPin3 += channel.diodesPin3;
            bridgesPin1 += channel.bridgesPin1;
        }
        pages.endTable();
    }

    // One socket is needed per channel, so its number is the number of channels. Left-out rows add
    // nothing to the list.
    pages.section(QStringLiteral("Einkaufsliste"));
    pages.text(
        QStringLiteral("Kodiersockel (28-polig): %1").arg(parts(qsizetype(channels.size()))));
    pages.text(QStringLiteral("Dioden nach Pin 2: %1").arg(parts(diodesPin2)));
    pages.text(QStringLiteral("Dioden nach Pin 3: %1").arg(parts(diodesPin3)));
    pages.text(QStringLiteral("Dioden zusammen: %1").arg(parts(diodesPin2 + diodesPin3)));
    pages.text(QStringLiteral("Brücken nach Pin 1: %1").arg(parts(bridgesPin1)));

    pages.section(leftOut.empty() ? QStringLiteral("Ausgelassen: keine Zeile")
                                  : QStringLiteral("Ausgelassen"));
    // Gives "where (what): problem." and leaves out the brackets when what is empty. The reason's
    // own full stop is removed first, because the pattern adds one.
    for (const BookLeftOut& row : leftOut)
        pages.text(QStringLiteral("%1%2: %3.")
                       .arg(row.where,
                            row.what.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(row.what),
                            withoutFullStop(row.problem)));
    return pages.count();
}
