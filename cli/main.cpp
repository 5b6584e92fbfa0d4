// diodenmatrix-cli: the diode matrix of a Bosch PLL radio's coding socket on the command line.

#include "cli/calculate.h"
#include "cli/commandline.h"
#include "cli/decodecommand.h"
#include "cli/exportcommand.h"
#include "cli/output.h"
#include "cli/tablecommand.h"
#include "matrix/matrix.h"

#include <QCoreApplication>

#include <exception>
#include <memory>

namespace {

int run(QStringList arguments) {
    const int command = commandIndex(arguments);
    if (command < 0)
        return runCalculate(arguments);
    const QString name = arguments.takeAt(command);
    if (name == u"export")
        return runExport(arguments);
    return name == u"decode" ? runDecode(arguments) : runTable(arguments);
}

// Only the export draws, and only it needs the widgets' application; the other commands run
// on the bare core application, without any window system.
bool exportCalled(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const int command = commandIndex(arguments);
    return command >= 0 && arguments.at(command) == u"export";
}

} // namespace

int main(int argc, char* argv[]) {
    // Also sets the C library's locale from the environment, as the window does: the results
    // must not depend on it.
    const std::unique_ptr<QCoreApplication> application =
        exportCalled(argc, argv) ? makeExportApplication(argc, argv)
                                 : std::make_unique<QCoreApplication>(argc, argv);
    try {
        return run(QCoreApplication::arguments());
    } catch (const UsageError& error) {
        writeErr(error.message() + QStringLiteral("\nHilfe: diodenmatrix-cli --help\n"));
        return kExitUsage;
    } catch (const MatrixError& error) {
        writeErr(QString::fromUtf8(error.what()) + u'\n');
        return kExitInput;
    } catch (const std::exception& error) {
        writeErr(QStringLiteral("Interner Fehler: %1\n").arg(QString::fromUtf8(error.what())));
        return kExitInput;
    }
}
