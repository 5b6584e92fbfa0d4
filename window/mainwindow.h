#pragma once
// The main window: the wanted frequency and the radio's settings above, the result memo, and
// the coding socket with its sixteen coding pins in the panel at the bottom.

#include "lists/list.h"
#include "matrix/radio.h"
#include "ui_mainwindow.h"
#include "window/socketreaddialog.h"
#include "window/wiringplan.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QDialog;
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

    // The socket panel's context menu, at pos in the panel: the wiring plan of the calculation
    // shown, while the fields and groups still hold what it was made from.
    void Panel1ContextPopup(const QPoint& pos);
    // "Verdrahtungsplan speichern …": the labelled sheet into an SVG, PDF or PNG file.
    void savePlanClick();
    // "Verdrahtungsplan drucken …": the labelled sheet on one page of the chosen printer.
    void printPlanClick();

    // "Kanalbuch aus Kanalliste …": the channel book of a list file, as the command line's book
    // writes it with the Modus, Raster, ZF and Relais the window shows; always enabled.
    void bookClick();
    // The same for the list at path, given without the open dialog: dropped onto the window or
    // named as the program's argument.
    void bookFromList(const QString& path);
    // "Sockel ablesen …": the dialog that reads a wired socket back, over the window.
    void readSocketClick();
    // A channel read back from a socket into the fields and groups, computed as by "Rechne".
    void takeReadChannel(const ReadChannel& channel);

    // The menu and its items, made when the menu is first asked for: the first frame does
    // without them.
    QMenu& planMenu();
    QAction& savePlanAction();
    QAction& printPlanAction();
    QAction& bookAction();
    QAction& readSocketAction();
    // Asks for the plan's file, given the folder and name to offer; the save dialog unless a
    // test answers in its place.
    std::function<PlanFileChoice(const QString& folder, const QString& name)> askPlanFile;
    // The book's dialogs, unless a test answers in their place: the list's file, opened from
    // folder, and the book's file, offered as suggested; an empty path when cancelled.
    std::function<QString(const QString& folder)> askChannelList;
    std::function<QString(const QString& suggested)> askBookFile;
    // The columns of a table whose frequency column is not known, chosen from its first rows;
    // the column dialog unless a test answers in its place; nothing when cancelled.
    std::function<std::optional<lists::ColumnChoice>(const QString& path,
                                                     const QList<QStringList>& preview)>
        askColumns;
    // Opens the written book in the system's PDF viewer; failed runs, maybe later, when none
    // took it.
    std::function<void(const QString& path, const std::function<void()>& failed)> openPdf;

    // The printer that "drucken" prints on, made at its first use; PrintDialog1 chooses it and it
    // keeps its settings from one print to the next.
    QPrinter& Printer();
    // The print dialog of "drucken", made at its first print.
    QDialog* PrintDialog1 = nullptr;
    // The plan's printer and dialog, apart from those of "drucken": a landscape page, other
    // margins or another printer chosen for the plan leave the panel's print as it was.
    QPrinter& PlanPrinter();
    QDialog* PlanPrintDialog = nullptr;

    // A paste into mhz, khz or hz: a whole frequency ("145,6125", "145.6125 MHz") fills all three
    // fields, as the command line splits its FREQUENZ, or is refused in the error box in the
    // command line's words. True when the text is such a frequency; any other paste stays the
    // field's.
    bool pasteFrequency(const QString& pasted);

protected:
    void paintEvent(QPaintEvent* event) override;
    // A list file dropped onto the window makes its book.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void showPictures();
    void connectEvents();
    void alignCalcPanel();
    void createPlanMenu();
    // Why the plan's items are disabled, or empty while they are enabled.
    QString planUnavailableReason() const;
    // The label behind the Hz field, with a name that says what its digits are.
    void showHzRest(const QString& digits);
    // The computation's input as the controls hold it now.
    TMatrixInput readInput() const;
    // Modus, Raster, ZF and Relais as the radio groups show them.
    RadioSettings radioSettings() const;
    void updatePlanActions();

    QWidget* m_client = nullptr; // the scrolling client area, parent of the window's controls
    std::shared_ptr<QPrinter> m_printer; // made by the output, which may be a module
    QMenu* m_planMenu = nullptr;
    QAction* m_savePlanAction = nullptr;
    QAction* m_printPlanAction = nullptr;
    QAction* m_bookAction = nullptr;
    QLabel* m_planReason = nullptr; // the menu's line that says why its items are disabled
    QAction* m_planReasonLine = nullptr;
    QAction* m_readSocketAction = nullptr;
    std::shared_ptr<QPrinter> m_planPrinter;
    std::optional<WiringPlan> m_plan;          // the last calculation without raster error
    std::optional<TMatrixInput> m_rasterError; // the input of the last raster error shown
    QString m_planFolder;                      // where the last plan went, in this run only
    QString m_listFolder;                      // where the last channel list came from
};

// The one main window of the program; start-up creates it.
extern TForm1* Form1;
