#pragma once
// The computation's colours (24-bit values 0x00BBGGRR, red in the lowest byte) as Qt colours.

#include <QColor>

#include <cstdint>

inline QColor toQColor(std::uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}
