/*
 * Writes a PDF file front to back, without going back in the device. Objects get their numbers
 * from reserve() before they are written, so earlier ones can refer to later ones, and
 * beginObject() notes each offset for the table at the end. The constructor writes the fixed
 * objects and opens the first page, whose content gathers in m_content. newPage() hands that
 * content to the Packer's thread and opens the next page; finish() closes the last one and writes
 * the fonts, the shared resources, the page tree and the table.
 */
#include "drawing/pdfdocument.h"

#include "drawing/pdfcontent.h"

#include <QDateTime>
#include <QIODevice>

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

// A text string of the document information: UTF-16 with its byte order mark.
QByteArray textString(const QString& text) {
    if (text.isEmpty())
        return QByteArrayLiteral("()");
    QByteArray result("(\xfe\xff");
    for (const QChar c : text) {
        for (const char part : {char(c.unicode() >> 8), char(c.unicode() & 0xff)}) {
            // Tests bytes, not characters, since either half may look like a delimiter: U+0128
            // ends in the byte 0x28, which is "(".
            if (part == '(' || part == ')' || part == '\\')
                result += '\\';
            result += part;
        }
    }
    return result + ')';
}

QByteArray creationDate() {
    const QDateTime now = QDateTime::currentDateTime();
    QByteArray date = "(D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const int offset = now.offsetFromUtc();
    if (offset == 0)
        return date + "Z)";
    // The sign is written apart, so the division works on the absolute value: -12600 seconds are
    // 210 minutes and give -03'30'.
    const int minutes = std::abs(offset) / 60;
    return date + (offset < 0 ? '-' : '+') +
           QByteArray::number(minutes / 60).rightJustified(2, '0') + '\'' +
           QByteArray::number(minutes % 60).rightJustified(2, '0') + "')";
}

QByteArray deflated(const QByteArray& data) {
    // Level 1 is zlib's fastest, at the price of a larger file.
    return qCompress(data, 1).mid(4); // without Qt's length in front: a zlib stream
}

} // namespace

// Packs one page's content at a time on a thread of its own, while the next page is drawn.
class PdfDocument::Packer {
public:
    Packer() : m_worker([this] { run(); }) {}
    // m_stop is set under the mutex, so the worker cannot miss it between its test and its wait. A
    // job still waiting is packed before the thread ends, and the join keeps the members alive
    // until then.
    ~Packer() {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_worker.join();
    }
    Packer(const Packer&) = delete;
    Packer& operator=(const Packer&) = delete;

    // There is room for one job and one result, so take() must follow each start() before the
    // next.
    void start(QByteArray content) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_in = std::move(content);
        m_changed.notify_all();
    }
    // Throws what packing threw (no memory).
    QByteArray take() {
        // Blocks until the job is done; without a start() before it, it would wait forever.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_out.has_value() || m_failure; });
        // The exchange clears the failure, so that it is thrown only once and not again for the
        // next job.
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
        QByteArray packed = std::move(*m_out);
        // A moved-from optional still holds a value; without the reset the next take() would
        // return at once, without its page.
        m_out.reset();
        return packed;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            // A waiting job goes before the stop: the thread returns only when there is none.
            m_changed.wait(lock, [this] { return m_in.has_value() || m_stop; });
            if (!m_in.has_value())
                return;
            const QByteArray content = std::move(*m_in);
            m_in.reset();
            // Packing runs without the lock, so the drawing thread is not held up in start()
            // meanwhile.
            lock.unlock();
            QByteArray packed;
            std::exception_ptr failure;
            // An exception leaving the thread's function would end the program, so it is kept for
            // take() to throw on the caller's thread.
            try {
                packed = deflated(content);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            if (failure)
                m_failure = failure;
            else
                m_out = std::move(packed);
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<QByteArray> m_in;
    std::optional<QByteArray> m_out;
    std::exception_ptr m_failure;
    bool m_stop = false;
    std::thread m_worker; // last: starts when the rest is ready
};

// Defined here, where Packer is complete; destroying it joins the thread.
PdfDocument::~PdfDocument() = default;

PdfDocument::PdfDocument(QIODevice& out, const QPageLayout& layout, int resolution,
                         const QString& title, const QString& creator)
    : m_out(out), m_layout(layout), m_resolution(resolution), m_packer(std::make_unique<Packer>()) {
    // The four bytes above 127 in the second line mark the file as binary for programs that
    // transfer it.
    write("%PDF-1.4\n%\303\242\303\243\n");
    m_info = reserve();
    beginObject(m_info);
    write("<<\n/Title " + textString(title) + "\n/Creator " + textString(creator) + "\n/Producer " +
          textString(QStringLiteral("Diodenmatrix")) + "\n/CreationDate " + creationDate() +
          "\n>>\nendobj\n");
    m_catalog = reserve();
    // Only the number is fixed now: the tree lists the pages and is written in finish().
    m_pageTree = reserve();
    beginObject(m_catalog);
    write("<<\n/Type /Catalog\n/Pages " + QByteArray::number(m_pageTree) + " 0 R\n>>\nendobj\n");
    m_graphicsState = reserve();
    beginObject(m_graphicsState);
    write("<<\n/Type /ExtGState\n/SA true\n/SM 0.02\n/ca 1.0\n/CA 1.0\n/AIS false\n/SMask "
          "/None>>\nendobj\n");
    m_patternSpace = reserve();
    beginObject(m_patternSpace);
    write("[/Pattern /DeviceRGB]\nendobj\n");
    // Pages and forms all name this one object, which finish() writes once the fonts and forms are
    // known.
    m_resources = reserve();

    // Points from the device's pixels, y upwards, the paint area's corner at the origin.
    const double scale = 72. / resolution;
    // The negative scale turns y round: at resolution 1200 and a page 842 points high, pixel row 0
    // lies at 842 and row 1200 at 842 - 72 = 770.
    QTransform page(scale, 0, 0, -scale, 0, layout.fullRectPoints().height());
    const QRect paint = layout.paintRectPixels(resolution);
    // QTransform applies this shift before the scale, so it is given in pixels.
    page.translate(paint.left(), paint.top());
    m_pageStart = "/GSa gs /CSp cs /CSp CS\n";
    pdf::appendMatrix(m_pageStart, page);
    // endPage() closes these two levels with "Q Q".
    m_pageStart += "q q\n";
    beginPage();
}

// All output must pass through here, as the offsets are counted from m_written and not asked of
// the device. They hold only if the document begins at the start of the file.
void PdfDocument::write(const QByteArray& bytes) {
    m_out.write(bytes);
    m_written += bytes.size();
}

void PdfDocument::beginObject(int number) {
    if (static_cast<std::size_t>(number) >= m_offsets.size())
        m_offsets.resize(static_cast<std::size_t>(number) + 1, 0);
    // Noted before the object's first byte, where the table has to point.
    m_offsets[static_cast<std::size_t>(number)] = m_written;
    write(QByteArray::number(number) + " 0 obj\n");
}

// Packs on the calling thread, unlike the pages' content.
void PdfDocument::writeStream(int number, const QByteArray& dictionary, const QByteArray& data) {
    writePacked(number, dictionary, deflated(data));
}

void PdfDocument::writePacked(int number, const QByteArray& dictionary, const QByteArray& packed) {
    beginObject(number);
    write("<<\n" + dictionary + "/Length " + QByteArray::number(packed.size()) +
          "\n/Filter /FlateDecode\n>>\nstream\n");
    write(packed);
    write("\nendstream\nendobj\n");
}

void PdfDocument::beginPage() {
    m_content = m_pageStart;
}

// The page's content is packed beside the drawing of the next page, and written before it.
void PdfDocument::writePackedPage() {
    // 0 means that no page is being packed; take() would then never return.
    if (m_packingNumber == 0)
        return;
    writePacked(m_packingNumber, {}, m_packer->take());
    m_packingNumber = 0;
}

// Page n's object is written first, then the content of page n - 1, and only then does packing of
// page n begin. The content follows its page object later in the file, which is why its number is
// reserved here.
void PdfDocument::endPage() {
    m_content += "Q Q\n";
    const int page = reserve();
    const int contents = reserve();
    const QSizeF size = m_layout.fullRectPoints().size();
    beginObject(page);
    write("<<\n/Type /Page\n/Parent " + QByteArray::number(m_pageTree) + " 0 R\n/Contents " +
          QByteArray::number(contents) + " 0 R\n/Resources " + QByteArray::number(m_resources) +
          " 0 R\n/MediaBox [0 0 " + QByteArray::number(size.width(), 'f') + ' ' +
          QByteArray::number(size.height(), 'f') + "]\n>>\nendobj\n");
    // Must come before start(): it empties the Packer, which holds one page at a time.
    writePackedPage();
    m_packingNumber = contents;
    m_packer->start(std::move(m_content));
    m_content.clear();
    m_pages.push_back(page);
}

void PdfDocument::newPage() {
    endPage();
    beginPage();
}

// Writes the form at once, even in the middle of a page, because the page's content is still in
// memory. The result counts from 1 and is the number in the form's resource name: the third form
// returns 3 and is "/X3".
int PdfDocument::addForm(const QByteArray& body) {
    const int form = reserve();
    writeStream(form,
                "/Type /XObject\n/Subtype /Form\n/BBox [-32767 -32767 32767 32767]\n/Resources " +
                    QByteArray::number(m_resources) + " 0 R\n",
                body);
    m_forms.push_back(form);
    return static_cast<int>(m_forms.size());
}

void PdfDocument::finish(const std::vector<PdfFonts::Font>& fonts) {
    endPage();
    // endPage() has only started packing the last page, so it is fetched here.
    writePackedPage();
    QByteArray fontNames;
    for (const PdfFonts::Font& font : fonts) {
        std::map<int, int> numbers;
        // All numbers are given out before the first object is written, because an object may
        // refer to one that comes after it.
        for (const auto& [number, object] : font.objects)
            numbers[number] = reserve();
        for (const auto& [number, object] : font.objects) {
            beginObject(numbers[number]);
            write(renumbered(object, numbers));
            write("endobj\n");
        }
        fontNames += "/F" + QByteArray::number(font.number) + ' ' +
                     QByteArray::number(numbers[font.root]) + " 0 R\n";
    }
    QByteArray formNames;
    // Index 0 becomes "/X1", matching what addForm() returned.
    for (std::size_t i = 0; i < m_forms.size(); ++i)
        formNames +=
            "/X" + QByteArray::number(i + 1) + ' ' + QByteArray::number(m_forms[i]) + " 0 R\n";
    beginObject(m_resources);
    write("<<\n/ColorSpace <<\n/PCSp " + QByteArray::number(m_patternSpace) +
          " 0 R\n/CSp /DeviceRGB\n/CSpg /DeviceGray\n>>\n/ExtGState <<\n/GSa " +
          QByteArray::number(m_graphicsState) + " 0 R\n>>\n/Pattern <<\n>>\n/Font <<\n" +
          fontNames + ">>\n/XObject <<\n" + formNames + ">>\n>>\nendobj\n");

    beginObject(m_pageTree);
    QByteArray kids;
    for (const int page : m_pages)
        kids += QByteArray::number(page) + " 0 R ";
    write("<<\n/Type /Pages\n/Kids \n[\n" + kids + "]\n/Count " +
          QByteArray::number(static_cast<qsizetype>(m_pages.size())) +
          "\n/ProcSet [/PDF /Text /ImageB /ImageC]\n>>\nendobj\n");

    // Taken before the table is written: startxref must give the table's own first byte.
    const qint64 table = m_written;
    // m_next is one above the highest number given out, so it also counts entry 0, the head of the
    // free list.
    QByteArray xref = "xref\n0 " + QByteArray::number(m_next) + "\n0000000000 65535 f \n";
    for (int number = 1; number < m_next; ++number) {
        const qint64 offset = static_cast<std::size_t>(number) < m_offsets.size()
                                  ? m_offsets[static_cast<std::size_t>(number)]
                                  : 0;
        // Every entry must be exactly 20 bytes, as readers compute its place: ten digits and the
        // ten bytes after them, including the space before the line break.
        xref += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    }
    write(xref);
    write("trailer\n<<\n/Size " + QByteArray::number(m_next) + "\n/Info " +
          QByteArray::number(m_info) + " 0 R\n/Root " + QByteArray::number(m_catalog) +
          " 0 R\n>>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n");
}
