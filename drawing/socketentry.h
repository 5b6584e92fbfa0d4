#pragma once
// The coding socket as a wiring is entered into it: the socket panel, whose coding pins 13 to 28
// each step their wiring on a click or on Space: open, bridge to pin 1, diode to pin 2, diode
// to pin 3, open again. Tab enters the socket at one pin and the arrow keys move between the
// coding pins; a screen reader hears each pin as on the main window's socket.

#include "drawing/socketpanel.h"

#include <string>

class SocketEntry : public SocketPanel {
    Q_OBJECT

public:
    explicit SocketEntry(QWidget* parent = nullptr);

    // The sixteen symbols of kPinWirings, pin 28 first, as "Erg" shows them.
    const std::string& pinSymbols() const { return m_symbols; }
    // Takes exactly sixteen symbols of kPinWirings; false, and nothing changes, for others.
    bool setPinSymbols(const std::string& symbols);
    // The next wiring of a coding pin (13..28); any other pin stays as it is.
    void stepPin(int pin);
    // The coding pin whose pad has the keyboard's focus; 0 for none.
    int focusedPin() const;

signals:
    // After every change of a pin's wiring, by click, key or setPinSymbols.
    void pinSymbolsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // The coding pin whose pad holds pos (in this panel); 0 for none.
    int codingPinAt(const QPoint& pos) const;
    // The coding pin nearest from pin in the direction (dx, dy), within 45 degrees of it; 0 when
    // there is none.
    int neighbourPin(int pin, int dx, int dy) const;
    void focusPin(int pin);
    // Tab reaches the socket at pin only: the other pads take the focus by click and arrow keys.
    void makeTabStop(int pin);
    void showSymbols();

    std::string m_symbols;
    QWidget* m_focusMark = nullptr; // the focus frame round the focused pad
};
