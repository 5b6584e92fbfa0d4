// The wiring's primitives, recorded, against the socket's stored layout: 28 pads of 20 x 20,
// left column at Left 16, right column at Left 136, rows 24 pixels apart from Top 16, and the
// socket body 345 pixels tall.

#include "tests/printrow.h"
#include "tests/recordingcanvas.h"
#include "wiring/diodedrawing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Stands in for the form's socket: DrawDiodes asks it by name for pads ("pp1" to "pp28") and
// circles, and a name not in the maps yields nullopt. The maps are public so that a test can move,
// resize, recolour or erase a single piece before drawing.
class FakeSocket final : public wiring::PinLookup {
public:
    // std::less<> lets find() take the string_view of a lookup directly, without building a
    // std::string key.
    std::map<std::string, wiring::PinPanel, std::less<>> panels;
    std::map<std::string, TColor, std::less<>> circles;

    // Pins run down the left column and back up the right one, so 1 and 28 share the top row: pin
    // 14 and pin 15 both get Top 16 + 24 * 13 = 328. Pins 1 to 3 start in their bus colours and
    // the coding pins white, which draws the buses alone.
    FakeSocket() {
        for (int n = 1; n <= 14; ++n)
            panels["pp" + std::to_string(n)] = {16, 16 + 24 * (n - 1), 20, 20};
        for (int n = 15; n <= 28; ++n)
            panels["pp" + std::to_string(n)] = {136, 16 + 24 * (28 - n), 20, 20};
        circles["pinS1"] = clBlack;
        circles["pinS2"] = clRed;
        circles["pinS3"] = clLime;
        for (int k = 1; k <= 16; ++k)
            circles["p" + std::to_string(k)] = clWhite;
    }

    // Takes a socket pin from 13 to 28; circle names count from 1, so pin 20 is "p8". A pin
    // outside that range would add a circle under another name instead of failing.
    void setPin(int pin, TColor color) { circles["p" + std::to_string(pin - 12)] = color; }

    std::optional<wiring::PinPanel> panel(std::string_view name) const override {
        const auto it = panels.find(name);
        return it == panels.end() ? std::nullopt : std::optional(it->second);
    }
    std::optional<TColor> circleColor(std::string_view name) const override {
        const auto it = circles.find(name);
        return it == circles.end() ? std::nullopt : std::optional(it->second);
    }
};

// A fresh canvas per call keeps recordings apart. The coordinates expected below rely on the
// default view matching the stored layout, for example the bus end at 345 - 5 = 340.
Calls draw(const FakeSocket& socket, wiring::SocketView view = {}) {
    RecordingCanvas canvas;
    wiring::DrawDiodes(canvas, socket, view);
    return canvas.calls;
}

// Keeps the order of the parts, which matters because the tests compare whole call sequences.
Calls concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Pins 1 to 3 as the stored layout draws them: each line from the pad to its bus, the whole
// bus from y 5 to 340, the dot where the line meets the bus.
const Calls kBus1 = {"brush 000000", "pen 000000", "polyline 26,16 81,16 81,5 81,340",
                     "ellipse 77,12 85,20"};
// Colours are recorded as blue, green, red, so clRed reads 0000FF. Each bus lies 10 pixels left of
// the one before: 81, 71, 61.
const Calls kBus2 = {"brush 0000FF", "pen 0000FF", "polyline 26,40 71,40 71,5 71,340",
                     "ellipse 67,36 75,44"};
const Calls kBus3 = {"brush 00FF00", "pen 00FF00", "polyline 26,64 61,64 61,5 61,340",
                     "ellipse 57,60 65,68"};
// Must stay below the three buses: these constants are initialised in order of definition, and an
// earlier kBuses would copy empty vectors.
const Calls kBuses = concat({kBus1, kBus2, kBus3});

// Top is 16 + 24 * (28 - 20) = 208 and the line starts at 136 - 20 = 116. The diode's triangle has
// its base 5 pixels along the line and its tip 15 along, at 101, where the bar crosses; the dot
// reaches 4 pixels around the meeting point 71,208.
const Calls kRedPin20 = {"brush 0000FF",
                         "pen 0000FF",
                         "polyline 116,208 71,208",
                         "ellipse 67,204 75,212",
                         "polygon 111,203 111,213 101,208",
                         "polyline 101,203 101,213"};
// Mirror image of the right column: the line starts at 16 + 20 / 2 = 26 and the diode points
// right. The pad's Top is 304 but the line runs at 299, five higher; pin 16 opposite has the same
// Top.
const Calls kRedPin13 = {"brush 0000FF",
                         "pen 0000FF",
                         "polyline 26,299 71,299",
                         "ellipse 67,295 75,303",
                         "polygon 31,294 31,304 41,299",
                         "polyline 41,294 41,304"};
// Row 21, five below pin 1's line; it runs across buses 1 and 2 to bus 3 with no dot on them.
const Calls kLimePin28 = {"brush 00FF00",
                          "pen 00FF00",
                          "polyline 116,21 61,21",
                          "ellipse 57,17 65,25",
                          "polygon 111,16 111,26 101,21",
                          "polyline 101,16 101,26"};
// Black goes to bus 1 with a line and a dot but no diode, so such a pin records four calls instead
// of six.
const Calls kBlackPin17 = {"brush 000000", "pen 000000", "polyline 116,280 81,280",
                           "ellipse 77,276 85,284"};
// Raised by five like pin 13: Top 328 gives 323.
const Calls kBlackPin14 = {"brush 000000", "pen 000000", "polyline 26,323 81,323",
                           "ellipse 77,319 85,327"};
// Top 64 is also the row of pin 3's line, so this one runs five lower, at 69.
const Calls kLimePin26 = {"brush 00FF00",
                          "pen 00FF00",
                          "polyline 116,69 61,69",
                          "ellipse 57,65 65,73",
                          "polygon 111,64 111,74 101,69",
                          "polyline 101,64 101,74"};
// Row 88 has no bus line from the left column, so the line stays at the pad's Top.
const Calls kRedPin25 = {"brush 0000FF",
                         "pen 0000FF",
                         "polyline 116,88 71,88",
                         "ellipse 67,84 75,92",
                         "polygon 111,83 111,93 101,88",
                         "polyline 101,83 101,93"};

struct PinCase {
    // Becomes part of the test's name, so it must be unique in its suite and use just letters,
    // digits and underscores.
    const char* name;
    std::map<int, TColor> pins; // socket pin -> colour of its circle; the rest stay white
    Calls expected;             // after the buses
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter
// readably when a case fails.
void PrintTo(const PinCase& c, std::ostream* os) {
    PrintRow(os, c.name)("pins", c.pins)("expected", c.expected);
}

class CodingPins : public testing::TestWithParam<PinCase> {};

TEST_P(CodingPins, DrawTheirLinesDotsAndDiodesAfterTheBuses) {
    FakeSocket socket;
    for (const auto& [pin, color] : GetParam().pins)
        socket.setPin(pin, color);
    // Compares the full sequence, so an extra call or a changed order fails as much as a wrong
    // coordinate.
    EXPECT_EQ(draw(socket), concat({kBuses, GetParam().expected}));
}

// The map sorts its pins, so the order they are written in here has no effect; the expected list
// fixes the drawing order, as with red pin 25 before lime pin 26.
INSTANTIATE_TEST_SUITE_P(
    StoredLayout, CodingPins,
    testing::Values(PinCase{"all_white_buses_only", {}, {}},
                    PinCase{"red_pin_20", {{20, clRed}}, kRedPin20},
                    PinCase{"red_pin_13_left_column", {{13, clRed}}, kRedPin13},
                    PinCase{"lime_pin_28_crosses_two_buses", {{28, clLime}}, kLimePin28},
                    PinCase{"black_pin_17_no_diode", {{17, clBlack}}, kBlackPin17},
                    PinCase{"black_pin_14_left_column", {{14, clBlack}}, kBlackPin14},
                    PinCase{"lime_pin_26_shifted_row_red_pin_25_centre_row",
                            {{26, clLime}, {25, clRed}},
                            concat({kRedPin25, kLimePin26})},
                    PinCase{"pins_in_ascending_order",
                            {{28, clLime}, {20, clRed}, {17, clBlack}, {13, clRed}},
                            concat({kRedPin13, kBlackPin17, kRedPin20, kLimePin28})}),
    [](const testing::TestParamInfo<PinCase>& info) { return info.param.name; });

// The buses must vanish too, although pins 1 to 3 keep their colours here.
TEST(DrawDiodes, DrawsNothingWhileTheBoxIsUnchecked) {
    FakeSocket socket;
    socket.setPin(20, clRed);
    socket.setPin(13, clBlack);
    EXPECT_EQ(draw(socket, {.showDiodes = false}), Calls{});
}

struct MissingCase {
    const char* name;
    void (*damage)(FakeSocket&); // a lookup that fails the kind test gives nothing, like this
    Calls expected;
};

// Leaves out damage, a bare function pointer that would tell a reader nothing.
void PrintTo(const MissingCase& c, std::ostream* os) {
    PrintRow(os, c.name)("expected", c.expected);
}

class MissingPieces : public testing::TestWithParam<MissingCase> {};

// Pin 20 red and pin 28 lime throughout; one piece is taken away per row.
TEST_P(MissingPieces, SkipOnlyThatPin) {
    FakeSocket socket;
    socket.setPin(20, clRed);
    socket.setPin(28, clLime);
    // Has to follow the setPin calls: they would put back an erased "p8" or overwrite the yellow
    // circle.
    GetParam().damage(socket);
    EXPECT_EQ(draw(socket), GetParam().expected);
}

// Buses are independent of one another and of the coding pins. Without pad 1, buses 2 and 3 still
// stand at 71 and 61, so their place does not hang on that pad being found.
INSTANTIATE_TEST_SUITE_P(
    StoredLayout, MissingPieces,
    testing::Values(MissingCase{"pad_of_pin_20", [](FakeSocket& s) { s.panels.erase("pp20"); },
                                concat({kBuses, kLimePin28})},
                    MissingCase{"circle_of_pin_20", [](FakeSocket& s) { s.circles.erase("p8"); },
                                concat({kBuses, kLimePin28})},
                    // No bus 2, yet pin 20 still draws its line and dot where bus 2 would be.
                    MissingCase{"circle_of_pin_2", [](FakeSocket& s) { s.circles.erase("pinS2"); },
                                concat({kBus1, kBus3, kRedPin20, kLimePin28})},
                    MissingCase{"pad_of_pin_1", [](FakeSocket& s) { s.panels.erase("pp1"); },
                                concat({kBus2, kBus3, kRedPin20, kLimePin28})},
                    MissingCase{"white_circle_of_pin_3",
                                [](FakeSocket& s) { s.circles["pinS3"] = clWhite; },
                                concat({kBus1, kBus2, kRedPin20, kLimePin28})},
                    // A colour the calculation never gives has no bus: that pin is left out.
                    MissingCase{"yellow_pin_20", [](FakeSocket& s) { s.setPin(20, 0x00FFFF); },
                                concat({kBuses, kLimePin28})}),
    [](const testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

// Pad and view move together by 10: pin 1's line now starts at 26 + 10 = 36 and the buses stand at
// 91, 81 and 71. Pins 2 and 3 still start at 26, and pin 20's diode stays put because it is
// measured from its own pad; just the line's end and dot follow bus 2 to 81. Height 400 ends the
// buses at 395.
TEST(DrawDiodes, MovingPin1MovesTheBusesAndTheSocketHeightSetsTheirLength) {
    FakeSocket socket;
    socket.panels["pp1"].left = 26;
    socket.setPin(20, clRed);
    const Calls calls = draw(socket, {.pin1Left = 26, .socketHeight = 400});
    const Calls expected = {
        "brush 000000",
        "pen 000000",
        "polyline 36,16 91,16 91,5 91,395",
        "ellipse 87,12 95,20",
        "brush 0000FF",
        "pen 0000FF",
        "polyline 26,40 81,40 81,5 81,395",
        "ellipse 77,36 85,44",
        "brush 00FF00",
        "pen 00FF00",
        "polyline 26,64 71,64 71,5 71,395",
        "ellipse 67,60 75,68",
        "brush 0000FF",
        "pen 0000FF",
        "polyline 116,208 81,208",
        "ellipse 77,204 85,212",
        "polygon 111,203 111,213 101,208",
        "polyline 101,203 101,213",
    };
    EXPECT_EQ(calls, expected);
}

// An odd width tells truncation from rounding in the left column, while the right column subtracts
// the whole width: 136 - 21 = 115.
TEST(DrawDiodes, HalfAPadWidthTruncates) {
    FakeSocket socket;
    socket.panels["pp1"].width = 21;  // 16 + 21 / 2 = 26, not 27
    socket.panels["pp13"].width = 21; // left column starts at the same 26
    socket.panels["pp20"].width = 21; // right column: Left - Width = 115
    socket.setPin(13, clBlack);
    socket.setPin(20, clBlack);
    const Calls calls = draw(socket);
    // Three buses and two black pins at four calls each. ASSERT stops the test on a mismatch,
    // before the indexing below could run past the end.
    ASSERT_EQ(calls.size(), 12u + 8u);
    EXPECT_EQ(calls[2], "polyline 26,16 81,16 81,5 81,340");
    // The polyline is the third call of its group: 12 + 2 for pin 13, then 12 + 4 + 2 for pin 20.
    EXPECT_EQ(calls[14], "polyline 26,299 81,299");
    EXPECT_EQ(calls[18], "polyline 115,208 81,208");
}

} // namespace
