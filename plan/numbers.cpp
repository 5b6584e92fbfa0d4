#include "plan/numbers.h"

#include "plan/quoting.h"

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

template <typename T> NumberReading<T> refused(NumberProblem problem, const QString& reason) {
    return {T{}, problem, reason};
}

// The reading, or the reason naming what, in the words the window uses too.
NumberReading<std::int64_t> valueOf(const DecimalReading& reading, const QString& text,
                                    int decimals, const QString& what, const QString& isNo) {
    if (reading.problem == DecimalProblem::None)
        return {reading.value, NumberProblem::None, {}};
    return refused<std::int64_t>(
        reading.problem == DecimalProblem::NotANumber ? NumberProblem::NotANumber
                                                      : NumberProblem::OutOfRange,
        what + QStringLiteral(": ") +
            decimalProblemText(reading.problem, quoted(text), decimals, isNo));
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

NumberReading<std::int64_t> readFrequency(const QString& text, const QString& separator,
                                          const QString& what) {
    return valueOf(readMhz(text, separator), text, kMhzDecimals, what,
                   QStringLiteral("keine Frequenz in MHz (etwa 145.6125)"));
}

NumberReading<std::int64_t> readStep(const QString& text, const QString& separator,
                                     const QString& what) {
    NumberReading<std::int64_t> hz =
        valueOf(readDecimal(text, separator, kKhzDecimals), text, kKhzDecimals, what,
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

QString formatMhz(std::int64_t hz, const QString& separator) {
    QString decimals = QStringLiteral("%1").arg(hz % kHzPerMhz, 6, 10, QChar(u'0'));
    while (decimals.size() > 4 && decimals.endsWith(u'0'))
        decimals.chop(1);
    return QString::number(hz / kHzPerMhz) + separator + decimals;
}
