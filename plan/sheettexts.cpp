/*
 * Builds the wiring sheet's German texts from a calculation's input and its result. sheetTexts()
 * fills the struct in one pass: the heading takes its digits from the result's composed frequency,
 * the settings line comes from the input, and the pin symbols give both the code line and, counted
 * by countPins(), the parts list. Nothing is kept between calls.
 */
#include "plan/sheettexts.h"

#include "matrix/radio.h"
#include "plan/pincounts.h"
#include "plan/radionames.h"

namespace sheet {
namespace {

// The frequency as the calculation composed it from the fields, with a German decimal comma
// and without the leading zeros a MHz field may hold. The separator, which is neither digit nor
// sign, stands in the composed text once, between the MHz and the digits below.
QString frequencyText(const TMatrixInput& input, const TMatrixResult& result) {
    const QString composed = QString::fromStdString(result.Frequency.Text);
    const QString separator = QString::fromStdString(input.DecimalSeparator);
    const qsizetype at = composed.lastIndexOf(separator);
    QString mhz = composed.left(at).trimmed();
    // A zero goes only before another digit, so one digit stays: "0145" becomes "145", "000"
    // becomes "0".
    while (mhz.size() > 1 && mhz.startsWith(u'0') && mhz.at(1).isDigit())
        mhz.remove(0, 1);
    return mhz + u',' + composed.mid(at + separator.size());
}

QString relaisText(std::int32_t relais) {
    if (const radio::Shift* shift = radio::shift(relais))
        return QStringLiteral("Relais ") + toQString(shift->mhzText);
    // A relay number without a shift entry still gets a text: below 1 it means no relay, otherwise
    // the number itself is shown.
    return relais < 1 ? QStringLiteral("kein Relais")
                      : QStringLiteral("Relais Nr. %1 (ohne Ablage)").arg(relais);
}

QString settingsText(const TMatrixInput& input) {
    // One arg() call fills all four places at once, so a percent sign in a value is not taken for
    // a place.
    return QStringLiteral("Modus %1, Raster %2, ZF %3, %4")
        .arg(modeName(input.Modus), rasterName(input.Modus, input.Raster),
             toQString(radio::zf(input.ZF).mhzText), relaisText(input.Relais));
}

// An empty list would give a bare "Pins ", so both callers test for it first.
QString pinsText(const QList<int>& pins) {
    QStringList numbers;
    for (const int pin : pins)
        numbers.append(QString::number(pin));
    return (pins.size() == 1 ? QStringLiteral("Pin ") : QStringLiteral("Pins ")) +
           numbers.join(QStringLiteral(", "));
}

QString partLine(const QString& part, const QList<int>& pins) {
    if (pins.isEmpty())
        return part + QStringLiteral(": keine");
    return QStringLiteral("%1: %2 Stück (%3)").arg(part).arg(pins.size()).arg(pinsText(pins));
}

// Two diodes to pin 2, one to pin 3 and one bridge end in "Zusammen: 3 Dioden und 1 Brücke"; zero
// takes the plural.
QStringList partsLines(const PinCounts& counts) {
    const qsizetype diodes = counts.diodesPin2.size() + counts.diodesPin3.size();
    const qsizetype bridges = counts.bridgesPin1.size();
    return {
        partLine(QStringLiteral("Dioden nach Pin 2"), counts.diodesPin2),
        partLine(QStringLiteral("Dioden nach Pin 3"), counts.diodesPin3),
        partLine(QStringLiteral("Brücken nach Pin 1"), counts.bridgesPin1),
        counts.open.isEmpty() ? QStringLiteral("Offen bleiben: keine Kodierpins")
                              : QStringLiteral("Offen bleiben: %1").arg(pinsText(counts.open)),
        QStringLiteral("Zusammen: %1 %2 und %3 %4")
            .arg(diodes)
            .arg(diodes == 1 ? QStringLiteral("Diode") : QStringLiteral("Dioden"))
            .arg(bridges)
            .arg(bridges == 1 ? QStringLiteral("Brücke") : QStringLiteral("Brücken")),
    };
}

} // namespace

Texts sheetTexts(const TMatrixInput& input, const TMatrixResult& result) {
    const QString symbols = QString::fromStdString(result.PinSymbols);
    // The initializers must keep the order in which Texts declares its fields.
    return {
        .heading = QStringLiteral("Diodenmatrix für %1 MHz").arg(frequencyText(input, result)),
        .location = QString(),
        .channel = QString(),
        .settings = settingsText(input),
        .codes = QStringLiteral("TX %1   RX %2   Erg %3")
                     .arg(QString::fromStdString(result.TxCode),
                          QString::fromStdString(result.RxCode), symbols),
        .parts = partsLines(countPins(symbols)),
    };
}

} // namespace sheet
