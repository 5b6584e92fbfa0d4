/*
 * Keeps the title, the hint duration and the error sink for the whole program, and turns caught
 * exceptions into one punctuated message. Both exception handlers go through showError(), which
 * hands the text to the sink or, without one, to the log. The hint duration sits in an event
 * filter on the application object and is put on a widget when its tooltip event passes.
 */
#include "window/application.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QtDebug>

namespace {

QString g_title;
Application::ErrorSink g_errorSink;

// Gives a widget the application's hint duration just before it shows its hint.
class HintDuration : public QObject {
public:
    using QObject::QObject;
    int milliseconds = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // A negative duration means the widget set none. The property lets a later pause
            // replace an earlier one: 10000 gives way to 5000, but a widget's own 3000 stays.
            if (widget->toolTipDuration() < 0 || widget->property(kOwned).toBool()) {
                widget->setToolTipDuration(milliseconds);
                widget->setProperty(kOwned, true);
            }
        }
        return false;
    }

    // Marks a duration that came from here, so a new pause replaces it.
    static constexpr const char* kOwned = "diodenmatrixHintHidePause";
};

QPointer<HintDuration> g_hintDuration;

} // namespace

namespace Application {

void setTitle(const QString& title) {
    g_title = title;
}

QString title() {
    return g_title;
}

void setHintHidePause(int milliseconds) {
    // The filter needs the application object as its parent, so a call made before that exists is
    // dropped and hintHidePause() stays at -1.
    if (!g_hintDuration && qApp) {
        g_hintDuration = new HintDuration(qApp);
        qApp->installEventFilter(g_hintDuration);
    }
    if (g_hintDuration)
        g_hintDuration->milliseconds = milliseconds;
}

int hintHidePause() {
    return g_hintDuration ? g_hintDuration->milliseconds : -1;
}

ErrorSink setErrorSink(ErrorSink sink) {
    return std::exchange(g_errorSink, std::move(sink));
}

QString errorText(const QString& message) {
    QString text = message.trimmed();
    if (!text.isEmpty() && !text.endsWith(u'.') && !text.endsWith(u'!') && !text.endsWith(u'?'))
        text += u'.';
    return text;
}

void showError(const QString& message) {
    const QString text = errorText(message);
    if (g_errorSink)
        g_errorSink(text);
    else
        qCritical().noquote() << text;
}

void handleException(const std::exception& error) {
    showError(QString::fromUtf8(error.what()));
}

void handleUnknownException() {
    showError(QStringLiteral("Unbekannter Fehler"));
}

} // namespace Application
