#pragma once
// Looks into a PDF file the way a user would: poppler's pdfinfo for the page count and size,
// pdftoppm to render a part of a page at a given resolution and pdftotext for its text. Where
// poppler-utils are missing (Windows, a bare machine) the tests that need them skip.

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// Empty when pdfinfo, pdftoppm and pdftotext can be found on the PATH; otherwise the reason to skip
// a check that looks into a PDF (poppler-utils is a host program, not part of every system).
QString missingPdfTools();

// The tool's standard output; nullopt when the tool is not installed (or, under Wine, is no
// Windows program), an empty text when it failed.
std::optional<QString> runTool(const QString& tool, const QStringList& arguments);

// The page count pdfinfo reports; nullopt without pdfinfo, -1 when it cannot read the file.
std::optional<int> pdfPages(const QString& pdf);

// Number of pages, or -1 when pdfinfo is missing or cannot read the file.
int pdfPageCount(const QString& pdf);

// The text of every page as pdftotext reads it; page n (counted from 1) at n - 1.
QStringList pdfPageTexts(const QString& pdf);

// The area of page 1 (in pixels at dpi dots per inch, from the page's corner), rendered; a null
// image when pdftoppm fails.
QImage renderPdfArea(const QString& pdf, int dpi, const QRect& area);

// The size of page 1 in points; an empty size when pdfinfo cannot read the file.
QSizeF pdfPageSize(const QString& pdf);

// The text of all pages in their layout; empty when pdftotext fails.
QString pdfText(const QString& pdf);
