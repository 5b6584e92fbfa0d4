#include "app/firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

// Waits for the window's first paint; the report is queued behind it, so it runs once the
// whole window has been painted and handed to the screen.
class FirstFrame : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            auto* window = static_cast<QWidget*>(watched);
            QMetaObject::invokeMethod(
                this,
                [window] {
                    std::printf("first frame %dx%d\n", window->width(), window->height());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

void QuitAfterFirstFrameIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet(kFirstFrameVariable))
        window.installEventFilter(new FirstFrame(&window));
}
