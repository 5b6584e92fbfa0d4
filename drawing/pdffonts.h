#pragma once
// The fonts of the book's PDF, embedded as Qt's own PDF writer embeds them (subsets of the
// glyphs used, their widths and the text they stand for), so that the pages show and copy
// the same text. Qt numbers a subset's glyphs in the order it first meets them; each text that
// brings new glyphs is shown to Qt's writer once, which tells their numbers.

#include <QBuffer>
#include <QByteArray>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>

#include <map>
#include <memory>
#include <vector>

class QFontEngine;
class QTextItemInt;

class PdfFonts {
public:
    PdfFonts();
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // The book's number of the item's font, and in ids the numbers of these glyphs of the item
    // in its subset; -1 for a font that Qt's writer would not embed either.
    int ids(const QTextItemInt& item, const unsigned int* glyphs, qsizetype count, quint16* ids);

    // A font as Qt's writer wrote it: its objects in Qt's numbering, root the font itself.
    struct Font {
        int number = 0; // the book's
        int root = 0;
        std::map<int, QByteArray> objects; // without "n 0 obj" and "endobj"
    };
    // Ends Qt's writer and gives its fonts. Throws std::runtime_error if they cannot be read.
    std::vector<Font> finish();

private:
    struct Face;
    // Shows the item to Qt's writer; the numbers it gave the item's glyphs, and its font's
    // object. False when it drew no text.
    bool askQt(const QTextItemInt& item, std::vector<quint16>& numbers, int& object);

    QBuffer m_buffer;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    std::vector<std::unique_ptr<Face>> m_faces;
};

// The objects of a PDF file as Qt's writer leaves it, found through its cross-reference table.
class PdfObjects {
public:
    // Throws std::runtime_error for a file without a readable table.
    explicit PdfObjects(const QByteArray& file);
    // An object's bytes between "n 0 obj\n" and "endobj"; empty if there is none.
    QByteArray object(int number) const;
    // The objects that number refers to, directly or through others, itself among them.
    std::map<int, QByteArray> tree(int number) const;

private:
    QByteArray m_file;
    std::map<int, qsizetype> m_offsets;
};

// The object's bytes with each reference "n 0 R" of its dictionary (not of its stream) as
// number(n) says.
QByteArray renumbered(const QByteArray& object, const std::map<int, int>& numbers);
