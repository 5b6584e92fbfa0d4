// The browser's entry to the calculation and the socket's wiring: one call takes the window's
// settings and fields and gives back, as a JSON object, what the window shows after "Rechne":
// the result text, the pin symbols and colours, and the wiring as drawing operations in pixels
// of the socket body, issued by the same code that draws the window's socket.

#include "lists/text.h"
#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "web/core/channelbook.h"
#include "web/core/corejson.h"
#include "web/core/pastedfrequency.h"
#include "web/core/socketread.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// The pads pp1 ... pp28 as the socket's form places them; the page passes them in once.
std::array<wiring::PinPanel, 29> g_pads{};
std::array<bool, 29> g_padKnown{};
std::string g_out;

} // namespace

extern "C" {

// One pad of the socket's form: pin 1 ... 28 with its Left, Top, Width and Height.
void dm_set_pad(int pin, int left, int top, int width, int height) {
    if (pin >= 1 && pin <= 28) {
        g_pads[static_cast<std::size_t>(pin)] = {left, top, width, height};
        g_padKnown[static_cast<std::size_t>(pin)] = true;
    }
}

// The calculation of "Rechne" and the wiring for "zeige Dioden"; the text lives until the next
// call. socketHeight and pin1Left are the socket body's height and pp1's Left.
const char* dm_compute(int modus, int raster, int zf, int relais, const char* mhzText, double khz,
                       double hz, int showDiodes, int pin1Left, int socketHeight) {
    TMatrixInput input;
    input.Modus = modus;
    input.Raster = raster;
    input.ZF = zf;
    input.Relais = relais;
    input.MhzText = mhzText != nullptr ? mhzText : "";
    input.KhzValue = khz;
    input.HzValue = hz;
    input.DecimalSeparator = ",";
    wiring::SocketView view;
    view.showDiodes = showDiodes != 0;
    view.pin1Left = pin1Left;
    view.socketHeight = socketHeight;
    g_out = webcore::computeJson(input, view, g_pads, g_padKnown);
    return g_out.c_str();
}

// The wiring for pin colours given as 16 symbols "x", "1", "2", "3" (pin 28 first), as the
// socket shows them before the first calculation or when "zeige Dioden" changes.
const char* dm_wiring(const char* symbols, int showDiodes, int pin1Left, int socketHeight) {
    std::array<TColor, kCodePins> colors;
    colors.fill(clWhite);
    for (int k = 0; k < kCodePins && symbols != nullptr && symbols[k] != '\0'; ++k) {
        constexpr std::array<TColor, 4> kBySymbol{clWhite, clBlack, clRed, clLime};
        const char c = symbols[k];
        colors[static_cast<std::size_t>(k)] =
            c >= '1' && c <= '3' ? kBySymbol[static_cast<std::size_t>(c - '0')] : clWhite;
    }
    wiring::SocketView view;
    view.showDiodes = showDiodes != 0;
    view.pin1Left = pin1Left;
    view.socketHeight = socketHeight;
    g_out = webcore::wiringJson(colors, view, g_pads, g_padKnown);
    return g_out.c_str();
}

// What a mode sets in the window: the raster captions, the raster chosen with the mode, and the
// Hz field's step and upper end.
const char* dm_mode_facts(int modus) {
    const radio::Mode& mode = radio::mode(modus);
    g_out = "{\"captions\":[";
    for (std::size_t i = 0; i < mode.rasters.size(); ++i) {
        g_out += (i == 0 ? "" : ",") + webcore::jsonString(std::string(mode.rasters[i].caption));
    }
    g_out += "],\"defaultRaster\":" + std::to_string(mode.defaultRaster) +
             ",\"hzIncrement\":" + std::to_string(mode.hzIncrement) +
             ",\"hzMax\":" + std::to_string(mode.hzMax) + "}";
    return g_out.c_str();
}

// A paste into one of the three fields: whether it is a whole frequency, and then the three
// fields for it in the mode or the reason why they cannot hold it.
const char* dm_paste(const char* pasted, int modus) {
    g_out = webcore::pasteJson(pasted != nullptr ? pasted : "", modus);
    return g_out.c_str();
}

// "Sockel ablesen": the socket's symbols read back in the mode, with the ZF and the relay shift.
const char* dm_decode(const char* symbols, int modus, int zf, int relais) {
    g_out = webcore::decodeJson(symbols != nullptr ? symbols : "", modus, zf, relais);
    return g_out.c_str();
}

// "Kanalbuch": the list file's bytes read and each row computed with the radio's settings.
const char* dm_book(const char* bytes, int length, int modus, int raster, int zf, int relais) {
    g_out = webcore::bookJson(
        std::string_view(bytes, length > 0 ? static_cast<std::size_t>(length) : 0), modus, raster,
        zf, relais);
    return g_out.c_str();
}

// "Kanalbuch" of a table whose columns the user chose (from 0; -1 none): frequency, transmit
// frequency or shift, name and memory.
const char* dm_book_columns(const char* bytes, int length, int modus, int raster, int zf,
                            int relais, int frequency, int transmit, int shift, int name,
                            int memory) {
    g_out = webcore::bookJson(
        std::string_view(bytes, length > 0 ? static_cast<std::size_t>(length) : 0), modus, raster,
        zf, relais, lists::ColumnChoice{frequency, transmit, shift, name, memory});
    return g_out.c_str();
}

// The most bytes a list file may have; the page hands the reader one byte more of a larger file,
// so that the reader refuses it in its own words.
int dm_list_max_bytes() {
    return static_cast<int>(lists::kMaxListBytes);
}

} // extern "C"
