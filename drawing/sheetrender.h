#pragma once
// A wiring sheet as the bytes of a file (SVG and PDF as vector graphics, PNG as a picture) or
// on a printer's page.

#include "drawing/wiringsheet.h"

#include <QByteArray>
#include <QPageLayout>
#include <QSize>
#include <QString>

#include <optional>

class QPdfWriter;
class QPrinter;
class QWidget;

namespace sheet {

// The sheet's pixels, as the window's: the resolution of a plan's PDF page.
inline constexpr int kSheetDpi = 96;

// A4 portrait with the margins of a wiring plan's PDF.
QPageLayout planPageLayout();

enum class Format { Svg, Pdf, Png };

// Whether this build writes SVG: it takes Qt Svg, which the Windows build lacks. Without it
// render() refuses Format::Svg, so callers ask first and say so in their own words.
inline constexpr bool kWritesSvg = DIODENMATRIX_SVG != 0;

// The format a file's ending names (.svg, .pdf or .png, in any case); none for another ending.
std::optional<Format> formatOf(const QString& path);

// The sheet of these texts around this socket panel as a file of the format. PDF: one A4
// page, the sheet as large as fits within its margins; SVG: the same page with the sheet in the
// same place, in the sheet's own units; PNG: 192 dpi. creator names the program in the PDF's
// document information.
QByteArray render(Format format, const Texts& texts, QWidget& panel, const QString& creator);

// A4 portrait with the margins of a wiring plan's PDF, at the window's resolution, so that the
// widgets' type sizes keep their size relative to the panel; title and creator go into the
// document information.
void preparePdf(QPdfWriter& writer, const QString& title, const QString& creator);

// The size of a prepared PDF page's paint area, in the sheet's pixels.
QSize pdfPageSize(const QPdfWriter& writer);

// One document of one page on the printer: the sheet as large as fits on the printable area,
// as in the PDF file. Throws PrintError when the printer cannot begin or end the job.
void print(QPrinter& printer, const Texts& texts, QWidget& panel);

} // namespace sheet
