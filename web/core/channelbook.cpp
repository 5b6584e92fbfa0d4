/*
 * Turns the bytes of a channel list into one JSON text holding either the reason the list cannot
 * be used or the outcome for its rows. The list is read once. Each row then goes through compute()
 * with the same radio settings and lands, in list order, either among the channels with its code
 * words or among the left-out rows with a German reason. A bad row therefore costs only itself,
 * not the whole book. Rows that miss the raster are counted on the way, and that count decides
 * whether the mode's other raster is tried on the whole list. No state outlives a call.
 */
#include "web/core/channelbook.h"

#include "lists/list.h"
#include "lists/mhz.h"
#include "matrix/decode.h"
#include "matrix/radio.h"
#include "web/core/corejson.h"

#include <optional>
#include <vector>

namespace webcore {
namespace {

constexpr int kMhzDecimals = 4; // "145,6000", as the book writes a frequency
const std::string kSeparator = ",";

// Filled by position in bookJson; all four have the same type, so a changed order here would still
// build and silently swap the settings.
struct Settings {
    std::int32_t modus = 0;
    std::int32_t raster = 0;
    std::int32_t zf = 0;
    std::int32_t relais = 0;
};

// A row computed as the desktop book computes it; problem says why it is left out.
struct Computed {
    TMatrixInput input;
    TMatrixResult result;
    std::string problem;
    bool offRaster = false;
};

// Reasons are embedded in longer sentences, and leftOutText adds its own full stop, so one at the
// end is dropped here. Only a single one goes: "a.." becomes "a.".
std::string withoutFullStop(std::string text) {
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    return text;
}

// Checks run from cheapest to full calculation, and the first one that fails sets problem; input
// and result are meaningful only while problem is empty. offRaster is set just for raster misses,
// so that other errors do not count towards suggesting another raster.
Computed compute(const lists::Channel& row, const Settings& radio) {
    Computed channel;
    if (!row.problem.empty()) {
        channel.problem = withoutFullStop(row.problem);
        return channel;
    }
    // Before "::" only namespaces and types are looked up, so this is the namespace radio despite
    // the parameter of that name. Any raster other than 0 selects the second entry.
    const radio::Raster& raster = radio::mode(radio.modus).rasters[radio.raster == 0 ? 0 : 1];
    const std::string rasterError = "Rasterfehler: " + lists::mhzText(row.hz, kMhzDecimals) +
                                    " MHz liegt nicht im Raster " + std::string(raster.khz) +
                                    " kHz";
    const TypedFields typed = typedFields(radio.modus, row.hz);
    if (typed.Problem != TypeProblem::None) {
        channel.problem = rasterError; // no field entry reaches it, so it lies on no raster
        channel.offRaster = true;
        return channel;
    }
    // A relais value in the row itself takes precedence over the radio's setting.
    channel.input = channelInput(radio.modus, radio.raster, radio.zf,
                                 row.relais.value_or(radio.relais), typed, kSeparator);
    try {
        channel.result = ComputeMatrix(channel.input);
    } catch (const MatrixError& error) {
        channel.problem = withoutFullStop(error.what());
        return channel;
    }
    // A raster error found by the calculation arrives as a flag in the result, not as an
    // exception, so it needs its own check after the try block.
    if (channel.result.RasterError) {
        channel.problem = rasterError;
        channel.offRaster = true;
    }
    return channel;
}

// Runs the full calculation for every row and keeps only the number without a problem.
std::size_t computedCount(const lists::List& list, const Settings& radio) {
    std::size_t count = 0;
    for (const lists::Channel& row : list.rows)
        count += compute(row, radio).problem.empty() ? 1 : 0;
    return count;
}

// "Zeile 4 (Krumm, 145.6123) ausgelassen: Rasterfehler: …."
std::string leftOutText(const lists::Channel& row, const std::string& problem) {
    std::string what = row.name;
    if (!row.frequencyText.empty())
        what += (what.empty() ? "" : ", ") + row.frequencyText;
    return "Zeile " + std::to_string(row.line) + (what.empty() ? "" : " (" + what + ")") +
           " ausgelassen: " + problem + ".";
}

const char* failureName(lists::Failure failure) {
    switch (failure) {
    case lists::Failure::None:
        break;
    case lists::Failure::Unreadable:
        return "Unreadable";
    case lists::Failure::NoChannel:
        return "NoChannel";
    case lists::Failure::UnknownColumns:
        return "UnknownColumns";
    }
    return "";
}

// Rows may differ in length: {{"a","b"},{"c"}} gives [["a","b"],["c"]], and an empty table gives
// [].
std::string previewJson(const std::vector<std::vector<std::string>>& preview) {
    std::string json = "[";
    for (std::size_t r = 0; r < preview.size(); ++r) {
        json += r == 0 ? "[" : ",[";
        for (std::size_t f = 0; f < preview[r].size(); ++f)
            json.append(f == 0 ? "" : ",").append(jsonString(preview[r][f]));
        json += ']';
    }
    return json + "]";
}

} // namespace

std::string bookJson(std::string_view bytes, std::int32_t modus, std::int32_t raster,
                     std::int32_t zf, std::int32_t relais,
                     const std::optional<lists::ColumnChoice>& choice) {
    const lists::List list = lists::readList(bytes, choice);
    if (list.failure != lists::Failure::None)
        return std::string("{\"ok\":false,\"failure\":\"") + failureName(list.failure) +
               "\",\"reason\":" + jsonString(withoutFullStop(list.reason)) +
               (list.failure == lists::Failure::UnknownColumns
                    ? ",\"preview\":" + previewJson(list.preview)
                    : std::string()) +
               "}";
    const Settings radio{modus, raster, zf, relais};
    std::string channels;
    std::string leftOut;
    std::size_t offRaster = 0;
    for (const lists::Channel& row : list.rows) {
        // The settings stay those of the caller for each row; a row's own relais affects only its
        // own input, which is why the output takes Relais from c.input.
        const Computed c = compute(row, radio);
        if (!c.problem.empty()) {
            offRaster += c.offRaster ? 1 : 0;
            leftOut += std::string(leftOut.empty() ? "" : ",") +
                       "{\"line\":" + std::to_string(row.line) +
                       ",\"text\":" + jsonString(leftOutText(row, c.problem)) + "}";
            continue;
        }
        channels +=
            std::string(channels.empty() ? "" : ",") + "{\"line\":" + std::to_string(row.line) +
            ",\"memory\":" + jsonString(row.memory) + ",\"name\":" + jsonString(row.name) +
            ",\"frequency\":" + jsonString(c.result.Frequency.Text) +
            ",\"relais\":" + std::to_string(c.input.Relais) +
            ",\"tx\":" + jsonString(c.result.TxCode) + ",\"rx\":" + jsonString(c.result.RxCode) +
            ",\"pins\":" + jsonString(c.result.PinSymbols) + "}";
    }
    // The mode's other raster, when most rows fall off this one and that one takes more.
    std::string other = "null";
    const std::size_t rows = list.rows.size();
    // More than half of all rows must miss the raster: 3 of 5 pass (6 > 5), 2 of 4 do not (4 > 4),
    // and an empty list does not either. Raster must be 0 or 1 because 1 - raster is used as the
    // other choice.
    if (offRaster * 2 > rows && (raster == 0 || raster == 1)) {
        const Settings otherRadio{modus, 1 - raster, zf, relais};
        const std::size_t computed = computedCount(list, otherRadio);
        // A tie suggests nothing, so the answer stays null unless the switch gains at least one
        // row.
        if (computed > computedCount(list, radio))
            other = "{\"raster\":" + std::to_string(otherRadio.raster) +
                    ",\"computed\":" + std::to_string(computed) +
                    ",\"rows\":" + std::to_string(rows) + "}";
    }
    return std::string("{\"ok\":true,\"readAs\":") +
           jsonString(list.encoding == lists::Encoding::Windows1252
                          ? std::string(lists::encodingName(list.encoding))
                          : std::string()) +
           ",\"skipped\":" + std::to_string(list.skipped) + ",\"rows\":" + std::to_string(rows) +
           ",\"channels\":[" + channels + "],\"leftOut\":[" + leftOut +
           "],\"otherRaster\":" + other + "}";
}

} // namespace webcore
