/*
 * Prints numbers, matrices and kept drawing blocks as PDF page content. Each number brings its own
 * trailing space, so the appenders can be chained without separators.
 */
#include "drawing/pdfcontent.h"

#include <algorithm>
#include <cmath>

namespace pdf {

void appendNumber(QByteArray& out, double value) {
    // NaN would pass the range test below, and its cast to an integer is undefined.
    if (std::isnan(value)) {
        out.append("0 ", 2);
        return;
    }
    char text[40];
    char* end = text;
    if (value < 0) {
        *end++ = '-';
        value = -value;
    }
    if (value >= 4294967295.0) { // beyond any page; Qt's writer cannot print it either
        out.append(text, end - text);
        out += QByteArray::number(value, 'f', 0) + ' ';
        return;
    }
    // Below the limit just tested, so the cast fits. For example 12.5 gives whole 12 and fraction
    // 500000000; two digits before the point leave seven after it, and the text is "12.5000000 ".
    auto whole = static_cast<unsigned int>(value);
    auto fraction = static_cast<int>((value - whole) * 1e9); // nine digits, cut off
    // A full 1e9 would need a tenth digit, so it is carried into the integer part.
    if (fraction == 1'000'000'000) {
        ++whole;
        fraction = 0;
    }
    // The digits before the point, and as many fewer after it as there are of them.
    char digits[12];
    int count = 0;
    // Collects the digits lowest first; the loop below writes them back to front.
    for (unsigned int rest = whole; rest != 0; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    int places = 9;
    if (count == 0) {
        *end++ = '0';
    } else {
        for (int i = count; i > 0; --i) {
            *end++ = digits[i - 1];
            fraction /= 10;
        }
        places = std::max(9 - count, 0);
    }
    if (fraction != 0 && places > 0) {
        *end++ = '.';
        // Filled from the right, so that zeros after the point stay: 1.0625 has 6250000 left for
        // eight places and becomes "1.06250000".
        for (int i = places; i > 0; --i) {
            end[i - 1] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        end += places;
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
    // Qt multiplies row vectors from the left, so local applies first and outer after it.
    return local * outer;
}

void appendBlock(QByteArray& out, const Block& block, const QTransform& outer) {
    if (block.shared) {
        // Between "q" and "Q" the matrix ends with the block; the body itself is copied unchanged,
        // whatever outer is.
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
