#include "cli/frequency.h"

#include "cli/commandline.h"

namespace {

constexpr int kMaxDecimals = 6; // one Hz
constexpr int kMode0HzMax = 5;  // the Hz field's range in mode 0: the 100 Hz digit 0..5
constexpr int kKfHzMax = 75;    // in modes 1 and 2: up to 75, a count of 10 Hz

bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

std::int64_t parseMhz(const QString& text, const QString& separator, const QString& what) {
    const QString trimmed = text.trimmed();
    qsizetype point = trimmed.indexOf(u'.');
    qsizetype pointSize = 1;
    if (separator != u".") {
        const qsizetype other = trimmed.indexOf(separator);
        if (point >= 0 && other >= 0)
            throw UsageError(
                QStringLiteral("%1: '%2' hat zwei Dezimaltrennzeichen.").arg(what, text));
        if (other >= 0) {
            point = other;
            pointSize = separator.size();
        }
    }
    QString whole = point >= 0 ? trimmed.left(point) : trimmed;
    QString decimals = point >= 0 ? trimmed.mid(point + pointSize) : QString();
    if (whole.isEmpty() || !allDigits(whole) || !allDigits(decimals))
        throw UsageError(
            QStringLiteral("%1: '%2' ist keine Frequenz in MHz (etwa 145.6125).").arg(what, text));
    while (decimals.endsWith(u'0'))
        decimals.chop(1);
    if (decimals.size() > kMaxDecimals)
        throw UsageError(QStringLiteral("%1: '%2' hat mehr als sechs Nachkommastellen; "
                                        "feiner als 1 Hz geht es nicht.")
                             .arg(what, text));
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 3 || whole.toInt() > kHighestMhz ||
        (whole.toInt() == kHighestMhz && !decimals.isEmpty()))
        throw UsageError(QStringLiteral("%1: '%2' liegt über 500 MHz, dem Ende des MHz-Feldes.")
                             .arg(what, text));
    decimals = decimals.leftJustified(kMaxDecimals, u'0');
    return whole.toLongLong() * kHzPerMhz + decimals.toLongLong();
}

TypedFields typedFields(std::int64_t hz, std::int32_t modus, QString* reason) {
    TypedFields fields;
    reason->clear();
    fields.Mhz = QString::number(hz / kHzPerMhz);
    const std::int64_t subMhz = hz % kHzPerMhz;
    fields.Khz = static_cast<int>(subMhz / 1000);
    const int belowKhz = static_cast<int>(subMhz % 1000);
    if (modus < 1) {
        fields.Hz = belowKhz / 100;
        if (belowKhz % 100 != 0)
            *reason = QStringLiteral("im Modus 2m / 70cm nimmt das Hz-Feld nur die 100-Hz-Stelle");
        else if (fields.Hz > kMode0HzMax)
            *reason = QStringLiteral("im Modus 2m / 70cm reicht das Hz-Feld nur von 0 bis 5 "
                                     "(0 bis 500 Hz)");
        return fields;
    }
    if (belowKhz % 100 == 0) {
        fields.Hz = belowKhz / 100;
        return fields;
    }
    fields.Hz = belowKhz / 10;
    if (belowKhz % 10 != 0)
        *reason = QStringLiteral("das Hz-Feld zählt höchstens in 10-Hz-Schritten");
    else if (fields.Hz < 10)
        *reason = QStringLiteral("10 bis 90 Hz lassen sich nicht eintippen: eine einzelne "
                                 "Ziffer im Hz-Feld zählt 100 Hz");
    else if (fields.Hz > kKfHzMax)
        *reason = QStringLiteral("im Modus %1 reicht das Hz-Feld nur bis 75 (750 Hz)")
                      .arg(modeName(modus));
    return fields;
}

QString formatMhz(std::int64_t hz, const QString& separator) {
    QString decimals = QStringLiteral("%1").arg(hz % kHzPerMhz, 6, 10, QChar(u'0'));
    while (decimals.size() > 4 && decimals.endsWith(u'0'))
        decimals.chop(1);
    return QString::number(hz / kHzPerMhz) + separator + decimals;
}
