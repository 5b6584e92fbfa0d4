#pragma once
// The channel book: one wiring sheet per channel of a list, page by page into one PDF, then
// the summary with the totals to buy and the rows left out. The command line's book and the
// window's "Kanalbuch aus Kanalliste …" write it alike, row by row, so that the window can show
// its progress and stop between two pages.

#include "drawing/booksummary.h"
#include "matrix/radio.h"
#include "plan/channels.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

class ChannelBook {
public:
    // Called for each row left out, when the book reaches it.
    using LeftOutReport = std::function<void(const ListedChannel& row, const QString& problem)>;

    // A book of list's rows into out, which stays open until finish(); creator names the program
    // in the PDF's document information.
    ChannelBook(QIODevice& out, const ChannelList& list, const RadioSettings& radio,
                const QString& separator, const QString& creator, LeftOutReport report = {});
    ~ChannelBook();
    ChannelBook(const ChannelBook&) = delete;
    ChannelBook& operator=(const ChannelBook&) = delete;

    // Whether every row has had its turn.
    bool atEnd() const;
    // The next row: its page, or the row left out.
    void writeNext();
    // The rows done so far.
    qsizetype rowsDone() const { return m_next; }
    // The summary after the last page written; the book is complete once it returns.
    void finish();

    const std::vector<BookChannel>& channels() const { return m_channels; }
    const std::vector<BookLeftOut>& leftOut() const { return m_leftOut; }
    // What another raster would do (after finish()), in the command line's words; empty when
    // nothing.
    const QString& hint() const { return m_hint; }
    // The rows so far left out for the raster alone.
    qsizetype offRaster() const { return m_offRaster; }
    // Channel pages and summary pages (after finish()).
    qsizetype pages() const;

private:
    struct Pdf;

    const ChannelList& m_list;
    RadioSettings m_radio;
    QString m_separator;
    LeftOutReport m_report;
    std::unique_ptr<Pdf> m_pdf;
    qsizetype m_next = 0;
    qsizetype m_offRaster = 0;
    std::vector<BookChannel> m_channels;
    std::vector<BookLeftOut> m_leftOut;
    QString m_hint;
    int m_summaryPages = 0;
};

// The summary's line of the radio's settings: mode, raster, ZF, the shift for a list whose
// rows bring none of their own, and how a list that was no UTF-8 was read.
QString bookSettings(const RadioSettings& radio, const ChannelList& list);

// The pages a list's channels fill before the summary: its rows that can be computed.
qsizetype channelPages(const ChannelList& list, const RadioSettings& radio,
                       const QString& separator);
