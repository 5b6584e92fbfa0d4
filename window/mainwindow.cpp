#include "window/mainwindow.h"
#include "widgets/windowsfaces.h"

#include "drawing/socketpanel.h"
#include "matrix/decode.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "plan/channels.h"
#include "plan/frequencypaste.h"
#include "plan/quoting.h"
#include "plan/savefile.h"
#include "widgets/enterkey.h"
#include "widgets/pngpicture.h"
#include "widgets/scrollclient.h"
#include "widgets/shellopen.h"
#include "window/aboutbox.h"
#include "window/application.h"
#include "window/bookfromlist.h"
#include "window/columndialog.h"
#include "window/windowoutput.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QWidgetAction>

TForm1* Form1 = nullptr;

namespace {

constexpr int kHintHidePause = 10000; // ms a hint stays visible
constexpr int kButtonMargin = 5;      // round "Rechne" inside the bevel of pCalc

const QString kPlanNeedsCalculation =
    QStringLiteral("Erst „Rechne“ drücken: der Plan gilt für die Frequenz und die Einstellungen, "
                   "die das Fenster zeigt.");
const QString kPlanRasterError =
    QStringLiteral("Kein Plan: die Frequenz liegt nicht im gewählten Raster (Raster-Fehler). "
                   "Frequenz oder Raster ändern und „Rechne“ drücken.");
const QString kSavePlan = QStringLiteral("Verdrahtungsplan speichern …");
const QString kPrintPlan = QStringLiteral("Verdrahtungsplan drucken …");
const QString kBookFromList = QStringLiteral("Kanalbuch aus Kanalliste …");
const QString kReadSocket = QStringLiteral("Sockel ablesen …");
constexpr int kReasonWidth = 260; // px: the reason's line wraps within the menu's width

const QString kRxMinusZf = QStringLiteral("RX = Frequenz - ZF");
const QString kRxPlusZf = QStringLiteral("RX = Frequenz + ZF");

// The memo shows lines; the computation joins them with CR LF.
QString memoText(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The main window is a plain widget, which a screen reader would take for a filler inside some
// other window; as a window, its caption is read out when it gets the focus.
QAccessibleInterface* accessibleMainWindow(const QString& className, QObject* object) {
    if (className == QLatin1String("TForm1") && object != nullptr && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

// The Hz field steps in hundreds of Hz (0, 5) on the 2 m / 70 cm sets and in tens of Hz
// (0, 25, 50, 75) on the KF81 and KF83; the raster buttons name the mode's two rasters.
void showModeFacts(const radio::Mode& mode, RadioGroup& raster, SpinEdit& hz) {
    for (int index = 0; index < static_cast<int>(mode.rasters.size()); ++index) {
        const std::string_view caption = mode.rasters[static_cast<std::size_t>(index)].caption;
        raster.setItemCaption(
            index, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    }
    raster.setItemIndex(mode.defaultRaster);
    hz.setIncrement(mode.hzIncrement);
    hz.setKeptRange(0, static_cast<double>(mode.hzMax));
}

void replaceInMemo(QPlainTextEdit& memo, const QString& from, const QString& to) {
    QString text = memo.toPlainText();
    if (text.contains(from))
        memo.setPlainText(text.replace(from, to));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    QAccessible::installFactory(accessibleMainWindow);
    setupUi(this);
    showPictures();
    useWindowsFaces(this);
    // On a screen too small for the window its controls scroll, each in its place.
    m_client = scrollClientArea(*this, size(), [this] { alignCalcPanel(); });
    Panel1->setDiodesShown(cbDiodenAnzeigen->isChecked());
    Panel1->setAccessibleDescription(
        QStringLiteral("Kontextmenü (rechte Maustaste, Menütaste oder Umschalt+F10): %1")
            .arg(QStringList{kSavePlan, kPrintPlan, kBookFromList, kReadSocket}.join(
                QStringLiteral(", "))));
    showHzRest(lbHzReststellen->text());
    hz->setKeptRange(0, static_cast<double>(radio::mode(rgModus->itemIndex()).hzMax));
    askPlanFile = [this](const QString& folder, const QString& name) {
        return ::askPlanFile(this, folder, name);
    };
    askChannelList = [this](const QString& folder) { return askChannelListFile(this, folder); };
    askBookFile = [this](const QString& suggested) { return ::askBookFile(this, suggested); };
    askColumns = [this](const QString& path, const QList<QStringList>& preview) {
        return askListColumns(this, path, preview);
    };
    setAcceptDrops(true);
    openPdf = [this](const QString& path, const std::function<void()>& failed) {
        shellOpen(this, QUrl::fromLocalFile(path), failed);
    };
    connectEvents();
    alignCalcPanel();
    FormCreate();
}

// The dialogs go before the printers they point to.
TForm1::~TForm1() {
    delete PrintDialog1;
    delete PlanPrintDialog;
}

void TForm1::connectEvents() {
    connect(btnInfo, &QPushButton::clicked, this, &TForm1::btnInfoClick);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(rgModus, &RadioGroup::itemClicked, this, &TForm1::rgModusClick);
    connect(hz, &SpinEdit::changed, this, &TForm1::hzChange);
    // Also when code sets the box, as the old check box's click event did.
    connect(cbDiodenAnzeigen, &QCheckBox::toggled, this, &TForm1::cbDiodenAnzeigenClick);
    connect(btPrint, &QPushButton::clicked, this, &TForm1::btPrintClick);
    connect(Panel1, &QWidget::customContextMenuRequested, this, &TForm1::Panel1ContextPopup);
    for (QPushButton* button : {Button1, btnInfo, btPrint})
        pressOnEnter(*button);
    for (SpinEdit* field : {mhz, khz, hz})
        field->takesPaste = [this](const QString& pasted) { return pasteFrequency(pasted); };
}

QMenu& TForm1::planMenu() {
    createPlanMenu();
    return *m_planMenu;
}

QAction& TForm1::savePlanAction() {
    createPlanMenu();
    return *m_savePlanAction;
}

QAction& TForm1::printPlanAction() {
    createPlanMenu();
    return *m_printPlanAction;
}

QAction& TForm1::bookAction() {
    createPlanMenu();
    return *m_bookAction;
}

QAction& TForm1::readSocketAction() {
    createPlanMenu();
    return *m_readSocketAction;
}

// Made at its first use, the menu then lives as long as the window; its actions are disabled
// until a calculation succeeds. Below them, a line that the keyboard and a screen reader reach
// as well as the mouse says why they are disabled.
void TForm1::createPlanMenu() {
    if (m_planMenu)
        return;
    m_planMenu = new QMenu(this);
    m_planMenu->setToolTipsVisible(true);
    m_savePlanAction = m_planMenu->addAction(kSavePlan);
    m_printPlanAction = m_planMenu->addAction(kPrintPlan);
    connect(m_savePlanAction, &QAction::triggered, this, &TForm1::savePlanClick);
    connect(m_printPlanAction, &QAction::triggered, this, &TForm1::printPlanClick);
    m_planReason = new QLabel(m_planMenu);
    m_planReason->setObjectName(QStringLiteral("planReason"));
    m_planReason->setWordWrap(true);
    m_planReason->setFixedWidth(kReasonWidth);
    m_planReason->setContentsMargins(8, 4, 8, 4);
    // Enabled, so that Down reaches it and a screen reader reads it out; choosing it only
    // closes the menu.
    auto* line = new QWidgetAction(m_planMenu);
    line->setDefaultWidget(m_planReason);
    m_planMenu->addAction(line);
    m_planReasonLine = line;
    // The tools that need no calculation, always enabled.
    m_planMenu->addSeparator();
    m_bookAction = m_planMenu->addAction(kBookFromList);
    connect(m_bookAction, &QAction::triggered, this, &TForm1::bookClick);
    m_readSocketAction = m_planMenu->addAction(kReadSocket);
    connect(m_readSocketAction, &QAction::triggered, this, &TForm1::readSocketClick);
    updatePlanActions();
}

// The window icon and the diode picture, read by Qt's PNG reader alone: the form would have Qt
// load all its image plugins first.
void TForm1::showPictures() {
    setWindowIcon(QIcon(pngPicture(QStringLiteral(":/icon.png"))));
    Image1->setPixmap(pngPicture(QStringLiteral(":/diode.png")));
}

void TForm1::FormCreate() {
    Application::setHintHidePause(kHintHidePause);
}

// A fresh dialog on every click, so it reads the version anew; gone when it closes.
void TForm1::btnInfoClick() {
    Application::guarded([this] {
        TAboutBox box(this);
        box.exec();
    });
}

void TForm1::Button1Click() {
    Application::guarded([this] {
        Panel1->sockel->repaint(); // wipes the wiring of the last calculation
        Ergebnis->clear();
        lbFehler->hide();

        m_plan.reset();
        m_rasterError.reset();
        updatePlanActions();
        const TMatrixInput input = readInput();
        const TMatrixResult result = ComputeMatrix(input);

        if (result.RasterError) {
            m_rasterError = input;
            updatePlanActions();
            lbFehler->show();
            Ergebnis->setPlainText(memoText(result.ResultText));
            Panel1->showResult(result);
            // The wiring layer draws from the pin colours: now the buses alone.
            Panel1->updateWiring();
            return;
        }
        Panel1->showResult(result);
        m_plan = WiringPlan{input, result};
        updatePlanActions();
        // TX, RX and Erg; the relay line follows below the three.
        Ergebnis->setPlainText(memoText(result.ResultText).section(u'\n', 0, 2));
        if (rgRelais->itemIndex() > 0)
            Ergebnis->setPlainText(Ergebnis->toPlainText() + u'\n' +
                                   QString::fromUtf8(kRelaisLine.data(), kRelaisLine.size()));
        DrawDiodes();
    });
}

RadioSettings TForm1::radioSettings() const {
    return {.Modus = rgModus->itemIndex(),
            .Raster = rgRaster->itemIndex(),
            .ZF = rgZF->itemIndex(),
            .Relais = rgRelais->itemIndex()};
}

TMatrixInput TForm1::readInput() const {
    TMatrixInput input;
    input.Modus = rgModus->itemIndex();
    input.Raster = rgRaster->itemIndex();
    input.ZF = rgZF->itemIndex();
    input.Relais = rgRelais->itemIndex();
    input.MhzText = mhz->text().toStdString();
    input.KhzValue = khz->value();
    input.HzValue = hz->value();
    input.DecimalSeparator = QLocale::system().decimalPoint().toStdString();
    return input;
}

void TForm1::rgModusClick() {
    Application::guarded([this] {
        const int mode = rgModus->itemIndex();
        if (mode == -1 || mode == 0) {
            showModeFacts(radio::kMode0, *rgRaster, *hz);
            rgZF->setEnabled(true);
            rgZF->setItemIndex(radio::zfOfMode(mode));
            replaceInMemo(*Anschluss, kRxPlusZf, kRxMinusZf);
        } else if (mode == 1 || mode == 2) {
            showModeFacts(radio::kModeKf, *rgRaster, *hz);
            rgZF->setEnabled(false);
            rgZF->setItemIndex(radio::zfOfMode(mode));
            replaceInMemo(*Anschluss, kRxMinusZf, kRxPlusZf);
        }
        hz->setAsInteger(0); // runs hzChange() when the field held something else
    });
}

// Each step reads the field anew: an assignment runs this handler again, nested, before it
// returns. The nested run finds the value in range and only sets the label.
void TForm1::hzChange() {
    Application::guarded([this] {
        const std::int64_t upper = radio::mode(rgModus->itemIndex()).hzMax;
        if (hz->asInteger() > upper)
            hz->setAsInteger(0);
        if (hz->asInteger() < 0)
            hz->setAsInteger(upper);
        // One digit counts hundreds of Hz ("5" + "00"), two digits tens ("25" + "0").
        showHzRest(hz->asInteger() > 9 ? QStringLiteral("0") : QStringLiteral("00"));
    });
}

void TForm1::showHzRest(const QString& digits) {
    lbHzReststellen->setText(digits);
    lbHzReststellen->setAccessibleName(QStringLiteral("Reststellen der Hz-Angabe: ") + digits);
}

// The wiring layer draws the wiring on each of its paints, so painting it at once brings the
// wiring of the present pin colours.
void TForm1::DrawDiodes() {
    Panel1->repaintWiring();
}

void TForm1::paintEvent(QPaintEvent*) {
    FormPaint();
}

namespace {

// The one local file a drop brings, or nothing: folders and several files are no list.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return QString();
    const QUrl url = data->urls().constFirst();
    return url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir() ? url.toLocalFile()
                                                                      : QString();
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

// After the drop has ended: the source of the drag must not wait for the book's dialogs.
void TForm1::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    QMetaObject::invokeMethod(
        this, [this, path] { bookFromList(path); }, Qt::QueuedConnection);
}

// Nothing to draw on the window itself: wherever a paint of the window reaches the socket,
// Qt paints the socket body and the wiring layer over it, and the layer draws the wiring.
void TForm1::FormPaint() {}

void TForm1::cbDiodenAnzeigenClick() {
    Panel1->setDiodesShown(cbDiodenAnzeigen->isChecked());
    update();
}

QPrinter& TForm1::Printer() {
    if (!m_printer)
        m_printer = windowOutput().newPrinter();
    return *m_printer;
}

QPrinter& TForm1::PlanPrinter() {
    if (!m_planPrinter)
        m_planPrinter = windowOutput().newPrinter();
    return *m_planPrinter;
}

void TForm1::btPrintClick() {
    Application::guarded([this] {
        WindowOutput& output = windowOutput();
        if (output.choosePrinter(Printer(), PrintDialog1, this))
            output.printPanel(*Panel1, Printer());
    });
}

// A plan of other settings than those the window shows would be soldered wrong: after a change
// of a field or group the actions wait for the next "Rechne". Checked again whenever the menu
// opens.
void TForm1::updatePlanActions() {
    if (!m_planMenu)
        return; // the menu reads the state anew when it is made
    const QString reason = planUnavailableReason();
    for (QAction* action : {m_savePlanAction, m_printPlanAction}) {
        action->setEnabled(reason.isEmpty());
        action->setToolTip(reason);
    }
    m_planReason->setText(reason);
    m_planReasonLine->setText(reason);
    m_planReasonLine->setVisible(!reason.isEmpty());
    m_planMenu->setAccessibleDescription(reason);
}

// Right after "Rechne" for a frequency off the raster, the raster is what stands in the way,
// not a missing "Rechne".
QString TForm1::planUnavailableReason() const {
    const TMatrixInput input = readInput();
    if (m_plan && m_plan->input == input)
        return {};
    if (m_rasterError && *m_rasterError == input)
        return kPlanRasterError;
    return kPlanNeedsCalculation;
}

void TForm1::Panel1ContextPopup(const QPoint& pos) {
    Application::guarded([this, pos] {
        if (m_planMenu && m_planMenu->isVisible()) // the menu key may ask twice: as a key and
            return;                                // as a menu event
        createPlanMenu();
        updatePlanActions();
        m_planMenu->popup(Panel1->mapToGlobal(pos));
    });
}

void TForm1::savePlanClick() {
    Application::guarded([this] {
        if (!m_plan)
            return;
        const QString folder = m_planFolder.isEmpty() ? QDir::homePath() : m_planFolder;
        const PlanFileChoice choice = askPlanFile(folder, suggestedPlanName(*m_plan));
        if (choice.path.isEmpty())
            return;
        const PlanTarget target = planTarget(choice);
        try {
            windowOutput().savePlan(*m_plan, target, Application::title());
        } catch (const SaveError& error) {
            Application::showError(error.message(quotedPath));
            return;
        }
        m_planFolder = QFileInfo(target.path).absolutePath();
    });
}

void TForm1::printPlanClick() {
    Application::guarded([this] {
        WindowOutput& output = windowOutput();
        if (m_plan && output.choosePrinter(PlanPrinter(), PlanPrintDialog, this))
            output.printPlan(*m_plan, PlanPrinter());
    });
}

// Window-modal and gone when it closes. It starts from the socket of the last calculation and
// the Modus, ZF and Relais it was made with, else from an open socket and the window's settings.
void TForm1::readSocketClick() {
    Application::guarded([this] {
        const RadioSettings start = m_plan ? RadioSettings{.Modus = m_plan->input.Modus,
                                                           .Raster = m_plan->input.Raster,
                                                           .ZF = m_plan->input.ZF,
                                                           .Relais = m_plan->input.Relais}
                                           : radioSettings();
        auto* dialog =
            new SocketReadDialog(start, m_plan ? m_plan->result.PinSymbols : std::string(),
                                 {rgModus->items(), rgZF->items(), rgRelais->items()}, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog, &SocketReadDialog::channelTaken, this, &TForm1::takeReadChannel);
        dialog->open();
    });
}

// As a user would set them: the mode first, which brings its rasters, ZF and Hz step.
void TForm1::takeReadChannel(const ReadChannel& channel) {
    Application::guarded([this, &channel] {
        rgModus->setItemIndex(channel.radio.Modus);
        rgModusClick();
        rgRaster->setItemIndex(channel.radio.Raster);
        if (rgZF->isEnabled())
            rgZF->setItemIndex(channel.radio.ZF);
        rgRelais->setItemIndex(channel.radio.Relais);
        const TypedFields fields = typedFields(channel.radio.Modus, channel.hz);
        mhz->setAsInteger(QString::fromStdString(fields.MhzText).toLongLong());
        khz->setAsInteger(fields.Khz);
        hz->setAsInteger(fields.Hz); // runs hzChange()
        Button1Click();
    });
}

// The list is read before the save dialog opens, so that a list that cannot be used is told at
// once; the book takes the settings as they stand when the list was chosen.
void TForm1::bookClick() {
    Application::guarded([this] {
        const QString list =
            askChannelList(m_listFolder.isEmpty() ? QDir::homePath() : m_listFolder);
        if (!list.isEmpty())
            bookFromList(list);
    });
}

void TForm1::bookFromList(const QString& list) {
    Application::guarded([this, &list] {
        m_listFolder = QFileInfo(list).absolutePath();
        const QString separator = QLocale::system().decimalPoint();
        ChannelFile file = readChannelFile(list);
        if (file.failure == ListFailure::UnknownColumns) {
            const std::optional<lists::ColumnChoice> choice = askColumns(list, file.preview);
            if (!choice)
                return;
            file = readChannelFile(list, choice);
        }
        if (file.failure != ListFailure::None) {
            Application::showError(channelFileMessage(list, file, quotedPath));
            return;
        }
        const RadioSettings radio = radioSettings();
        qsizetype offRaster = 0;
        if (const QString none =
                noBookMessage(list, file.list, radio, separator, quotedPath, offRaster);
            !none.isEmpty()) {
            const QString hint = windowRasterHint(file.list, offRaster, radio, separator);
            Application::showError(hint.isEmpty() ? none : none + u'\n' + hint);
            return;
        }
        const QString chosen = askBookFile(suggestedBookPath(list));
        if (chosen.isEmpty())
            return;
        const QString path = bookPath(chosen);
        std::optional<BookDone> done;
        try {
            done = writeBookWithProgress(this, file.list, radio, separator, path);
        } catch (const SaveError& error) {
            Application::showError(error.message(quotedPath));
            return;
        }
        if (done && showBookDone(this, *done))
            openPdf(path, [path] {
                Application::showError(
                    QStringLiteral("Das Kanalbuch %1 lässt sich nicht öffnen: Für PDF-Dateien ist "
                                   "kein Anzeigeprogramm eingerichtet. Bitte ein PDF-Programm "
                                   "installieren oder die Datei darin von Hand öffnen.")
                        .arg(quotedPath(path)));
            });
    });
}

// After the field has kept its text: the whole frequency into the three fields, or the reason
// why they cannot hold it in the error box.
bool TForm1::pasteFrequency(const QString& pasted) {
    const std::optional<QString> number = pastedFrequency(pasted);
    if (!number)
        return false;
    QMetaObject::invokeMethod(
        this,
        [this, number = *number] {
            Application::guarded([&] {
                const PastedFields fields = fieldsOfFrequency(number, rgModus->itemIndex());
                if (!fields.error.isEmpty()) {
                    Application::showError(fields.error);
                    return;
                }
                mhz->setAsInteger(fields.mhz);
                khz->setAsInteger(fields.khz);
                hz->setAsInteger(fields.hz); // runs hzChange()
            });
        },
        Qt::QueuedConnection);
    return true;
}

// pCalc keeps its height at the bottom edge of the client area and spans its full width;
// "Rechne" spans pCalc. The client area is the window's, but never smaller than its design size.
void TForm1::alignCalcPanel() {
    pCalc->setGeometry(0, m_client->height() - pCalc->height(), m_client->width(), pCalc->height());
    const int edge = pCalc->borderWidth() + kButtonMargin;
    Button1->setGeometry(edge, edge, pCalc->width() - 2 * edge, Button1->height());
}
