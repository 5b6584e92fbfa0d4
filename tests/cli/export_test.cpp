// export: the socket picture of one channel with its wiring, legend and parts list, as SVG, PDF
// and PNG. The SVG's wiring is held against what the wiring routine draws on the export's socket
// panel; the pixel checks below use the socket body's coordinates, as the window lays it out:
// buses at x = 81 (pin 1), 71 (pin 2) and 61 (pin 3) from y = 5 to 340, the body at 14, 10 in
// the socket panel.

#include "run_cli.h"
#include "tests/pdfprobe.h"

#include "drawing/socketpanel.h"
#include "drawing/socketpins.h"
#include "drawing/wiringsheet.h"
#include "matrix/matrix.h"
#include "tests/printrow.h"
#include "wiring/diodedrawing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

// Example 1: 2m / 70cm, 12.5 kHz, 21.4 MHz, no relay, 145 612 5.
const Args kExample1{"--raster", "0", "145", "612", "5"};

const QPoint kSocketBodyInPanel(14, 10);
// A point of the socket body on the sheet (SVG units); the PNG has kPngScale pixels per unit.
QPointF onSheet(double x, double y) {
    const QPointF origin =
        QPointF(sheet::kPanelOrigin) + sheet::kPictureScale * QPointF(kSocketBodyInPanel);
    return origin + sheet::kPictureScale * QPointF(x, y);
}
constexpr int kPngScale = 2;

// The export's vector file: SVG where the build writes it, else PDF. The tests of the SVG file
// itself are skipped without it, and the refusal of .svg files is checked instead.
const QString kSheetFile =
    DIODENMATRIX_SVG ? QStringLiteral("plan.svg") : QStringLiteral("plan.pdf");
const char* const kNoSvg = "this build has no Qt Svg: it writes no .svg files to check";

CliRun exportTo(const Args& channel, const QString& path, const Args& more = {}) {
    Args args{"export"};
    args.insert(args.end(), channel.begin(), channel.end());
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("--output");
    args.push_back(path.toStdString());
    return runCli(args);
}

// --- SVG ---------------------------------------------------------------------------------------

struct Figure {
    QString kind; // "line" (polyline), "triangle", "dot"
    QString colour;
    std::vector<QPointF> points; // on the sheet; a dot's centre
    double radius = 0;
};

struct SvgPicture {
    std::vector<Figure> figures;
    QStringList texts;
};

QTransform parseTransform(const QString& text) {
    static const QRegularExpression matrix(QStringLiteral(R"(matrix\(([^)]*)\))"));
    const QRegularExpressionMatch match = matrix.match(text);
    if (!match.hasMatch())
        return {};
    const QStringList v = match.captured(1).split(u',');
    if (v.size() != 6)
        return {};
    return QTransform(v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
                      v[4].toDouble(), v[5].toDouble());
}

std::vector<QPointF> parsePoints(const QString& text) {
    std::vector<QPointF> points;
    static const QRegularExpression number(QStringLiteral(R"(-?[0-9.]+)"));
    std::vector<double> values;
    for (const QRegularExpressionMatch& m : number.globalMatch(text))
        values.push_back(m.captured().toDouble());
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
        points.emplace_back(values[i], values[i + 1]);
    return points;
}

// Polylines, filled triangles (<polygon> or a closed <path>), circles and texts, with their
// points mapped through the transform of their group onto the sheet.
SvgPicture readSvg(const QByteArray& svg) {
    SvgPicture picture;
    QXmlStreamReader xml(svg);
    struct Style {
        QTransform transform;
        QString fill, stroke;
    };
    std::vector<Style> styles{{}};
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"g") {
            styles.pop_back();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        Style style = styles.back();
        if (a.hasAttribute(QLatin1String("transform")))
            style.transform = parseTransform(a.value(QLatin1String("transform")).toString());
        if (a.hasAttribute(QLatin1String("fill")))
            style.fill = a.value(QLatin1String("fill")).toString();
        if (a.hasAttribute(QLatin1String("stroke")))
            style.stroke = a.value(QLatin1String("stroke")).toString();
        const auto name = xml.name();
        if (name == u"g") {
            styles.push_back(style);
        } else if (name == u"text") {
            picture.texts.append(xml.readElementText());
        } else if (name == u"polyline" || name == u"polygon" || name == u"path") {
            std::vector<QPointF> points =
                parsePoints(a.value(QLatin1String(name == u"path" ? "d" : "points")).toString());
            if (name != u"polyline" && points.size() > 1 && points.front() == points.back())
                points.pop_back();
            for (QPointF& p : points)
                p = style.transform.map(p);
            if (name == u"polyline")
                picture.figures.push_back({QStringLiteral("line"), style.stroke, points});
            else if (points.size() == 3)
                picture.figures.push_back({QStringLiteral("triangle"), style.fill, points});
        } else if (name == u"circle" || name == u"ellipse") {
            const QPointF centre(a.value(QLatin1String("cx")).toDouble(),
                                 a.value(QLatin1String("cy")).toDouble());
            const double r = a.value(QLatin1String(name == u"circle" ? "r" : "rx")).toDouble();
            picture.figures.push_back({QStringLiteral("dot"),
                                       style.fill,
                                       {style.transform.map(centre)},
                                       r * style.transform.m11()});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return picture;
}

// Whether every point lies on the socket body, where the wiring is drawn.
bool onSocketBody(const Figure& figure) {
    const QRectF body(onSheet(0, 0), onSheet(145, 345));
    return std::all_of(figure.points.begin(), figure.points.end(),
                       [&](const QPointF& p) { return body.contains(p); });
}

bool isWiringColour(const QString& colour) {
    return colour == u"#000000" || colour == u"#ff0000" || colour == u"#00ff00";
}

std::string describe(const Figure& f) {
    std::string text = f.kind.toStdString() + " " + f.colour.toStdString();
    for (const QPointF& p : f.points)
        text += " (" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    return text;
}

std::vector<std::string> sortedDescriptions(const std::vector<Figure>& figures) {
    std::vector<std::string> list;
    for (const Figure& f : figures)
        list.push_back(describe(f));
    std::sort(list.begin(), list.end());
    return list;
}

// The colour as the SVG writes it: "#ff0000" for clRed.
QString svgColour(TColor colour) {
    return QStringLiteral("#%1%2%3")
        .arg(colour & 0xFF, 2, 16, QChar(u'0'))
        .arg((colour >> 8) & 0xFF, 2, 16, QChar(u'0'))
        .arg((colour >> 16) & 0xFF, 2, 16, QChar(u'0'));
}

// Writes the wiring's calls down as figures on the sheet: lines in the pen's colour, filled
// triangles and dots in the brush's.
class FigureCanvas final : public Canvas {
public:
    std::vector<Figure> lines, triangles, dots;

    void setBrushColor(TColor color) override { m_brush = svgColour(color); }
    void setPenColor(TColor color) override { m_pen = svgColour(color); }
    void Polyline(std::span<const CanvasPoint> points) override {
        lines.push_back({QStringLiteral("line"), m_pen, onSheet(points)});
    }
    void Polygon(std::span<const CanvasPoint> points) override {
        triangles.push_back({QStringLiteral("triangle"), m_brush, onSheet(points)});
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        dots.push_back(
            {QStringLiteral("dot"), m_brush, {::onSheet((x1 + x2) / 2.0, (y1 + y2) / 2.0)}});
    }

private:
    static std::vector<QPointF> onSheet(std::span<const CanvasPoint> points) {
        std::vector<QPointF> mapped;
        for (const CanvasPoint& p : points)
            mapped.push_back(::onSheet(p.x, p.y));
        return mapped;
    }
    QString m_pen, m_brush;
};

// The wiring of a calculation as wiring::DrawDiodes draws it on the export's socket panel.
FigureCanvas recordedWiring(const TMatrixInput& input) {
    SocketPanel panel;
    panel.showResult(ComputeMatrix(input));
    EXPECT_EQ(panel.sockel->pos(), kSocketBodyInPanel);
    FigureCanvas canvas;
    wiring::DrawDiodes(
        canvas, SocketPins(panel),
        {.showDiodes = true, .pin1Left = panel.pp1->x(), .socketHeight = panel.sockel->height()});
    return canvas;
}

class ExportedSvg : public testing::Test {
protected:
    void SetUp() override {
        if (!DIODENMATRIX_SVG)
            GTEST_SKIP() << kNoSvg;
    }
    static void SetUpTestSuite() {
        if (!DIODENMATRIX_SVG)
            return;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("example1.svg"));
        const CliRun run = exportTo(kExample1, path);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        s_svg = readSvg(file.readAll());
    }
    static inline SvgPicture s_svg;
};

// The SVG's wiring is what the wiring routine draws on the socket panel for the channel.
TEST_F(ExportedSvg, WiringOfExample1IsTheWindowsDrawing) {
    TMatrixInput input;
    input.Raster = 0;
    input.MhzText = "145";
    input.KhzValue = 612;
    input.HzValue = 5;
    const FigureCanvas expected = recordedWiring(input);
    // Three buses, twelve wired pins, six diodes with a bar each.
    ASSERT_EQ(expected.lines.size(), 3u + 12u + 6u);
    ASSERT_EQ(expected.triangles.size(), 6u);
    std::vector<Figure> lines, triangles, dots;
    for (const Figure& f : s_svg.figures) {
        if (!onSocketBody(f) || !isWiringColour(f.colour))
            continue;
        if (f.kind == u"line")
            lines.push_back(f);
        else if (f.kind == u"triangle")
            triangles.push_back(f);
        else if (f.radius < 2 * sheet::kPictureScale * 2.5) // the 8-pixel dots, not the pads
            dots.push_back(f);
    }
    EXPECT_EQ(sortedDescriptions(lines), sortedDescriptions(expected.lines));
    EXPECT_EQ(sortedDescriptions(triangles), sortedDescriptions(expected.triangles));
    ASSERT_EQ(dots.size(), expected.dots.size());
    for (const Figure& want : expected.dots) {
        const bool found = std::any_of(dots.begin(), dots.end(), [&](const Figure& got) {
            const QPointF d = got.points.front() - want.points.front();
            return got.colour == want.colour &&
                   std::max(std::abs(d.x()), std::abs(d.y())) <= sheet::kPictureScale;
        });
        EXPECT_TRUE(found) << "no dot " << describe(want);
    }
}

TEST_F(ExportedSvg, HeadingLegendAndPartsList) {
    const QString all = s_svg.texts.join(u'\n');
    for (const char* text :
         {"Diodenmatrix für 145,6125 MHz", "Raster 12,5 kHz", "ZF 21,4 MHz", "kein Relais",
          "Erg 11xx212331x2131x", "weiß: offen", "schwarz: Brücke direkt an Pin 1",
          "rot: Diode nach Pin 2", "grün: Diode nach Pin 3", "Stückliste",
          "Dioden nach Pin 2: 3 Stück (Pins 24, 22, 17)",
          "Dioden nach Pin 3: 3 Stück (Pins 21, 20, 15)",
          "Brücken nach Pin 1: 6 Stück (Pins 28, 27, 23, 19, 16, 14)",
          "Offen bleiben: Pins 26, 25, 18, 13"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << "\n" << all.toStdString();
    // Every socket pin is numbered beside its pad.
    for (int pin = 1; pin <= 28; ++pin)
        EXPECT_TRUE(s_svg.texts.contains(QString::number(pin))) << "pin " << pin;
}

// Whatever the MHz field holds that the calculation reads, the heading stays one short line
// and the sheet keeps its width.
TEST(ExportedSvgHeading, MhzFieldTextIsShownShort) {
    const std::string zeros(5000, '0');
    QTemporaryDir dir;
    if (!DIODENMATRIX_SVG) {
        // The picture's width tells the sheet's.
        const QString png = dir.filePath(QStringLiteral("plan.png"));
        for (const std::string& mhz : {zeros + "145", "+" + zeros + "145"}) {
            const CliRun run = exportTo({"--raster", "0", mhz, "612", "5"}, png);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            QImage image;
            ASSERT_TRUE(image.load(png));
            EXPECT_LT(image.width(), 1000 * kPngScale) << "sheet width for " << mhz.substr(0, 2);
        }
        return;
    }
    const QString path = dir.filePath(QStringLiteral("plan.svg"));
    for (const std::string& mhz : {zeros + "145", "+" + zeros + "145"}) {
        const CliRun run = exportTo({"--raster", "0", mhz, "612", "5"}, path);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray svg = file.readAll();
        QXmlStreamReader xml(svg);
        ASSERT_TRUE(xml.readNextStartElement());
        const QStringList viewBox =
            xml.attributes().value(QLatin1String("viewBox")).toString().split(u' ');
        ASSERT_EQ(viewBox.size(), 4);
        EXPECT_LT(viewBox.at(2).toInt(), 1000) << "sheet width for " << mhz.substr(0, 2);
        if (mhz.front() == '0') {
            EXPECT_TRUE(
                readSvg(svg).texts.contains(QString::fromUtf8("Diodenmatrix für 145,6125 MHz")));
        }
    }
}

// --- parts list against table ------------------------------------------------------------------

struct PartsRow {
    const char* name;
    Args radio;
    std::string mhz;
};

void PrintTo(const PartsRow& r, std::ostream* os) {
    PrintRow(os, r.name)("radio", r.radio)("mhz", r.mhz);
}

class PartsList : public testing::TestWithParam<PartsRow> {};

// "Dioden nach Pin 2: 3 Stück (...)" -> 3, "...: keine" -> 0.
int countIn(const QStringList& texts, const QString& part) {
    for (const QString& text : texts) {
        if (!text.startsWith(part + u':'))
            continue;
        static const QRegularExpression number(QStringLiteral(R"(: (\d+) Stück)"));
        const QRegularExpressionMatch match = number.match(text);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    ADD_FAILURE() << "no line " << part.toStdString();
    return -1;
}

TEST_P(PartsList, CountsAreTheTables) {
    if (!DIODENMATRIX_SVG)
        GTEST_SKIP() << kNoSvg;
    const PartsRow& row = GetParam();
    Args table{"table", "--csv", "--from", row.mhz, "--to", row.mhz};
    table.insert(table.end(), row.radio.begin(), row.radio.end());
    const CliRun csv = runCli(table);
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    const QStringList record =
        QString::fromStdString(csv.out).split(u'\n', Qt::SkipEmptyParts).value(1).split(u',');
    ASSERT_EQ(record.size(), 7) << csv.out;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.svg"));
    Args channel = row.radio;
    channel.push_back(row.mhz);
    const CliRun run = exportTo(channel, path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList texts = readSvg(file.readAll()).texts;
    EXPECT_EQ(countIn(texts, QStringLiteral("Dioden nach Pin 2")), record.at(4).toInt());
    EXPECT_EQ(countIn(texts, QStringLiteral("Dioden nach Pin 3")), record.at(5).toInt());
    EXPECT_EQ(countIn(texts, QString::fromUtf8("Brücken nach Pin 1")), record.at(6).toInt());
}

INSTANTIATE_TEST_SUITE_P(
    Cli, PartsList,
    testing::Values(
        PartsRow{"mode0_12k5", {"--raster", "0"}, "145.6125"},
        PartsRow{"mode0_20k_70cm_minus_7_6", {"--relais", "-7.6"}, "438.66"},
        PartsRow{"kf81_6k25_zf10_7", {"--modus", "kf81", "--raster", "1", "--zf", "1"}, "29.00625"},
        PartsRow{"kf83_5k", {"--modus", "kf83", "--raster", "0"}, "84.005"}),
    [](const auto& info) { return std::string(info.param.name); });

// --- PDF and PNG -------------------------------------------------------------------------------

TEST(ExportPdf, OneA4PageOfVectorsWithThePartsList) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("example1.pdf"));
    const CliRun run = exportTo(kExample1, path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::optional<QString> info = runTool(QStringLiteral("pdfinfo"), {path});
    if (!info)
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EXPECT_TRUE(info->contains(QRegularExpression(QStringLiteral(R"(Pages:\s+1\n)"))))
        << info->toStdString();
    EXPECT_TRUE(info->contains(QStringLiteral("(A4)"))) << info->toStdString();
    // Drawn, not pasted in as a picture: no image on the page.
    const std::optional<QString> images =
        runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    ASSERT_TRUE(images);
    EXPECT_EQ(images->count(u'\n'), 2) << "only the two header lines\n" << images->toStdString();
    const std::optional<QString> text =
        runTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->contains(QString::fromUtf8("Dioden nach Pin 2: 3 Stück (Pins 24, 22, 17)")))
        << text->toStdString();
}

TEST(ExportPng, PixelsOfBusesDiodesAndPads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("example1.png"));
    const CliRun run = exportTo(kExample1, path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImage image;
    ASSERT_TRUE(image.load(path));
    const auto pixel = [&](QPointF sheetPoint) {
        return QColor(image.pixel((sheetPoint * kPngScale).toPoint())).name().toStdString();
    };
    // On the socket body, at y = 250 where only the buses run.
    EXPECT_EQ(pixel(onSheet(81, 250)), "#000000") << "bus of pin 1";
    EXPECT_EQ(pixel(onSheet(71, 250)), "#ff0000") << "bus of pin 2";
    EXPECT_EQ(pixel(onSheet(61, 250)), "#00ff00") << "bus of pin 3";
    EXPECT_EQ(pixel(onSheet(66, 250)), "#ffffff") << "between the buses";
    // At y = 10 the buses run over the yellow marker of the socket's top end.
    EXPECT_EQ(pixel(onSheet(81, 10)), "#000000") << "bus of pin 1 over the marker";
    EXPECT_EQ(pixel(onSheet(71, 10)), "#ff0000") << "bus of pin 2 over the marker";
    EXPECT_EQ(pixel(onSheet(66, 10)), "#ffff00") << "the marker between the buses";
    // Inside the diode triangles of pin 24 (red) and pin 21 (green), and on a pin 19 line.
    EXPECT_EQ(pixel(onSheet(108, 112)), "#ff0000");
    EXPECT_EQ(pixel(onSheet(108, 184)), "#00ff00");
    EXPECT_EQ(pixel(onSheet(100, 232)), "#000000");
    EXPECT_EQ(pixel(onSheet(100, 256)), "#ffffff") << "pin 18 is open: no line";
    // The ring of a pin circle, 7 pixels right of the pad's centre: pin 24 red, pin 26 white.
    const auto ring = [&](int padTop) {
        return pixel(QPointF(sheet::kPanelOrigin) +
                     sheet::kPictureScale * QPointF(136 + 10 + 7, padTop + 10));
    };
    EXPECT_EQ(ring(112), "#ff0000") << "pin 24";
    EXPECT_EQ(ring(64), "#ffffff") << "pin 26";
    EXPECT_EQ(ring(16), "#000000") << "pin 28";
}

// --- file endings and failures -----------------------------------------------------------------

class Endings : public testing::TestWithParam<const char*> {};

TEST_P(Endings, ChooseTheFormatWhateverTheirCase) {
    QTemporaryDir dir;
    const QString name = QString::fromUtf8(GetParam());
    const QString ending = name.section(u'.', -1).toLower();
    if (!DIODENMATRIX_SVG && ending == u"svg")
        GTEST_SKIP() << kNoSvg;
    const QString path = dir.filePath(name);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Datei");
    }
    const CliRun run = exportTo(kExample1, path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(8);
    if (ending == u"svg")
        EXPECT_TRUE(head.startsWith("<?xml")) << head.toStdString();
    else if (ending == u"pdf")
        EXPECT_TRUE(head.startsWith("%PDF-")) << head.toStdString();
    else
        EXPECT_TRUE(head.startsWith("\x89PNG")) << head.toStdString();
    // Replaced through a file of its own beside it, which is gone again.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

INSTANTIATE_TEST_SUITE_P(Cli, Endings,
                         testing::Values("plan.svg", "PLAN.SVG", "plan.Pdf", "kanal.1.png",
                                         "plan.PNG"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// What the system says in English must not stand inside a German sentence.
void expectGermanOnly(const std::string& err) {
    for (const char* english :
         {"No such file", "Permission denied", "Unknown error", "No space left", "File too large",
          "Is a directory", "Filename refers", "not writable"})
        EXPECT_EQ(err.find(english), std::string::npos) << err;
}

struct FailureRow {
    const char* name;
    Args args;          // "OUT" stands for the output path
    const char* output; // file name in a fresh folder
    bool existing;      // the output exists before, with old content
    int exitCode;
    const char* errContains;
};

void PrintTo(const FailureRow& r, std::ostream* os) {
    PrintRow(os, r.name)("args", r.args)("output", r.output)("existing", r.existing)(
        "exitCode", r.exitCode)("errContains", r.errContains);
}

class ExportFailures : public testing::TestWithParam<FailureRow> {};

TEST_P(ExportFailures, WriteNothingAndSayWhy) {
    const FailureRow& row = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(row.output));
    if (row.existing) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alte Datei");
    }
    Args args{"export"};
    for (const std::string& arg : row.args)
        args.push_back(arg == "OUT" ? path.toStdString() : arg);
    const CliRun run = runCli(args);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_NE(run.err.find(row.errContains), std::string::npos) << run.err;
    EXPECT_TRUE(isUtf8(run.err));
    expectGermanOnly(run.err);
    QFile file(path);
    if (row.existing) {
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "alte Datei");
    } else {
        EXPECT_FALSE(file.exists());
    }
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, row.existing ? QStringList{QString::fromUtf8(row.output)} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Cli, ExportFailures,
    testing::Values(
        FailureRow{"raster_error",
                   {"--raster", "0", "145", "610", "0", "--output", "OUT"},
                   "plan.pdf",
                   true,
                   1,
                   "Rasterfehler"},
        FailureRow{"raster_error_no_new_file",
                   {"145.6125", "--output", "OUT"},
                   "plan.svg",
                   false,
                   1,
                   "Keine Datei geschrieben"},
        FailureRow{"conversion_error",
                   {"--raster", "0", "1x5", "612", "5", "--output", "OUT"},
                   "plan.png",
                   true,
                   3,
                   "MHZ: '1x5' ist keine ganze Zahl"},
        FailureRow{"unknown_ending",
                   {"145.6125", "--raster", "0", "--output", "OUT"},
                   "plan.jpg",
                   true,
                   2,
                   ".svg noch auf .pdf noch auf .png"},
        FailureRow{"no_ending",
                   {"145.6125", "--raster", "0", "--output", "OUT"},
                   "plan",
                   false,
                   2,
                   ".svg noch auf .pdf"},
        FailureRow{
            "no_output", {"--raster", "0", "145.6125"}, "plan.svg", false, 2, "braucht --output"},
        FailureRow{"two_fields",
                   {"145", "612", "--output", "OUT"},
                   "plan.svg",
                   false,
                   2,
                   "nicht 2 Angaben"},
        FailureRow{"folder_missing",
                   {"--raster", "0", "145.6125", "--output", "OUT"},
                   DIODENMATRIX_SVG ? "fehlt/plan.svg" : "fehlt/plan.pdf",
                   false,
                   4,
                   "lässt sich nicht anlegen: Den Ordner '"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExportFailure, OutputIsAFolder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(kSheetFile);
    ASSERT_TRUE(QDir().mkdir(path));
    const CliRun run = exportTo(kExample1, path);
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find(kSheetFile.toStdString() +
                           "' lässt sich nicht anlegen: Das ist ein Ordner, keine Datei."),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(QFileInfo(path).isDir());
}

// A build without Qt Svg says so, in its help and when asked for an .svg file, and leaves the
// file as it was.
TEST(ExportFailure, SvgWithoutQtSvgIsRefusedClearly) {
    if (DIODENMATRIX_SVG)
        GTEST_SKIP() << "this build writes .svg files";
    const CliRun help = runCli({"export", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("ohne Qt Svg gebaut:\n.svg geht hier nicht, .pdf und .png schon."),
              std::string::npos)
        << help.out;

    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("neu.svg"));
    const QString old = dir.filePath(QStringLiteral("alt.SVG"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("alte Datei");
    }
    for (const QString& path : {fresh, old}) {
        const CliRun run = exportTo(kExample1, path);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("SVG-Dateien schreibt diese Ausgabe des Programms nicht (sie ist "
                                "ohne Qt Svg gebaut); .pdf und .png gehen.\n",
                                0),
                  0u)
            << run.err;
        EXPECT_TRUE(isUtf8(run.err));
    }
    EXPECT_FALSE(QFile::exists(fresh));
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "alte Datei");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("alt.SVG")});
}

// --- Files that cannot be written, and one that can in a read-only folder ----------------------
// POSIX file modes, a file size limit and a child run as "nobody": none of these exist on Windows.
#ifndef _WIN32

std::vector<std::string> filesIn(const QString& folder) {
    std::vector<std::string> names;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        names.push_back(name.toStdString());
    return names;
}

const QByteArray kOldContent = "alte Datei";

void chmod(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// A fresh folder the unprivileged child can reach: a read-only "ro" folder (mode 0555) inside,
// holding, when asked, a file with the old content and the given mode.
struct ReadOnlyFolder {
    QTemporaryDir dir;
    QString folder;
    QString file;

    explicit ReadOnlyFolder(std::optional<mode_t> existing) {
        chmod(dir.path(), 0755);
        folder = dir.filePath(QStringLiteral("ro"));
        QDir().mkdir(folder);
        file = folder + QStringLiteral("/plan.svg");
        if (existing) {
            QFile old(file);
            old.open(QIODevice::WriteOnly);
            old.write(kOldContent);
            old.close();
            chmod(file, *existing);
        }
        chmod(folder, 0555);
    }
    ~ReadOnlyFolder() { chmod(folder, 0755); }

    QByteArray content() const {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }
};

CliRun exportUnprivileged(const QString& path) {
    CliChild child;
    child.unprivileged = true;
    return runCli({"export", "--raster", "0", "--output", path.toStdString(), "145.6125"},
                  {{"LC_ALL", "C"}}, child);
}

// Root may write anywhere; these cases run as "nobody" then, who must reach the program.
const char* const kOutOfReachReason =
    "running as root, and the program cannot run as user nobody: " DIODENMATRIX_CLI;

TEST(ExportFile, WritableFileInReadOnlyFolderIsOverwritten) {
    const ReadOnlyFolder place(0666);
    const CliRun run = exportUnprivileged(place.file);
    if (run.exitCode == kOutOfReach)
        GTEST_SKIP() << kOutOfReachReason;
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(place.content().trimmed().endsWith("</svg>")) << place.content().left(200).data();
    EXPECT_EQ(filesIn(place.folder), std::vector<std::string>{"plan.svg"});
}

TEST(ExportFile, NewFileInReadOnlyFolderIsRefused) {
    const ReadOnlyFolder place(std::nullopt);
    const CliRun run = exportUnprivileged(place.file);
    if (run.exitCode == kOutOfReach)
        GTEST_SKIP() << kOutOfReachReason;
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("lässt sich nicht anlegen: Keine Berechtigung zum Schreiben."),
              std::string::npos)
        << run.err;
    expectGermanOnly(run.err);
    EXPECT_TRUE(filesIn(place.folder).empty());
}

TEST(ExportFile, ReadOnlyFileIsRefusedAndKept) {
    QTemporaryDir dir;
    chmod(dir.path(), 0777);
    const QString path = dir.filePath(QStringLiteral("plan.svg"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldContent);
    old.close();
    chmod(path, 0444);
    const CliRun run = exportUnprivileged(path);
    if (run.exitCode == kOutOfReach)
        GTEST_SKIP() << kOutOfReachReason;
    EXPECT_EQ(run.exitCode, 4);
    EXPECT_NE(run.err.find("lässt sich nicht anlegen: Keine Berechtigung zum Schreiben."),
              std::string::npos)
        << run.err;
    expectGermanOnly(run.err);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), kOldContent);
}

// The limit works for root too. The program must not die of SIGXFSZ, must say why, and must
// leave the old file as it was and no temporary file behind.
TEST(ExportFile, FileSizeLimitKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.svg"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOldContent);
    old.close();
    CliChild child;
    child.fileSizeLimit = 4096; // the sheet's SVG is far larger
    const CliRun run =
        runCli({"export", "--raster", "0", "--output", path.toStdString(), "145.6125"},
               {{"LC_ALL", "C"}}, child);
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_NE(run.err.find("plan.svg' lässt sich nicht schreiben: Die Datei würde größer, als die "
                           "Grenze für Dateigrößen erlaubt."),
              std::string::npos)
        << run.err;
    expectGermanOnly(run.err);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), kOldContent);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"plan.svg"});
}

#endif // _WIN32

// The calculation commands never touch a window system; the export runs without a display
// whatever platform the environment names.
TEST(Export, NeedsNoDisplay) {
    const std::map<std::string, std::string> noDisplay{{"LC_ALL", "C"}, {"QT_QPA_PLATFORM", "xcb"}};
    EXPECT_EQ(runCli({"--raster", "0", "145.6125"}, noDisplay).exitCode, 0);
    EXPECT_EQ(runCli({"table", "--from", "145", "--to", "145.1"}, noDisplay).exitCode, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    const CliRun run =
        runCli({"export", "--raster", "0", "145.6125", "--output", path.toStdString()}, noDisplay);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "") << "Qt's notes about the platform stay out of the way";
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace

// The socket panel of the wiring's relation is a widget: the test program is a widget program
// on the offscreen platform.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
