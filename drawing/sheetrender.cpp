#include "drawing/sheetrender.h"

#include "drawing/socketprint.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#if DIODENMATRIX_SVG
#include <QSvgGenerator>
#endif
#include <QWidget>

#include <stdexcept>

namespace sheet {
namespace {

constexpr int kDpi = 96;     // the sheet's pixels, as the window's
constexpr int kPngScale = 2; // image pixels per sheet pixel
constexpr double kPdfMarginMm = 10;
constexpr double kInchesPerMetre = 1 / 0.0254;

QByteArray renderSvg([[maybe_unused]] const Texts& texts, [[maybe_unused]] QWidget& panel) {
#if !DIODENMATRIX_SVG
    throw std::logic_error("SVG in a build without Qt Svg");
#else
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

void preparePdf(QPdfWriter& writer, const QString& title, const QString& creator) {
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                    QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                    QPageLayout::Millimeter));
    // The widgets' type sizes are in points: at the window's resolution they keep their size
    // relative to the panel.
    writer.setResolution(kDpi);
    writer.setTitle(title);
    writer.setCreator(creator);
}

QSize pdfPageSize(const QPdfWriter& writer) {
    return writer.pageLayout().paintRectPixels(kDpi).size();
}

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

void print(QPrinter& printer, const Texts& texts, QWidget& panel) {
    // Painted at the window's resolution, as the PDF file is; the printer's own resolution and
    // job name come back afterwards, for the panel's print.
    const int resolution = printer.resolution();
    const QString jobName = printer.docName();
    printer.setResolution(kDpi);
    printer.setDocName(texts.heading);
    // Drawn first into a picture: widgets rendered straight onto a printer take a path of
    // their own, with thinner lines than in the file.
    QPicture picture;
    {
        QPainter recorder(&picture);
        drawSheet(recorder, texts, panel);
    }
    QPainter painter;
    const bool begun = painter.begin(&printer);
    if (begun) {
        fitOnPage(painter, QSize(printer.width(), printer.height()), sheetSize(texts, panel));
        painter.drawPicture(0, 0, picture);
    }
    const bool ended = begun && painter.end();
    printer.setResolution(resolution);
    printer.setDocName(jobName);
    if (!begun)
        throw PrintError("Der Druckauftrag konnte nicht begonnen werden.");
    if (!ended)
        throw PrintError("Der Druckauftrag konnte nicht abgeschlossen werden.");
}

} // namespace sheet
