/*
 * Learns how Qt's own PDF writer numbers glyphs by running a second QPdfWriter into a memory
 * buffer, and takes the finished fonts from it. PdfFonts::ids() answers from each face's glyph
 * table; on a miss askQt() draws the item there and reads the numbers back from the page just
 * written. finish() comes last: it ends that writer, and PdfObjects then collects each font with
 * all it refers to. renumbered() fits such objects to another file's numbering.
 */
#include "drawing/pdffonts.h"

#include <QRegularExpression>
#include <QtEndian>
#include <private/qfontengine_p.h>
#include <private/qtextengine_p.h>

#include <algorithm>
#include <stdexcept>

namespace {

const QByteArray kStream = QByteArrayLiteral("stream\n");

// The part of an object before its stream, where its references are.
qsizetype dictionaryEnd(const QByteArray& object) {
    // The first hit is the one that opens the stream; the same letters in "endstream" come later.
    // Without a stream the whole object counts as dictionary.
    const qsizetype stream = object.indexOf(kStream);
    return stream < 0 ? object.size() : stream;
}

const QRegularExpression& referencePattern() {
    static const QRegularExpression pattern(QStringLiteral("(\\d+) 0 R"));
    return pattern;
}

// The last page's content stream of a Qt PDF, inflated: Qt writes the stream, then its length
// as an object of its own.
QByteArray lastPageContent(const QByteArray& file) {
    const QByteArray tail = QByteArrayLiteral("\nendstream\nendobj\n");
    const qsizetype end = file.lastIndexOf(tail);
    if (end < 0)
        return {};
    // What follows the stream is "<n> 0 obj", a line with the length, and "endobj", so the length
    // is the second line.
    const QByteArray lengthObject = file.mid(end + tail.size());
    const qsizetype lineEnd = lengthObject.indexOf('\n');
    const qsizetype valueEnd = lengthObject.indexOf('\n', lineEnd + 1);
    bool ok = false;
    const qsizetype length = lengthObject.mid(lineEnd + 1, valueEnd - lineEnd - 1).toLongLong(&ok);
    if (!ok || length <= 0 || length > end ||
        file.mid(end - length - kStream.size(), kStream.size()) != kStream)
        return {};
    QByteArray packed(4, '\0');
    // qUncompress wants the unpacked size as four big-endian bytes before the zlib data, which a
    // PDF stream does not have. It is a hint for the first allocation and may be wrong: 500 packed
    // bytes announce 12096.
    qToBigEndian<quint32>(static_cast<quint32>(length * 16 + 4096), packed.data());
    packed += file.mid(end - length, length);
    return qUncompress(packed);
}

} // namespace

// One font face: glyphs maps the engine's glyph index to the number in Qt's subset. object stays 0
// until Qt's writer has drawn the face, and number counts from 1 in the order faces are first met.
struct PdfFonts::Face {
    QFontEngine::FaceId id;
    int number = 0;
    int object = 0; // Qt's
    QHash<unsigned int, quint16> glyphs;
};

PdfFonts::PdfFonts() {
    m_buffer.open(QIODevice::WriteOnly);
    m_writer = std::make_unique<QPdfWriter>(&m_buffer);
}

PdfFonts::~PdfFonts() {
    if (m_painter.isActive())
        m_painter.end();
}

bool PdfFonts::askQt(const QTextItemInt& item, std::vector<quint16>& numbers, int& object) {
    if (!m_painter.isActive() && !m_painter.begin(m_writer.get()))
        return false;
    m_painter.setPen(Qt::black);
    // Straight to Qt's writer, as the painter would hand it the item.
    m_painter.drawPoint(QPointF()); // settles the painter's state in the engine first
    m_painter.paintEngine()->drawTextItem(QPointF(), item);
    // Ending the page is what puts its content stream into the buffer, so every text asked about
    // costs a page there.
    m_writer->newPage();
    const QByteArray content = lastPageContent(m_buffer.data());
    const qsizetype text = content.lastIndexOf("BT\n/F");
    if (text < 0)
        return false;
    // The font's name carries its object number: "/F7 12 Tf" gives 7, which finish() later uses as
    // the root of the font's objects.
    object = content.mid(text + 5, content.indexOf(' ', text) - text - 5).toInt();
    numbers.clear();
    // Each glyph stands as four hex digits after its move: "Td <000A>" gives 10.
    for (qsizetype at = content.indexOf("Td <", text); at >= 0;
         at = content.indexOf("Td <", at + 1))
        numbers.push_back(static_cast<quint16>(content.mid(at + 4, 4).toUInt(nullptr, 16)));
    return object > 0;
}

int PdfFonts::ids(const QTextItemInt& item, const unsigned int* glyphs, qsizetype count,
                  quint16* ids) {
    const QFontEngine::FaceId id = item.fontEngine->faceId();
    auto found = std::find_if(m_faces.begin(), m_faces.end(),
                              [&](const std::unique_ptr<Face>& face) { return face->id == id; });
    if (found == m_faces.end()) {
        auto face = std::make_unique<Face>();
        face->id = id;
        // A face keeps this number even if Qt then refuses it; its object stays 0 and finish()
        // passes over it.
        face->number = static_cast<int>(m_faces.size()) + 1;
        m_faces.push_back(std::move(face));
        found = m_faces.end() - 1;
    }
    Face& face = **found;
    // One unknown glyph is enough to show Qt the whole item, because the numbers come back by
    // position in the item.
    const bool known = std::all_of(glyphs, glyphs + count,
                                   [&](unsigned int glyph) { return face.glyphs.contains(glyph); });
    if (!known) {
        std::vector<quint16> numbers;
        int object = 0;
        // A face without its own bold is drawn twice, the second time a little aside.
        if (!askQt(item, numbers, object) || numbers.size() < static_cast<std::size_t>(count) ||
            (face.object != 0 && face.object != object))
            return -1;
        face.object = object;
        for (qsizetype i = 0; i < count; ++i)
            face.glyphs.insert(glyphs[i], numbers[static_cast<std::size_t>(i)]);
    }
    for (qsizetype i = 0; i < count; ++i)
        ids[i] = face.glyphs.value(glyphs[i]);
    return face.number;
}

std::vector<PdfFonts::Font> PdfFonts::finish() {
    std::vector<Font> fonts;
    if (!m_painter.isActive())
        return fonts;
    // The cross-reference table that PdfObjects needs is written when the painter ends, so this
    // comes before reading the buffer.
    m_painter.end();
    const PdfObjects objects(m_buffer.data());
    for (const auto& face : m_faces) {
        if (face->object == 0)
            continue;
        Font font;
        font.number = face->number;
        font.root = face->object;
        font.objects = objects.tree(face->object);
        if (font.objects.empty())
            throw std::runtime_error("font object missing");
        fonts.push_back(std::move(font));
    }
    return fonts;
}

PdfObjects::PdfObjects(const QByteArray& file) : m_file(file) {
    const qsizetype start = file.lastIndexOf("startxref\n");
    if (start < 0)
        throw std::runtime_error("PDF without startxref");
    const qsizetype table =
        file.mid(start + 10, file.indexOf('\n', start + 10) - start - 10).toLongLong();
    if (file.mid(table, 5) != "xref\n")
        throw std::runtime_error("PDF without xref table");
    qsizetype at = file.indexOf('\n', table + 5);
    const QList<QByteArray> header = file.mid(table + 5, at - table - 5).split(' ');
    if (header.size() != 2)
        throw std::runtime_error("PDF xref without section");
    const int first = header[0].toInt();
    const int count = header[1].toInt();
    ++at;
    // Entries have a fixed width: ten digits of offset, a space, five of generation, a space, the
    // kind, and two bytes of line end. "0000000015 00000 n" puts the object at 15; free entries
    // are left out.
    constexpr int kEntry = 20;
    for (int i = 0; i < count; ++i, at += kEntry) {
        const QByteArray entry = file.mid(at, kEntry);
        if (entry.size() != kEntry)
            throw std::runtime_error("PDF xref cut short");
        if (entry[17] == 'n')
            m_offsets[first + i] = entry.left(10).toLongLong();
    }
}

QByteArray PdfObjects::object(int number) const {
    const auto found = m_offsets.find(number);
    if (found == m_offsets.end())
        return {};
    // An object reaches to the next higher offset: with objects at 15, 80 and 200, the one at 80
    // ends before 200. The last one reaches to "startxref", and the cut at the last "endobj" drops
    // the table in between.
    qsizetype end = m_file.lastIndexOf("startxref\n");
    for (const auto& [other, offset] : m_offsets)
        if (offset > found->second && offset < end)
            end = offset;
    const QByteArray header = QByteArray::number(number) + " 0 obj\n";
    if (m_file.mid(found->second, header.size()) != header)
        return {};
    QByteArray object =
        m_file.mid(found->second + header.size(), end - found->second - header.size());
    const qsizetype close = object.lastIndexOf("endobj");
    return close < 0 ? QByteArray() : object.left(close);
}

std::map<int, QByteArray> PdfObjects::tree(int number) const {
    std::map<int, QByteArray> found;
    std::vector<int> open{number};
    while (!open.empty()) {
        const int next = open.back();
        open.pop_back();
        // The result also marks what was visited, so objects that refer to each other do not loop.
        if (found.count(next) != 0)
            continue;
        const QByteArray object = this->object(next);
        // One missing object empties the whole result, which finish() turns into an exception
        // instead of passing on half a font.
        if (object.isEmpty())
            return {};
        found[next] = object;
        const QString dictionary = QString::fromLatin1(object.left(dictionaryEnd(object)));
        for (const QRegularExpressionMatch& match : referencePattern().globalMatch(dictionary))
            open.push_back(match.captured(1).toInt());
    }
    return found;
}

QByteArray renumbered(const QByteArray& object, const std::map<int, int>& numbers) {
    const qsizetype split = dictionaryEnd(object);
    const QString dictionary = QString::fromLatin1(object.left(split));
    QByteArray result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : referencePattern().globalMatch(dictionary)) {
        result += dictionary.mid(done, match.capturedStart(1) - done).toLatin1();
        const auto number = numbers.find(match.captured(1).toInt());
        // With 8 mapped to 21, "8 0 R" becomes "21 0 R"; a number not in the map becomes 0. Only
        // the digits are replaced, the " 0 R" is copied with the next piece.
        result += QByteArray::number(number == numbers.end() ? 0 : number->second);
        done = match.capturedEnd(1);
    }
    result += dictionary.mid(done).toLatin1();
    result += object.mid(split);
    return result;
}
