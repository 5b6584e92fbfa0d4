// diodenmatrix-cli: the diode matrix of a Bosch PLL radio's coding socket on the command line.

#include "cli/calculate.h"
#include "cli/commandline.h"
#include "cli/decodecommand.h"
#include "cli/output.h"
#include "cli/tablecommand.h"
#include "matrix/matrix.h"

#include <QCoreApplication>

#include <exception>

namespace {

int run(QStringList arguments) {
    const int command = commandIndex(arguments);
    if (command < 0)
        return runCalculate(arguments);
    const QString name = arguments.takeAt(command);
    return name == u"decode" ? runDecode(arguments) : runTable(arguments);
}

} // namespace

int main(int argc, char* argv[]) {
    // Also sets the C library's locale from the environment, as the window does: the results
    // must not depend on it.
    QCoreApplication application(argc, argv);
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
