#include "window/windowoutput.h"

#if DIODENMATRIX_OUTPUT_MODULE

#include "drawing/socketprint.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#ifndef DIODENMATRIX_OUTPUT_MODULE_PATH
#error "DIODENMATRIX_OUTPUT_MODULE_PATH: the module's path from the programs' folder"
#endif

namespace {

WindowOutput* loadOutputModule() {
    const QString path = QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                         QStringLiteral(DIODENMATRIX_OUTPUT_MODULE_PATH));
    // Never unloaded: the printers and dialogs it makes live as long as the window.
    QLibrary module(path);
    using Entry = WindowOutput* (*)();
    const auto entry = reinterpret_cast<Entry>(module.resolve("diodenmatrixWindowOutput"));
    if (entry)
        return entry();
    // The file named once: Qt's reason names it again, twice over.
    const QString file = QDir::toNativeSeparators(path);
    const QString reason = QFileInfo::exists(path)
                               ? QStringLiteral("die Datei %1 lässt sich nicht laden (%2)")
                                     .arg(file, module.errorString())
                               : QStringLiteral("die Datei %1 fehlt").arg(file);
    throw PrintError(
        QStringLiteral("Drucken und Speichern gehen nicht: %1. Bitte Diodenmatrix neu installieren")
            .arg(reason)
            .toStdString());
}

} // namespace

WindowOutput& windowOutput() {
    static WindowOutput* const output = loadOutputModule(); // a throw leaves it for the next call
    return *output;
}

#else

WindowOutput& windowOutput() {
    return linkedWindowOutput();
}

#endif
