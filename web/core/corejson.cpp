/*
 * Turns one calculation into a JSON object: computeJson runs ComputeMatrix, gives an error object
 * if that throws a MatrixError, and otherwise joins the result's fields by hand, ending with the
 * list from wiringJson. For that list, wiring::DrawDiodes draws on a canvas that writes text
 * instead of pixels, while a lookup object supplies the pads and circle colours. Every text value
 * goes through jsonString, which adds the quotes itself. Nothing is kept between calls.
 */
#include "web/core/corejson.h"

#include "matrix/radio.h"

#include <cstdio>
#include <optional>
#include <span>
#include <string_view>

namespace webcore {
namespace {

// Records the wiring's drawing operations as JSON objects.
class JsonCanvas : public Canvas {
public:
    // The objects joined by commas, without the list's brackets. Their order is the drawing order
    // and must stay so, since a pen or brush entry applies to the shapes after it.
    std::string ops;

    void setBrushColor(TColor color) override {
        add("{\"op\":\"brush\",\"c\":" + std::to_string(color) + "}");
    }
    void setPenColor(TColor color) override {
        add("{\"op\":\"pen\",\"c\":" + std::to_string(color) + "}");
    }
    void Polyline(std::span<const CanvasPoint> points) override {
        add("{\"op\":\"line\",\"p\":" + pointList(points) + "}");
    }
    void Polygon(std::span<const CanvasPoint> points) override {
        add("{\"op\":\"poly\",\"p\":" + pointList(points) + "}");
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        add("{\"op\":\"dot\",\"b\":[" + std::to_string(x1) + "," + std::to_string(y1) + "," +
            std::to_string(x2) + "," + std::to_string(y2) + "]}");
    }

private:
    void add(const std::string& op) {
        if (!ops.empty()) {
            ops.push_back(',');
        }
        ops += op;
    }
    // Flattens the points into one list: (1,2) and (3,4) give "[1,2,3,4]". A size above 1 means a
    // point already follows the bracket, so a comma is due.
    static std::string pointList(std::span<const CanvasPoint> points) {
        std::string list = "[";
        for (const CanvasPoint& p : points) {
            if (list.size() > 1) {
                list.push_back(',');
            }
            list += std::to_string(p.x) + "," + std::to_string(p.y);
        }
        return list + "]";
    }
};

// The socket as the window shows it after a calculation: pads from the form, pins 1 to 3 in
// their fixed colours, the coding pins' circles p1 ... p16 in the result's colours.
class ResultPins : public wiring::PinLookup {
public:
    // Keeps references only, so the three arrays must outlive this object.
    ResultPins(const std::array<wiring::PinPanel, 29>& pads, const std::array<bool, 29>& known,
               const std::array<TColor, kCodePins>& colors)
        : m_pads(pads), m_known(known), m_colors(colors) {}

    std::optional<wiring::PinPanel> panel(std::string_view name) const override {
        const int n = number(name, "pp");
        // Pin numbers index the 29 entries directly, leaving entry 0 unused. A pad that was never
        // set counts as absent rather than as an empty rectangle.
        if (n < 1 || n > 28 || !m_known[static_cast<std::size_t>(n)]) {
            return std::nullopt;
        }
        return m_pads[static_cast<std::size_t>(n)];
    }
    std::optional<TColor> circleColor(std::string_view name) const override {
        if (const int n = number(name, "pinS"); n >= 1 && n <= 3) {
            constexpr std::array<TColor, 3> kCommon{clBlack, clRed, clLime};
            return kCommon[static_cast<std::size_t>(n - 1)];
        }
        // "pinS4" and "pp5" also begin with "p" but fail here, as the rest of the name must be
        // digits.
        const int circle = number(name, "p");
        if (circle < 1 || circle > kCodePins) {
            return std::nullopt;
        }
        // The colours are stored by position, pin 28 first, so a circle's number becomes a pin
        // number and then a position.
        const int pin = circle + radio::kPinsBeforeCircles;
        return m_colors[static_cast<std::size_t>(PositionOfPin(pin))];
    }

private:
    // Reads the one or two digits after the prefix, "pp28" giving 2 and then 2 * 10 + 8 = 28.
    // Returns -1 for another prefix, no digits, more than two characters or a non-digit; the
    // length limit also rules out overflow.
    static int number(std::string_view name, std::string_view prefix) {
        if (!name.starts_with(prefix) || name.size() == prefix.size() ||
            name.size() > prefix.size() + 2) {
            return -1;
        }
        int n = 0;
        for (const char c : name.substr(prefix.size())) {
            if (c < '0' || c > '9') {
                return -1;
            }
            n = n * 10 + (c - '0');
        }
        return n;
    }
    const std::array<wiring::PinPanel, 29>& m_pads;
    const std::array<bool, 29>& m_known;
    const std::array<TColor, kCodePins>& m_colors;
};

// Drops a carriage return only before a line feed, so "a\r\nb" becomes "a\nb" while a lone one
// stays.
std::string memoOf(const std::string& text) {
    std::string memo;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        memo.push_back(text[i]);
    }
    return memo;
}

} // namespace

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (const char ch : text) {
        // Where char is signed, bytes of UTF-8 sequences are negative and would pass the test for
        // control characters below; as unsigned values they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out.push_back(ch);
            }
        }
    }
    return out + "\"";
}

std::string wiringJson(const std::array<TColor, kCodePins>& colors, const wiring::SocketView& view,
                       const std::array<wiring::PinPanel, 29>& pads,
                       const std::array<bool, 29>& padKnown) {
    JsonCanvas canvas;
    // Must be built on arrays that live through the drawing call; the canvas then holds the
    // finished text.
    const ResultPins pins(pads, padKnown, colors);
    wiring::DrawDiodes(canvas, pins, view);
    return "[" + canvas.ops + "]";
}

std::string computeJson(const TMatrixInput& input, const wiring::SocketView& view,
                        const std::array<wiring::PinPanel, 29>& pads,
                        const std::array<bool, 29>& padKnown) {
    TMatrixResult result;
    // Only a MatrixError becomes an error object; any other exception reaches the caller.
    try {
        result = ComputeMatrix(input);
    } catch (const MatrixError& e) {
        return "{\"ok\":false,\"error\":" + jsonString(e.what()) + "}";
    }
    std::string pinTexts;
    for (const TColor c : result.PinColors) {
        // Even an empty text adds its two quotes, so this is empty only before the first entry.
        if (!pinTexts.empty()) {
            pinTexts.push_back(',');
        }
        pinTexts += jsonString(std::string(wiringOf(c)));
    }

    std::string colors;
    for (const TColor c : result.PinColors) {
        if (!colors.empty()) {
            colors.push_back(',');
        }
        colors += std::to_string(c);
    }
    // The explicit std::string makes the first + a string concatenation; two plain character
    // pointers cannot be added.
    return std::string("{\"ok\":true,\"rasterError\":") + (result.RasterError ? "true" : "false") +
           ",\"resultText\":" + jsonString(result.ResultText) +
           ",\"memo\":" + jsonString(memoOf(result.ResultText)) +
           ",\"txCode\":" + jsonString(result.TxCode) + ",\"rxCode\":" + jsonString(result.RxCode) +
           ",\"pinSymbols\":" + jsonString(result.PinSymbols) + ",\"pinColors\":[" + colors +
           "],\"pinTexts\":[" + pinTexts + "],\"frequency\":" + jsonString(result.Frequency.Text) +
           ",\"wiring\":" + wiringJson(result.PinColors, view, pads, padKnown) + "}";
}

} // namespace webcore
