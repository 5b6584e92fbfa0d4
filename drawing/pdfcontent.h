#pragma once
// The content of a PDF page as the book writes it: numbers printed as Qt's PDF writer prints
// them, so that a page shows the same pixels as one Qt wrote, and blocks of drawing that may be
// kept and written again on later pages under another page transform.

#include <QByteArray>
#include <QPointF>
#include <QTransform>

#include <vector>

namespace pdf {

// Appends value and a space as Qt's PDF writer prints a coordinate: the integer part, then at
// most nine digits in all, cut off (not rounded), without a fraction when it is zero.
void appendNumber(QByteArray& out, double value);
// Appends an integer and a space.
void appendInt(QByteArray& out, int value);
// "a b c d e f cm\n" of a transform.
void appendMatrix(QByteArray& out, const QTransform& m);

// A piece of a block: bytes, or a transform or point that depends on where the block is drawn
// (the painter's transform below the block's own, "local" transform).
struct Segment {
    enum Kind { Bytes, Matrix, Point };
    Kind kind = Bytes;
    QByteArray bytes;
    QTransform local;
    QPointF point;
};

// What one drawing call writes, self-contained between "q" and "Q". A block whose geometry is
// all under one "cm" of its local transform has its body apart: the same bytes wherever it is
// drawn, which a book writes once and names on every page.
struct Block {
    bool shared = false;
    QTransform local;              // shared: the transform of the body's "cm"
    QByteArray body;               // shared: all between "cm" and "Q"
    std::vector<Segment> segments; // not shared
};

// Where a paint engine puts its blocks.
class BlockOutput {
public:
    virtual ~BlockOutput() = default;
    // A shared block under local begins: its body goes into the buffer given, until endShared.
    virtual QByteArray& beginShared(const QTransform& local) = 0;
    virtual void endShared() = 0;
    // A block that is not shared.
    virtual void block(Block&& block) = 0;
};

// Appends the block drawn under outer (the transform of the page's sheet) to out.
void appendBlock(QByteArray& out, const Block& block, const QTransform& outer);

// The transform of local below outer, as the painter composes a world transform.
QTransform below(const QTransform& local, const QTransform& outer);

} // namespace pdf
