/*
 * Answers the wiring's lookups of pads and pin circles from a table of the window's named
 * descendants, filled on the first lookup and then reused.
 */
#include "drawing/socketpins.h"

#include "widgets/panel.h"
#include "widgets/shape.h"

namespace {

QString toQString(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

QObject* SocketPins::named(std::string_view name) const {
    // The table keeps bare pointers and misses later changes, so a lookup object must be
    // short-lived; paintWiring makes one per paint.
    if (m_named.isEmpty()) {
        // The form names each control once.
        for (QObject* control : m_window.findChildren<QObject*>())
            if (!control->objectName().isEmpty() && !m_named.contains(control->objectName()))
                m_named.insert(control->objectName(), control);
    }
    // An unknown name yields null, which qobject_cast passes on, so callers return nullopt as for
    // a wrong type.
    return m_named.value(toQString(name));
}

std::optional<wiring::PinPanel> SocketPins::panel(std::string_view name) const {
    const auto* pad = qobject_cast<const Panel*>(named(name));
    if (!pad)
        return std::nullopt;
    // x() and y() count from the pad's parent widget.
    return wiring::PinPanel{pad->x(), pad->y(), pad->width(), pad->height()};
}

std::optional<TColor> SocketPins::circleColor(std::string_view name) const {
    const auto* circle = qobject_cast<const Shape*>(named(name));
    if (!circle)
        return std::nullopt;
    return circle->brushColor();
}
