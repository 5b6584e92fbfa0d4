/*
 * Keeps the wiring of the coding pins as one string of symbols and turns mouse and key presses
 * into changes of it. The handlers first look for a coding pin, with 0 meaning none, and hand it
 * to stepPin or focusPin. A changed string goes through showSymbols, which colours the circles,
 * asks for new wiring and emits the signal. The focus sits in the pads, not in the panel, so an
 * event filter on them moves the tab stop and the focus frame.
 */
#include "drawing/socketentry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int kFirstCodingPin = 13;
constexpr int kLastCodingPin = 28;
constexpr int kFocusMarkMargin = 2; // px round the pad: pads stand 4 px apart
constexpr int kFocusMarkPen = 2;

bool isCodingPin(int pin) {
    return pin >= kFirstCodingPin && pin <= kLastCodingPin;
}

// The focus frame round the focused pad: a see-through sheet above the pads, which lets the
// mouse through to them.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    // A frame in the highlight colour: a style's dotted or tinted focus frame is lost on the
    // pads' own bevels and rings.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), kFocusMarkPen));
        painter.setBrush(Qt::NoBrush);
        // A pen 2 px wide reaches 1 px to either side of its line; without the inset the frame's
        // outer half would be cut off at the widget's edge.
        const int inset = kFocusMarkPen / 2;
        painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
    }
};

// The row after a wiring in kPinWirings, the first after the last.
char nextSymbol(char symbol) {
    const PinWiringRow* row = pinWiringOfSymbol(symbol);
    // An unknown symbol counts as the last row, so its next is the first: with four rows, (3 + 1)
    // % 4 = 0.
    const auto index = row == nullptr ? kPinWirings.size() - 1
                                      : static_cast<std::size_t>(row - kPinWirings.data());
    return kPinWirings[(index + 1) % kPinWirings.size()].symbol;
}

} // namespace

SocketEntry::SocketEntry(QWidget* parent)
    : SocketPanel(parent), m_symbols(kCodePins, pinWiring(PinWiring::Open).symbol) {
    setFocusPolicy(Qt::NoFocus); // the pads take the focus
    setFixedSize(size());        // the form's size: the pads stand where it puts them
    for (int pin = kFirstCodingPin; pin <= kLastCodingPin; ++pin) {
        QWidget* pad = pinPad(pin);
        pad->setCursor(Qt::PointingHandCursor);
        pad->installEventFilter(this);
    }
    // Tab enters at pin 28 until another pad has had the focus.
    makeTabStop(kLastCodingPin);
    m_focusMark = new FocusMark(this);
    showSymbols();
}

bool SocketEntry::setPinSymbols(const std::string& symbols) {
    if (symbols.size() != static_cast<std::size_t>(kCodePins))
        return false;
    // All symbols are checked before any is stored, so a refused string leaves the old wiring
    // whole.
    for (const char symbol : symbols)
        if (pinWiringOfSymbol(symbol) == nullptr)
            return false;
    // No signal for an equal string: a listener that sets the same symbols again starts no loop.
    if (symbols == m_symbols)
        return true;
    m_symbols = symbols;
    showSymbols();
    return true;
}

void SocketEntry::stepPin(int pin) {
    if (!isCodingPin(pin))
        return;
    char& symbol = m_symbols[static_cast<std::size_t>(PositionOfPin(pin))];
    symbol = nextSymbol(symbol);
    showSymbols();
}

void SocketEntry::showSymbols() {
    showPinSymbols(m_symbols);
    // The wiring takes its colours from the circles, so they are set first. This only schedules
    // the paint; directly connected listeners run before it.
    updateWiring();
    emit pinSymbolsChanged();
}

int SocketEntry::focusedPin() const {
    for (int pin = kFirstCodingPin; pin <= kLastCodingPin; ++pin)
        if (pinPad(pin)->hasFocus())
            return pin;
    return 0;
}

int SocketEntry::codingPinAt(const QPoint& pos) const {
    for (int pin = kFirstCodingPin; pin <= kLastCodingPin; ++pin)
        if (pinPad(pin)->geometry().contains(pos))
            return pin;
    return 0;
}

// Splits the way to each pad into a part along the direction and a part across it, and takes the
// smallest sum. Going right, a pad 40 px right and 30 px down has ahead 40, aside 30 and distance
// 70; one 30 right and 40 down is passed over. On a tie the lower pin number stays.
int SocketEntry::neighbourPin(int pin, int dx, int dy) const {
    const QPoint from = pinPad(pin)->geometry().center();
    int best = 0;
    int bestDistance = 0;
    for (int other = kFirstCodingPin; other <= kLastCodingPin; ++other) {
        const QPoint to = pinPad(other)->geometry().center() - from;
        const int ahead = to.x() * dx + to.y() * dy;
        const int aside = std::abs(to.x() * dy - to.y() * dx);
        if (other == pin || ahead <= 0 || aside > ahead)
            continue;
        const int distance = ahead + aside;
        if (best == 0 || distance < bestDistance) {
            best = other;
            bestDistance = distance;
        }
    }
    return best;
}

void SocketEntry::focusPin(int pin) {
    // Pin 0 from neighbourPin ends here, so an arrow key at the edge leaves the focus where it is.
    if (isCodingPin(pin))
        pinPad(pin)->setFocus(Qt::OtherFocusReason);
}

void SocketEntry::makeTabStop(int pin) {
    for (int other = kFirstCodingPin; other <= kLastCodingPin; ++other)
        pinPad(other)->setFocusPolicy(other == pin ? Qt::StrongFocus : Qt::ClickFocus);
}

bool SocketEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // Asked of the pads, not taken from watched, which on FocusOut is the pad losing the
        // focus.
        const int pin = focusedPin();
        if (pin != 0) {
            // The stop stays when the focus leaves the socket, so Tab comes back to the pin last
            // used.
            makeTabStop(pin);
            m_focusMark->setGeometry(pinPad(pin)->geometry().adjusted(
                -kFocusMarkMargin, -kFocusMarkMargin, kFocusMarkMargin, kFocusMarkMargin));
            m_focusMark->raise();
        }
        m_focusMark->setVisible(pin != 0);
    }
    return SocketPanel::eventFilter(watched, event);
}

void SocketEntry::keyPressEvent(QKeyEvent* event) {
    const int pin = focusedPin();
    // Keys with a modifier go to the base class, which needs Shift+F10 for the context menu.
    if (pin == 0 || event->modifiers() != Qt::NoModifier) {
        SocketPanel::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        // Holding Space down steps the pin once; the repeats are swallowed.
        if (!event->isAutoRepeat())
            stepPin(pin);
        break;
    case Qt::Key_Left:
        focusPin(neighbourPin(pin, -1, 0));
        break;
    case Qt::Key_Right:
        focusPin(neighbourPin(pin, 1, 0));
        break;
    case Qt::Key_Up:
        focusPin(neighbourPin(pin, 0, -1));
        break;
    case Qt::Key_Down:
        focusPin(neighbourPin(pin, 0, 1));
        break;
    default:
        SocketPanel::keyPressEvent(event);
    }
}

void SocketEntry::mousePressEvent(QMouseEvent* event) {
    const int pin =
        event->button() == Qt::LeftButton ? codingPinAt(event->position().toPoint()) : 0;
    if (pin == 0) {
        SocketPanel::mousePressEvent(event);
        return;
    }
    focusPin(pin);
    stepPin(pin);
}
