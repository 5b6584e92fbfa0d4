#pragma once
// The socket's pads and pin circles as the wiring finds them: by name among a window's
// controls, a pad only when it is a Panel and a pin circle only when it is a Shape.

#include "wiring/diodedrawing.h"

class QObject;

class SocketPins final : public wiring::PinLookup {
public:
    explicit SocketPins(const QObject& window) : m_window(window) {}

    std::optional<wiring::PinPanel> panel(std::string_view name) const override;
    std::optional<TColor> circleColor(std::string_view name) const override;

private:
    const QObject& m_window;
};
