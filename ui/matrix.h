#pragma once
// The main window: the wanted frequency and the radio's settings above, the result memo, and
// the coding socket with its sixteen coding pins in the panel at the bottom.

#include "ui_matrix.h"

#include <QString>
#include <QWidget>

#include <memory>

class QPrintDialog;
class QPrinter;

class TForm1 : public QWidget, public Ui::Form1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // "Rechne": computes the wiring for the entered frequency and shows it.
    void Button1Click();
    // "Info": opens the About dialog.
    void btnInfoClick();
    // Runs once the window is built: hints stay up to ten seconds.
    void FormCreate();
    // Keeps the Hz digits within the range of the radio type, wrapping round at both ends.
    void hzChange();
    // Adapts rasters, ZF, Hz step and the help line to the chosen radio type.
    void rgModusClick();

    // Draws the bus lines, lines, dots and diodes of the coding pins onto the socket.
    void DrawDiodes();
    // Every paint of the window.
    void FormPaint();
    // "zeige Dioden" switched: the whole window is painted again, with or without the wiring.
    void cbDiodenAnzeigenClick();
    // "drucken": the socket panel as it is on screen, ten times enlarged, on one page of the
    // printer chosen in PrintDialog1.
    void btPrintClick();

    // The printer that "drucken" prints on, made at its first use; PrintDialog1 chooses it and
    // it keeps its settings from one print to the next.
    QPrinter& Printer();
    // The print dialog, made at the first print.
    QPrintDialog* PrintDialog1 = nullptr;

    // The low anz bits of Int as "0"/"1", most significant first.
    QString IntToBin(int Int, int anz) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void connectEvents();
    void alignCalcPanel();

    std::unique_ptr<QPrinter> m_printer;
};

// The one main window of the program; start-up creates it.
extern TForm1* Form1;
