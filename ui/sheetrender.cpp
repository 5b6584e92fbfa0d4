#include "ui/sheetrender.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace sheet {
namespace {

constexpr int kDpi = 96;     // the sheet's pixels, as the window's
constexpr int kPngScale = 2; // image pixels per sheet pixel
constexpr double kPdfMarginMm = 10;
constexpr double kInchesPerMetre = 1 / 0.0254;

QByteArray renderSvg(const Texts& texts, QWidget& panel) {
    QBuffer buffer;
    const QSize size = sheetSize(texts, panel);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kDpi);
    generator.setTitle(texts.heading);
    generator.setDescription(texts.settings);
    QPainter painter(&generator);
    drawSheet(painter, texts, panel);
    painter.end();
    return buffer.data();
}

// One A4 page; the sheet as large as fits within the margins, centred across the page.
QByteArray renderPdf(const Texts& texts, QWidget& panel, const QString& creator) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                    QPageLayout::Millimeter));
    // The widgets' type sizes are in points: at the window's resolution they keep their size
    // relative to the panel.
    writer.setResolution(kDpi);
    writer.setTitle(texts.heading);
    writer.setCreator(creator);
    const QSize size = sheetSize(texts, panel);
    const QRect page = writer.pageLayout().paintRectPixels(kDpi);
    const double scale =
        std::min(double(page.width()) / size.width(), double(page.height()) / size.height());
    QPainter painter(&writer);
    painter.translate((page.width() - scale * size.width()) / 2, 0);
    painter.scale(scale, scale);
    drawSheet(painter, texts, panel);
    painter.end();
    return buffer.data();
}

QByteArray renderPng(const Texts& texts, QWidget& panel) {
    const QSize size = sheetSize(texts, panel);
    QImage image(size * kPngScale, QImage::Format_RGB32);
    // Painted at the window's resolution, so that the widgets' point sizes fit the panel...
    const int dotsPerMetre = qRound(kDpi * kInchesPerMetre);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(kPngScale, kPngScale);
        drawSheet(painter, texts, panel);
    }
    // ...and stored with the resolution that prints it at the size of the PDF's picture.
    image.setDotsPerMeterX(dotsPerMetre * kPngScale);
    image.setDotsPerMeterY(dotsPerMetre * kPngScale);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setText(QStringLiteral("Title"), texts.heading);
    if (!writer.write(image))
        throw std::runtime_error("PNG: " + writer.errorString().toStdString());
    return buffer.data();
}

} // namespace

std::optional<Format> formatOf(const QString& path) {
    const QString ending = QFileInfo(path).suffix().toLower();
    if (ending == u"svg")
        return Format::Svg;
    if (ending == u"pdf")
        return Format::Pdf;
    if (ending == u"png")
        return Format::Png;
    return std::nullopt;
}

QByteArray render(Format format, const Texts& texts, QWidget& panel, const QString& creator) {
    switch (format) {
    case Format::Svg:
        return renderSvg(texts, panel);
    case Format::Pdf:
        return renderPdf(texts, panel, creator);
    case Format::Png:
        break;
    }
    return renderPng(texts, panel);
}

} // namespace sheet
