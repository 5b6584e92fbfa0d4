/*
 * Turns a painter's calls into PDF operators, each drawing call a block for the current output.
 * updateState() keeps the transform, pen, brush and clips; a drawing method then asks drawable(),
 * opens a Writer, and writes between beginBlock() and endBlock() the colours, the pen and the
 * geometry. Whether coordinates go out as they are below a "cm" or are mapped one by one is
 * decided by identity(), matrixMode() and needsTransform(), which the methods must all follow
 * alike. PdfPageDevice gives the painter this engine and the page's measures.
 */
#include "drawing/pdfpaintengine.h"

#include "drawing/pdffonts.h"

#include <QPainterPath>
#include <QVarLengthArray>
#include <private/qfontengine_p.h>
#include <private/qtextengine_p.h>

#include <algorithm>
#include <climits>

namespace {

// What Qt's PDF writer leaves to the painter: the rest it draws itself.
QPaintEngine::PaintEngineFeatures pdfFeatures() {
    QPaintEngine::PaintEngineFeatures features = QPaintEngine::AllFeatures;
    // Opacity and linear gradients stay among the features, so the painter hands them over as they
    // are and the engine can note them with fail().
    features &= ~(QPaintEngine::PorterDuff | QPaintEngine::PerspectiveTransform |
                  QPaintEngine::ObjectBoundingModeGradients | QPaintEngine::ConicalGradientFill);
    return features;
}

} // namespace

// Writes one drawing call's block. A block whose geometry all lies under its one "cm" (a solid
// pen of width, the usual case) goes straight to the output's buffer for shared bodies; any
// other keeps each transform or point with the painter's transform of the moment, so that a
// kept block can be drawn again below another sheet transform.
class PdfPaintEngine::Writer {
public:
    // shared: the transform of the block's "cm", or null for a block without one.
    Writer(pdf::BlockOutput& output, const QTransform* shared) : m_output(output) {
        // m_body points into the output's own buffer and is used until finish() calls endShared().
        // In the other case the first segment is the "q" that finish() closes, and last() can rely
        // on the list not being empty.
        if (shared != nullptr) {
            m_body = &m_output.beginShared(*shared);
        } else {
            m_block.segments.push_back({pdf::Segment::Bytes, QByteArrayLiteral("q\n"), {}, {}});
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void bytes(const char* text) { last().append(text); }
    void bytes(const QByteArray& text) { last().append(text); }
    void number(double value) { pdf::appendNumber(last(), value); }
    void integer(int value) { pdf::appendInt(last(), value); }
    // Only in a block without its own "cm".
    void matrix(const QTransform& m) {
        m_block.segments.push_back({pdf::Segment::Matrix, {}, m, {}});
    }
    // The point is kept unmapped beside its transform. This too must not be called in a shared
    // block: finish() does not hand over m_block there, and the point would be lost. Callers keep
    // to it because sharedMatrix() is null whenever needsTransform() is true.
    void point(const QTransform& m, QPointF p) {
        m_block.segments.push_back({pdf::Segment::Point, {}, m, p});
    }

    void finish() {
        if (m_body != nullptr) {
            m_output.endShared();
            return;
        }
        bytes("Q\n");
        m_output.block(std::move(m_block));
    }

private:
    QByteArray& last() {
        if (m_body != nullptr)
            return *m_body;
        // After a matrix or a point, text needs a new segment, or it would land before them in the
        // content.
        if (m_block.segments.back().kind != pdf::Segment::Bytes)
            m_block.segments.push_back({});
        return m_block.segments.back().bytes;
    }

    pdf::BlockOutput& m_output;
    QByteArray* m_body = nullptr;
    pdf::Block m_block;
};

PdfPaintEngine::PdfPaintEngine(PdfFonts& fonts) : QPaintEngine(pdfFeatures()), m_fonts(fonts) {}

bool PdfPaintEngine::begin(QPaintDevice*) {
    // As Qt's writer starts: a pen to write with, but none it strokes with until one is set.
    m_matrix = QTransform();
    m_pen = QPen();
    m_brush = QBrush();
    m_hasPen = true;
    m_hasBrush = false;
    m_simplePen = false;
    m_clipEnabled = false;
    m_clips.clear();
    m_opacity = 1;
    setActive(true);
    return true;
}

bool PdfPaintEngine::end() {
    setActive(false);
    return true;
}

// The first reason stays, even over a new begin(), and from then on drawable() refuses every call.
void PdfPaintEngine::fail(const char* what) {
    if (m_unsupported.isEmpty())
        m_unsupported = QString::fromLatin1(what);
}

void PdfPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    // The transform is taken first because clip() below stores m_matrix with the path; a clip set
    // together with a new transform must get the new one.
    if (flags & DirtyTransform)
        m_matrix = state.transform();
    if (flags & DirtyPen) {
        m_pen = state.pen();
        m_hasPen = m_pen.style() != Qt::NoPen;
        const QBrush penBrush = m_pen.brush();
        m_simplePen = m_hasPen && penBrush.style() == Qt::SolidPattern && penBrush.isOpaque() &&
                      m_opacity == 1.0;
    }
    if (flags & DirtyBrush) {
        m_brush = state.brush();
        // A solid brush with alpha 0 paints nothing, so it counts as no brush; otherwise
        // brushOps() would report it as not solid.
        if (m_brush.color().alpha() == 0 && m_brush.style() == Qt::SolidPattern)
            m_brush.setStyle(Qt::NoBrush);
        m_hasBrush = m_brush.style() != Qt::NoBrush;
    }
    if (flags & DirtyOpacity) {
        m_opacity = state.opacity();
        m_simplePen = m_simplePen && m_opacity == 1.0;
    }
    if (flags & DirtyClipPath) {
        // Set before clip(), which switches it off again for Qt::NoClip.
        m_clipEnabled = true;
        clip(state.clipPath(), state.clipOperation());
    } else if (flags & DirtyClipRegion) {
        m_clipEnabled = true;
        QPainterPath path;
        // The rectangles of a region do not overlap, so the path's fill rule makes no difference.
        for (const QRect& rect : state.clipRegion())
            path.addRect(rect);
        clip(path, state.clipOperation());
    } else if (flags & DirtyClipEnabled) {
        // The list of clips is left alone, so switching clipping on again brings the same clips
        // back.
        m_clipEnabled = state.isClipEnabled();
    }
}

// As Qt's writer keeps it: each clip in device space, mapped by the transform of its moment.
void PdfPaintEngine::clip(const QPainterPath& path, Qt::ClipOperation operation) {
    switch (operation) {
    case Qt::NoClip:
        m_clipEnabled = false;
        m_clips.clear();
        break;
    case Qt::ReplaceClip:
        m_clips.clear();
        m_clips.push_back({path, m_matrix});
        break;
    case Qt::IntersectClip:
        // Clips are not intersected here: beginBlock() writes them one after the other, and each
        // PDF clip narrows the one before.
        m_clips.push_back({path, m_matrix});
        break;
    default:
        fail("a clip united with another");
        break;
    }
}

bool PdfPaintEngine::clipped() const {
    return m_clipEnabled && !m_clips.empty();
}

// Nothing shows through an empty clip.
bool PdfPaintEngine::allClipped() const {
    // pathOps() writes nothing for a path without elements, so such a clip would let everything
    // through; the call has to be dropped instead. One empty clip is enough, as they intersect.
    return clipped() && std::any_of(m_clips.begin(), m_clips.end(),
                                    [](const Clip& c) { return c.path.isEmpty(); });
}

// A block opens with the clip of the moment, as Qt's writer sets it below the transform.
const QTransform* PdfPaintEngine::sharedMatrix() const {
    return matrixMode() && !clipped() ? &m_matrix : nullptr;
}

void PdfPaintEngine::beginBlock(Writer& out) const {
    if (!clipped())
        return;
    // The clips carry their own transforms and must be written before the block's matrix, which
    // would otherwise move them as well. A clipped block nests as "q", clips, "q", matrix,
    // drawing, "Q", "Q": endBlock() writes the inner "Q", Writer::finish() the outer one.
    for (const Clip& c : m_clips)
        pathOps(out, c.path, c.matrix, Paint::Clip);
    out.bytes("q\n");
    if (matrixMode())
        out.matrix(m_matrix);
}

void PdfPaintEngine::endBlock(Writer& out) const {
    if (clipped())
        out.bytes("Q\n");
    out.finish();
}

bool PdfPaintEngine::drawable() {
    // Asked first, so that something opaque or not is not noted as unsupported where nothing of it
    // would show.
    if (allClipped())
        return false;
    if (m_opacity != 1.0)
        fail("opacity");
    if (m_matrix.type() >= QTransform::TxProject)
        fail("a perspective transform");
    return m_unsupported.isEmpty() && m_output != nullptr;
}

// As Qt's writer decides it: the transform goes into "cm" for a solid pen of width; for no pen
// or a cosmetic one the coordinates are mapped instead; the identity needs neither. A kept
// block is drawn again below a sheet transform, so while recording its own transform counts
// as one even where it is the identity.
bool PdfPaintEngine::identity() const {
    return !m_recording && m_matrix.isIdentity();
}

bool PdfPaintEngine::matrixMode() const {
    // Exactly one of identity(), matrixMode() and needsTransform() holds. Under a translation, a
    // solid pen of width 2 gives matrixMode(), so that its width is transformed too; a pen of
    // width 0 is cosmetic and gives needsTransform(), so that its width is not.
    return !identity() && m_simplePen && !m_pen.isCosmetic();
}

bool PdfPaintEngine::needsTransform() const {
    return !identity() && !(m_simplePen && !m_pen.isCosmetic());
}

void PdfPaintEngine::brushOps(Writer& out, const QBrush& brush) {
    if (brush.style() == Qt::NoBrush)
        return;
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) {
        fail("a brush that is not solid");
        return;
    }
    const QColor colour = brush.color();
    // CSp and GSa are names of resources, so the page or form that holds the block must have them
    // in its resource dictionary.
    out.bytes("/CSp cs ");
    out.number(colour.redF());
    out.number(colour.greenF());
    out.number(colour.blueF());
    out.bytes("scn\n/GSa gs\n");
}

void PdfPaintEngine::penOps(Writer& out) const {
    const QColor colour = m_pen.brush().color();
    out.number(colour.redF());
    out.number(colour.greenF());
    out.number(colour.blueF());
    out.bytes("SCN\n");
    out.number(m_pen.widthF());
    out.bytes("w ");
    int cap = 0;
    switch (m_pen.capStyle()) {
    case Qt::SquareCap:
        cap = 2;
        break;
    case Qt::RoundCap:
        cap = 1;
        break;
    default:
        break;
    }
    out.integer(cap);
    out.bytes("J ");
    int join = 0;
    switch (m_pen.joinStyle()) {
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        // PDF allows no miter limit below 1.
        out.number(qMax(qreal(1.0), m_pen.miterLimit()));
        out.bytes("M ");
        break;
    case Qt::BevelJoin:
        join = 2;
        break;
    case Qt::RoundJoin:
        join = 1;
        break;
    default:
        break;
    }
    out.integer(join);
    out.bytes("j ");
    out.bytes("[");
    // Qt gives dashes in pen widths, PDF in units: the pattern 4, 2 with a pen of width 2 becomes
    // 8 and 4. A pen thinner than 0.001 counts as 1 here, or its dashes would shrink to nothing.
    const qreal width = m_pen.widthF() < 0.001 ? 1 : m_pen.widthF();
    // The lower bound keeps each dash above zero, since PDF does not accept an array of zeros
    // only. A solid line has no pattern and leaves the brackets empty.
    for (const qreal dash : m_pen.dashPattern())
        out.number(std::max(dash * width, 0.0001));
    out.bytes("]");
    out.number(m_pen.dashOffset() * width);
    out.bytes(" d\n");
}

void PdfPaintEngine::pathOps(Writer& out, const QPainterPath& path, bool mapped,
                             Paint paint) const {
    pathOps(out, path, mapped ? std::optional<QTransform>(m_matrix) : std::nullopt, paint);
}

void PdfPaintEngine::pathOps(Writer& out, const QPainterPath& path,
                             const std::optional<QTransform>& mapping, Paint paint) const {
    if (path.elementCount() == 0)
        return;
    const auto coordinate = [&](qreal x, qreal y) {
        if (mapping) {
            out.point(*mapping, QPointF(x, y));
        } else {
            out.number(x);
            out.number(y);
        }
    };
    // QPainterPath has no element for closing, so a subpath counts as closed when it ends exactly
    // where it started: (0,0), (10,0), (10,10), (0,0) gets an "h", and its ends are joined instead
    // of capped. A start of -1 means no subpath yet.
    const auto closes = [&](int start, int end) {
        return start >= 0 && path.elementAt(start).x == path.elementAt(end).x &&
               path.elementAt(start).y == path.elementAt(end).y;
    };
    int start = -1;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (closes(start, i - 1))
                out.bytes("h\n");
            coordinate(e.x, e.y);
            out.bytes("m\n");
            start = i;
            break;
        case QPainterPath::LineToElement:
            coordinate(e.x, e.y);
            out.bytes("l\n");
            break;
        case QPainterPath::CurveToElement:
            // A curve takes three elements, this one and two data elements after it, which the
            // loop must skip.
            coordinate(e.x, e.y);
            coordinate(path.elementAt(i + 1).x, path.elementAt(i + 1).y);
            coordinate(path.elementAt(i + 2).x, path.elementAt(i + 2).y);
            out.bytes("c\n");
            i += 2;
            break;
        default:
            break;
        }
    }
    if (closes(start, path.elementCount() - 1))
        out.bytes("h\n");
    const bool winding = path.fillRule() == Qt::WindingFill;
    // The starred operators use the even-odd rule. "n" ends the path without painting it, so a
    // clip leaves no mark.
    switch (paint) {
    case Paint::Fill:
        out.bytes(winding ? "f\n" : "f*\n");
        break;
    case Paint::Stroke:
        out.bytes("S\n");
        break;
    case Paint::FillAndStroke:
        out.bytes(winding ? "B\n" : "B*\n");
        break;
    case Paint::Clip:
        out.bytes(winding ? "W n\n" : "W* n\n");
        break;
    }
}

void PdfPaintEngine::drawPath(const QPainterPath& path) {
    if (!m_hasPen && !m_hasBrush)
        return;
    if (m_hasPen && !m_simplePen)
        fail("a pen that is not solid");
    if (!drawable())
        return;
    Writer out(*m_output, sharedMatrix());
    beginBlock(out);
    // Colours and pen come before the path, because PDF allows no such operators between building
    // a path and painting it.
    if (m_hasBrush)
        brushOps(out, m_brush);
    if (m_simplePen) {
        penOps(out);
        // In matrix mode the "cm" already carries the transform; mapping the points as well would
        // apply it twice.
        pathOps(out, path, needsTransform(), m_hasBrush ? Paint::FillAndStroke : Paint::Stroke);
    } else {
        pathOps(out, path, true, Paint::Fill);
    }
    endBlock(out);
}

void PdfPaintEngine::drawRects(const QRectF* rects, int count) {
    if (!rects || (!m_hasPen && !m_hasBrush))
        return;
    // "re" takes a corner and a size, which cannot be mapped point by point under a rotation, so
    // these rectangles go as a path.
    if (m_simplePen && needsTransform()) {
        QPainterPath path;
        for (int i = 0; i < count; ++i)
            path.addRect(rects[i]);
        drawPath(path);
        return;
    }
    if (!drawable())
        return;
    Writer out(*m_output, sharedMatrix());
    beginBlock(out);
    if (m_hasBrush)
        brushOps(out, m_brush);
    if (m_simplePen)
        penOps(out);
    // A fill without a pen carries its transform itself.
    const bool ownMatrix = !m_hasPen && needsTransform();
    if (ownMatrix) {
        // This pair keeps the matrix from reaching past the rectangles.
        out.bytes("q\n");
        out.matrix(m_matrix);
    }
    for (int i = 0; i < count; ++i) {
        out.number(rects[i].x());
        out.number(rects[i].y());
        out.number(rects[i].width());
        out.number(rects[i].height());
        out.bytes("re\n");
    }
    out.bytes(m_hasPen ? (m_hasBrush ? "B\n" : "S\n") : "f\n");
    if (ownMatrix)
        out.bytes("Q\n");
    endBlock(out);
}

void PdfPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
    if (!points || count == 0)
        return;
    QPainterPath path;
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    // Adds the line back to the first point, which pathOps() then recognises and closes with "h".
    if (mode != PolylineMode)
        path.closeSubpath();
    const bool hadBrush = m_hasBrush;
    // A polyline is never filled. The flag has to be put back after the call, as updateState()
    // sets it again only when the brush changes.
    if (mode == PolylineMode)
        m_hasBrush = false;
    drawPath(path);
    m_hasBrush = hadBrush;
}

void PdfPaintEngine::drawLines(const QLineF* lines, int count) {
    if (!lines)
        return;
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        // Each line is a subpath of its own, and all of them share one block and one set of pen
        // operators.
        path.moveTo(lines[i].p1());
        path.lineTo(lines[i].p2());
    }
    const bool hadBrush = m_hasBrush;
    m_hasBrush = false;
    drawPath(path);
    m_hasBrush = hadBrush;
}

void PdfPaintEngine::drawPoints(const QPointF* points, int count) {
    if (!points)
        return;
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        path.moveTo(points[i]);
        // A line to the same point would have no length; 0.001 gives the stroke something to draw,
        // and the pen's width makes the dot.
        path.lineTo(points[i] + QPointF(0, 0.001));
    }
    const bool hadBrush = m_hasBrush;
    m_hasBrush = false;
    drawPath(path);
    m_hasBrush = hadBrush;
}

void PdfPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    if (!m_hasPen || !drawable())
        return;
    const auto& item = static_cast<const QTextItemInt&>(textItem);
    QFontEngine* engine = item.fontEngine;
    QVarLengthArray<glyph_t> glyphs;
    QVarLengthArray<QFixedPoint> positions;
    // The item's place goes in as a translation, so the positions come out in the painter's
    // coordinates.
    engine->getGlyphPositions(item.glyphs, QTransform::fromTranslate(p.x(), p.y()), item.flags,
                              glyphs, positions);
    if (glyphs.isEmpty())
        return;
    QVarLengthArray<quint16> ids(glyphs.size());
    // Asked before the Writer is opened: a block once begun has to be finished, and a refused font
    // should leave none.
    const int font = m_fonts.ids(item, glyphs.constData(), glyphs.size(), ids.data());
    if (font < 0) {
        fail("a font that cannot be embedded");
        return;
    }

    const int synthesized = engine->synthesized();
    // The stretch is in percent: 120 gives 1.2. It is written just before textMatrix as the first
    // of the six numbers of "Tm". The -1 turns the glyphs upright, since y runs down here, and the
    // .3 slants them.
    const qreal stretch =
        synthesized & QFontEngine::SynthesizedStretch ? engine->fontDef.stretch / 100. : 1.;
    const char* textMatrix =
        synthesized & QFontEngine::SynthesizedItalic ? "0 .3 -1 0 0 Tm\n" : "0 0 -1 0 0 Tm\n";
    Writer out(*m_output, sharedMatrix());
    beginBlock(out);
    out.bytes("q\n");
    if (needsTransform())
        out.matrix(m_matrix);
    // Text is filled, not stroked, so the pen's colour goes out as a fill colour.
    brushOps(out, m_pen.brush());
    out.bytes("BT\n/F");
    out.integer(font);
    out.number(engine->fontDef.pixelSize);
    out.bytes("Tf ");
    out.number(stretch);
    out.bytes(textMatrix);
    const auto glyphRun = [&](qreal lastX) {
        qreal lastY = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            qreal x = positions[i].x.toReal();
            const qreal y = positions[i].y.toReal();
            // The slant shifts a glyph by its y as well, and this takes the shift back. At x 10
            // and y 20 the move is to 16 and -20, and the matrix makes 16 - .3 * 20 = 10 of it.
            if (synthesized & QFontEngine::SynthesizedItalic)
                x += .3 * y;
            x /= stretch;
            // "Td" moves from the previous glyph's start, with y reversed for the matrix: glyphs
            // at (10, 20) and (16, 20) without stretch or slant give the moves 10, -20 and 6, 0.
            out.number(x - lastX);
            out.number(lastY - y);
            static constexpr char kHex[] = "0123456789ABCDEF";
            // Four hex digits, so 10 becomes 000A, the same form in which PdfFonts reads Qt's own
            // numbers.
            const quint16 id = ids[i];
            const char glyph[] = {'T',
                                  'd',
                                  ' ',
                                  '<',
                                  kHex[id >> 12],
                                  kHex[(id >> 8) & 15],
                                  kHex[(id >> 4) & 15],
                                  kHex[id & 15],
                                  '>',
                                  ' ',
                                  'T',
                                  'j',
                                  '\n',
                                  '\0'};
            out.bytes(glyph);
            lastX = x;
            lastY = y;
        }
    };
    glyphRun(0);
    if (synthesized & QFontEngine::SynthesizedBold) {
        // The matrix is set again because the first run has moved the text position to its last
        // glyph, while glyphRun() counts from the origin.
        out.number(stretch);
        out.bytes(textMatrix);
        out.bytes("/Span << /ActualText <> >> BDC\n");
        // Starting from half the line thickness instead of 0 shifts the whole run: with a
        // thickness of 2 and a first x of 10, the first move is 9, and the later ones stay the
        // same.
        glyphRun(0.5 * engine->lineThickness().toReal());
        out.bytes("EMC\n");
    }
    out.bytes("ET\nQ\n");
    endBlock(out);
}

void PdfPaintEngine::drawPixmap(const QRectF&, const QPixmap&, const QRectF&) {
    fail("a pixmap");
}

void PdfPaintEngine::drawImage(const QRectF&, const QImage&, const QRectF&,
                               Qt::ImageConversionFlags) {
    fail("an image");
}

void PdfPaintEngine::drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) {
    fail("a tiled pixmap");
}

PdfPageDevice::PdfPageDevice(PdfFonts& fonts, const QPageLayout& layout, int resolution)
    : m_engine(fonts), m_layout(layout), m_resolution(resolution) {}

// The engine is a member of the device, so the device must outlive any painter on it. It is
// mutable because this override is const.
QPaintEngine* PdfPageDevice::paintEngine() const {
    return &m_engine;
}

int PdfPageDevice::metric(PaintDeviceMetric metric) const {
    // Sizes are those of the area inside the margins, in pixels at the given resolution or in
    // whole millimetres. Layout follows the logical dpi; the physical one is fixed and does not
    // depend on m_resolution.
    switch (metric) {
    case PdmWidth:
        return m_layout.paintRectPixels(m_resolution).width();
    case PdmHeight:
        return m_layout.paintRectPixels(m_resolution).height();
    case PdmDpiX:
    case PdmDpiY:
        return m_resolution;
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 1200;
    case PdmWidthMM:
        return qRound(m_layout.paintRect(QPageLayout::Millimeter).width());
    case PdmHeightMM:
        return qRound(m_layout.paintRect(QPageLayout::Millimeter).height());
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
}
