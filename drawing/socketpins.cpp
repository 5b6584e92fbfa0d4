/*
 * Answers the wiring's questions by looking up the named control at each call, so position, size
 * and colour are those of the moment.
 */
#include "drawing/socketpins.h"

#include "widgets/findcomponent.h"
#include "widgets/panel.h"
#include "widgets/shape.h"

namespace {

QString toQString(std::string_view name) {
    // The size goes along because a string_view need not end in a null.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

std::optional<wiring::PinPanel> SocketPins::panel(std::string_view name) const {
    const Panel* pad = FindComponent<Panel>(m_window, toQString(name));
    if (!pad)
        return std::nullopt;
    return wiring::PinPanel{pad->x(), pad->y(), pad->width(), pad->height()};
}

std::optional<TColor> SocketPins::circleColor(std::string_view name) const {
    const Shape* circle = FindComponent<Shape>(m_window, toQString(name));
    if (!circle)
        return std::nullopt;
    return circle->brushColor();
}
