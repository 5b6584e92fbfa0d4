#include "drawing/pdfcontent.h"

#include <cmath>

namespace pdf {

void appendNumber(QByteArray& out, double value) {
    char text[32];
    char* end = text;
    if (std::isnan(value)) {
        out.append("0 ", 2);
        return;
    }
    if (value < 0) {
        *end++ = '-';
        value = -value;
    }
    auto whole = static_cast<unsigned int>(value);
    auto fraction = static_cast<int>((value - whole) * 1e9); // nine digits, cut off
    if (fraction == 1'000'000'000) {
        ++whole;
        fraction = 0;
    }
    char digits[16];
    int count = 0;
    for (unsigned int rest = whole; rest != 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    // Each digit before the point takes one from those after it.
    int place = 100'000'000;
    if (count == 0) {
        *end++ = '0';
    } else {
        while (count > 0) {
            *end++ = digits[--count];
            place /= 10;
            fraction /= 10;
        }
    }
    if (fraction != 0) {
        *end++ = '.';
        for (; place != 0; place /= 10)
            *end++ = static_cast<char>('0' + fraction / place % 10);
    }
    *end++ = ' ';
    out.append(text, end - text);
}

void appendInt(QByteArray& out, int value) {
    out += QByteArray::number(value);
    out += ' ';
}

void appendMatrix(QByteArray& out, const QTransform& m) {
    for (const double value : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
        appendNumber(out, value);
    out += "cm\n";
}

QTransform below(const QTransform& local, const QTransform& outer) {
    return local * outer;
}

void appendBlock(QByteArray& out, const Block& block, const QTransform& outer) {
    if (block.shared) {
        out += "q\n";
        appendMatrix(out, below(block.local, outer));
        out += block.body;
        out += "Q\n";
        return;
    }
    for (const Segment& segment : block.segments) {
        switch (segment.kind) {
        case Segment::Bytes:
            out += segment.bytes;
            break;
        case Segment::Matrix:
            appendMatrix(out, below(segment.local, outer));
            break;
        case Segment::Point: {
            const QPointF p = below(segment.local, outer).map(segment.point);
            appendNumber(out, p.x());
            appendNumber(out, p.y());
            break;
        }
        }
    }
}

} // namespace pdf
