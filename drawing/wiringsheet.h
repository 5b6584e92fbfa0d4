#pragma once
// The sheet a ham solders from: a heading with the channel and the radio's settings, the
// window's socket panel with its wiring and every pin numbered beside it, the legend of the pin
// colours and the parts list ("Stückliste"). One layout for SVG, PDF and PNG, in pixels at
// 96 dpi with the origin at the sheet's top-left corner.

#include "plan/sheettexts.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <functional>
#include <vector>

class QPainter;
class QWidget;

namespace sheet {

inline constexpr int kMargin = 24;
inline constexpr int kPinNumberWidth = 28; // the column of pin numbers on either side
inline constexpr int kHeadingHeight = 92;  // heading, settings and code words
inline constexpr int kPictureScale = 2;    // the socket panel at twice its size on screen
// The type of the sheet's text and of the book's summary pages, in pixels, so that the layout is
// the same on every paint device.
inline constexpr int kTextPixels = 14;
inline constexpr int kLineHeight = 21;
inline constexpr int kSectionGap = 18; // between the picture, the legend and the parts list

// Where the socket panel's top-left corner lies on the sheet.
inline constexpr QPoint kPanelOrigin{kMargin + kPinNumberWidth, kMargin + kHeadingHeight};

// The sheet's size for these texts around this socket panel.
QSize sheetSize(const Texts& texts, const QWidget& panel);

// Draws the whole sheet on a white ground. The panel is painted by its own widgets, the wiring
// by the socket body's own painting, so the picture is the window's to the pixel.
void drawSheet(QPainter& painter, const Texts& texts, QWidget& panel);
// The same, with the size sheetSize() gave for them.
void drawSheet(QPainter& painter, const Texts& texts, QWidget& panel, QSize size);

// The sheet in the parts a book draws apart, in the order drawSheet draws them: the ground, the
// heading, the socket panel in three (what lies below its wiring: the panel, the socket body
// with its marker and pin labels; the wiring; each control above it, the pin pads with their
// circles, one by one), the pin numbers with the legend, and the parts list. Drawn one after
// the other they are the sheet as drawSheet draws it, so that a book can draw the parts that
// are the same on every page once and show them again. The painter's transform is that of the
// sheet's corner.
// A line of the sheet's text, fitted to the line, its baseline in the lower part of a line of
// kLineHeight from top.
void drawLine(QPainter& painter, const QFont& font, int x, int top, const QString& text);
// How a part draws its lines of text (drawLine, unless a book shows a line it kept).
using TextLine =
    std::function<void(QPainter& painter, const QFont& font, int x, int top, const QString& text)>;
void drawGround(QPainter& painter, QSize size);
void drawHeadingPart(QPainter& painter, const Texts& texts, const QWidget& panel,
                     const TextLine& line = drawLine);
void drawPanelBelowWiring(QPainter& painter, QWidget& panel);
void drawPanelWiring(QPainter& painter, QWidget& panel);
// The controls above the wiring, in the order they are painted.
std::vector<QWidget*> panelAboveWiring(QWidget& panel);
void drawPanelControl(QPainter& painter, QWidget& control);
void drawPinNumbersAndLegend(QPainter& painter, QWidget& panel);
void drawPartsPart(QPainter& painter, const Texts& texts, const QWidget& panel,
                   const TextLine& line = drawLine);

// Scales and moves the painter so that a sheet of this size stands as large as it fits on a
// page whose paint area of this size starts at the painter's origin, centred across the page,
// at its top.
void fitOnPage(QPainter& painter, QSize page, QSize sheet);
// The same as a transform from the page's paint area to the sheet.
QTransform sheetOnPage(QSize page, QSize sheet);

// Draws the sheet as large as it fits on a page whose paint area of this size starts at the
// painter's origin, centred across it: one page of a PDF, for one channel or for each of many.
void drawSheetOnPage(QPainter& painter, QSize page, const Texts& texts, QWidget& panel);

} // namespace sheet
