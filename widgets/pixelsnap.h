#pragma once
// On a screen scaled to 125 % or 150 %, a control at an odd position begins between two device
// pixels: Qt clips it to the pixels between its rounded corners, but paints it from the
// unrounded position, so its outermost pixels (an outline, a frame) fall outside its clip and
// are lost. Moving the painter to the rounded position draws the control whole, as at 100 %.

#include <QSize>

#include <optional>

class QPainter;
class QWidget;

// For a painter freshly begun on widget that paints the screen at a fractional scale: moves it
// onto whole device pixels and returns the widget's size in the device pixels it is clipped to.
// Nothing, and the painter stays as it is, at a whole scale and when the widget is drawn into
// something else (a picture of the plan).
std::optional<QSize> snapToDevicePixels(QPainter& painter, const QWidget& widget);
