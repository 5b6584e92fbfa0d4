/*
 * Writes channel sheets into a PDF, recording repeated parts once as forms and placing them again
 * on later pages. Two devices share one set of fonts: m_page sends its blocks through Live
 * straight into the page content, while m_recorder sends them to a Recording that kept() turns
 * into pieces. show() writes those pieces into the same page content, so the order of calls in
 * drawSheet is the order of painting. Live leaves a group open between blocks, tracked by
 * m_grouped, and whatever writes past it must call closeGroup() first. finish() comes last and
 * ends the painter.
 */
#include "drawing/bookpages.h"

#include "drawing/sheetrender.h"
#include "drawing/wiringsheet.h"
#include "widgets/shape.h"

#include <QWidget>

#include <stdexcept>

namespace {

// Keeps the blocks of a part drawn once.
class Recording final : public pdf::BlockOutput {
public:
    std::vector<pdf::Block> blocks;

    // The reference points into the vector, so the body has to be filled before the next block is
    // added; growing the vector may move it.
    QByteArray& beginShared(const QTransform& local) override {
        pdf::Block block;
        block.shared = true;
        block.local = local;
        blocks.push_back(std::move(block));
        return blocks.back().body;
    }
    // Nothing to close: kept() puts "q" and "Q" around the body when it joins the blocks.
    void endShared() override {}
    void block(pdf::Block&& block) override { blocks.push_back(std::move(block)); }
};

} // namespace

BookPages::BookPages(QIODevice& out, const QString& title, const QString& creator)
    : m_document(out, sheet::planPageLayout(), sheet::kSheetDpi, title, creator),
      m_page(m_fonts, sheet::planPageLayout(), sheet::kSheetDpi),
      m_recorder(m_fonts, sheet::planPageLayout(), sheet::kSheetDpi),
      m_pageSize(sheet::planPageLayout().paintRectPixels(sheet::kSheetDpi).size()) {
    // Both engines are set up before the first painter begins on them.
    m_page.engine().setOutput(&m_live);
    m_recorder.engine().setRecording(true);
    m_painter.begin(&m_page);
}

// The painter is still active if the book was given up before finish(), for instance by an
// exception. It is ended here, while the members that Live writes to still exist.
BookPages::~BookPages() {
    if (m_painter.isActive())
        m_painter.end();
}

void BookPages::checkDrawn(const PdfPaintEngine& engine) const {
    if (!engine.unsupported().isEmpty())
        throw std::logic_error("book page with " + engine.unsupported().toStdString());
}

// Returns the part stored under key, running paint only the first time. The key must therefore
// name everything that can change the picture. The reference points into m_kept and is meant for
// immediate use, since a later insert may move the entry.
template <typename Paint> const BookPages::Kept& BookPages::kept(const QString& key, Paint paint) {
    if (const auto found = m_kept.constFind(key); found != m_kept.cend())
        return *found;
    Recording recording;
    m_recorder.engine().setOutput(&recording);
    {
        QPainter painter(&m_recorder);
        paint(painter);
    }
    // recording is a local object, so the engine must not keep pointing to it.
    m_recorder.engine().setOutput(nullptr);
    std::vector<pdf::Block>& blocks = recording.blocks;
    checkDrawn(m_recorder.engine());

    // Each run of shared blocks under the same transform becomes one form.
    Kept part;
    for (std::size_t i = 0; i < blocks.size();) {
        if (!blocks[i].shared) {
            part.push_back({0, {}, std::move(blocks[i]), {}});
            ++i;
            continue;
        }
        // Blocks are joined only while they follow each other directly, which keeps the painting
        // order. Shared, shared, unshared, shared under one transform become form, block, form.
        // The "q" and "Q" around each body stop its graphics state from reaching the next.
        QByteArray body;
        const QTransform local = blocks[i].local;
        for (; i < blocks.size() && blocks[i].shared && blocks[i].local == local; ++i)
            body += "q\n" + blocks[i].body + "Q\n";
        const int form = m_document.addForm(body);
        // The closing "Q" in the name belongs to the "q" that show() writes before it.
        part.push_back({form, local, {}, "/X" + QByteArray::number(form) + " Do\nQ\n"});
    }
    return *m_kept.insert(key, std::move(part));
}

// Shared blocks one after the other under the same transform go into one "cm": the content
// of a page is shorter to write and to pack.
QByteArray& BookPages::Live::beginShared(const QTransform& local) {
    QByteArray& content = pages.m_document.content();
    // Two levels are nested: the group with its matrix, and a "q" for each block. Blocks a and b
    // under one transform give "q cm q a Q q b Q", and closeGroup() adds the last "Q".
    if (!pages.m_grouped || local != pages.m_groupLocal) {
        pages.closeGroup();
        content += "q\n";
        pdf::appendMatrix(content, local);
        pages.m_grouped = true;
        pages.m_groupLocal = local;
    }
    content += "q\n";
    return content;
}

// Ends the block but leaves the group open for a next one with the same transform.
void BookPages::Live::endShared() {
    pages.m_document.content() += "Q\n";
}

void BookPages::Live::block(pdf::Block&& block) {
    pages.closeGroup();
    // No outer transform is passed, because the page's painter already carries it; recorded blocks
    // get theirs in show().
    pdf::appendBlock(pages.m_document.content(), block, QTransform());
}

// Does nothing when no group is open, so it can be called as a precaution.
void BookPages::closeGroup() {
    if (m_grouped)
        m_document.content() += "Q\n";
    m_grouped = false;
}

void BookPages::show(const Kept& part, const QTransform& outer) {
    closeGroup();
    QByteArray& content = m_document.content();
    for (const Piece& piece : part) {
        if (piece.form == 0) {
            pdf::appendBlock(content, piece.block, outer);
            continue;
        }
        content += "q\n";
        pdf::appendMatrix(content, pdf::below(piece.local, outer));
        content += piece.name;
    }
}

// What a control above the wiring shows: which one, and the colours of its circles.
QString BookPages::controlKey(QWidget* control) {
    // The search for circles runs once per control, but their colours are read on each call. The
    // stored pointers require the panel's controls and shapes to live as long as sheets are drawn.
    auto found = m_circles.find(control);
    if (found == m_circles.end())
        found = m_circles.insert(control, control->findChildren<Shape*>());
    QString key = QString::number(reinterpret_cast<quintptr>(control), 16);
    for (const Shape* shape : *found)
        key += u' ' + QString::number(shape->brushColor(), 16);
    return key;
}

// Later parts cover earlier ones, so the order of the calls matters. The transform is set on the
// painter for live parts and handed to show() for recorded ones; both must be the same for the
// parts to meet.
void BookPages::drawSheet(const sheet::Texts& texts, QWidget& panel) {
    const QSize size = sheet::sheetSize(texts, panel);
    const QTransform outer = sheet::sheetOnPage(m_pageSize, size);
    m_painter.save();
    m_painter.setWorldTransform(outer);
    sheet::drawGround(m_painter, size);
    const sheet::TextLine line = [&](QPainter& painter, const QFont& font, int x, int top,
                                     const QString& text) {
        drawTextLine(painter, font, x, top, text);
    };
    sheet::drawHeadingPart(m_painter, texts, panel, line);
    show(kept(QStringLiteral("below wiring"),
              [&](QPainter& painter) { sheet::drawPanelBelowWiring(painter, panel); }),
         outer);
    sheet::drawPanelWiring(m_painter, panel);
    for (QWidget* control : sheet::panelAboveWiring(panel))
        show(kept(controlKey(control),
                  [&](QPainter& painter) { sheet::drawPanelControl(painter, *control); }),
             outer);
    show(kept(QStringLiteral("pin numbers and legend"),
              [&](QPainter& painter) { sheet::drawPinNumbersAndLegend(painter, panel); }),
         outer);
    sheet::drawPartsPart(m_painter, texts, panel, line);
    m_painter.restore();
    closeGroup();
    checkDrawn(m_page.engine());
}

// A line met before is kept the second time and shown from then on; a line seen once stays on
// its page only.
void BookPages::drawTextLine(QPainter& painter, const QFont& font, int x, int top,
                             const QString& text) {
    // Position and font belong to the key, so the same words elsewhere count as another line. A
    // line on three pages is drawn directly on the first, recorded and shown on the second, and
    // just shown on the third.
    const QString key = QStringLiteral("line %1 %2 ").arg(x).arg(top) + font.key() +
                        font.families().join(u',') + u'\n' + text;
    if (!m_kept.contains(key) && !m_linesSeen.contains(key)) {
        m_linesSeen.insert(key);
        sheet::drawLine(painter, font, x, top, text);
        return;
    }
    // From here on m_kept knows the line.
    m_linesSeen.remove(key);
    show(kept(key,
              [&](QPainter& recorder) {
                  // The pen the sheet writes with, told to the engine as the page's painter
                  // has told it.
                  recorder.setPen(Qt::NoPen);
                  recorder.setPen(painter.pen());
                  sheet::drawLine(recorder, font, x, top, text);
              }),
         painter.worldTransform());
}

void BookPages::newPage() {
    // The closing "Q" has to land in the page that opened the group, before the content changes.
    closeGroup();
    m_document.newPage();
}

// The painter ends first, as it may still send output. The fonts are finished after that, when no
// more text can be added to them.
void BookPages::finish() {
    m_painter.end();
    closeGroup();
    checkDrawn(m_page.engine());
    m_document.finish(m_fonts.finish());
}
