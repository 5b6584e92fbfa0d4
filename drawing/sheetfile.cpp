#include "drawing/sheetrender.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#if DIODENMATRIX_SVG
#include <QSvgGenerator>
#endif
#include <QWidget>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace sheet {
namespace {

constexpr int kDpi = kSheetDpi;
constexpr int kPngScale = 2; // image pixels per sheet pixel
constexpr double kInchesPerMetre = 1 / 0.0254;
constexpr double kMmPerInch = 25.4;

#if DIODENMATRIX_SVG
// The SVG with the width and height of its root element set to this size in millimetres.
QByteArray withPageSize(QByteArray svg, QSizeF mm) {
    const qsizetype root = svg.indexOf("<svg");
    for (const auto& [attribute, value] :
         {std::pair{QByteArrayLiteral(" width=\""), mm.width()},
          std::pair{QByteArrayLiteral(" height=\""), mm.height()}}) {
        const qsizetype start = svg.indexOf(attribute, root);
        const qsizetype end = start < 0 ? -1 : svg.indexOf('"', start + attribute.size());
        if (root < 0 || end < 0)
            throw std::logic_error("SVG without page size");
        svg.replace(start + attribute.size(), end - start - attribute.size(),
                    QByteArray::number(value, 'f', 1) + "mm");
    }
    return svg;
}
#endif

// The page of the PDF, with the sheet where the PDF has it, so that any viewer prints it on one
// page. The sheet keeps its own units (the pixels of the window); the page round it is the view
// box, in those units.
QByteArray renderSvg([[maybe_unused]] const Texts& texts, [[maybe_unused]] QWidget& panel) {
#if !DIODENMATRIX_SVG
    throw std::logic_error("SVG in a build without Qt Svg");
#else
    const QSize size = sheetSize(texts, panel);
    const QPageLayout page = planPageLayout();
    const QRectF paper = page.fullRect(QPageLayout::Inch);
    const QRectF paint = page.paintRect(QPageLayout::Inch);
    const QSizeF area = paint.size() * kDpi;
    const double scale = std::min(area.width() / size.width(), area.height() / size.height());
    // As fitOnPage() puts the sheet on the PDF's page: centred across the paint area, at its top.
    const QPointF corner = paint.topLeft() * kDpi +
                           QPointF((area.width() - scale * size.width()) / 2, 0) -
                           paper.topLeft() * kDpi;
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // At the window's resolution, for the widgets' type sizes in points.
    generator.setResolution(kDpi);
    generator.setSize((paper.size() * kDpi).toSize());
    generator.setViewBox(QRectF(-corner / scale, paper.size() * kDpi / scale));
    generator.setTitle(texts.heading);
    generator.setDescription(texts.settings);
    QPainter painter(&generator);
    drawSheet(painter, texts, panel);
    painter.end();
    // Whole pixels at 96 dpi make 210.08 x 297.13 mm: the page's own size instead, so that the
    // sheet prints on one page.
    return withPageSize(buffer.data(), paper.size() * kMmPerInch);
#endif
}

// One A4 page; the sheet as large as fits within the margins, centred across the page.
QByteArray renderPdf(const Texts& texts, QWidget& panel, const QString& creator) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    preparePdf(writer, texts.heading, creator);
    QPainter painter(&writer);
    drawSheetOnPage(painter, pdfPageSize(writer), texts, panel);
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
