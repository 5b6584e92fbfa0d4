#include "drawing/bookpages.h"

#include "drawing/sheetrender.h"
#include "drawing/wiringsheet.h"
#include "widgets/shape.h"

#include <QWidget>

#include <stdexcept>

namespace {

// What a control above the wiring shows: which one, and the colours of its circles.
QString controlKey(QWidget& control) {
    QString key = QStringLiteral("control ") + control.objectName();
    for (const Shape* shape : control.findChildren<Shape*>())
        key += u' ' + QString::number(shape->brushColor(), 16);
    return key;
}

// The sheet's transform on the page, as fitOnPage sets it.
QTransform sheetTransform(QSize page, QSize sheet) {
    QPainter probe;
    QImage none(1, 1, QImage::Format_RGB32);
    probe.begin(&none);
    sheet::fitOnPage(probe, page, sheet);
    const QTransform transform = probe.worldTransform();
    probe.end();
    return transform;
}

} // namespace

BookPages::BookPages(QIODevice& out, const QString& title, const QString& creator)
    : m_document(out, sheet::planPageLayout(), sheet::kSheetDpi, title, creator),
      m_page(m_fonts, sheet::planPageLayout(), sheet::kSheetDpi),
      m_recorder(m_fonts, sheet::planPageLayout(), sheet::kSheetDpi),
      m_pageSize(sheet::planPageLayout().paintRectPixels(sheet::kSheetDpi).size()) {
    m_page.engine().setOutput([this](pdf::Block&& block) {
        pdf::appendBlock(m_document.content(), block, QTransform());
    });
    m_recorder.engine().setRecording(true);
    m_painter.begin(&m_page);
}

BookPages::~BookPages() {
    if (m_painter.isActive())
        m_painter.end();
}

void BookPages::checkDrawn(const PdfPaintEngine& engine) const {
    if (!engine.unsupported().isEmpty())
        throw std::logic_error("book page with " + engine.unsupported().toStdString());
}

template <typename Paint> const BookPages::Kept& BookPages::kept(const QString& key, Paint paint) {
    if (const auto found = m_kept.constFind(key); found != m_kept.cend())
        return *found;
    std::vector<pdf::Block> blocks;
    m_recorder.engine().setOutput([&](pdf::Block&& block) { blocks.push_back(std::move(block)); });
    {
        QPainter painter(&m_recorder);
        paint(painter);
    }
    m_recorder.engine().setOutput({});
    checkDrawn(m_recorder.engine());

    // Each run of shared blocks under the same transform becomes one form.
    Kept part;
    for (std::size_t i = 0; i < blocks.size();) {
        if (!blocks[i].shared) {
            part.push_back({0, {}, std::move(blocks[i])});
            ++i;
            continue;
        }
        QByteArray body;
        const QTransform local = blocks[i].local;
        for (; i < blocks.size() && blocks[i].shared && blocks[i].local == local; ++i)
            body += "q\n" + blocks[i].body + "Q\n";
        part.push_back({m_document.addForm(body), local, {}});
    }
    return *m_kept.insert(key, std::move(part));
}

void BookPages::show(const Kept& part, const QTransform& outer) {
    QByteArray& content = m_document.content();
    for (const Piece& piece : part) {
        if (piece.form == 0) {
            pdf::appendBlock(content, piece.block, outer);
            continue;
        }
        content += "q\n";
        pdf::appendMatrix(content, pdf::below(piece.local, outer));
        content += "/X" + QByteArray::number(piece.form) + " Do\nQ\n";
    }
}

void BookPages::drawSheet(const sheet::Texts& texts, QWidget& panel) {
    const QSize size = sheet::sheetSize(texts, panel);
    const QTransform outer = sheetTransform(m_pageSize, size);
    m_painter.save();
    m_painter.setWorldTransform(outer);
    sheet::drawGround(m_painter, size);
    sheet::drawHeadingPart(m_painter, texts, panel);
    show(kept(QStringLiteral("below wiring"),
              [&](QPainter& painter) { sheet::drawPanelBelowWiring(painter, panel); }),
         outer);
    sheet::drawPanelWiring(m_painter, panel);
    for (QWidget* control : sheet::panelAboveWiring(panel))
        show(kept(controlKey(*control),
                  [&](QPainter& painter) { sheet::drawPanelControl(painter, *control); }),
             outer);
    show(kept(QStringLiteral("pin numbers and legend"),
              [&](QPainter& painter) { sheet::drawPinNumbersAndLegend(painter, panel); }),
         outer);
    sheet::drawPartsPart(m_painter, texts, panel);
    m_painter.restore();
    checkDrawn(m_page.engine());
}

void BookPages::finish() {
    m_painter.end();
    checkDrawn(m_page.engine());
    m_document.finish(m_fonts.finish());
}
