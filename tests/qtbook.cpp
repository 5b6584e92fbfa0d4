/*
 * Computes each listed channel in turn, draws the ones without a problem on a page each, then adds
 * the summary, all with one painter on a PDF writer that fills a memory buffer.
 */
#include "tests/qtbook.h"

#include "drawing/booksummary.h"
#include "drawing/labelledsheet.h"
#include "drawing/sheetrender.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

QByteArray qtWriterBook(const ChannelList& list, const RadioSettings& radio,
                        const ChannelBook& done) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    sheet::preparePdf(writer, QStringLiteral("Kanalbuch"), QStringLiteral("test"));
    const QSize page = sheet::pdfPageSize(writer);
    QPainter painter(&writer);
    LabelledSheet labelled;
    bool first = true;
    for (const ListedChannel& row : list.rows) {
        const ComputedChannel channel = computeChannel(row, radio, QStringLiteral("."));
        if (!channel.problem.isEmpty())
            continue;
        // The writer starts with page one open, so a break comes only before later sheets; skipped
        // channels leave no blank page, and with none drawn the summary takes page one.
        if (!first)
            writer.newPage();
        first = false;
        labelled.show(channel.input, channel.result);
        labelled.texts().channel = row.name;
        if (!row.location.isEmpty())
            labelled.texts().location = QStringLiteral("Speicher %1").arg(row.location);
        sheet::drawSheetOnPage(painter, page, labelled.texts(), labelled.panel());
    }
    if (!first)
        writer.newPage();
    drawSummary(
        painter, page, [&] { writer.newPage(); }, labelled.panel().font().family(),
        bookSettings(radio, list), done.hint(), done.channels(), done.leftOut());
    // Ending the painter finishes the PDF; the buffer is incomplete before that.
    painter.end();
    return buffer.data();
}
