// diodenmatrix-cli: the diode matrix of a Bosch PLL radio's coding socket on the command line.

#include "cli/bookcommand.h"
#include "cli/calculate.h"
#include "cli/commandline.h"
#include "cli/decodecommand.h"
#include "cli/exportcommand.h"
#include "cli/output.h"
#include "cli/tablecommand.h"
#include "matrix/matrix.h"
#include "plan/quoting.h"

#include <QCoreApplication>

#include <exception>
#include <memory>

namespace {

const QString kCommands = QStringLiteral(
    "Befehle: decode (einen beschalteten Sockel zurücklesen), table (Kanalliste), export\n"
    "(Verdrahtungsplan als Datei), book (Kanalbuch als PDF); ohne Befehl rechnet\n"
    "diodenmatrix-cli eine Frequenz:\n"
    "diodenmatrix-cli [Optionen] FREQUENZ oder diodenmatrix-cli [Optionen] [--] MHZ KHZ HZ.");

// The command the arguments name, "" for the calculation.
QString commandOf(const QStringList& arguments) {
    const int command = commandIndex(arguments);
    return command < 0 ? QString() : arguments.at(command);
}

int run(QStringList arguments) {
    const int command = commandIndex(arguments);
    if (command < 0) {
        const int first = firstPlainArgument(arguments);
        if (first >= 0 && looksLikeCommand(arguments.at(first)))
            throw usageError(QStringLiteral("Unbekannter Befehl: %1\n%2")
                                 .arg(shown(arguments.at(first)), kCommands));
        return runCalculate(arguments);
    }
    const QString name = arguments.takeAt(command);
    if (name == u"export")
        return runExport(arguments);
    if (name == u"book")
        return runBook(arguments);
    return name == u"decode" ? runDecode(arguments) : runTable(arguments);
}

int reported(const CommandLineError& error, const QString& command) {
    const QString help = command.isEmpty()
                             ? QStringLiteral("diodenmatrix-cli --help")
                             : QStringLiteral("diodenmatrix-cli %1 --help").arg(command);
    writeErr(error.message() + QStringLiteral("\nHilfe: %1\n").arg(help));
    return error.exitCode();
}

// Only export and book draw, and only they need the widgets' application; the other commands
// run on the bare core application, without any window system.
bool drawingCalled(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const QString command = commandOf(arguments);
    return command == u"export" || command == u"book";
}

} // namespace

int main(int argc, char* argv[]) {
    prepareStandardStreams();
    // Also sets the C library's locale from the environment, as the window does: the results
    // must not depend on it.
    const std::unique_ptr<QCoreApplication> application =
        drawingCalled(argc, argv) ? makeExportApplication(argc, argv)
                                  : std::make_unique<QCoreApplication>(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString command = commandOf(arguments);
    try {
        const int exitCode = run(arguments);
        finishOut();
        return exitCode;
    } catch (const CommandLineError& error) {
        // Output that could not be written comes from a call that was right: no help.
        if (error.exitCode() == kExitWrite) {
            writeErr(error.message() + u'\n');
            return kExitWrite;
        }
        return reported(error, command);
    } catch (const MatrixError& error) {
        writeErr(safeMessage(QString::fromUtf8(error.what())) + u'\n');
        return kExitInput;
    } catch (const std::exception& error) {
        writeErr(QStringLiteral("Interner Fehler: %1\n")
                     .arg(safeMessage(QString::fromUtf8(error.what()))));
        return kExitInput;
    }
}
