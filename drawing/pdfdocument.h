#pragma once
// The channel book's PDF file: pages written one after the other as they are finished, forms
// that many pages name (the parts of a sheet that are the same on every page), and at the end
// the fonts, the page tree and the cross-reference table. Pages are A4 with a plan's margins,
// their content in the units of a 96 dpi paint device, as Qt's PDF writer sets them up.

#include "drawing/pdffonts.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

class PdfDocument {
public:
    // title and creator go into the document information.
    PdfDocument(QIODevice& out, const QPageLayout& layout, int resolution, const QString& title,
                const QString& creator);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // The content of the page being drawn.
    QByteArray& content() { return m_content; }
    // Ends the page and begins the next.
    void newPage();
    // A form of these drawing operators (under the transform where it is named); its number,
    // as "/X<n> Do" names it.
    int addForm(const QByteArray& body);
    // Ends the last page and the file, with the fonts the pages use.
    void finish(const std::vector<PdfFonts::Font>& fonts);

private:
    int reserve() { return m_next++; }
    void beginObject(int number);
    void write(const QByteArray& bytes);
    void writeStream(int number, const QByteArray& dictionary, const QByteArray& data);
    void writePacked(int number, const QByteArray& dictionary, const QByteArray& packed);
    void writePackedPage();
    void beginPage();
    void endPage();

    QIODevice& m_out;
    QPageLayout m_layout;
    int m_resolution;
    QByteArray m_pageStart; // the content every page begins with
    QByteArray m_content;
    class Packer;
    std::unique_ptr<Packer> m_packer;
    int m_packingNumber = 0; // the object of the content being packed; 0: none
    qint64 m_written = 0;
    int m_next = 1;
    std::vector<qint64> m_offsets{0}; // by object number
    int m_info = 0, m_catalog = 0, m_pageTree = 0, m_graphicsState = 0, m_patternSpace = 0,
        m_resources = 0;
    std::vector<int> m_pages;
    std::vector<int> m_forms;
};
