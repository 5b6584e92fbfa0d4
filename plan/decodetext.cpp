/*
 * Lays a decoded socket out as German text in label columns of equal width. decodeText writes the
 * raster, then TX and RX through one shared line builder, then the three frequency lists through
 * mhzList. The separator only reaches the frequencies.
 */
#include "plan/decodetext.h"

#include "plan/numbers.h"
#include "plan/radionames.h"

#include <QStringList>

QString mhzList(const std::vector<std::int64_t>& frequencies, const QString& separator) {
    if (frequencies.empty())
        return QStringLiteral("keinem Kanal");
    QStringList texts;
    for (const std::int64_t hz : frequencies)
        texts.append(formatMhz(hz, separator));
    return texts.join(QStringLiteral(", ")) + QStringLiteral(" MHz");
}

QString decodeText(const DecodeResult& result, std::int32_t modus, const QString& separator) {
    const auto codeLine = [](const char* label, const std::string& code, std::int32_t whole,
                             std::int32_t hundredths) {
        // Label and code go in with one arg call, so a percent sign in the first cannot be taken
        // for the second's place. The hundredths are padded to two digits: 5 is shown as 05.
        return QStringLiteral("%1%2  Ganzteil %3 (untere 8 Bit), Hundertstel %4\n")
            .arg(QLatin1String(label), QString::fromStdString(code))
            .arg(whole)
            .arg(hundredths, 2, 10, QChar(u'0'));
    };
    return QStringLiteral("Raster          %1 (Index %2)\n")
               .arg(rasterName(modus, result.Raster))
               .arg(result.Raster) +
           codeLine("TX              ", result.TxCode, result.TxWholeBits, result.TxHundredths) +
           codeLine("RX              ", result.RxCode, result.RxWholeBits, result.RxHundredths) +
           QStringLiteral("TX passt zu     %1\n").arg(mhzList(result.TxFrequenciesHz, separator)) +
           QStringLiteral("RX passt zu     %1\n").arg(mhzList(result.RxFrequenciesHz, separator)) +
           QStringLiteral("beide passen zu %1\n").arg(mhzList(result.FrequenciesHz, separator));
}
