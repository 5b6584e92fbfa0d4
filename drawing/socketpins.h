#pragma once
// The socket's pads and pin circles as the wiring finds them: by name among a window's
// controls, a pad only when it is a Panel and a pin circle only when it is a Shape.

#include "wiring/diodedrawing.h"

#include <QHash>
#include <QString>

class QObject;

class SocketPins final : public wiring::PinLookup {
public:
    explicit SocketPins(const QObject& window) : m_window(window) {}

    std::optional<wiring::PinPanel> panel(std::string_view name) const override;
    std::optional<TColor> circleColor(std::string_view name) const override;

private:
    // The window's controls by name, gathered once: the wiring asks for every pin.
    QObject* named(std::string_view name) const;

    const QObject& m_window;
    mutable QHash<QString, QObject*> m_named;
};
