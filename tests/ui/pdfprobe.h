#pragma once
// Looks into a PDF file the way a user would: poppler's pdfinfo for the page count and
// pdftoppm to render a part of a page at a given resolution.

#include <QImage>
#include <QRect>
#include <QString>

// Empty when pdfinfo and pdftoppm can be found on the PATH; otherwise the reason to skip a
// check that looks into a PDF (poppler-utils is a host program, not part of every system).
QString missingPdfTools();

// Number of pages, or -1 when pdfinfo cannot read the file.
int pdfPageCount(const QString& pdf);

// The area of page 1 (in pixels at dpi dots per inch, from the page's corner), rendered; a null
// image when pdftoppm fails.
QImage renderPdfArea(const QString& pdf, int dpi, const QRect& area);
