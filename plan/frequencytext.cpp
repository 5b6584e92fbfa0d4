/*
 * Reads decimal text into whole numbers without floating point, so that no rounding can move a
 * frequency by a Hz. readDecimal does the parsing in any unit, and readMhz fixes it to six
 * decimals and adds the upper limit. Failures come back as enum values, which the two text
 * functions turn into German.
 */
#include "plan/frequencytext.h"

#include "plan/radionames.h"

namespace {

constexpr int kMhzDecimals = 6;    // one Hz
constexpr int kMaxWholeDigits = 9; // far beyond every range here, far within 64 bits
constexpr std::int64_t kHighestHz = 500'000'000;

// True for an empty text as well. That lets "145." pass with no decimals, and is why readDecimal
// tests the whole part for emptiness itself.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

DecimalReading readDecimal(const QString& text, const QString& separator, int decimals) {
    const QString trimmed = text.trimmed();
    qsizetype point = trimmed.indexOf(u'.');
    qsizetype pointSize = 1;
    // With "." as the separator a second search would find the same point again and report two
    // separators.
    if (separator != u".") {
        const qsizetype other = trimmed.indexOf(separator);
        if (point >= 0 && other >= 0)
            return {0, DecimalProblem::TwoSeparators};
        if (other >= 0) {
            point = other;
            pointSize = separator.size();
        }
    }
    QString whole = point >= 0 ? trimmed.left(point) : trimmed;
    QString fraction = point >= 0 ? trimmed.mid(point + pointSize) : QString();
    // A repeated separator ends up here: "1.2.3" leaves "2.3" as the fraction, which is not all
    // digits.
    if (whole.isEmpty() || !allDigits(whole) || !allDigits(fraction))
        return {0, DecimalProblem::NotANumber};
    // Zeros go before the decimals are counted, so "145.61250000" passes with six.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > decimals)
        return {0, DecimalProblem::TooManyDecimals};
    // Leading zeros do not count towards the digit limit; the last digit stays, so "000" becomes
    // "0".
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > kMaxWholeDigits)
        return {0, DecimalProblem::TooLarge};
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // With six decimals "145.6125" gives 145 * 1000000 plus "612500", that is 145612500.
    return {whole.toLongLong() * scale + fraction.leftJustified(decimals, u'0').toLongLong(),
            DecimalProblem::None};
}

DecimalReading readMhz(const QString& text, const QString& separator) {
    DecimalReading reading = readDecimal(text, separator, kMhzDecimals);
    // Six decimals of a MHz make the value Hz, so it compares directly with the limit; exactly 500
    // MHz is accepted.
    if (reading.problem == DecimalProblem::None && reading.value > kHighestHz)
        return {0, DecimalProblem::AboveHighestMhz};
    return reading;
}

QString decimalProblemText(DecimalProblem problem, const QString& quotedText, int decimals,
                           const QString& isNo) {
    switch (problem) {
    case DecimalProblem::None:
        return QString();
    case DecimalProblem::NotANumber:
        return QStringLiteral("%1 ist %2.").arg(quotedText, isNo);
    case DecimalProblem::TwoSeparators:
        return QStringLiteral("%1 hat zwei Dezimaltrennzeichen.").arg(quotedText);
    case DecimalProblem::TooManyDecimals:
        // The number is spelled out for six decimals and as three for any other count, so a caller
        // with a further count needs its own word here.
        return QStringLiteral("%1 hat mehr als %2 Nachkommastellen; feiner als 1 Hz geht es nicht.")
            .arg(quotedText,
                 decimals == kMhzDecimals ? QStringLiteral("sechs") : QStringLiteral("drei"));
    case DecimalProblem::TooLarge:
        return QStringLiteral("%1 ist viel zu groß.").arg(quotedText);
    case DecimalProblem::AboveHighestMhz:
        return QStringLiteral("%1 liegt über 500 MHz, dem Ende des MHz-Feldes.").arg(quotedText);
    }
    return QString();
}

QString typeProblemText(TypeProblem problem, std::int32_t modus) {
    switch (problem) {
    case TypeProblem::None:
        return QString();
    case TypeProblem::Below100Hz:
        return QStringLiteral("im Modus 2m / 70cm nimmt das Hz-Feld nur die 100-Hz-Stelle");
    case TypeProblem::Mode0Above500:
        return QStringLiteral("im Modus 2m / 70cm reicht das Hz-Feld nur von 0 bis 5 "
                              "(0 bis 500 Hz)");
    case TypeProblem::SingleHz:
        return QStringLiteral("das Hz-Feld zählt höchstens in 10-Hz-Schritten");
    case TypeProblem::TensBelow100:
        return QStringLiteral("10 bis 90 Hz lassen sich nicht eintippen: eine einzelne "
                              "Ziffer im Hz-Feld zählt 100 Hz");
    case TypeProblem::KfAbove750:
        return QStringLiteral("im Modus %1 reicht das Hz-Feld nur bis 75 (750 Hz)")
            .arg(modeName(modus));
    }
    return QString();
}
