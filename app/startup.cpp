#include "app/startup.h"

#include "app/errorbox.h"
#include "app/fontlist.h"
#include "widgets/stylepictures.h"
#include "window/application.h"
#include "window/mainwindow.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QTranslator>

#include <memory>

#ifndef DIODENMATRIX_APP_ID
#error "DIODENMATRIX_APP_ID: the name of the desktop file, set by the build"
#endif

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

// Qt's own texts (print dialog, message box buttons, the fields' context menus) in German like
// the rest of the program, whatever the desktop's language.
void LoadGermanToolkitTexts(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_de"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

// Screen readers name the program by its title, not by the window class it carries for the
// task bar's sake.
class TitledApplication : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return Application::title();
        return QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* AccessibleApplication(const QString&, QObject* object) {
    return object != nullptr && object == qApp ? new TitledApplication : nullptr;
}

} // namespace

void SetUpApplication() {
    // Not the display name: Qt would append that to every window caption.
    Application::setTitle(QString::fromUtf8(kApplicationTitle));
    // Task bars and docks match a window to its desktop entry by these: the app id on Wayland,
    // the window class (StartupWMClass) on X11, which Qt takes from the application name.
    QGuiApplication::setDesktopFileName(QStringLiteral(DIODENMATRIX_APP_ID));
    QCoreApplication::setApplicationName(QStringLiteral(DIODENMATRIX_APP_ID));
    QAccessible::installFactory(AccessibleApplication);
    Application::setErrorSink(ShowErrorBox);
    cacheStyleFramePictures();
}

namespace {

// Windows: Qt's FreeType font engine, unless the user names a platform himself. It draws the
// same glyphs as the Linux build and the export; Qt's GDI engine loses glyphs under Wine (the
// "I" of "Info").
void ChooseFontEngine([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
#ifdef _WIN32
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0)
            return;
    }
    qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

} // namespace

int RunDiodenmatrix(int argc, char** argv) {
    ChooseFontEngine(argc, argv);
    FontListReader fonts;
    GuardedApplication app(argc, argv);
    fonts.listFaces();
    const auto fontsRead = qScopeGuard([&fonts] { fonts.finish(); }); // before app goes
    LoadGermanToolkitTexts(app);
    SetUpApplication();

    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    // "diodenmatrix liste.csv", as a desktop or Windows' "Öffnen mit" starts it: the book of
    // that list, once the window is up.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 2 && !arguments.at(1).startsWith(u'-')) {
        const QString list = arguments.at(1);
        QMetaObject::invokeMethod(
            window.get(), [&window, list] { window->bookFromList(list); }, Qt::QueuedConnection);
    }
    const int exitCode = app.exec();
    Form1 = nullptr;
    return exitCode;
}
