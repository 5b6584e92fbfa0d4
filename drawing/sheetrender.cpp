#include "drawing/sheetrender.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>

namespace sheet {
namespace {

constexpr int kDpi = kSheetDpi;
constexpr double kPdfMarginMm = 10;

} // namespace

QPageLayout planPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                       QPageLayout::Millimeter);
}

void preparePdf(QPdfWriter& writer, const QString& title, const QString& creator) {
    writer.setPageLayout(planPageLayout());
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

} // namespace sheet
