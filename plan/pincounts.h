#pragma once
// What a wired socket takes from the parts box: the coding pins sorted by their wiring.

#include <QList>
#include <QString>

struct PinCounts {
    // Socket pins in the order "Erg" lists them, pin 28 first.
    QList<int> diodesPin2;  // "2": a diode to pin 2
    QList<int> diodesPin3;  // "3": a diode to pin 3
    QList<int> bridgesPin1; // "1": a wire to pin 1, the raster flag's bridge included
    QList<int> open;        // "x"
};

// The pins of the sixteen symbols of a calculation, position 0 being pin 28. Characters beyond
// the sixteenth and symbols other than "x", "1", "2" and "3" are left out.
PinCounts countPins(const QString& symbols);
