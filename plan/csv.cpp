/*
 * Writes fields as CSV text and reads such text back into records. Writing puts each field through
 * csvField before csvRecord joins them. Reading is one forward pass in which an index and a line
 * counter move together, so a record or a problem can name its line. Quoted and unquoted fields
 * end at the same test: a delimiter asks for another field, a line end or the end of the text
 * closes the record.
 */
#include "plan/csv.h"

#include <utility>

QString csvField(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\r') &&
        !field.contains(u'\n'))
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer pair goes on, or the outer pair would be doubled
    // too: a"b becomes "a""b".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString csvRecord(const QStringList& fields) {
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted.append(csvField(field));
    return quoted.join(u',') + QStringLiteral("\r\n");
}

namespace {

// The length of the line end at i: 2 for CR LF, 1 for LF, 0 for none.
qsizetype lineEndAt(QStringView text, qsizetype i) {
    if (text.at(i) == u'\n')
        return 1;
    // A CR without LF is no line end and stays part of the field. Callers must pass an i inside
    // the text.
    return text.at(i) == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 0;
}

} // namespace

bool readCsvRecords(QStringView text, std::vector<CsvRecord>& records, CsvProblem& problem,
                    QChar delimiter) {
    int line = 1;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size) {
        CsvRecord record{line, {}};
        if (const qsizetype end = lineEndAt(text, i)) {
            i += end; // an empty line
            ++line;
            continue;
        }
        bool endOfRecord = false;
        while (!endOfRecord) {
            QString field;
            // Only the look-ahead index moves over the blanks, so a field without quotes keeps its
            // leading ones.
            qsizetype quote = i; // a quote may follow blanks: , "Name"
            while (quote < size && text.at(quote) == u' ')
                ++quote;
            if (quote < size && text.at(quote) == u'"') {
                i = quote;
                // The opening line is kept because line may have run to the end of the text by the
                // time the missing quote shows.
                const int opened = line;
                ++i;
                while (true) {
                    if (i >= size) {
                        problem = {opened, QStringLiteral("Das Anführungszeichen, das hier ein "
                                                          "Feld öffnet, wird nie geschlossen")};
                        return false;
                    }
                    const QChar c = text.at(i);
                    if (c == u'"' && i + 1 < size && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                    } else if (c == u'"') {
                        ++i;
                        break;
                    } else {
                        // Only LF counts, so a CR LF inside quotes is one line, though both
                        // characters stay in the field.
                        if (c == u'\n')
                            ++line;
                        field += c;
                        ++i;
                    }
                }
                while (i < size && text.at(i) == u' ' && delimiter != u' ')
                    ++i;
                if (i < size && text.at(i) != delimiter && !lineEndAt(text, i)) {
                    problem = {line, delimiter == u'\t'
                                         ? QStringLiteral("Nach dem schließenden Anführungszeichen "
                                                          "folgt kein Tabulator")
                                         : QStringLiteral("Nach dem schließenden Anführungszeichen "
                                                          "folgt kein Komma")};
                    return false;
                }
            } else {
                const qsizetype start = i;
                while (i < size && text.at(i) != delimiter && !lineEndAt(text, i))
                    ++i;
                field = text.mid(start, i - start).toString();
            }
            record.fields.append(field);
            if (i >= size) {
                endOfRecord = true;
            } else if (text.at(i) == delimiter) {
                // The record stays open after a delimiter, so "a," gives two fields, the second
                // empty.
                ++i;
            } else {
                i += lineEndAt(text, i);
                ++line;
                endOfRecord = true;
            }
        }
        // Records are appended to what the vector holds, and those finished before a problem
        // remain there.
        records.push_back(std::move(record));
    }
    return true;
}
