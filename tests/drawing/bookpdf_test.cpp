// The channel book's own PDF writer against Qt's: for lists of every kind, the book shows on
// every page the pixels of the book drawn sheet by sheet through Qt's PDF writer (as each
// plan's PDF is drawn), and pdftotext reads the same text from it; drawings beyond a sheet's
// (clipping, dashes, fills) show alike too. Needs poppler-utils.

#include "drawing/bookpages.h"
#include "drawing/channelbook.h"
#include "drawing/pdfcontent.h"
#include "drawing/sheetrender.h"
#include "tests/pdfprobe.h"
#include "tests/qtbook.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// One list to print as a book, with the radio settings it is printed for. The field order matters,
// since kCases fills the struct by position; a case that leaves out dpi is compared at 100.
struct BookCase {
    const char* name;
    RadioSettings radio;
    ListFormat format;
    std::vector<ListedChannel> rows;
    int dpi = 100; // of the comparison
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the type.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const BookCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a row as if it had been read from a file. The frequency is kept both as text and in
// hertz.
ListedChannel row(int line, const char* location, const char* name, const char* mhz,
                  std::optional<std::int32_t> relais = std::nullopt) {
    ListedChannel r;
    r.line = line;
    r.where = QStringLiteral("Zeile %1").arg(line);
    r.location = QString::fromUtf8(location);
    r.name = QString::fromUtf8(name);
    r.frequencyText = QString::fromUtf8(mhz);
    // Rounded, not cut: a decimal such as 145.6125 has no exact binary form, so the product with
    // 1e6 may land just below 145612500, and truncation would lose a hertz.
    r.hz = qRound64(QString::fromUtf8(mhz).toDouble() * 1e6);
    r.relais = relais;
    return r;
}

// Names as real lists bring them: German, long enough to be shortened, other scripts, none.
std::vector<ListedChannel> relayList() {
    return {
        row(2, "0", "DB0HA Aachen", "145.650", 1),
        row(3, "1", "Relais Köln-Süd (Domplatte)", "145.6125", 1),
        row(4, "2", "", "145.500"),
        row(5, "3", "DB0XYZ Ein sehr langer Name, der in keine Überschrift mehr passt", "438.650",
            4),
        row(6, "4", "Москва R1", "145.6375"),
        row(7, "5", "東京 Test", "144.800"),
        row(8, "6", "Off raster", "145.6130"),
        row(9, "7", "Ω-Bake", "432.500", 2),
        row(10, "", "Ohne Speicher", "439.4125", 4),
    };
}

// Lines count from 2, as in relayList. Frequencies climb in 12.5 kHz steps from 144.0000 and start
// again after 150 rows, so 60 rows end at 144.7375; names repeat after 40, and every fourth row
// carries a relais of 1.
std::vector<ListedChannel> manyChannels(int count) {
    std::vector<ListedChannel> rows;
    for (int i = 0; i < count; ++i) {
        // Four decimals are just enough to write a multiple of 0.0125 without rounding it.
        const QByteArray mhz = QByteArray::number(144.0 + (i % 150) * 0.0125, 'f', 4);
        // The byte arrays behind these pointers are temporaries that live until the end of this
        // statement; that is enough because row() copies them into QStrings.
        rows.push_back(row(i + 2, QByteArray::number(i).constData(),
                           QByteArray("DB0K" + QByteArray::number(i % 40)).constData(),
                           mhz.constData(),
                           i % 4 == 0 ? std::optional<std::int32_t>(1) : std::nullopt));
    }
    return rows;
}

// The same relay list goes through several radio settings, so differences between those cases come
// from the settings and the list format. The lists are built before main runs, so nothing they
// call may need the QApplication.
const BookCase kCases[] = {
    {"CHIRP relays, 12.5 kHz",
     {.Modus = 0, .Raster = 0, .ZF = 0, .Relais = 0},
     ListFormat::TableWithShift,
     relayList()},
    {"plain list, 20 kHz, 10.7 MHz, shift",
     {.Modus = 0, .Raster = 1, .ZF = 1, .Relais = 1},
     ListFormat::Plain,
     relayList()},
    {"KF81", {.Modus = 1, .Raster = 0, .ZF = 1, .Relais = 0}, ListFormat::Plain, relayList()},
    {"KF83", {.Modus = 2, .Raster = 0, .ZF = 0, .Relais = 0}, ListFormat::Plain, relayList()},
    {"no channel at all",
     {.Modus = 0, .Raster = 1, .ZF = 0, .Relais = 0},
     ListFormat::Plain,
     {row(2, "", "A", "145.6125"), row(3, "", "B", "1000")}},
    {"sixty channels, summary over pages",
     {.Modus = 0, .Raster = 0, .ZF = 0, .Relais = 0},
     ListFormat::TableWithShift,
     manyChannels(60),
     40},
};

// Every page at dpi, in order.
std::vector<QImage> pages(const QString& pdf, int dpi) {
    // The images are named after the PDF, which keeps the pages of ours.pdf and qt.pdf apart in
    // the folder they share.
    const QString prefix = pdf + QStringLiteral("-page");
    // execute() waits for the program to end, so the images are on disk before the folder is
    // listed. If none were made, the result is empty and the callers' size checks fail.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi),
                                                   QStringLiteral("-png"), pdf, prefix});
    const QFileInfo info(pdf);
    // Sorting by name gives page order because pdftoppm pads the page numbers with zeros to equal
    // width.
    QStringList files =
        QDir(info.absolutePath())
            .entryList({info.fileName() + QStringLiteral("-page*.png")}, QDir::Files, QDir::Name);
    std::vector<QImage> images;
    for (const QString& file : files)
        images.emplace_back(QDir(info.absolutePath()).filePath(file));
    return images;
}

// A case's name as GoogleTest takes it.
std::string testName(const char* name) {
    // GoogleTest accepts only letters, digits and underscores here: "CHIRP relays, 12.5 kHz"
    // becomes "CHIRP_relays__12_5_kHz". Names within a suite must differ, so two cases must not
    // differ in punctuation alone. The cast is needed because isalnum is undefined for negative
    // char values.
    std::string result;
    for (const char ch : std::string(name))
        result += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return result;
}

class BookPdf : public testing::TestWithParam<BookCase> {};

// Writes the book into memory, has qtWriterBook make its counterpart from the same list and
// settings, then compares page count, text and pixels in that order.
TEST_P(BookPdf, ShowsThePixelsAndTextOfQtsWriter) {
    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const BookCase& c = GetParam();
    ChannelList list;
    list.format = c.format;
    list.rows = c.rows;

    QBuffer ours;
    ours.open(QIODevice::WriteOnly);
    ChannelBook book(ours, list, c.radio, QStringLiteral("."), QStringLiteral("test"));
    // The book is written piece by piece; finish() has to come after the last piece and before the
    // buffer is read below.
    while (!book.atEnd())
        book.writeNext();
    book.finish();

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oursFile = dir.filePath(QStringLiteral("ours.pdf"));
    const QString qtFile = dir.filePath(QStringLiteral("qt.pdf"));
    for (const auto& [file, bytes] :
         {std::pair{oursFile, ours.data()}, std::pair{qtFile, qtWriterBook(list, c.radio, book)}}) {
        // Declared inside the loop so that each file is flushed and closed before the PDF tools
        // open it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    // The page counts are settled first: a missing page then shows as a wrong count, not as a run
    // of differing pages. The text check only records its failure, so the pixels are still
    // compared.
    ASSERT_EQ(pdfPageCount(oursFile), book.pages());
    ASSERT_EQ(pdfPageCount(qtFile), book.pages());
    EXPECT_EQ(pdfPageTexts(oursFile), pdfPageTexts(qtFile));
    const std::vector<QImage> oursPages = pages(oursFile, c.dpi);
    const std::vector<QImage> qtPages = pages(qtFile, c.dpi);
    ASSERT_EQ(oursPages.size(), static_cast<std::size_t>(book.pages()));
    // The loop below indexes both vectors with one counter and relies on this equality.
    ASSERT_EQ(qtPages.size(), oursPages.size());
    for (std::size_t i = 0; i < oursPages.size(); ++i)
        EXPECT_TRUE(oursPages[i] == qtPages[i]) << "page " << i + 1 << " differs";
}

INSTANTIATE_TEST_SUITE_P(Lists, BookPdf, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BookCase>& info) {
                             return testName(info.param.name);
                         });

// Drawings beyond a sheet's, on a page of the book's writer and on one of Qt's: the same pixels.
struct DrawingCase {
    const char* name;
    // Called twice for each case, once per writer, so it must draw the same thing each time and
    // keep no state between calls.
    std::function<void(QPainter&)> draw;
};

void PrintTo(const DrawingCase& c, std::ostream* os) {
    *os << c.name;
}

const DrawingCase kDrawings[] = {
    {"text clipped to its box",
     [](QPainter& p) {
         QFont f(QStringLiteral("Liberation Sans"));
         f.setPixelSize(40);
         p.setFont(f);
         p.setPen(Qt::darkBlue);
         // The box is 22 high and the font 40 pixels, so the glyphs do not fit; without
         // Qt::TextDontClip, drawText cuts them at the box.
         p.drawText(QRect(20, 20, 300, 22), Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Zu hoch für die Zeile: Ägypten"));
     }},
    {"shapes clipped, then not",
     [](QPainter& p) {
         p.save();
         p.translate(30, 40);
         p.scale(1.5, 1.5);
         // The clip is given in scaled coordinates: 80 x 50 at scale 1.5, moved by (30, 40),
         // covers 30 to 150 across and 40 to 115 down on the page. The ellipse reaches past it and
         // is cut.
         p.setClipRect(QRect(0, 0, 80, 50));
         p.setPen(QPen(Qt::red, 3));
         p.setBrush(Qt::green);
         p.drawEllipse(QRect(10, 10, 120, 90));
         // Intersecting leaves x from 20 to 80 and y from 20 to 50, so only the lower right part
         // of the next rectangle shows.
         p.setClipRect(QRect(20, 20, 200, 200), Qt::IntersectClip);
         p.drawRect(QRect(0, 0, 60, 60));
         // Drops clip, scale and shift together. The line below lies under the clipped area and
         // would vanish if the clip were still in force.
         p.restore();
         p.setPen(QPen(Qt::black, 0)); // cosmetic
         p.drawLine(10, 300, 400, 320);
     }},
    {"fills, dashes and points",
     [](QPainter& p) {
         p.fillRect(QRect(10, 10, 200, 100), QColor(0x80, 0xC0, 0xFF));
         QPen dashed(Qt::black, 2, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin);
         p.setPen(dashed);
         p.drawPolyline(QPolygon({QPoint(10, 200), QPoint(100, 150), QPoint(200, 260)}));
         p.setPen(QPen(Qt::magenta, 4));
         p.drawPoints(QPolygon({QPoint(300, 300), QPoint(320, 310)}));
         // With no pen, the polygon is a bare fill without an outline.
         p.setPen(Qt::NoPen);
         p.setBrush(Qt::yellow);
         p.drawPolygon(QPolygon({QPoint(300, 20), QPoint(400, 60), QPoint(320, 120)}),
                       Qt::OddEvenFill);
     }},
};

class BookDrawing : public testing::TestWithParam<DrawingCase> {};

TEST_P(BookDrawing, ShowsThePixelsOfQtsWriter) {
    if (const QString missing = missingPdfTools(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString oursFile = dir.filePath(QStringLiteral("ours.pdf"));
    const QString qtFile = dir.filePath(QStringLiteral("qt.pdf"));
    {
        // The block closes the file before pdftoppm reads it; finish() must run while the file is
        // still open.
        QFile out(oursFile);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        BookPages pages(out, QStringLiteral("t"), QStringLiteral("t"));
        GetParam().draw(pages.painter());
        pages.finish();
    }
    {
        QPdfWriter writer(qtFile);
        sheet::preparePdf(writer, QStringLiteral("t"), QStringLiteral("t"));
        // Declared after the writer and so destroyed before it: the painter ends the page, then
        // the writer goes, and the PDF is complete when the block is left.
        QPainter painter(&writer);
        GetParam().draw(painter);
    }
    const std::vector<QImage> ours = pages(oursFile, 150);
    const std::vector<QImage> qt = pages(qtFile, 150);
    ASSERT_EQ(ours.size(), 1u);
    ASSERT_EQ(qt.size(), 1u);
    EXPECT_TRUE(ours[0] == qt[0]);
}

INSTANTIATE_TEST_SUITE_P(Drawings, BookDrawing, testing::ValuesIn(kDrawings),
                         [](const testing::TestParamInfo<DrawingCase>& info) {
                             return testName(info.param.name);
                         });

// Numbers as Qt's PDF writer printed them in a page it wrote.
struct NumberCase {
    double value;
    const char* text;
};

// In these cases whole numbers stand bare, others get nine significant digits, and a blank follows
// each. Surplus digits are cut, not rounded: 1.7367549668... gives 1.73675496, where rounding
// would end in 7.
TEST(PdfNumbers, ReadAsQtsWriterPrintsThem) {
    const NumberCase cases[] = {
        {0.75, "0.750000000 "},
        {-0.75, "-0.750000000 "},
        {27.75, "27.7500000 "},
        {814.25, "814.250000 "},
        {24, "24 "},
        {0, "0 "},
        {-48.625, "-48.6250000 "},
        {15.875, "15.8750000 "},
        {0.868377483443709, "0.868377483 "},
        {121.99875827814569, "121.998758 "},
        {1.7367549668874172, "1.73675496 "},
        {595, "595 "},
    };
    for (const NumberCase& c : cases) {
        // A fresh array for each value, since appendNumber adds to what is already there.
        QByteArray text;
        pdf::appendNumber(text, c.value);
        EXPECT_EQ(text.toStdString(), c.text) << "value " << c.value;
    }
}

} // namespace

// Replaces GoogleTest's own main because fonts and painting need a QApplication. The platform has
// to be chosen before that is constructed; offscreen lets the tests run without a display, and a
// value already set is respected.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
