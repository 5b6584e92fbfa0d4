#pragma once
// The sheet a ham solders from: a heading with the channel and the radio's settings, the
// window's socket panel with its wiring and every pin numbered beside it, the legend of the pin
// colours and the parts list ("Stückliste"). One layout for SVG, PDF and PNG, in pixels at
// 96 dpi with the origin at the sheet's top-left corner.

#include "plan/sheettexts.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTransform>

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
