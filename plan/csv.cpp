/*
 * Writes fields and records as CSV text and reads records back through lists::readRows, converting
 * between QString and UTF-8 std::string on the way.
 */
#include "plan/csv.h"

#include "lists/rows.h"

#include <utility>

QString csvField(const QString& field) {
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\r') &&
        !field.contains(u'\n'))
        return field;
    QString quoted = field;
    // Inner quotes are doubled before the outer pair goes on, or that pair would be doubled too:
    // a"b becomes "a""b".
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

bool readCsvRecords(QStringView text, std::vector<CsvRecord>& records, CsvProblem& problem,
                    QChar delimiter) {
    const lists::Rows rows = lists::readRows(text.toString().toStdString(),
                                             static_cast<char>(delimiter.unicode()), false);
    if (!rows.problem.empty()) {
        // On a problem the function returns before the loop, so records stays as the caller passed
        // it; on success the new ones are appended.
        problem = {rows.problemLine, QString::fromStdString(rows.problem)};
        return false;
    }
    for (const lists::Row& row : rows.rows) {
        CsvRecord record{row.line, {}};
        for (const std::string& field : row.fields)
            record.fields.append(QString::fromStdString(field));
        records.push_back(std::move(record));
    }
    return true;
}
