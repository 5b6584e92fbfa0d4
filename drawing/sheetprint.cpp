#include "drawing/sheetrender.h"

#include "drawing/socketprint.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>

namespace sheet {
namespace {

constexpr int kDpi = kSheetDpi;

} // namespace

void print(QPrinter& printer, const Texts& texts, QWidget& panel) {
    // Painted at the window's resolution, as the PDF file is; the printer's own resolution and
    // job name come back afterwards, for the panel's print.
    const int resolution = printer.resolution();
    const QString jobName = printer.docName();
    printer.setResolution(kDpi);
    printer.setDocName(texts.heading);
    // Drawn first into a picture: widgets rendered straight onto a printer take a path of
    // their own, with thinner lines than in the file.
    QPicture picture;
    {
        QPainter recorder(&picture);
        drawSheet(recorder, texts, panel);
    }
    QPainter painter;
    const bool begun = painter.begin(&printer);
    if (begun) {
        fitOnPage(painter, QSize(printer.width(), printer.height()), sheetSize(texts, panel));
        painter.drawPicture(0, 0, picture);
    }
    const bool ended = begun && painter.end();
    printer.setResolution(resolution);
    printer.setDocName(jobName);
    if (!begun)
        throw PrintError("Der Druckauftrag konnte nicht begonnen werden.");
    if (!ended)
        throw PrintError("Der Druckauftrag konnte nicht abgeschlossen werden.");
}

} // namespace sheet
