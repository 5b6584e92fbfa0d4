#pragma once
// What the main window prints and saves, which needs Qt's print support and Qt Svg: the print
// of "drucken", the plan's print and the plan as a file. On Linux it is a module of its own
// (diodenmatrix-output.so beside the programs' libraries), loaded at the first print or save,
// so that the window starts without those libraries; elsewhere it is linked into the program.

#include <memory>

class QDialog;
class QPrinter;
class QString;
class QWidget;
struct PlanTarget;
struct WiringPlan;

class WindowOutput {
public:
    // A printer at Qt's high resolution: the system's default printer, else a PDF file.
    virtual std::shared_ptr<QPrinter> newPrinter() = 0;
    // Shows the print dialog of printer, made as a child of parent at its first use and kept in
    // dialog for the next print; true when the user chose to print. Throws PrintError where no
    // printer can be chosen.
    virtual bool choosePrinter(QPrinter& printer, QDialog*& dialog, QWidget* parent) = 0;
    // The panel's pixels on one page (drawing/socketprint.h); throws PrintError.
    virtual void printPanel(QWidget& panel, QPrinter& printer) = 0;
    // The plan on one page, as large as fits; throws PrintError.
    virtual void printPlan(const WiringPlan& plan, QPrinter& printer) = 0;
    // Writes the plan into the file whole or not at all; creator goes into a PDF's document
    // information. Throws SaveError.
    virtual void savePlan(const WiringPlan& plan, const PlanTarget& target,
                          const QString& creator) = 0;

protected:
    ~WindowOutput() = default;
};

// The output, the module loaded at the first call. Throws PrintError with the reason when the
// module cannot be loaded, and tries again at the next call.
WindowOutput& windowOutput();

// The output linked into the program, or into the module (window/printingoutput.cpp).
WindowOutput& linkedWindowOutput();
