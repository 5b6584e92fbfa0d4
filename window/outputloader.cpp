#include "window/windowoutput.h"

#if DIODENMATRIX_OUTPUT_MODULE

#include "drawing/socketprint.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#ifndef DIODENMATRIX_OUTPUT_MODULE_PATH
#error "DIODENMATRIX_OUTPUT_MODULE_PATH: the module's path from the programs' folder"
#endif

namespace {

WindowOutput* loadOutputModule() {
    // Never unloaded: the printers and dialogs it makes live as long as the window.
    QLibrary module(QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                                    QStringLiteral(DIODENMATRIX_OUTPUT_MODULE_PATH)));
    using Entry = WindowOutput* (*)();
    const auto entry = reinterpret_cast<Entry>(module.resolve("diodenmatrixWindowOutput"));
    if (!entry)
        throw PrintError(QStringLiteral("Drucken und Speichern gehen nicht: %1 (%2). Bitte "
                                        "Diodenmatrix neu installieren")
                             .arg(QDir::toNativeSeparators(module.fileName()), module.errorString())
                             .toStdString());
    return entry();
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
