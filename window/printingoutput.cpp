#include "window/windowoutput.h"

#include "drawing/labelledsheet.h"
#include "drawing/sheetrender.h"
#include "drawing/socketprint.h"
#include "plan/savefile.h"
#include "window/onepageprintdialog.h"
#include "window/wiringplan.h"

#include <QPrinter>

namespace {

// The sheet as the export draws it.
template <class Output> void withPlanSheet(const WiringPlan& plan, Output&& output) {
    LabelledSheet labelled;
    labelled.show(plan.input, plan.result);
    output(labelled.texts(), labelled.panel());
}

class PrintingOutput final : public WindowOutput {
public:
    std::shared_ptr<QPrinter> newPrinter() override {
        return std::make_shared<QPrinter>(QPrinter::HighResolution);
    }

    bool choosePrinter(QPrinter& printer, QDialog*& dialog, QWidget* parent) override {
        // Printing into a file stays, as the only way to print where no printer is set up.
#ifdef _WIN32
        // Windows' own print dialog serves only the printers Windows knows. Where it knows none,
        // Qt's printer is a PDF file, for which that dialog opens no window at all: say so rather
        // than do nothing.
        if (printer.outputFormat() != QPrinter::NativeFormat)
            throw PrintError("Es ist kein Drucker eingerichtet. Bitte in Windows einen Drucker "
                             "hinzufügen (etwa „Microsoft Print to PDF“) und noch einmal drucken.");
#endif
        if (!dialog)
            dialog = new OnePagePrintDialog(&printer, parent);
        return dialog->exec() == QDialog::Accepted;
    }

    void printPanel(QWidget& panel, QPrinter& printer) override {
        ::printPanel(panel, printer);
    }

    void printPlan(const WiringPlan& plan, QPrinter& printer) override {
        withPlanSheet(plan, [&](const sheet::Texts& texts, SocketPanel& panel) {
            sheet::print(printer, texts, panel);
        });
    }

    void savePlan(const WiringPlan& plan, const PlanTarget& target,
                  const QString& creator) override {
        QByteArray bytes;
        withPlanSheet(plan, [&](const sheet::Texts& texts, SocketPanel& panel) {
            bytes = sheet::render(target.format, texts, panel, creator);
        });
        saveFile(target.path, bytes);
    }
};

} // namespace

WindowOutput& linkedWindowOutput() {
    static PrintingOutput output;
    return output;
}
