/*
 * Converts typed MHz and kHz values to whole numbers of Hz and formats Hz as MHz again. Both
 * parsers go through valueOf, which returns the number or throws an input error naming the field.
 * Values are held as integers, so formatting adds no rounding.
 */
#include "cli/frequency.h"

#include "cli/commandline.h"
#include "cli/quoting.h"

namespace {

// A thousandth of a kHz is one Hz, so the reading is already in Hz: "12.5" gives 12500.
constexpr int kKhzDecimals = 3;

// The reading, or the input error naming what, in the words the window uses too.
std::int64_t valueOf(const DecimalReading& reading, const QString& text, int decimals,
                     const QString& what, const QString& isNo) {
    if (reading.problem == DecimalProblem::None)
        return reading.value;
    QString message = what + QStringLiteral(": ") +
                      decimalProblemText(reading.problem, quoted(text), decimals, isNo);
    if (reading.problem == DecimalProblem::NotANumber)
        message += optionsAfterDashesHint({text});
    throw inputError(message);
}

} // namespace

std::int64_t parseMhz(const QString& text, const QString& separator, const QString& what) {
    return valueOf(readMhz(text, separator), text, kMhzDecimals, what,
                   QStringLiteral("keine Frequenz in MHz (etwa 145.6125)"));
}

std::int64_t parseKhz(const QString& text, const QString& separator, const QString& what) {
    const std::int64_t hz = valueOf(readDecimal(text, separator, kKhzDecimals), text, kKhzDecimals,
                                    what, QStringLiteral("keine Schrittweite in kHz (etwa 12.5)"));
    // A step of 0 would never advance. The upper end is included: "500000" passes, "500000.001"
    // does not.
    if (hz == 0 || hz > kHighestMhz * kHzPerMhz)
        throw inputError(QStringLiteral("%1: %2 liegt nicht zwischen 1 Hz und 500 MHz.")
                             .arg(what, quoted(text)));
    return hz;
}

QString formatMhz(std::int64_t hz, const QString& separator) {
    // Padding keeps the leading zeros: 29006250 Hz leaves 6250, which becomes "006250" and then
    // "00625". At least four decimals stay.
    QString decimals = QStringLiteral("%1").arg(hz % kHzPerMhz, 6, 10, QChar(u'0'));
    while (decimals.size() > 4 && decimals.endsWith(u'0'))
        decimals.chop(1);
    return QString::number(hz / kHzPerMhz) + separator + decimals;
}
