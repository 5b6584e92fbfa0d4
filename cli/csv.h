#pragma once
// CSV as RFC 4180 writes it: comma between fields, CR LF after each record, and a field in
// double quotes, its quotes doubled, when it holds a comma, a quote, CR or LF.

#include <QString>
#include <QStringList>

QString csvField(const QString& field);
QString csvRecord(const QStringList& fields);
