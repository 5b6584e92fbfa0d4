#include "bench/firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>

namespace {

// Watches the application's events for the first paint of a window; the report is queued
// behind it, so it runs once the whole window has been painted and handed to the screen.
class FirstFrame : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                QCoreApplication::instance()->removeEventFilter(this);
                QMetaObject::invokeMethod(
                    this,
                    [widget] {
                        std::printf("first frame %dx%d\n", widget->width(), widget->height());
                        std::fflush(stdout);
                        QCoreApplication::quit();
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

} // namespace

void quitAfterFirstFrame() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrame(app));
}
