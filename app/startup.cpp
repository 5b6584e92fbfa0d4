#include "app/startup.h"

#include "app/errorbox.h"
#include "ui/application.h"
#include "ui/matrix.h"

#include <QApplication>

#include <memory>

namespace {

// The last net under the handlers' own: nothing thrown in an event leaves the event loop.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        Application::guarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

} // namespace

void SetUpApplication() {
    // Not the display name: Qt would append that to every window caption.
    Application::setTitle(QString::fromUtf8(kApplicationTitle));
    Application::setErrorSink(ShowErrorBox);
}

int RunDiodenmatrix(int argc, char** argv) {
    GuardedApplication app(argc, argv);
    SetUpApplication();

    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    const int exitCode = app.exec();
    Form1 = nullptr;
    return exitCode;
}
