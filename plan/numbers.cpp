#include "plan/numbers.h"

#include "plan/quoting.h"
#include "plan/radionames.h"

#include <QByteArray>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <system_error>

#ifndef _WIN32
#include <locale.h>
#endif

namespace {

constexpr int kKhzDecimals = 3;
constexpr int kMaxWholeDigits = 9; // far beyond every range here, far within 64 bits

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

FixedReading readFixed(const QString& text, const QString& separator, int decimals) {
    const QString trimmed = text.trimmed();
    qsizetype point = trimmed.indexOf(u'.');
    qsizetype pointSize = 1;
    if (separator != u".") {
        const qsizetype other = trimmed.indexOf(separator);
        if (point >= 0 && other >= 0)
            return {0, FixedProblem::TwoSeparators};
        if (other >= 0) {
            point = other;
            pointSize = separator.size();
        }
    }
    QString whole = point >= 0 ? trimmed.left(point) : trimmed;
    QString fraction = point >= 0 ? trimmed.mid(point + pointSize) : QString();
    if (whole.isEmpty() || !allDigits(whole) || !allDigits(fraction))
        return {0, FixedProblem::NotANumber};
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > decimals)
        return {0, FixedProblem::TooManyDecimals};
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > kMaxWholeDigits)
        return {0, FixedProblem::TooLarge};
    std::int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    return {whole.toLongLong() * scale + fraction.leftJustified(decimals, u'0').toLongLong(),
            FixedProblem::None};
}

namespace {

template <typename T> NumberReading<T> refused(NumberProblem problem, const QString& reason) {
    return {T{}, problem, reason};
}

// A decimal number without sign, in units of 10^-decimals: "145.6125" with 6 decimals gives
// 145612500. Trailing zeros beyond the decimals are allowed.
NumberReading<std::int64_t> readFixedNumber(const QString& text, const QString& separator,
                                            int decimals, const QString& what,
                                            const QString& isNo) {
    const FixedReading reading = readFixed(text, separator, decimals);
    switch (reading.problem) {
    case FixedProblem::None:
        return {reading.value, NumberProblem::None, {}};
    case FixedProblem::TwoSeparators:
        return refused<std::int64_t>(
            NumberProblem::OutOfRange,
            QStringLiteral("%1: %2 hat zwei Dezimaltrennzeichen.").arg(what, quoted(text)));
    case FixedProblem::NotANumber:
        return refused<std::int64_t>(
            NumberProblem::NotANumber,
            QStringLiteral("%1: %2 ist %3.").arg(what, quoted(text), isNo));
    case FixedProblem::TooManyDecimals:
        return refused<std::int64_t>(
            NumberProblem::OutOfRange,
            QStringLiteral("%1: %2 hat mehr als %3 Nachkommastellen; feiner als "
                           "1 Hz geht es nicht.")
                .arg(what, quoted(text))
                .arg(decimals == kMhzDecimals ? QStringLiteral("sechs") : QStringLiteral("drei")));
    case FixedProblem::TooLarge:
        break;
    }
    return refused<std::int64_t>(
        NumberProblem::OutOfRange,
        QStringLiteral("%1: %2 ist viel zu groß.").arg(what, quoted(text)));
}

// The text as from_chars reads a double in the C locale, a "+" before it allowed; nothing for a
// text that is no number. A value too small for a double counts as zero, as the smallest do;
// one too large is out of range.
NumberReading<double> readDouble(const QString& text, const QString& field) {
    const QByteArray bytes = text.toUtf8();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (first == last || end != last)
        return refused<double>(NumberProblem::NotANumber, {});
    if (error == std::errc::result_out_of_range) {
        // from_chars says out of range both above the largest double and below the smallest;
        // the C library tells which, and gives the nearest value for the latter (zero).
#ifdef _WIN32
        static const _locale_t cLocale = _create_locale(LC_ALL, "C");
        const double nearest = _strtod_l(bytes.constData(), nullptr, cLocale);
#else
        static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        const double nearest = strtod_l(bytes.constData(), nullptr, cLocale);
#endif
        if (!std::isinf(nearest) && std::fabs(nearest) < 1)
            return {nearest, NumberProblem::None, {}};
        return refused<double>(
            NumberProblem::OutOfRange,
            QStringLiteral("%1: %2 liegt außerhalb des Zahlenbereichs.").arg(field, quoted(text)));
    }
    if (error != std::errc())
        return refused<double>(NumberProblem::NotANumber, {});
    return {value, NumberProblem::None, {}};
}

} // namespace

NumberReading<std::int64_t> readMhz(const QString& text, const QString& separator,
                                    const QString& what) {
    NumberReading<std::int64_t> hz =
        readFixedNumber(text, separator, kMhzDecimals, what,
                        QStringLiteral("keine Frequenz in MHz (etwa 145.6125)"));
    if (hz.ok() && hz.value > kHighestMhz * kHzPerMhz)
        return refused<std::int64_t>(
            NumberProblem::OutOfRange,
            QStringLiteral("%1: %2 liegt über 500 MHz, dem Ende des MHz-Feldes.")
                .arg(what, quoted(text)));
    return hz;
}

NumberReading<std::int64_t> readKhz(const QString& text, const QString& separator,
                                    const QString& what) {
    NumberReading<std::int64_t> hz =
        readFixedNumber(text, separator, kKhzDecimals, what,
                        QStringLiteral("keine Schrittweite in kHz (etwa 12.5)"));
    if (hz.ok() && (hz.value == 0 || hz.value > kHighestMhz * kHzPerMhz))
        return refused<std::int64_t>(NumberProblem::OutOfRange,
                                     QStringLiteral("%1: %2 liegt nicht zwischen 1 Hz und 500 MHz.")
                                         .arg(what, quoted(text)));
    return hz;
}

NumberReading<double> readFieldNumber(const QString& text, const QString& separator,
                                      const QString& field) {
    const QString trimmed = text.trimmed();
    NumberReading<double> value = readDouble(trimmed, field);
    if (value.problem != NumberProblem::NotANumber)
        return value;
    if (separator != u"." && trimmed.contains(separator)) {
        QString withPoint = trimmed;
        withPoint.replace(separator, QStringLiteral("."));
        value = readDouble(withPoint, field);
        if (value.problem != NumberProblem::NotANumber)
            return value;
    }
    return refused<double>(NumberProblem::NotANumber,
                           QStringLiteral("%1: %2 ist keine Zahl.").arg(field, quoted(text)));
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

QString formatMhz(std::int64_t hz, const QString& separator) {
    QString decimals = QStringLiteral("%1").arg(hz % kHzPerMhz, 6, 10, QChar(u'0'));
    while (decimals.size() > 4 && decimals.endsWith(u'0'))
        decimals.chop(1);
    return QString::number(hz / kHzPerMhz) + separator + decimals;
}
