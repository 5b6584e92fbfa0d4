#include "drawing/socketprint.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace {

constexpr int kPrintScale = 10; // printer units per screen pixel, each direction
// A printer that writes a PDF file counts 1200 units to the inch: ten of them per pixel would
// make the panel a picture of 3.7 x 7.8 cm. At 600 it is 7.3 x 15.6 cm, as on a usual printer.
constexpr int kFileResolutionMax = 600;

} // namespace

QRect printTarget(QSize panel, QSize printable) {
    if (panel.isEmpty() || printable.isEmpty())
        return {};
    const int whole = std::min(
        {kPrintScale, printable.width() / panel.width(), printable.height() / panel.height()});
    if (whole >= 1)
        return QRect(0, 0, panel.width() * whole, panel.height() * whole);
    const double factor = std::min(double(printable.width()) / panel.width(),
                                   double(printable.height()) / panel.height());
    const int width = std::clamp(qRound(panel.width() * factor), 1, printable.width());
    const int height = std::clamp(qRound(panel.height() * factor), 1, printable.height());
    return QRect(0, 0, width, height);
}

void printPanel(QWidget& panel, QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.resolution() > kFileResolutionMax)
        printer.setResolution(kFileResolutionMax);
    const QImage pixels = panel.grab(QRect(QPoint(0, 0), panel.size())).toImage();
    const QRect target = printTarget(panel.size(), QSize(printer.width(), printer.height()));

    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError("Der Druckauftrag konnte nicht begonnen werden.");
    // A PDF printer would otherwise store the picture as JPEG, which smears the pixel blocks.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    if (!target.isEmpty()) {
        // Scaled here, not by the printer: nearest neighbour keeps each pixel a sharp block.
        QImage blocks = pixels.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // One image pixel per printer unit, also where the screen has more pixels per point.
        blocks.setDevicePixelRatio(1);
        painter.drawImage(target.topLeft(), blocks);
    }
    if (!painter.end())
        throw PrintError("Der Druckauftrag konnte nicht abgeschlossen werden.");
}
