#include "drawing/wiringsheet.h"

#include "drawing/paintercanvas.h"
#include "matrix/matrix.h"
#include "widgets/colour.h"
#include "widgets/findcomponent.h"
#include "widgets/panel.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>

namespace sheet {
namespace {

constexpr int kSocketPins = 28;
constexpr int kFirstCodingPin = 13;
constexpr int kLastCommonPin = 3;

// Type sizes in pixels, so that the layout is the same on every paint device.
constexpr int kHeadingPixels = 22;
constexpr int kCodePixels = 13;
constexpr int kPinNumberPixels = 12;
constexpr int kSwatch = 16;      // a pin circle in the legend
constexpr int kSwatchCentre = 8; // its silver centre, as on the pads
constexpr int kSwatchColumn = 28;
constexpr int kPinNumberGap = 4;   // between a pin number and the panel's edge
constexpr int kTextBox = 4000;     // wider than any line after fitted()
constexpr int kMaxTextWidth = 760; // longer lines (an absurd MHz text) end in an ellipsis

const QColor kPadCentre(0xC0, 0xC0, 0xC0); // the pads' silver centre dot
const QColor kUnusedPin(0x80, 0x80, 0x80); // pins 4 to 12 take no part

QString legendText(const PinWiringRow& row) {
    return QString::fromUtf8(row.legend.data(), static_cast<qsizetype>(row.legend.size()));
}

const QString kLegendTitle = QStringLiteral("Legende");
const QString kPartsTitle = QStringLiteral("Stückliste");
const QStringList kDiodeNote = {
    QStringLiteral("Dioden: Anode (Dreieck) am Kodierpin, Kathode (Strich, Ring am Bauteil)"),
    QStringLiteral("zur Leitung von Pin 2 bzw. Pin 3. Nur ein Punkt verbindet eine Leitung"),
    QStringLiteral("mit der Sammelleitung; Kreuzungen ohne Punkt sind nicht verbunden."),
};

// The panel's faces (on Windows its whole list, ending in Tahoma and Liberation Sans), then
// any sans-serif face: a face missing on the system must not fall back to a serif one.
QFont font(const QWidget& panel, int pixels, bool bold) {
    QFont f;
    f.setFamilies(panel.font().families().isEmpty() ? QStringList{panel.font().family()}
                                                    : panel.font().families());
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QFont codeFont(int pixels) {
    QFont f(QStringLiteral("Liberation Mono"));
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixels);
    return f;
}

QSize pictureSize(const QWidget& panel) {
    return panel.size() * kPictureScale;
}

int legendTop(const QWidget& panel) {
    return kPanelOrigin.y() + pictureSize(panel).height() + kSectionGap;
}

int legendHeight() {
    return kLineHeight * (1 + static_cast<int>(kPinWirings.size() + kDiodeNote.size()));
}

int partsTop(const QWidget& panel) {
    return legendTop(panel) + legendHeight() + kSectionGap;
}

struct FittedText {
    QString text;
    double width = 0;
};

// A line as fitted() gives it, with its width. Laying a line out is the dearest part of a
// sheet, and a book draws the same legend, notes and parts lines on page after page: each
// font and text is laid out once.
const FittedText& fittedText(const QFont& f, const QString& text) {
    constexpr qsizetype kKept = 4096; // lines; a book of many channels starts afresh past them
    static QHash<QString, FittedText> cache;
    const QString key = f.key() + f.families().join(u',') + u'\n' + text;
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;
    if (cache.size() >= kKept)
        cache.clear();
    const QFontMetricsF metrics(f);
    // A line well inside the width is its own fitted text: measured once, not shortened.
    constexpr double kSlack = 1;
    const double width = metrics.horizontalAdvance(text);
    if (width < kMaxTextWidth - kSlack)
        return *cache.insert(key, {text, width});
    const QString elided = metrics.elidedText(text, Qt::ElideRight, kMaxTextWidth);
    return *cache.insert(key, {elided, metrics.horizontalAdvance(elided)});
}

QString fitted(const QFont& f, const QString& text) {
    return fittedText(f, text).text;
}

// The heading line: memory number and name before the heading proper. A name too long for the
// line is shortened, the frequency never.
QString shortenedHeading(const QFont& f, const Texts& texts) {
    if (texts.location.isEmpty() && texts.channel.isEmpty())
        return texts.heading;
    const QFontMetricsF metrics(f);
    const QString tail = QStringLiteral(" – ") + texts.heading;
    QString line = texts.location;
    const QString colon =
        line.isEmpty() || texts.channel.isEmpty() ? QString() : QStringLiteral(": ");
    const double room =
        kMaxTextWidth - metrics.horizontalAdvance(line + colon + tail) - metrics.averageCharWidth();
    const QString name = metrics.elidedText(texts.channel, Qt::ElideRight, std::max(room, 0.0));
    if (!name.isEmpty())
        line += colon + name;
    return line + tail;
}

// The same, laid out once for the sheet's size and its drawing.
QString headingLine(const QFont& f, const Texts& texts) {
    static QString lastKey;
    static QString lastLine;
    const QString key = f.key() + f.families().join(u',') + u'\n' + texts.location + u'\n' +
                        texts.channel + u'\n' + texts.heading;
    if (key != lastKey) {
        lastLine = shortenedHeading(f, texts);
        lastKey = key;
    }
    return lastLine;
}

double textWidth(const QFont& f, const QString& text) {
    return fittedText(f, text).width;
}

// Draws text with its baseline in the lower part of a line of kLineHeight from top.
void drawLine(QPainter& painter, const QFont& f, int x, int top, const QString& text) {
    painter.setFont(f);
    painter.drawText(QRect(x, top, kTextBox, kLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     fitted(f, text));
}

void drawHeading(QPainter& painter, const Texts& texts, const QWidget& panel) {
    painter.setPen(Qt::black);
    const QFont heading = font(panel, kHeadingPixels, true);
    painter.setFont(heading);
    painter.drawText(QRect(kMargin, kMargin, kTextBox, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     fitted(heading, headingLine(heading, texts)));
    drawLine(painter, font(panel, kTextPixels, false), kMargin, kMargin + 38, texts.settings);
    drawLine(painter, codeFont(kCodePixels), kMargin, kMargin + 38 + kLineHeight, texts.codes);
}

// Every pin's number in the row of its pad: pins 1 to 14 left of the panel, 15 to 28 right.
void drawPinNumbers(QPainter& painter, QWidget& panel) {
    const QSize picture = pictureSize(panel);
    for (int n = 1; n <= kSocketPins; ++n) {
        const Panel* pad = FindComponent<Panel>(panel, QStringLiteral("pp%1").arg(n));
        if (!pad)
            continue;
        const QPoint topLeft = pad->mapTo(&panel, QPoint(0, 0)) * kPictureScale + kPanelOrigin;
        const int centreY = topLeft.y() + pad->height() * kPictureScale / 2;
        const bool wired = n <= kLastCommonPin || n >= kFirstCodingPin;
        painter.setFont(font(panel, kPinNumberPixels, wired));
        painter.setPen(wired ? QColor(Qt::black) : kUnusedPin);
        const bool leftColumn = pad->x() + pad->width() / 2 < panel.width() / 2;
        const QRect box = leftColumn ? QRect(kMargin, centreY - kLineHeight / 2,
                                             kPinNumberWidth - kPinNumberGap, kLineHeight)
                                     : QRect(kPanelOrigin.x() + picture.width() + kPinNumberGap,
                                             centreY - kLineHeight / 2,
                                             kPinNumberWidth - kPinNumberGap, kLineHeight);
        painter.drawText(box, (leftColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         QString::number(n));
    }
}

// Paints into the panel's place on the sheet, at twice its size.
template <typename Paint> void inPicture(QPainter& painter, Paint paint) {
    painter.save();
    painter.translate(kPanelOrigin);
    painter.scale(kPictureScale, kPictureScale);
    paint();
    painter.restore();
}

void drawPicture(QPainter& painter, QWidget& panel) {
    inPicture(painter, [&] {
        panel.render(&painter, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    });
    drawPinNumbers(painter, panel);
}

void drawSwatch(QPainter& painter, QPoint topLeft, TColor color) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(topLeft.x() + 0.5, topLeft.y() + 0.5, kSwatch - 1, kSwatch - 1);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(toQColor(color));
    painter.drawEllipse(circle);
    const double inset = (kSwatch - kSwatchCentre) / 2.0;
    painter.setBrush(kPadCentre);
    painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

void drawLegend(QPainter& painter, const QWidget& panel) {
    int top = legendTop(panel);
    painter.setPen(Qt::black);
    drawLine(painter, font(panel, kTextPixels + 1, true), kMargin, top, kLegendTitle);
    top += kLineHeight;
    const QFont text = font(panel, kTextPixels, false);
    for (const PinWiringRow& row : kPinWirings) {
        drawSwatch(painter, QPoint(kMargin + 2, top + (kLineHeight - kSwatch) / 2), row.colour);
        painter.setPen(Qt::black);
        drawLine(painter, text, kMargin + kSwatchColumn, top, legendText(row));
        top += kLineHeight;
    }
    for (const QString& line : kDiodeNote) {
        drawLine(painter, text, kMargin, top, line);
        top += kLineHeight;
    }
}

void drawParts(QPainter& painter, const Texts& texts, const QWidget& panel) {
    int top = partsTop(panel);
    painter.setPen(Qt::black);
    drawLine(painter, font(panel, kTextPixels + 1, true), kMargin, top, kPartsTitle);
    top += kLineHeight;
    const QFont text = font(panel, kTextPixels, false);
    for (const QString& part : texts.parts) {
        drawLine(painter, text, kMargin, top, part);
        top += kLineHeight;
    }
}

} // namespace

QSize sheetSize(const Texts& texts, const QWidget& panel) {
    const QFont heading = font(panel, kHeadingPixels, true);
    double widest = textWidth(heading, headingLine(heading, texts));
    const QFont text = font(panel, kTextPixels, false);
    widest = std::max(widest, textWidth(text, texts.settings));
    widest = std::max(widest, textWidth(codeFont(kCodePixels), texts.codes));
    for (const PinWiringRow& row : kPinWirings)
        widest = std::max(widest, kSwatchColumn + textWidth(text, legendText(row)));
    for (const QStringList* lines : {&kDiodeNote, &texts.parts})
        for (const QString& line : *lines)
            widest = std::max(widest, textWidth(text, line));
    const int pictureRight =
        kPanelOrigin.x() + pictureSize(panel).width() + kPinNumberWidth + kMargin;
    const int width = std::max(pictureRight, 2 * kMargin + static_cast<int>(std::ceil(widest)));
    const int height =
        partsTop(panel) + kLineHeight * (1 + static_cast<int>(texts.parts.size())) + kMargin;
    return {width, height};
}

void drawSheet(QPainter& painter, const Texts& texts, QWidget& panel) {
    drawSheet(painter, texts, panel, sheetSize(texts, panel));
}

void drawSheet(QPainter& painter, const Texts& texts, QWidget& panel, QSize size) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    drawHeading(painter, texts, panel);
    drawPicture(painter, panel);
    drawLegend(painter, panel);
    drawParts(painter, texts, panel);
}

QTransform sheetOnPage(QSize page, QSize sheet) {
    const double scale =
        std::min(double(page.width()) / sheet.width(), double(page.height()) / sheet.height());
    QTransform transform;
    transform.translate((page.width() - scale * sheet.width()) / 2, 0);
    transform.scale(scale, scale);
    return transform;
}

void fitOnPage(QPainter& painter, QSize page, QSize sheet) {
    painter.setWorldTransform(sheetOnPage(page, sheet), true);
}

void drawSheetOnPage(QPainter& painter, QSize page, const Texts& texts, QWidget& panel) {
    const QSize size = sheetSize(texts, panel);
    painter.save();
    fitOnPage(painter, page, size);
    drawSheet(painter, texts, panel, size);
    painter.restore();
}

} // namespace sheet
