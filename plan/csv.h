#pragma once
// CSV as RFC 4180 writes it: comma between fields, CR LF after each record, and a field in
// double quotes, its quotes doubled, when it holds a comma, a quote, CR or LF.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

QString csvField(const QString& field);
QString csvRecord(const QStringList& fields);

// One record read back, with the line of the text it starts on (counted from 1).
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

// Where a text stops being CSV: the line and the German reason.
struct CsvProblem {
    int line = 0;
    QString reason;
};

// The records of a CSV text as lists/rows.h reads them, whose fields the delimiter parts (a
// comma, a semicolon or a tab; no other character): CR LF or a bare LF ends a record; a quoted
// field may hold delimiters, doubled quotes and line breaks, and blanks may stand around its
// quotes. Empty lines give no record. Returns false and says where when a quote is left open or
// text follows a closing quote.
bool readCsvRecords(QStringView text, std::vector<CsvRecord>& records, CsvProblem& problem,
                    QChar delimiter = u',');
