#include "window/socketreaddialog.h"

#include "drawing/socketentry.h"
#include "matrix/decode.h"
#include "plan/decodetext.h"
#include "plan/numbers.h"
#include "widgets/snappedlist.h"
#include "window/application.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtMath>

namespace {

constexpr int kResultLines = 6;  // decode's six lines
constexpr int kChannelLines = 4; // channels seen at once in the list
constexpr int kTextWidth = 82;   // characters: decode's longest line fits
constexpr int kProblemLines = 2; // the longest complaint wraps once at the dialog's width

const QString kIntro = QStringLiteral(
    "Die Beschaltung des Sockels eingeben: Ein Klick auf einen Kodierpin (13 bis 28) oder die "
    "Leertaste schaltet ihn weiter: offen, Brücke an Pin 1, Diode an Pin 2, Diode an Pin 3. "
    "Die Pfeiltasten wechseln den Pin. Oder die 16 Symbole eintippen, wie „Erg“ sie zeigt.");
const QString kKeptSocket = QStringLiteral(" Der Sockel bleibt, wie er war.");

const QString kErgLine = QStringLiteral("Erg");

// The main window's result as copied from its memo, whole or its line "Erg<Tab>11xx…": the
// symbols after "Erg". Any other text as it stands.
QString symbolsPart(const QString& text) {
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(kErgLine))
            return trimmed.mid(kErgLine.size());
    }
    return text;
}

// The symbols as typed or pasted: blanks (also tabs and line ends) dropped, "X" taken for "x".
// A character beyond ASCII stands as one unprintable byte, so that a complaint names its pin.
std::string typedSymbols(const QString& text) {
    constexpr char kNoSymbol = '\x7f';
    std::string symbols;
    for (const QChar c : symbolsPart(text)) {
        if (c.isSpace())
            continue;
        symbols.push_back(c == u'X'            ? 'x'
                          : c.unicode() < 0x80 ? static_cast<char>(c.unicode())
                                               : kNoSymbol);
    }
    return symbols;
}

QString decimalSeparator() {
    return QLocale::system().decimalPoint();
}

// The "&" in the text makes a shortcut that moves the focus to buddy. The label starts without a
// parent and gets one through the layout it is added to.
QLabel* buddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

} // namespace

SocketReadDialog::SocketReadDialog(const RadioSettings& start, const std::string& startSymbols,
                                   const Captions& captions, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sockel ablesen"));
    buildControls(captions);
    modus->setCurrentIndex(start.Modus);
    zf->setCurrentIndex(start.ZF);
    zf->setEnabled(radio::isMode0(start.Modus));
    relais->setCurrentIndex(start.Relais);
    if (!startSymbols.empty())
        socket->setPinSymbols(startSymbols);
    connectEvents();
    socketChanged();
    readBack();
    symbols->setFocus();
}

// In the order Tab takes them: the socket, the symbols, the radio, the result and its channels,
// the buttons.
void SocketReadDialog::buildControls(const Captions& captions) {
    auto* intro = new QLabel(kIntro);
    intro->setWordWrap(true);

    socket = new SocketEntry;
    socket->setAccessibleName(QStringLiteral("Kodiersockel"));
    socket->setAccessibleDescription(
        QStringLiteral("Pfeiltasten wählen einen Kodierpin, die Leertaste schaltet ihn weiter."));

    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    symbols = new QLineEdit;
    symbols->setFont(fixed);
    symbols->setAccessibleName(QStringLiteral("Symbole der Pins 28 bis 13"));
    symbols->setToolTip(QStringLiteral("x offen, 1 direkt an Pin 1, 2 Diode an Pin 2, "
                                       "3 Diode an Pin 3; Leerzeichen zählen nicht"));
    symbolsProblem = new QLabel;
    symbolsProblem->setWordWrap(true);
    symbolsProblem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    symbolsProblem->setStyleSheet(QStringLiteral("color: #b00000"));
    // Its room is kept while it is empty: the buttons below do not jump when a complaint comes.
    symbolsProblem->setFixedHeight(symbolsProblem->fontMetrics().lineSpacing() * kProblemLines);

    modus = new QComboBox;
    modus->addItems(captions.modes);
    zf = new QComboBox;
    zf->addItems(captions.zfs);
    relais = new QComboBox;
    relais->addItems(captions.relais);

    result = new QPlainTextEdit;
    result->setReadOnly(true);
    result->setFont(fixed);
    result->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const QFontMetrics metrics(fixed);
    result->setMinimumWidth(metrics.horizontalAdvance(QString(kTextWidth, u'0')));
    // Half a line more than the lines: a plain text edit leaves room below its last line.
    result->setFixedHeight(metrics.lineSpacing() * (2 * kResultLines + 1) / 2 +
                           2 * result->frameWidth() +
                           qCeil(2 * result->document()->documentMargin()));

    channels = new SnappedListWidget;
    channels->setAccessibleName(QStringLiteral("Kanal zum Übernehmen"));
    channelsLabel = buddyLabel(QString(), channels);
    channels->setFixedHeight(metrics.lineSpacing() * kChannelLines);

    auto* buttons = new QDialogButtonBox;
    takeButton = buttons->addButton(QStringLiteral("Ü&bernehmen"), QDialogButtonBox::AcceptRole);
    takeButton->setToolTip(QStringLiteral("Den gewählten Kanal ins Hauptfenster übernehmen und "
                                          "rechnen, wie „Rechne“ es tut"));
    closeButton = buttons->addButton(QStringLiteral("&Schließen"), QDialogButtonBox::RejectRole);
    takeButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SocketReadDialog::takeChannel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* entry = new QFormLayout;
    entry->addRow(buddyLabel(QStringLiteral("&Pins 28 bis 13:"), symbols), symbols);
    entry->addRow(QString(), symbolsProblem);
    entry->addRow(buddyLabel(QStringLiteral("&Modus:"), modus), modus);
    entry->addRow(buddyLabel(QStringLiteral("&ZF:"), zf), zf);
    entry->addRow(buddyLabel(QStringLiteral("&Relais:"), relais), relais);

    auto* readBackColumn = new QVBoxLayout;
    readBackColumn->addWidget(intro);
    readBackColumn->addLayout(entry);
    readBackColumn->addWidget(buddyLabel(QStringLiteral("&Ergebnis:"), result));
    readBackColumn->addWidget(result);
    readBackColumn->addWidget(channelsLabel);
    readBackColumn->addWidget(channels);
    readBackColumn->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addWidget(socket, 0, Qt::AlignTop);
    columns->addLayout(readBackColumn, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SocketReadDialog::connectEvents() {
    connect(socket, &SocketEntry::pinSymbolsChanged, this, [this] {
        Application::guarded([this] {
            socketChanged();
            readBack();
        });
    });
    // textEdited reports only the user's edits, not setText, so the text that socketChanged writes
    // does not come back here as input.
    connect(symbols, &QLineEdit::textEdited, this,
            [this](const QString& text) { Application::guarded([&] { symbolsEdited(text); }); });
    // Also when code chooses: the mode's ZF, a test.
    connect(modus, &QComboBox::currentIndexChanged, this,
            [this] { Application::guarded([this] { modusChanged(); }); });
    for (QComboBox* box : {zf, relais})
        connect(box, &QComboBox::currentIndexChanged, this,
                [this] { Application::guarded([this] { readBack(); }); });
    // The keyboard's current channel is the chosen one, also where Tab lands on the first.
    connect(channels, &QListWidget::currentItemChanged, this, [](QListWidgetItem* current) {
        // The current item is null when the list is cleared. Selecting matters because takeChannel
        // and the button go by the selection, not by the current item.
        if (current != nullptr)
            current->setSelected(true);
    });
    connect(channels, &QListWidget::itemSelectionChanged, this,
            &SocketReadDialog::updateTakeButton);
    connect(channels, &QListWidget::itemDoubleClicked, this, &SocketReadDialog::takeChannel);
}

void SocketReadDialog::symbolsEdited(const QString& text) {
    const std::string typed = typedSymbols(text);
    if (socket->setPinSymbols(typed)) {
        // The memo's "Erg" line or the whole memo leaves just its symbols.
        if (symbolsPart(text) != text)
            symbols->setText(QString::fromStdString(typed));
        showProblem({});
        return;
    }
    // decode's words for a wrong character or length: they name the pin.
    QString problem;
    try {
        decodePins({.Modus = modus->currentIndex(), .PinSymbols = typed});
    } catch (const MatrixError& error) {
        problem = QString::fromUtf8(error.what());
    }
    showProblem(problem + kKeptSocket);
}

// Seen below the line edit and heard as its description, which a screen reader reads out
// when it changes.
void SocketReadDialog::showProblem(const QString& problem) {
    symbolsProblem->setText(problem);
    if (symbols->accessibleDescription() == problem)
        return;
    symbols->setAccessibleDescription(problem); // Qt tells a listening screen reader
}

void SocketReadDialog::socketChanged() {
    if (typedSymbols(symbols->text()) != socket->pinSymbols())
        symbols->setText(QString::fromStdString(socket->pinSymbols()));
    showProblem({});
}

void SocketReadDialog::modusChanged() {
    const int mode = modus->currentIndex();
    zf->setEnabled(radio::isMode0(mode));
    // Where this changes the index, the box's own signal already runs readBack. The call below is
    // still needed for a mode whose ZF is the one already shown, as no signal comes then.
    zf->setCurrentIndex(radio::zfOfMode(mode));
    readBack();
}

void SocketReadDialog::readBack() {
    m_read = {.Modus = modus->currentIndex(),
              .Raster = 0,
              .ZF = zf->currentIndex(),
              .Relais = relais->currentIndex()};
    // Emptied before decoding, so a wiring that fails leaves no channel of the previous one to
    // take.
    channels->clear();
    try {
        const DecodeResult read = decodePins({.Modus = m_read.Modus,
                                              .ZF = m_read.ZF,
                                              .Relais = m_read.Relais,
                                              .PinSymbols = socket->pinSymbols()});
        m_read.Raster = read.Raster;
        result->setPlainText(decodeText(read, m_read.Modus, decimalSeparator()).trimmed());
        for (const std::int64_t hz : read.FrequenciesHz) {
            auto* item =
                new QListWidgetItem(formatMhz(hz, decimalSeparator()) + QStringLiteral(" MHz"));
            // The exact frequency in Hz travels with the item, so takeChannel need not parse the
            // formatted text.
            item->setData(Qt::UserRole, static_cast<qint64>(hz));
            channels->addItem(item);
        }
    } catch (const MatrixError& error) {
        result->setPlainText(QStringLiteral("Diese Beschaltung ergibt keinen Kanal:\n") +
                             QString::fromUtf8(error.what()));
    }
    channels->setEnabled(channels->count() > 0);
    // A single channel is chosen at once; with two or more nothing is selected and the user has to
    // pick.
    if (channels->count() == 1)
        channels->setCurrentRow(0);
    channelsLabel->setText(channels->count() > 1
                               ? QStringLiteral("&Kanal zum Übernehmen (%1 passen, einen wählen):")
                                     .arg(channels->count())
                               : QStringLiteral("&Kanal zum Übernehmen:"));
    // Needed besides the selection signal: if nothing was selected before and nothing is now, as
    // on a first reading without a channel, no signal comes and the button would stay enabled.
    updateTakeButton();
}

void SocketReadDialog::updateTakeButton() {
    takeButton->setEnabled(!channels->selectedItems().isEmpty());
}

void SocketReadDialog::takeChannel() {
    const QList<QListWidgetItem*> chosen = channels->selectedItems();
    if (chosen.isEmpty())
        return;
    const ReadChannel channel{m_read, chosen.first()->data(Qt::UserRole).toLongLong()};
    // Emitted before accept, so a directly connected receiver runs while the dialog is still open.
    emit channelTaken(channel);
    accept();
}
