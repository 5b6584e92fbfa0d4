/*
 * Asks the user which column of a channel list holds which value, with the list's first rows shown
 * as a guide. Each combo box carries the column's index as item data, with -1 for no column, and
 * that data is the only record of the selection. Every change runs update(), which explains what
 * is still wrong and enables the accept button by the same choice() that later delivers the
 * result.
 */
#include "window/columndialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMostColumnCaption = 24; // characters of a header shown in a column's name

// "Spalte 2 (Frequenz MHz)": a column by its number, from 1, and its first row's text.
QString columnCaption(int column, const QList<QStringList>& preview) {
    // A first row shorter than the others yields an empty string from value(), and the caption is
    // then the bare number.
    const QString first = preview.isEmpty() ? QString() : preview.first().value(column).trimmed();
    if (first.isEmpty())
        return QStringLiteral("Spalte %1").arg(column + 1);
    // The ellipsis counts towards the limit: a header of 30 characters is cut to 23 plus "…", 24
    // in all.
    const QString shown =
        first.size() > kMostColumnCaption ? first.left(kMostColumnCaption - 1) + u'…' : first;
    // The list's own text goes in last, so a "%1" inside a header is not taken for a place marker.
    return QStringLiteral("Spalte %1 (%2)").arg(column + 1).arg(shown);
}

// The first entry becomes the current one, so each box starts at -1. Item data counts from 0 while
// captions count from 1: "Spalte 2" carries 1.
QComboBox* columnBox(int columns, const QList<QStringList>& preview, bool optional,
                     QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItem(optional ? QStringLiteral("keine") : QStringLiteral("bitte wählen"), -1);
    for (int column = 0; column < columns; ++column)
        box->addItem(columnCaption(column, preview), column);
    return box;
}

} // namespace

ColumnDialog::ColumnDialog(const QString& listPath, const QList<QStringList>& preview,
                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Spalten der Kanalliste"));
    // Rows may differ in length, and the widest one decides: rows of 3, 5 and 4 fields give 5
    // columns.
    int columns = 0;
    for (const QStringList& row : preview)
        columns = std::max(columns, static_cast<int>(row.size()));

    auto* intro = new QLabel(
        QStringLiteral("In der Kanalliste „%1“ ist keine Spalte als Frequenz zu erkennen. Bitte "
                       "wählen, welche Spalte was enthält; die ersten Zeilen stehen darunter.")
            .arg(QFileInfo(listPath).fileName()),
        this);
    intro->setWordWrap(true);

    table = new QTableWidget(static_cast<int>(preview.size()), columns, this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    QStringList captions;
    for (int column = 0; column < columns; ++column)
        captions << QStringLiteral("Spalte %1").arg(column + 1);
    table->setHorizontalHeaderLabels(captions);
    // Only fields that exist get an item, so a short row leaves its last cells empty. The table
    // owns the items.
    for (int row = 0; row < preview.size(); ++row)
        for (int column = 0; column < preview.at(row).size(); ++column)
            table->setItem(row, column, new QTableWidgetItem(preview.at(row).at(column)));
    table->resizeColumnsToContents();

    frequency = columnBox(columns, preview, false, this);
    transmit = columnBox(columns, preview, true, this);
    shift = columnBox(columns, preview, true, this);
    name = columnBox(columns, preview, true, this);
    memory = columnBox(columns, preview, true, this);
    // Created without a parent; the dialog's layout takes it over in addLayout() below.
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Frequenz (Empfang, MHz):"), frequency);
    form->addRow(QStringLiteral("&Sendefrequenz (MHz):"), transmit);
    form->addRow(QStringLiteral("&Ablage mit Vorzeichen (MHz):"), shift);
    form->addRow(QStringLiteral("&Name:"), name);
    form->addRow(QStringLiteral("Speicher&nummer:"), memory);

    problem = new QLabel(this);
    auto* buttons = new QDialogButtonBox(this);
    ok = buttons->addButton(QStringLiteral("Kanalbuch machen"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the boxes are filled and the label and button exist: update() uses them
    // all, and filling a box already changes its index.
    for (QComboBox* box : {frequency, transmit, shift, name, memory})
        connect(box, &QComboBox::currentIndexChanged, this, &ColumnDialog::update);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(table, 1);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    resize(640, 480);
    frequency->setFocus();
    // No signal has fired yet, so the first message and the disabled button have to be set here.
    update();
}

std::optional<lists::ColumnChoice> ColumnDialog::choice() const {
    lists::ColumnChoice chosen;
    chosen.frequency = frequency->currentData().toInt();
    chosen.transmit = transmit->currentData().toInt();
    chosen.shift = shift->currentData().toInt();
    chosen.name = name->currentData().toInt();
    chosen.memory = memory->currentData().toInt();
    // Column 0 is a valid choice, so only negative values mean none. The frequency is required,
    // and the transmit frequency and the shift exclude each other.
    if (chosen.frequency < 0 || (chosen.transmit >= 0 && chosen.shift >= 0))
        return std::nullopt;
    return chosen;
}

// Hides QWidget::update(), so a plain update() in this class checks the selection and does not
// request a repaint. A missing frequency is reported first: with transmit and shift both set as
// well, their conflict appears only once a frequency is chosen.
void ColumnDialog::update() {
    const bool both = transmit->currentData().toInt() >= 0 && shift->currentData().toInt() >= 0;
    problem->setText(frequency->currentData().toInt() < 0
                         ? QStringLiteral("Die Spalte der Frequenz fehlt noch.")
                     : both ? QStringLiteral("Sendefrequenz oder Ablage, nicht beides: die Ablage "
                                             "ergibt sich aus der Sendefrequenz.")
                            : QString());
    // A hidden label takes no room in the layout.
    problem->setVisible(!problem->text().isEmpty());
    ok->setEnabled(choice().has_value());
}

std::optional<lists::ColumnChoice> askListColumns(QWidget* parent, const QString& listPath,
                                                  const QList<QStringList>& preview) {
    ColumnDialog dialog(listPath, preview, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The boxes still hold their selection after exec(), as the dialog lives until the return. The
    // accept button was enabled only while choice() had a value.
    return dialog.choice();
}
