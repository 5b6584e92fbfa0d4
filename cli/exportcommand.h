#pragma once

#include "cli/wiringsheet.h"
#include "matrix/matrix.h"

#include <QSize>
#include <QStringList>

#include <memory>

class QCoreApplication;
class QPdfWriter;

// The application the export needs: widgets, on the offscreen platform, so that no display is
// needed and no window ever shows.
std::unique_ptr<QCoreApplication> makeExportApplication(int& argc, char** argv);

// diodenmatrix-cli export: the socket picture with its wiring for one channel, with legend and
// parts list, into an SVG, PDF or PNG file. arguments start with the program name; "export"
// is already gone. Needs the application of makeExportApplication.
int runExport(const QStringList& arguments);

// The sheet's texts for a computed channel: heading, settings, code words and parts list.
sheet::Texts sheetTexts(const TMatrixInput& input, const TMatrixResult& result);

// A4 portrait with the export's margins, at the window's resolution, with this title.
void preparePdf(QPdfWriter& writer, const QString& title);

// The size of a prepared PDF page's paint area, in the sheet's pixels.
QSize pdfPageSize(const QPdfWriter& writer);

// Throws the write error (exit 4) for a file that cannot be made or written: what is
// "anlegen", "schreiben" or "fertig schreiben", error the errno of the failed call or 0.
[[noreturn]] void throwFileError(const QString& path, const QString& what, int error);
