/*
 * Finds the four-part version number of a program file and returns it as "a.b.c.d", or an empty
 * string when there is none to read. On Windows it comes from the version resource; elsewhere
 * readElf walks the section headers and then the program headers and hands note areas to
 * scanNotes. The first packaging note found there is decisive: its JSON goes through PackageJson,
 * and the "version" string through versionFromText. ByteSource lets the same ELF code run on a
 * file or on bytes in memory. Offsets and sizes taken from the file are checked against its end
 * before bytes are copied.
 */
#include "version/versionreader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace {

std::string joinVersion(unsigned major, unsigned minor, unsigned release, unsigned build) {
    return std::to_string(major) + '.' + std::to_string(minor) + '.' + std::to_string(release) +
           '.' + std::to_string(build);
}

// "a.b.c.d": four parts of 1..5 digits, each at most 65535.
std::string versionFromText(std::string_view text) {
    std::array<unsigned, 4> parts{};
    std::size_t pos = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != '.')
                return {};
            ++pos;
        }
        const std::size_t start = pos;
        unsigned value = 0;
        // Stopping after five digits keeps the value at 99999 or less. A sixth digit stays unread
        // and then fails as a missing "." or as text left over.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 5)
            value = value * 10 + unsigned(text[pos++] - '0');
        if (pos == start || value > 65535)
            return {};
        parts[i] = value;
    }
    if (pos != text.size())
        return {};
    return joinVersion(parts[0], parts[1], parts[2], parts[3]);
}

// Just enough JSON to find the string member "version" of the top-level object. The whole
// text must be valid JSON; nesting is bounded so that no input can exhaust the stack.
class PackageJson {
public:
    // Keeps only a view, so the text must outlive the object.
    explicit PackageJson(std::string_view text) : m_text(text) {}

    // The decoded "version" string; nullopt when the text is no valid object or the member
    // is missing, repeated or not a string.
    std::optional<std::string> version() {
        // Reading goes on after a hit, because a second "version" or a syntax error further on
        // must still discard it. The position is not reset, so call this once per object.
        std::optional<std::string> found;
        bool repeated = false;
        skipBlanks();
        if (!consume('{'))
            return std::nullopt;
        skipBlanks();
        if (!consume('}')) {
            for (;;) {
                std::string key;
                skipBlanks();
                // After a comma another key must follow, so {"a":1,} is refused.
                if (!parseString(key))
                    return std::nullopt;
                skipBlanks();
                if (!consume(':'))
                    return std::nullopt;
                skipBlanks();
                // Keys are compared after decoding, so one spelled with escapes counts too.
                if (key == "version") {
                    // A value that is no string leaves `value` empty: no version.
                    std::string value;
                    if (peek() == '"' ? !parseString(value) : !skipValue(1))
                        return std::nullopt;
                    // An earlier "version" counts even if its value was no string, since found
                    // then holds an empty string.
                    repeated = repeated || found.has_value();
                    found = value;
                } else if (!skipValue(1)) {
                    return std::nullopt;
                }
                skipBlanks();
                if (consume('}'))
                    break;
                if (!consume(','))
                    return std::nullopt;
            }
        }
        skipBlanks();
        if (m_pos != m_text.size() || repeated)
            return std::nullopt;
        return found;
    }

private:
    static constexpr int kMaxDepth = 32;

    // The end of the text reads as '\0', which starts no JSON value, so callers need no end test
    // of their own.
    char peek() const { return m_pos < m_text.size() ? m_text[m_pos] : '\0'; }
    // Moves on only when the character matches, so a failed call doubles as a test for an optional
    // character.
    bool consume(char c) {
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    void skipBlanks() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    static int hexDigit(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }
    // A string; escapes of characters beyond ASCII decode to 0xff, which matches nothing
    // that is looked for here.
    bool parseString(std::string& out) {
        if (!consume('"'))
            return false;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            // JSON allows control characters in strings only as escapes.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return false;
            const char e = m_text[m_pos++];
            switch (e) {
            case '"':
            case '\\':
            case '/':
                out += e;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                // Checked before the loop, which reads four characters without looking for the
                // end. The position never exceeds the size, so the subtraction cannot wrap.
                if (m_text.size() - m_pos < 4)
                    return false;
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int d = hexDigit(m_text[m_pos++]);
                    if (d < 0)
                        return false;
                    code = code * 16 + unsigned(d);
                }
                out += code < 0x80 ? char(code) : char(0xff);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }
    // Each part that has begun needs a digit: "1." and "1e+" fail. An unknown character or the end
    // of the text also arrives here from skipValue and fails at the first digit.
    bool skipNumber() {
        const std::size_t start = m_pos;
        consume('-');
        const auto digits = [this] {
            const std::size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
                ++m_pos;
            return m_pos > from;
        };
        if (!digits())
            return false;
        if (consume('.') && !digits())
            return false;
        if (consume('e') || consume('E')) {
            if (!consume('+'))
                consume('-');
            if (!digits())
                return false;
        }
        return m_pos > start;
    }
    bool skipLiteral(std::string_view word) {
        // substr stops at the end of the text, so a word cut short simply compares unequal.
        if (m_text.substr(m_pos, word.size()) != word)
            return false;
        m_pos += word.size();
        return true;
    }
    // Reads past one value without keeping it, calling itself for the elements of objects and
    // arrays. False means broken syntax or too deep a nesting, and the whole text is then given
    // up.
    bool skipValue(int depth) {
        // Members of the top-level object start at depth 1. An array at depth 32 may still be
        // empty, but an element in it would have depth 33 and fails, even a plain number.
        if (depth > kMaxDepth)
            return false;
        skipBlanks();
        switch (peek()) {
        case '"': {
            std::string ignored;
            return parseString(ignored);
        }
        case '{':
        case '[': {
            // Has to be worked out before the position moves on, since peek() must still see the
            // opening bracket.
            const char close = peek() == '{' ? '}' : ']';
            const bool object = close == '}';
            ++m_pos;
            skipBlanks();
            if (consume(close))
                return true;
            for (;;) {
                skipBlanks();
                if (object) {
                    std::string key;
                    if (!parseString(key))
                        return false;
                    skipBlanks();
                    if (!consume(':'))
                        return false;
                }
                if (!skipValue(depth + 1))
                    return false;
                skipBlanks();
                if (consume(close))
                    return true;
                if (!consume(','))
                    return false;
            }
        }
        case 't':
            return skipLiteral("true");
        case 'f':
            return skipLiteral("false");
        case 'n':
            return skipLiteral("null");
        default:
            return skipNumber();
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Reading from the file or from memory, every read checked against the end.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    virtual bool read(std::uint64_t offset, std::size_t count, unsigned char* out) = 0;
};

class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const unsigned char> bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    bool read(std::uint64_t offset, std::size_t count, unsigned char* out) override {
        // Written as a subtraction because offset + count could wrap for a huge offset from the
        // file; the first test keeps the subtraction itself from wrapping.
        if (offset > m_bytes.size() || count > m_bytes.size() - offset)
            return false;
        std::copy_n(m_bytes.begin() + std::ptrdiff_t(offset), count, out);
        return true;
    }

private:
    std::span<const unsigned char> m_bytes;
};

class FileSource final : public ByteSource {
public:
    bool open(const std::filesystem::path& file) {
        // With an error code the query reports a missing or unreachable file without throwing.
        std::error_code error;
        // Only plain files: a directory, a pipe or a device gives nothing (and a pipe would
        // block the window).
        if (!std::filesystem::is_regular_file(file, error) || error)
            return false;
        m_stream.open(file, std::ios::binary);
        if (!m_stream)
            return false;
        m_stream.seekg(0, std::ios::end);
        const std::streamoff end = m_stream.tellg();
        if (!m_stream || end < 0)
            return false;
        // Measured once. If the file shrinks later, a read comes up short and is refused by the
        // gcount test.
        m_size = std::uint64_t(end);
        return true;
    }
    std::uint64_t size() const override { return m_size; }
    bool read(std::uint64_t offset, std::size_t count, unsigned char* out) override {
        if (offset > m_size || count > m_size - offset)
            return false;
        // A failed read leaves the stream in a failed state, in which seekg would do nothing.
        m_stream.clear();
        m_stream.seekg(std::streamoff(offset));
        m_stream.read(reinterpret_cast<char*>(out), std::streamsize(count));
        return m_stream && std::size_t(m_stream.gcount()) == count;
    }

private:
    std::ifstream m_stream;
    std::uint64_t m_size = 0;
};

// ELF64 little-endian layout.
constexpr std::size_t kElfHeaderSize = 64;
// These are the bytes read per entry. The distance between entries comes from the file's header
// and may be larger.
constexpr std::size_t kSectionHeaderSize = 64;
constexpr std::size_t kProgramHeaderSize = 56;
constexpr std::uint32_t kShtNote = 7;
constexpr std::uint32_t kPtNote = 4;
constexpr std::uint32_t kNtFdoPackagingMetadata = 0xcafe1a7e;
// A version note is some ten bytes of header and a short JSON text; note areas beyond this
// belong to something else and are not read.
constexpr std::uint64_t kMaxNoteArea = 64 * 1024;
// Files with more headers than this are not the program's own.
constexpr std::uint64_t kMaxHeaders = 65536;

// Little-endian number of up to 8 bytes, put together bytewise so that neither the host's byte
// order nor alignment matters: 34 12 gives 0x1234.
std::uint64_t le(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

// Where notes lie in the file, taken alike from a section or a program header. The values are as
// the file states them; scanNotes checks them.
struct NoteArea {
    std::uint64_t offset;
    std::uint64_t size;
    std::uint64_t align;
};

// Note stops the search even if no version could be read from it; Nothing lets readElf try the
// next area.
enum class Found { Nothing, Note };

// Looks through one note area; a packaging note fills `version` (perhaps with "") and ends
// the search.
Found scanNotes(ByteSource& source, const NoteArea& area, std::string& version) {
    // Twelve bytes are the three 4-byte words that head a note. The upper bound comes before the
    // allocation, so a false size in the file cannot ask for a huge buffer.
    if (area.size < 12 || area.size > kMaxNoteArea)
        return Found::Nothing;
    std::vector<unsigned char> notes(static_cast<std::size_t>(area.size));
    if (!source.read(area.offset, notes.size(), notes.data()))
        return Found::Nothing;
    // Values other than 8 count as 4, which also gives alignUp the power of two it needs.
    const std::uint64_t align = area.align == 8 ? 8 : 4;
    const auto alignUp = [align](std::uint64_t v) { return (v + align - 1) & ~(align - 1); };
    std::uint64_t pos = 0;
    // Rounding up can carry pos past the end, so that is tested before the subtraction.
    while (pos <= notes.size() && notes.size() - pos >= 12) {
        const unsigned char* h = notes.data() + pos;
        const std::uint64_t nameSize = le(h, 4);
        const std::uint64_t descSize = le(h + 4, 4);
        const std::uint64_t type = le(h + 8, 4);
        // With a 5-byte name at position 0 the text starts at 17 rounded up: 20 for alignment 4,
        // 24 for 8. Both sizes are 32-bit values, so these 64-bit sums cannot overflow.
        const std::uint64_t descAt = alignUp(pos + 12 + nameSize);
        // Also covers the name, which ends at or before descAt, so the owner comparison below
        // stays inside the buffer. A note that does not fit ends the whole area, as the next one
        // cannot be located.
        if (descAt > notes.size() || descSize > notes.size() - descAt)
            return Found::Nothing;
        static constexpr unsigned char kOwner[4] = {'F', 'D', 'O', '\0'};
        if (type == kNtFdoPackagingMetadata && nameSize == 4 &&
            std::equal(kOwner, kOwner + 4, h + 12)) {
            const char* desc = reinterpret_cast<const char*>(notes.data() + descAt);
            std::string_view json(desc, static_cast<std::size_t>(descSize));
            // Drops NUL padding, which the JSON reader would refuse as text left over; without a
            // NUL the whole text stays.
            json = json.substr(0, json.find('\0'));
            version = versionFromPackageJson(json);
            return Found::Note;
        }
        // Moves on by at least the 12 header bytes, so the loop ends.
        pos = alignUp(descAt + descSize);
    }
    return Found::Nothing;
}

// Tries both header tables because notes can be listed in either, and a file may lack its section
// table. The first packaging note decides; other failures just lead on to the next place.
std::string readElf(ByteSource& source) {
    unsigned char header[kElfHeaderSize];
    // Anything shorter than a full ELF64 header ends here.
    if (!source.read(0, sizeof header, header))
        return {};
    static constexpr unsigned char kIdent[] = {
        0x7f, 'E', 'L', 'F', 2 /* 64-bit */, 1 /* little-endian */, 1 /* version */};
    if (!std::equal(std::begin(kIdent), std::end(kIdent), header))
        return {};
    const std::uint64_t phOffset = le(header + 0x20, 8);
    const std::uint64_t shOffset = le(header + 0x28, 8);
    const std::uint64_t phEntrySize = le(header + 0x36, 2);
    std::uint64_t phCount = le(header + 0x38, 2);
    const std::uint64_t shEntrySize = le(header + 0x3a, 2);
    std::uint64_t shCount = le(header + 0x3c, 2);

    const auto entry = [&source](std::uint64_t table, std::uint64_t entrySize, std::uint64_t index,
                                 unsigned char* out, std::size_t size) {
        // index < kMaxHeaders and entrySize < 65536: the product cannot overflow.
        const std::uint64_t at = table + index * entrySize;
        // The sum can still wrap when the table offset is huge; it is then smaller than table and
        // is refused.
        return at >= table && source.read(at, size, out);
    };

    std::string version;
    unsigned char sh[kSectionHeaderSize];
    if (shOffset != 0 && shEntrySize >= kSectionHeaderSize) {
        // Extended numbering: with 0 sections in the header the count is section 0's size.
        if (shCount == 0 && entry(shOffset, shEntrySize, 0, sh, sizeof sh))
            shCount = le(sh + 0x20, 8);
        // 0xffff is the marker that the real program header count stands in section 0 as well.
        if (phCount == 0xffff && entry(shOffset, shEntrySize, 0, sh, sizeof sh))
            phCount = le(sh + 0x2c, 4);
        // The count can be any 64-bit value from the file, so the loop has its own cap.
        for (std::uint64_t i = 0; i < shCount && i < kMaxHeaders; ++i) {
            if (!entry(shOffset, shEntrySize, i, sh, sizeof sh))
                break;
            if (le(sh + 0x04, 4) != kShtNote)
                continue;
            const NoteArea area{le(sh + 0x18, 8), le(sh + 0x20, 8), le(sh + 0x30, 8)};
            if (scanNotes(source, area, version) == Found::Note)
                return version;
        }
    }
    // Reached when the sections are missing or held no packaging note.
    unsigned char ph[kProgramHeaderSize];
    if (phOffset != 0 && phEntrySize >= kProgramHeaderSize) {
        for (std::uint64_t i = 0; i < phCount && i < kMaxHeaders; ++i) {
            if (!entry(phOffset, phEntrySize, i, ph, sizeof ph))
                break;
            if (le(ph, 4) != kPtNote)
                continue;
            // The size is the segment's size in the file, not in memory, since the bytes are read
            // from the file.
            const NoteArea area{le(ph + 0x08, 8), le(ph + 0x20, 8), le(ph + 0x30, 8)};
            if (scanNotes(source, area, version) == Found::Note)
                return version;
        }
    }
    return {};
}

} // namespace

// Broken JSON, a missing member and a malformed number all end as an empty string.
std::string versionFromPackageJson(std::string_view json) {
    const std::optional<std::string> text = PackageJson(json).version();
    return text ? versionFromText(*text) : std::string();
}

std::string readElfVersion(std::span<const unsigned char> bytes) {
    MemorySource source(bytes);
    return readElf(source);
}

#ifdef _WIN32

std::string readFileVersion(const std::filesystem::path& file) {
    const std::wstring name = file.wstring();
    DWORD ignored = 0;
    // Size 0 means that the file has no version resource or cannot be read.
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
    if (size == 0)
        return {};
    std::vector<unsigned char> buffer(size);
    if (!GetFileVersionInfoW(name.c_str(), 0, size, buffer.data()))
        return {};
    void* block = nullptr;
    UINT length = 0;
    // The root block is the fixed version information. The pointer leads into buffer, which must
    // live as long as info is used.
    if (!VerQueryValueW(buffer.data(), L"\\", &block, &length) || block == nullptr ||
        length < sizeof(VS_FIXEDFILEINFO))
        return {};
    const auto* info = static_cast<const VS_FIXEDFILEINFO*>(block);
    // Each 32-bit half holds two parts, the higher one first: 0x00010002 gives 1 and 2.
    return joinVersion(HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                       HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS));
}

#else

std::string readFileVersion(const std::filesystem::path& file) {
    FileSource source;
    if (!source.open(file))
        return {};
    return readElf(source);
}

#endif
