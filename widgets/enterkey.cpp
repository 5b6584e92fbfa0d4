#include "widgets/enterkey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// From the press of Enter on a button until the key is let go, the key's repeats go nowhere:
// not to the button again, and not to the dialog that the button opened, whose default button
// would otherwise take them ("Info" opening and closing the About box, "drucken" printing
// without a word from the user). The release of the held key ends it; so does any fresh press,
// in case the release went to another program.
class HeldEnter : public QObject {
public:
    static void begin(int key) {
        static QPointer<HeldEnter> held;
        if (!held)
            held = new HeldEnter(QCoreApplication::instance());
        held->m_key = key;
        QCoreApplication::instance()->installEventFilter(held);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->isAutoRepeat())
            return isEnter(key->key());
        if (event->type() == QEvent::KeyRelease && key->key() != m_key)
            return false;
        QCoreApplication::instance()->removeEventFilter(this);
        return event->type() == QEvent::KeyRelease; // the release of the press the button took
    }

private:
    using QObject::QObject;

    int m_key = 0;
};

class EnterPresses : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!isEnter(key->key()))
            return false;
        // The keypad's Enter carries the keypad modifier; Ctrl+Enter and the like stay Qt's.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat()) {
            HeldEnter::begin(key->key());
            static_cast<QPushButton*>(watched)->click();
        }
        return true;
    }
};

} // namespace

void pressOnEnter(QPushButton& button) {
    button.installEventFilter(new EnterPresses(&button));
}
