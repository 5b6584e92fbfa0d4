/*
 * Turns what lists::readList makes of a file's bytes into the Qt types of this module.
 * readListBytes maps the enums, converts each UTF-8 string and copies the rows and the preview one
 * by one. Row problems, like the reason for a whole list, pass through withoutFullStop, so that a
 * message can embed them and end the sentence itself. readRowFrequency fills a single row from a
 * frequency text instead, using readFrequency.
 */
#include "plan/listreader.h"

#include "plan/numbers.h"
#include "plan/quoting.h"

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

ListFormat formatOf(lists::Format format) {
    switch (format) {
    case lists::Format::Text:
        break;
    case lists::Format::Table:
        return ListFormat::Table;
    case lists::Format::TableWithShift:
        return ListFormat::TableWithShift;
    }
    return ListFormat::Plain;
}

ListFailure failureOf(lists::Failure failure) {
    switch (failure) {
    case lists::Failure::None:
        break;
    case lists::Failure::Unreadable:
        return ListFailure::Unreadable;
    case lists::Failure::NoChannel:
        return ListFailure::NoChannel;
    case lists::Failure::UnknownColumns:
        return ListFailure::UnknownColumns;
    }
    return ListFailure::None;
}

} // namespace

QString withoutFullStop(QString reason) {
    // Strips a whole run of dots, so "abc..." becomes "abc"; an empty text ends the loop at once.
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}

void readRowFrequency(ListedChannel& row, const QString& frequency, const QString& separator,
                      const QString& what) {
    // Only the stored text is trimmed; the reader gets the frequency as given. On failure row.hz
    // keeps its earlier value, -1 in a new row, and on success an earlier problem is not cleared.
    row.frequencyText = frequency.trimmed();
    const NumberReading<std::int64_t> hz = readFrequency(frequency, separator, what);
    if (hz.ok())
        row.hz = hz.value;
    else
        row.problem = withoutFullStop(hz.reason);
}

ListReading readListBytes(const QByteArray& bytes,
                          const std::optional<lists::ColumnChoice>& choice) {
    const lists::List list =
        lists::readList(std::string_view(bytes.constData(), bytes.size()), choice);
    ListReading reading;
    reading.format = formatOf(list.format);
    reading.skipped = list.skipped;
    if (list.encoding == lists::Encoding::Windows1252)
        reading.readAs = text(std::string(lists::encodingName(list.encoding)));
    // A failure does not end the function early: the preview and any rows are still copied, since
    // UnknownColumns needs its preview to let the user choose.
    reading.failure = failureOf(list.failure);
    reading.reason = withoutFullStop(text(list.reason));
    for (const std::vector<std::string>& fields : list.preview) {
        QStringList row;
        for (const std::string& field : fields)
            row.append(text(field));
        reading.preview.append(row);
    }
    reading.rows.reserve(list.rows.size());
    for (const lists::Channel& channel : list.rows) {
        ListedChannel row;
        row.line = channel.line;
        row.where = QStringLiteral("Zeile %1").arg(channel.line);
        row.location = text(channel.memory);
        row.name = text(channel.name);
        row.frequencyText = text(channel.frequencyText);
        row.hz = channel.hz;
        row.relais = channel.relais;
        row.problem = withoutFullStop(text(channel.problem));
        reading.rows.push_back(std::move(row));
    }
    return reading;
}
