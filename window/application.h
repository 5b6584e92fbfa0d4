#pragma once
// The application-wide settings and the one error handler of the program. Every event handler
// of a window runs its body through Application::guarded(), so no exception ever reaches Qt's
// event loop: the error's message, with a full stop, goes to the error sink, and the program
// waits for the next input.

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace Application {

// The program's title: the caption of its error boxes. The main window has a caption of its own.
void setTitle(const QString& title);
QString title();

// How long a hint stays visible once shown, for every widget of the application that does not
// set a duration of its own (QWidget::toolTipDuration()).
void setHintHidePause(int milliseconds);
int hintHidePause();

// Where error messages go. The start-up installs the error box; without a sink the message is
// only logged. Returns the sink in place before.
using ErrorSink = std::function<void(const QString& message)>;
ErrorSink setErrorSink(ErrorSink sink);

// The message as the error box shows it: a full stop added unless it already ends a sentence.
QString errorText(const QString& message);

void showError(const QString& message);
void handleException(const std::exception& error);
void handleUnknownException();

template <class Body> void guarded(Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        handleException(error);
    } catch (...) {
        handleUnknownException();
    }
}

} // namespace Application
