#pragma once
// poppler-utils for the PDF tests: pdfinfo, pdftotext. Where they are missing (Windows, a
// bare machine) the tests that need them skip.

#include <QString>
#include <QStringList>

#include <optional>

// The tool's standard output; nullopt when the tool is not installed, an empty text when it
// failed.
std::optional<QString> runTool(const QString& tool, const QStringList& arguments);

// The page count pdfinfo reports; nullopt without pdfinfo, -1 when it cannot read the file.
std::optional<int> pdfPages(const QString& path);

// The text of every page as pdftotext reads it; page n (counted from 1) at n - 1.
QStringList pdfPageTexts(const QString& path);
