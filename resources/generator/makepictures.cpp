// Draws the program's pictures into the folder given as argument:
//   icon.png      32 x 32, 16-colour palette: a DIL integrated circuit lying diagonally
//   icons/icon-<size>.png  the same chip at 16, 24, 48, 64, 128, 192, 256 and 512 pixels,
//                 32-bit ARGB, for the desktop's icon theme (icon.png is its 32 pixel picture)
//                 and the browser edition's installed page (192 and 512)
//   icons/icon.svg the same chip as a scalable picture
//   icon.ico      16, 24, 32, 48 and 256 pixels for the Windows executables and the setup;
//                 its 32 pixel image is icon.png
//   diode.png     64 x 58, 256-colour palette: a diode with "K"/"A" and its circuit symbol
//   envelope.png  32 x 32, 32-bit ARGB: an open envelope
//   landscape.jpg 2048 x 1302: hills at sunset with a radio mast
// Everything is drawn from fixed numbers (no fonts, no system random numbers), so the same
// Qt version draws the same pixels on every run.
#include <QBuffer>
#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// A small linear congruential generator: std:: distributions differ between libraries.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : m_state(seed) {}
    double next() // 0 .. 1
    {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / double(1u << 24);
    }

private:
    std::uint32_t m_state;
};

// The classic 16-colour VGA palette, with fuchsia given up for the transparent background.
QList<QRgb> vgaPalette() {
    return {qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),
            qRgb(128, 128, 0),   qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128),
            qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),
            qRgb(255, 255, 0),   qRgb(0, 0, 255),     qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

// Maps every pixel to the nearest palette entry; pixels below half opacity become index 0.
QImage toPalette(const QImage& argb, const QList<QRgb>& palette) {
    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(palette);
    for (int y = 0; y < argb.height(); ++y) {
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            int best = 0;
            if (qAlpha(p) >= 128) {
                long bestDist = -1;
                for (int i = 0; i < palette.size(); ++i) {
                    if (qAlpha(palette[i]) == 0)
                        continue;
                    const long dr = qRed(p) - qRed(palette[i]);
                    const long dg = qGreen(p) - qGreen(palette[i]);
                    const long db = qBlue(p) - qBlue(palette[i]);
                    const long d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
                    if (bestDist < 0 || d < bestDist) {
                        bestDist = d;
                        best = i;
                    }
                }
            }
            out.setPixel(x, y, best);
        }
    }
    return out;
}

// An opaque picture with few colours becomes a palette picture holding exactly those colours.
QImage toExactPalette(const QImage& rgb) {
    QList<QRgb> table;
    QHash<QRgb, int> index;
    for (int y = 0; y < rgb.height(); ++y) {
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = rgb.pixel(x, y) | 0xff000000u;
            if (!index.contains(p)) {
                if (table.size() == 256)
                    return rgb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
                index.insert(p, int(table.size()));
                table.append(p);
            }
        }
    }
    QImage out(rgb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            out.setPixel(x, y, index.value(rgb.pixel(x, y) | 0xff000000u));
    return out;
}

QImage drawIcon() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(16, 16);
    p.rotate(-45);
    // Pins: seven on each long side, yellow with a darker edge.
    constexpr int kPins = 7;
    constexpr double kPitch = 3.4;
    for (int i = 0; i < kPins; ++i) {
        const double x = -kPitch * (kPins - 1) / 2 + i * kPitch - 0.9;
        p.fillRect(QRectF(x, -9.5, 1.9, 4.0), QColor(255, 255, 0));
        p.fillRect(QRectF(x, 5.5, 1.9, 4.0), QColor(255, 255, 0));
        p.fillRect(QRectF(x + 1.2, 5.5, 0.7, 4.0), QColor(128, 128, 0));
    }
    // Body with its index notch at the left end.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawRect(QRectF(-13.5, -6, 27, 12));
    p.setBrush(QColor(128, 128, 128));
    p.drawRect(QRectF(-13.5, -6, 27, 1.6));
    p.setBrush(QColor(192, 192, 192));
    p.drawEllipse(QPointF(-10, 2.5), 1.3, 1.3);
    p.setBrush(QColor(0, 0, 0));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawChord(QRectF(-15.5, -2.5, 5, 5), -90 * 16, 180 * 16);
    p.end();
    return toPalette(img, vgaPalette());
}

// The chip of the icon at any size, as filled outlines in the 32 x 32 picture's coordinates
// (the chip's axis along the rising diagonal). The same outlines, painted in order, draw the PNGs
// and the SVG. Small sizes get fewer, wider pins, so each pin stays a pixel or two wide.
struct Shape {
    QPainterPath path;
    QColor color;
};

QList<Shape> chipShapes(int pixels) {
    const int pins = pixels <= 16 ? 4 : pixels <= 24 ? 5 : 7;
    const double pitch = 20.4 / (pins - 1);           // first to last pin as in the 32 picture
    const double pinWidth = pixels <= 24 ? 2.6 : 1.9; // 1.3 and 1.9 pixels at 16 and 32
    QTransform onDiagonal;
    onDiagonal.translate(16, 16);
    onDiagonal.rotate(-45);
    const auto rect = [](double x, double y, double w, double h) {
        QPainterPath path;
        path.addRect(QRectF(x, y, w, h));
        return path;
    };
    // The index notch at the left end of the body: half a disc, as a polygon, because the
    // body's outline is cut with it.
    QPolygonF half;
    for (int i = 0; i <= 24; ++i) {
        const double angle = -M_PI / 2 + M_PI * i / 24;
        half << QPointF(-13.5 + 2.5 * std::cos(angle), 2.5 * std::sin(angle));
    }
    half << QPointF(-14, 2.5) << QPointF(-14, -2.5); // past the end: no hairline left there
    QPainterPath notch;
    notch.addPolygon(half);
    notch.closeSubpath();

    QPainterPath yellow, olive;
    for (int i = 0; i < pins; ++i) {
        const double x = -pitch * (pins - 1) / 2 + i * pitch - pinWidth / 2;
        yellow.addPath(rect(x, -9.5, pinWidth, 4.0));
        yellow.addPath(rect(x, 5.5, pinWidth, 4.0));
        olive.addPath(rect(x + pinWidth * 0.63, 5.5, pinWidth * 0.37, 4.0));
    }
    const QPainterPath body = rect(-13.5, -6, 27, 12).subtracted(notch);
    const QPainterPath edge = rect(-13.5, -6, 27, 1.6).subtracted(notch);
    QPainterPath dot;
    dot.addEllipse(QPointF(-10, 2.5), 1.3, 1.3);
    // Painted in this order, each over the ones before.
    return {{onDiagonal.map(yellow), QColor(255, 255, 0)},
            {onDiagonal.map(olive), QColor(128, 128, 0)},
            {onDiagonal.map(body), QColor(0, 0, 0)},
            {onDiagonal.map(edge), QColor(128, 128, 128)},
            {onDiagonal.map(dot), QColor(192, 192, 192)}};
}

QImage drawChip(int pixels) {
    QImage img(pixels, pixels, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(pixels / 32.0, pixels / 32.0);
    p.setPen(Qt::NoPen);
    for (const Shape& shape : chipShapes(pixels))
        p.fillPath(shape.path, shape.color);
    p.end();
    // Up to 24 pixels as the 32 picture: the 16 colours and no half-transparent edge, which
    // would blur the pins into the background.
    return pixels <= 24 ? toPalette(img, vgaPalette()).convertToFormat(QImage::Format_ARGB32) : img;
}

QString number(double value) {
    return QString::number(std::round(value * 1000) / 1000, 'g', 10);
}

// The chip as an SVG of the 32 picture's outlines, drawn as at 256 pixels.
QByteArray chipSvg() {
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                     "viewBox=\"0 0 32 32\">\n"
                     "<title>Diodenmatrix</title>\n";
    for (const Shape& shape : chipShapes(256)) {
        QString d;
        const QPainterPath& path = shape.path;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.isMoveTo())
                d += QStringLiteral("M%1 %2").arg(number(e.x), number(e.y));
            else if (e.isLineTo())
                d += QStringLiteral("L%1 %2").arg(number(e.x), number(e.y));
            else if (e.isCurveTo()) {
                const QPainterPath::Element c2 = path.elementAt(i + 1);
                const QPainterPath::Element to = path.elementAt(i + 2);
                d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
                         .arg(number(e.x), number(e.y), number(c2.x), number(c2.y), number(to.x),
                              number(to.y));
                i += 2;
            }
        }
        svg += QStringLiteral("<path fill=\"%1\" d=\"%2\"/>\n").arg(shape.color.name(), d).toUtf8();
    }
    svg += "</svg>\n";
    return svg;
}

void appendLe(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// A Windows icon file with several sizes: 32-bit bitmaps (with their AND mask) up to 48
// pixels, as every version of Windows reads them, and a PNG for 256 pixels.
QByteArray icoFile(const QList<QImage>& images) {
    QList<QByteArray> data;
    for (const QImage& image : images) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        QByteArray bytes;
        if (argb.width() >= 256) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            argb.save(&buffer, "png");
        } else {
            const int w = argb.width();
            const int h = argb.height();
            const int maskStride = ((w + 31) / 32) * 4;
            appendLe(bytes, 40, 4); // BITMAPINFOHEADER
            appendLe(bytes, quint32(w), 4);
            appendLe(bytes, quint32(2 * h), 4); // the colour rows and the mask rows
            appendLe(bytes, 1, 2);
            appendLe(bytes, 32, 2);
            appendLe(bytes, 0, 4); // BI_RGB
            appendLe(bytes, quint32(w * h * 4 + maskStride * h), 4);
            appendLe(bytes, 0, 4);
            appendLe(bytes, 0, 4);
            appendLe(bytes, 0, 4);
            appendLe(bytes, 0, 4);
            for (int y = h - 1; y >= 0; --y) // bottom row first
                for (int x = 0; x < w; ++x)
                    appendLe(bytes, argb.pixel(x, y), 4); // B, G, R, A in memory
            for (int y = h - 1; y >= 0; --y) {
                QByteArray row(maskStride, '\0');
                for (int x = 0; x < w; ++x)
                    if (qAlpha(argb.pixel(x, y)) == 0)
                        row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
                bytes += row;
            }
        }
        data.append(bytes);
    }
    QByteArray out;
    appendLe(out, 0, 2); // ICONDIR
    appendLe(out, 1, 2);
    appendLe(out, quint32(images.size()), 2);
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const int w = images[i].width();
        out.append(char(w >= 256 ? 0 : w)); // 0 stands for 256
        out.append(char(w >= 256 ? 0 : w));
        out.append(char(0)); // no palette
        out.append(char(0));
        appendLe(out, 1, 2);  // planes
        appendLe(out, 32, 2); // bits per pixel
        appendLe(out, quint32(data[i].size()), 4);
        appendLe(out, offset, 4);
        offset += quint32(data[i].size());
    }
    for (const QByteArray& bytes : data)
        out += bytes;
    return out;
}

bool saveBytes(const QByteArray& bytes, const QString& dir, const char* name) {
    QFile file(QDir(dir).filePath(QString::fromLatin1(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(file.errorString()));
        return false;
    }
    return true;
}

void strokeLetter(QPainter& p, const QList<QPointF>& a, const QList<QPointF>& b = {}) {
    p.drawPolyline(a.data(), int(a.size()));
    if (!b.isEmpty())
        p.drawPolyline(b.data(), int(b.size()));
}

QImage drawDiode() {
    QImage img(64, 58, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The part itself: wires, black body, silver cathode band on the left.
    p.setPen(QPen(QColor(128, 128, 128), 2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11, 16), QPointF(53, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20));
    p.drawRoundedRect(QRectF(19, 10, 26, 12), 3, 3);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(22, 10, 4, 12));

    // "K" at the left end, "A" at the right end, drawn as strokes.
    QPen letter(Qt::black, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(letter);
    p.setBrush(Qt::NoBrush);
    strokeLetter(p, {{3, 12}, {3, 21}}, {{8.5, 12}, {3.5, 16.8}, {8.5, 21}});
    strokeLetter(p, {{55.5, 21}, {58.5, 12}, {61.5, 21}}, {{56.6, 18}, {60.4, 18}});

    // The circuit symbol below: cathode bar left, the triangle pointing at it.
    constexpr double kAxis = 43;
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(6, kAxis), QPointF(58, kAxis));
    p.setBrush(Qt::black);
    const QPointF triangle[] = {{26, kAxis}, {39, kAxis - 8}, {39, kAxis + 8}};
    p.drawPolygon(triangle, 3);
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(25, kAxis - 8), QPointF(25, kAxis + 8));
    p.end();
    return toExactPalette(img);
}

QImage drawEnvelope() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(60, 60, 70);
    const QColor paper(250, 246, 232);
    const QColor inside(214, 204, 178);
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Back of the envelope with the open flap standing up.
    QPainterPath flap;
    flap.moveTo(2.5, 15.5);
    flap.lineTo(16, 4.5);
    flap.lineTo(29.5, 15.5);
    flap.closeSubpath();
    p.setBrush(inside);
    p.drawPath(flap);
    // The letter sticking out of it, with a few lines of writing.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 8.5, 17, 14));
    p.setPen(QPen(QColor(70, 110, 190), 1.0));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(10, 11.5 + 2.5 * i), QPointF(22 - 3 * (i == 2), 11.5 + 2.5 * i));
    // Front: the pocket with its folds meeting in the middle.
    p.setPen(QPen(outline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath pocket;
    pocket.moveTo(2.5, 15.5);
    pocket.lineTo(16, 23);
    pocket.lineTo(29.5, 15.5);
    pocket.lineTo(29.5, 28.5);
    pocket.lineTo(2.5, 28.5);
    pocket.closeSubpath();
    p.setBrush(paper);
    p.drawPath(pocket);
    p.drawLine(QPointF(2.5, 28.5), QPointF(13, 20.5));
    p.drawLine(QPointF(29.5, 28.5), QPointF(19, 20.5));
    p.end();
    return img;
}

// A ridge line across the picture by midpoint displacement.
std::vector<double> ridge(int width, double base, double roughness, std::uint32_t seed) {
    constexpr int kSegments = 256;
    std::vector<double> h(kSegments + 1, base);
    Lcg rnd(seed);
    double amplitude = roughness;
    for (int step = kSegments; step > 1; step /= 2) {
        for (int i = step / 2; i < kSegments; i += step)
            h[i] = (h[i - step / 2] + h[i + step / 2]) / 2 + (rnd.next() - 0.5) * amplitude;
        amplitude *= 0.55;
    }
    std::vector<double> out(width + 1);
    for (int x = 0; x <= width; ++x) {
        const double t = double(x) * kSegments / width;
        const int i = std::min(int(t), kSegments - 1);
        out[x] = h[i] + (h[i + 1] - h[i]) * (t - i);
    }
    return out;
}

QPainterPath ridgePath(const std::vector<double>& r, double bottom) {
    QPainterPath path;
    path.moveTo(0, bottom);
    for (std::size_t x = 0; x < r.size(); x += 4)
        path.lineTo(double(x), r[x]);
    path.lineTo(double(r.size() - 1), r.back());
    path.lineTo(double(r.size() - 1), bottom);
    path.closeSubpath();
    return path;
}

QImage drawLandscape() {
    constexpr int kW = 2048;
    constexpr int kH = 1302;
    constexpr double kHorizon = 860;
    QImage img(kW, kH, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setColorAt(0.0, QColor(38, 62, 120));
    sky.setColorAt(0.55, QColor(120, 140, 190));
    sky.setColorAt(0.85, QColor(240, 170, 120));
    sky.setColorAt(1.0, QColor(252, 210, 150));
    p.fillRect(QRectF(0, 0, kW, kHorizon), sky);

    const QPointF sun(1420, 700);
    QRadialGradient glow(sun, 420);
    glow.setColorAt(0.0, QColor(255, 240, 200, 200));
    glow.setColorAt(1.0, QColor(255, 200, 150, 0));
    p.fillRect(QRectF(0, 0, kW, kHorizon), glow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 190));
    p.drawEllipse(sun, 70, 70);

    // Lake below the horizon, mirroring the sky's colours.
    QLinearGradient lake(0, kHorizon, 0, kH);
    lake.setColorAt(0.0, QColor(200, 150, 120));
    lake.setColorAt(0.4, QColor(70, 90, 130));
    lake.setColorAt(1.0, QColor(30, 45, 80));
    p.fillRect(QRectF(0, kHorizon, kW, kH - kHorizon), lake);
    p.setBrush(QColor(255, 225, 170, 120));
    for (int i = 0; i < 14; ++i) {
        const double y = kHorizon + 14 + i * 22;
        const double half = 60 - i * 3.5;
        p.drawRect(QRectF(sun.x() - half, y, 2 * half, 4));
    }

    // Ridges from far (pale) to near (dark).
    struct Layer {
        double base;
        double roughness;
        std::uint32_t seed;
        QColor color;
    };
    const Layer layers[] = {{600, 260, 7, QColor(120, 110, 150)},
                            {700, 220, 19, QColor(88, 86, 122)},
                            {790, 160, 31, QColor(58, 66, 90)}};
    for (const Layer& l : layers) {
        p.setBrush(l.color);
        p.drawPath(ridgePath(ridge(kW, l.base, l.roughness, l.seed), kHorizon));
    }

    // Near shore with a hill on the left, and a lattice mast with its antenna on top.
    QPainterPath shore;
    shore.moveTo(0, kH);
    shore.lineTo(0, 780);
    shore.cubicTo(180, 700, 420, 720, 600, 900);
    shore.cubicTo(700, 1000, 900, 1080, 1200, 1120);
    shore.cubicTo(1500, 1160, 1800, 1180, kW, 1190);
    shore.lineTo(kW, kH);
    shore.closeSubpath();
    p.setBrush(QColor(28, 40, 34));
    p.drawPath(shore);

    const double mastX = 250;
    const double mastFoot = 722;
    const double mastTop = 380;
    QPen steel(QColor(20, 24, 30), 4);
    p.setPen(steel);
    p.drawLine(QPointF(mastX - 22, mastFoot), QPointF(mastX - 4, mastTop));
    p.drawLine(QPointF(mastX + 22, mastFoot), QPointF(mastX + 4, mastTop));
    steel.setWidth(2);
    p.setPen(steel);
    for (int i = 0; i < 11; ++i) {
        const double y0 = mastFoot - i * (mastFoot - mastTop) / 11;
        const double y1 = mastFoot - (i + 1) * (mastFoot - mastTop) / 11;
        const double w0 = 22 - 18 * (mastFoot - y0) / (mastFoot - mastTop);
        const double w1 = 22 - 18 * (mastFoot - y1) / (mastFoot - mastTop);
        p.drawLine(QPointF(mastX - w0, y0), QPointF(mastX + w1, y1));
        p.drawLine(QPointF(mastX + w0, y0), QPointF(mastX - w1, y1));
        p.drawLine(QPointF(mastX - w1, y1), QPointF(mastX + w1, y1));
    }
    // A 2 m Yagi on top: boom and elements.
    p.drawLine(QPointF(mastX, mastTop), QPointF(mastX, mastTop - 40));
    p.setPen(QPen(QColor(20, 24, 30), 3));
    p.drawLine(QPointF(mastX - 110, mastTop - 40), QPointF(mastX + 110, mastTop - 40));
    for (int i = 0; i < 7; ++i) {
        const double x = mastX - 100 + i * 33;
        const double half = 34 - i * 2.5;
        p.drawLine(QPointF(x, mastTop - 40 - half), QPointF(x, mastTop - 40 + half));
    }
    // Guy wires.
    p.setPen(QPen(QColor(20, 24, 30, 160), 1.5));
    p.drawLine(QPointF(mastX, mastTop + 60), QPointF(mastX - 170, 752));
    p.drawLine(QPointF(mastX, mastTop + 60), QPointF(mastX + 210, 812));

    // Dark pines along the shore.
    Lcg rnd(101);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 46; ++i) {
        const double x = 560 + i * 32 + rnd.next() * 18;
        const double foot = 900 + (x - 560) * 0.19 + rnd.next() * 10;
        const double h = 70 + rnd.next() * 90;
        const QPointF tree[] = {{x, foot - h}, {x - h * 0.22, foot}, {x + h * 0.22, foot}};
        p.setBrush(QColor(18 + i % 3 * 4, 32 + i % 4 * 3, 26));
        p.drawPolygon(tree, 3);
    }
    p.end();
    return img;
}

bool save(const QImage& img, const QString& dir, const char* name, const char* format,
          int quality = -1) {
    QImageWriter writer(QDir(dir).filePath(QString::fromLatin1(name)), format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(img)) {
        std::fprintf(stderr, "%s: %s\n", name, qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QImage icon = drawIcon();
    bool ok = save(icon, dir, "icon.png", "png");
    constexpr std::array kIcoPixels{16, 24, 32, 48, 256};
    QList<QImage> icoImages;
    QDir(dir).mkpath(QStringLiteral("icons"));
    for (const int pixels : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
        const QImage chip = pixels == 32 ? icon : drawChip(pixels);
        if (pixels != 32) {
            const QByteArray name = "icons/icon-" + QByteArray::number(pixels) + ".png";
            ok = ok && save(chip, dir, name.constData(), "png");
        }
        if (std::find(kIcoPixels.begin(), kIcoPixels.end(), pixels) != kIcoPixels.end())
            icoImages.append(chip);
    }
    ok = ok && saveBytes(chipSvg(), dir, "icons/icon.svg") &&
         saveBytes(icoFile(icoImages), dir, "icon.ico") &&
         save(drawDiode(), dir, "diode.png", "png") &&
         save(drawEnvelope(), dir, "envelope.png", "png") &&
         save(drawLandscape(), dir, "landscape.jpg", "jpeg", 82);
    return ok ? 0 : 1;
}
