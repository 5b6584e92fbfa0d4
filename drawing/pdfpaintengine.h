#pragma once
// A paint engine that writes what a painter draws as PDF content, in the drawing operators,
// numbers and order of Qt's own PDF writer, so that a page reads and renders the same; each
// drawing call becomes a block of its own (see pdfcontent.h), so that the blocks of a part that
// is the same on every page can be kept and written again. Solid pens and brushes, paths and
// text, clipped as Qt's writer clips (a text too tall for its box): what the wiring sheet and the
// book's summary draw. Anything else (images, transparency, gradients) is noted as unsupported
// and draws nothing.

#include "drawing/pdfcontent.h"

#include <QBrush>
#include <QPageLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>

#include <optional>
#include <vector>

class PdfFonts;

class PdfPaintEngine final : public QPaintEngine {
public:
    explicit PdfPaintEngine(PdfFonts& fonts);

    // Where the blocks of the drawing calls go from now on; none: they are dropped.
    void setOutput(pdf::BlockOutput* output) { m_output = output; }
    // While recording, blocks are kept to be drawn again below other sheet transforms.
    void setRecording(bool recording) { m_recording = recording; }
    // The first thing the engine could not draw, in English for the programmer; empty if none.
    const QString& unsupported() const { return m_unsupported; }

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    using QPaintEngine::drawPolygon;
    void drawRects(const QRectF* rects, int count) override;
    using QPaintEngine::drawRects;
    void drawLines(const QLineF* lines, int count) override;
    using QPaintEngine::drawLines;
    void drawPoints(const QPointF* points, int count) override;
    using QPaintEngine::drawPoints;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override;
    void drawTiledPixmap(const QRectF& r, const QPixmap& pixmap, const QPointF& s) override;
    Type type() const override { return User; }

private:
    class Writer;
    enum class Paint { Fill, Stroke, FillAndStroke, Clip };
    struct Clip {
        QPainterPath path;
        QTransform matrix; // of the moment it was set
    };

    void fail(const char* what);
    bool drawable();
    void pathOps(Writer& out, const QPainterPath& path, bool mapped, Paint paint) const;
    void pathOps(Writer& out, const QPainterPath& path, const std::optional<QTransform>& mapping,
                 Paint paint) const;
    void clip(const QPainterPath& path, Qt::ClipOperation operation);
    bool clipped() const;
    bool allClipped() const;
    const QTransform* sharedMatrix() const;
    void beginBlock(Writer& out) const;
    void endBlock(Writer& out) const;
    void brushOps(Writer& out, const QBrush& brush);
    void penOps(Writer& out) const;
    bool identity() const;
    bool matrixMode() const;
    bool needsTransform() const;

    PdfFonts& m_fonts;
    pdf::BlockOutput* m_output = nullptr;
    QString m_unsupported;
    QTransform m_matrix;
    QPen m_pen;
    QBrush m_brush;
    bool m_hasPen = false;
    bool m_hasBrush = false;
    bool m_simplePen = false;
    bool m_clipEnabled = false;
    std::vector<Clip> m_clips;
    bool m_recording = false;
    qreal m_opacity = 1;
};

// A page of the book to paint on: A4 with a plan's margins at 96 dpi, measured as Qt's PDF
// writer measures its pages, so that text and widgets lay out alike.
class PdfPageDevice final : public QPaintDevice {
public:
    PdfPageDevice(PdfFonts& fonts, const QPageLayout& layout, int resolution);

    PdfPaintEngine& engine() { return m_engine; }
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    mutable PdfPaintEngine m_engine;
    QPageLayout m_layout;
    int m_resolution;
};
