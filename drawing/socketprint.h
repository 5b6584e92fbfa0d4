#pragma once
// Printing the socket panel: its pixels as they stand on screen, enlarged, on one page.

#include <QRect>
#include <QSize>
#include <stdexcept>

class QPrinter;
class QWidget;

// A print job that the printer layer refused to start or to finish; what() is for the user.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the panel lands on the page, in printer device units from the corner of the printable
// area: ten units per screen pixel wherever that fits. Where it does not (a 172 x 369 panel is
// 3690 units tall, more than an A4 page at 300 dpi), the largest whole number of units per
// pixel that fits, so every pixel stays an even square block; a printable area too small even
// for one unit per pixel gets the panel shrunk to fit it exactly. Empty for an empty panel or
// an empty printable area.
QRect printTarget(QSize panel, QSize printable);

// One document with one page: grabs the widget's pixels (as on screen, children included) and
// copies them block by block, without smoothing, to printTarget on the printer's page. A printer
// that writes a PDF file at more than 600 dpi is set to 600 first, so that the picture has a
// size to work from.
// Throws PrintError when the printer cannot begin or end the job.
void printPanel(QWidget& panel, QPrinter& printer);
