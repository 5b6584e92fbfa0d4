#pragma once
// The coding socket as the window shows it: the socket body with its marker, the 28 pin pads
// with their pin circles, and the wiring over the body, drawn from the colours of the circles.
// The window holds one as Panel1; the export draws one of its own.

#include "matrix/matrix.h"
#include "ui_socketpanel.h"
#include "widgets/panel.h"

class Canvas;
class Shape;
class WiringLayer;

class SocketPanel : public Panel, public Ui::SocketPanel {
    Q_OBJECT

public:
    explicit SocketPanel(QWidget* parent = nullptr);

    // The coding pins' circles as a calculation leaves them: in the result's colours, all white
    // after a raster error. The wiring follows at the next paint of the wiring layer.
    void showResult(const TMatrixResult& result);
    // The coding pins' circles as a wired socket has them: one symbol of kPinWirings for each
    // position, pin 28 first. The wiring follows at the next paint of the wiring layer.
    void showPinSymbols(const std::string& symbols);

    // What a screen reader hears of a pin (1..28): "Pin 20: Diode an Pin 2" for a coding pin
    // as its circle shows it, "Pin 20: kein Ergebnis (Raster-Fehler)" after a raster error,
    // the fixed role of the others ("Pin 1: Masse"). Asked for only when a screen reader reads.
    QString pinAccessibleName(int pin) const;

    // "zeige Dioden": whether the wiring shows; it does until switched off.
    void setDiodesShown(bool shown);
    // Paints the wiring of the present pin colours now, or at the next round of paints.
    void repaintWiring();
    void updateWiring();

    // The pad of a pin (1..28), "pp1" to "pp28"; nullptr for any other number.
    QWidget* pinPad(int pin) const;

protected:
    // The menu key and Shift+F10 open the context menu, as a right click does.
    void keyPressEvent(QKeyEvent* event) override;
    // With the keyboard's focus the panel shows a focus frame inside its bevel.
    void paintEvent(QPaintEvent* event) override;

private:
    // The pin circle of code-word position k (0..15): p16 for position 0 down to p1.
    Shape* codePin(int position) const;
    void paintWiring(Canvas& canvas) const;
    // Tells a listening screen reader that the coding pins' names changed.
    void announceCodingPins();

    WiringLayer* m_wiring = nullptr; // a child of this panel
    bool m_diodesShown = true;
    bool m_rasterError = false; // the last result shown was a raster error
};
