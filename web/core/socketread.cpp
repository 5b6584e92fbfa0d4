/*
 * Turns a socket's pin symbols back into channels and reports them as JSON. decodeJson has
 * decodePins do the reading; a MatrixError becomes the refusal, while a result goes two ways:
 * decodeText lays it out as lines to read, and the frequencies that fit both TX and RX become
 * channels with their field values from typedFields. Frequencies stay whole Hz until formatMhz
 * writes them.
 */
#include "web/core/socketread.h"

#include "matrix/decode.h"
#include "matrix/radio.h"
#include "web/core/corejson.h"

#include <cstdio>
#include <vector>

namespace webcore {
namespace {

constexpr std::int64_t kHzPerMhz = 1'000'000;
constexpr std::size_t kShortestDecimals = 4; // "145,6000": as the window lists channels
const std::string kSeparator = ",";

// 145612500 Hz as "145,6125".
std::string formatMhz(std::int64_t hz) {
    char decimals[8];
    // The zeros in front must stay: 145012500 Hz leaves 12500, written as "012500" and then cut to
    // "0125".
    std::snprintf(decimals, sizeof decimals, "%06lld", static_cast<long long>(hz % kHzPerMhz));
    std::string text = decimals;
    while (text.size() > kShortestDecimals && text.back() == '0')
        text.pop_back();
    return std::to_string(hz / kHzPerMhz) + kSeparator + text;
}

std::string mhzList(const std::vector<std::int64_t>& frequencies) {
    if (frequencies.empty())
        return "keinem Kanal";
    std::string list;
    // A comma with a blank parts the entries, a bare one the decimals: "145,6000, 145,6125 MHz".
    for (const std::int64_t hz : frequencies)
        list += (list.empty() ? "" : ", ") + formatMhz(hz);
    return list + " MHz";
}

std::string codeLine(const char* label, const std::string& code, std::int32_t whole,
                     std::int32_t hundredths) {
    // The fixed text takes 40 characters and each number at most 11, so 80 hold the line; for a
    // longer text count again, or snprintf cuts it.
    char part[80];
    std::snprintf(part, sizeof part, "  Ganzteil %d (untere 8 Bit), Hundertstel %02d", whole,
                  hundredths);
    return label + code + part + "\n";
}

// The lines of the command line's decode.
std::string decodeText(const DecodeResult& read, std::int32_t modus) {
    const radio::Raster& raster = radio::mode(modus).rasters[read.Raster == 0 ? 0 : 1];
    return "Raster          " + std::string(raster.khz) + " kHz (Index " +
           std::to_string(read.Raster) + ")\n" +
           codeLine("TX              ", read.TxCode, read.TxWholeBits, read.TxHundredths) +
           codeLine("RX              ", read.RxCode, read.RxWholeBits, read.RxHundredths) +
           "TX passt zu     " + mhzList(read.TxFrequenciesHz) + "\n" + "RX passt zu     " +
           mhzList(read.RxFrequenciesHz) + "\n" + "beide passen zu " + mhzList(read.FrequenciesHz);
}

} // namespace

std::string decodeJson(const std::string& symbols, std::int32_t modus, std::int32_t zf,
                       std::int32_t relais) {
    DecodeResult read;
    try {
        read = decodePins({.Modus = modus, .ZF = zf, .Relais = relais, .PinSymbols = symbols});
    } catch (const MatrixError& error) {
        // The reason goes out twice: under a heading for the dialog, and bare as the error.
        return "{\"ok\":false,\"text\":" +
               jsonString(std::string("Diese Beschaltung ergibt keinen Kanal:\n") + error.what()) +
               ",\"error\":" + jsonString(error.what()) + "}";
    }
    std::string channels;
    for (const std::int64_t hz : read.FrequenciesHz) {
        const TypedFields fields = typedFields(modus, hz);
        channels += std::string(channels.empty() ? "" : ",") +
                    "{\"label\":" + jsonString(formatMhz(hz) + " MHz") +
                    ",\"mhz\":" + fields.MhzText + ",\"khz\":" + std::to_string(fields.Khz) +
                    ",\"hz\":" + std::to_string(fields.Hz) + "}";
    }
    // An empty list still counts as ok: the text then says "keinem Kanal" and channels is [].
    return "{\"ok\":true,\"raster\":" + std::to_string(read.Raster) +
           ",\"text\":" + jsonString(decodeText(read, modus)) + ",\"channels\":[" + channels + "]}";
}

} // namespace webcore
