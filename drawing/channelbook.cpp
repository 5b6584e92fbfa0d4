/*
 * Turns a channel list into a PDF one row at a time: writeNext() is called until atEnd(), then
 * finish() once. Each row is computed and then either drawn as a page on one reused sheet and
 * noted in m_channels, or noted in m_leftOut with its reason. finish() draws the summary from
 * these two lists.
 */
#include "drawing/channelbook.h"

#include "drawing/bookpages.h"
#include "drawing/labelledsheet.h"
#include "plan/numbers.h"
#include "plan/pincounts.h"
#include "plan/radionames.h"

#include <QApplication>

#include <stdexcept>

QString bookSettings(const RadioSettings& radio, const ChannelList& list) {
    QString text = QStringLiteral("Modus %1, Raster %2, ZF %3")
                       .arg(modeName(radio.Modus), rasterName(radio.Modus, radio.Raster),
                            toQString(radio::zf(radio.ZF).mhzText));
    if (list.format != ListFormat::TableWithShift)
        text += QStringLiteral(", Ablage %1").arg(shiftText(radio.Relais));
    if (!list.readAs.isEmpty())
        text += QStringLiteral("; Liste gelesen als %1").arg(list.readAs);
    return text;
}

namespace {

// The shift comes from the input that was calculated, not from the radio's settings, so a row with
// a shift of its own shows that one. The part counts are taken from the same pin symbols the
// summary prints.
BookChannel summaryRow(int page, const ListedChannel& row, const ComputedChannel& channel) {
    const QString pins = QString::fromStdString(channel.result.PinSymbols);
    const PinCounts counts = countPins(pins);
    return {.page = page,
            .location = row.location,
            .name = row.name,
            .frequency = formatMhz(row.hz, QStringLiteral(",")),
            .shift = shiftText(channel.input.Relais),
            .pins = pins,
            .diodesPin2 = counts.diodesPin2.size(),
            .diodesPin3 = counts.diodesPin3.size(),
            .bridgesPin1 = counts.bridgesPin1.size()};
}

} // namespace

// One sheet for every page: each channel replaces the last one's wiring, so the memory stays
// that of one page however long the list.
struct ChannelBook::Pdf {
    Pdf(QIODevice& out, const QString& creator)
        : pages(out, QStringLiteral("Kanalbuch"), creator) {}

    BookPages pages;
    LabelledSheet labelled;
};

// The list is kept by reference and must outlive the book; the radio's settings and the separator
// are copies. The cast gives null both without an application and for one that is no QApplication,
// and either is refused before the Pdf is made.
ChannelBook::ChannelBook(QIODevice& out, const ChannelList& list, const RadioSettings& radio,
                         const QString& separator, const QString& creator, LeftOutReport report)
    : m_list(list), m_radio(radio), m_separator(separator), m_report(std::move(report)) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::logic_error("book ohne QApplication");
    m_pdf = std::make_unique<Pdf>(out, creator);
}

// Defined here because unique_ptr needs the complete Pdf to delete it.
ChannelBook::~ChannelBook() = default;

bool ChannelBook::atEnd() const {
    return m_next >= static_cast<qsizetype>(m_list.rows.size());
}

// Must not be called once atEnd() is true: at() then throws std::out_of_range.
void ChannelBook::writeNext() {
    const ListedChannel& row = m_list.rows.at(static_cast<std::size_t>(m_next++));
    const ComputedChannel channel = computeChannel(row, m_radio, m_separator);
    if (!channel.problem.isEmpty()) {
        if (m_report)
            m_report(row, channel.problem);
        m_leftOut.push_back({row.where, nameAndFrequency(row), channel.problem});
        m_offRaster += channel.offRaster ? 1 : 0;
        return;
    }
    // The first channel uses the page already open. A good, a bad and a good row so give pages 1
    // and 2, as the bad row returned above.
    if (!m_channels.empty())
        m_pdf->pages.newPage();
    LabelledSheet& labelled = m_pdf->labelled;
    labelled.show(channel.input, channel.result);
    labelled.texts().channel = row.name;
    if (!row.location.isEmpty())
        labelled.texts().location = QStringLiteral("Speicher %1").arg(row.location);
    m_pdf->pages.drawSheet(labelled.texts(), labelled.panel());
    m_channels.push_back(summaryRow(static_cast<int>(m_channels.size()) + 1, row, channel));
}

void ChannelBook::finish() {
    BookPages& pages = m_pdf->pages;
    // Without any channel the first page is still empty and takes the summary itself.
    if (!m_channels.empty())
        pages.newPage();
    // Worked out before drawSummary(), which prints it.
    m_hint = otherRasterHint(m_list, m_offRaster, m_radio, m_separator);
    m_summaryPages = drawSummary(
        pages.painter(), pages.pageSize(), [&] { pages.newPage(); },
        m_pdf->labelled.panel().font().family(), bookSettings(m_radio, m_list), m_hint, m_channels,
        m_leftOut);
    pages.finish();
}

// Before finish() the summary counts as 0 pages.
qsizetype ChannelBook::pages() const {
    return static_cast<qsizetype>(m_channels.size()) + m_summaryPages;
}

// Computes every row and applies writeNext()'s test, so both agree for the same settings and
// separator: 10 rows with 2 problems give 8 pages.
qsizetype channelPages(const ChannelList& list, const RadioSettings& radio,
                       const QString& separator) {
    qsizetype pages = 0;
    for (const ListedChannel& row : list.rows)
        pages += computeChannel(row, radio, separator).problem.isEmpty() ? 1 : 0;
    return pages;
}
