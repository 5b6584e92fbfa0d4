// The version reader against real programs, damaged copies of them and made-up ELF files.
// Every file case runs twice: from a file on disk and from the same bytes in memory.
#include "version/versionreader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// Marks a note as packaging metadata. The value is stored little-endian, so in a file it reads 7e
// 1a fe ca, the bytes jsonOffset searches for.
constexpr std::uint32_t kPackageNote = 0xcafe1a7e;
// Compared as text with what the reader returns, so it has to be in the reader's form: four parts
// without leading zeros. The case table below copies it during static initialisation, so it must
// stay defined above that table.
const std::string kVersion = DIODENMATRIX_VERSION; // PROJECT_VERSION of the build

// A file that cannot be opened gives an empty vector, not an error.
Bytes readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Writes the low size bytes of value, lowest byte first, whatever the host's byte order. There is
// no bounds check: b must already reach at + size, and size may be at most 8.
void put(Bytes& b, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        b[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

// The counterpart of put: it starts at the highest byte and shifts, so 2c 00 00 00 gives 44. The
// same limits on at and size hold.
std::uint64_t get(const Bytes& b, std::size_t at, int size) {
    std::uint64_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

// A made-up 64-bit little-endian ELF file: header, one note area, a section table of a null
// section and the note section, a program table with one PT_NOTE entry.
struct Note {
    std::string owner = "FDO";
    std::uint32_t type = kPackageNote;
    std::string desc = R"({"name":"diodenmatrix","version":"1.6.0.0"})";
};

// What makeElf builds. The defaults give one packaging note reachable through both tables, so a
// case states only what it changes and makeElf({}) is the intact file. align must not be 0,
// because makeElf divides by it.
struct MadeUp {
    std::vector<Note> notes{Note{}};
    bool sections = true;
    bool segments = true;
    std::uint64_t align = 4;
};

// Offsets inside a made-up file.
constexpr std::size_t kNotesAt = 0x40;
// Header fields that cases overwrite after makeElf has filled them in: the offset of the section
// table, its entry count, and the offset of the program table.
constexpr std::size_t kShOffField = 0x28;
constexpr std::size_t kShNumField = 0x3c;
constexpr std::size_t kPhOffField = 0x20;

// Lays the file out front to back and fills in each header offset once the position is known. With
// the defaults the note takes 12 + 4 + 44 = 60 bytes from 64, the section table starts at 128, the
// program table at 256, and the file ends at 312.
Bytes makeElf(const MadeUp& m) {
    Bytes b(kNotesAt, 0);
    // After the magic come the class (2 is 64-bit), the byte order (1 is little-endian) and the
    // format version.
    const unsigned char ident[] = {0x7f, 'E', 'L', 'F', 2, 1, 1};
    std::copy(std::begin(ident), std::end(ident), b.begin());
    put(b, 0x10, 2, 2);  // ET_EXEC
    put(b, 0x12, 62, 2); // x86-64
    put(b, 0x14, 1, 4);
    put(b, 0x34, 64, 2);
    // Pads by the position in the file, not in the note area. The two agree because the area
    // starts at 0x40, a multiple of both 4 and 8.
    const auto pad = [&b, &m] {
        while (b.size() % m.align)
            b.push_back(0);
    };
    for (const Note& n : m.notes) {
        const std::size_t at = b.size();
        b.resize(at + 12);
        // The stored sizes count the terminating NUL but not the padding: "FDO" is stored as 4,
        // "FDOX" as 5 although it takes 8 bytes.
        put(b, at, n.owner.size() + 1, 4);
        put(b, at + 4, n.desc.size() + 1, 4);
        put(b, at + 8, n.type, 4);
        b.insert(b.end(), n.owner.begin(), n.owner.end());
        b.push_back(0);
        pad();
        b.insert(b.end(), n.desc.begin(), n.desc.end());
        b.push_back(0);
        pad();
    }
    // Measured before the padding that follows, which only aligns the tables and must not count as
    // part of the notes.
    const std::size_t notesSize = b.size() - kNotesAt;
    while (b.size() % 8)
        b.push_back(0);
    // Entry 0 stays all zero, as ELF requires of the null section; entry 1 describes the notes.
    // Without this block the table offset and count in the header stay 0, which means there is no
    // table.
    if (m.sections) {
        const std::size_t table = b.size();
        b.resize(table + 2 * 64, 0);
        const std::size_t note = table + 64;
        put(b, note + 0x04, 7, 4); // SHT_NOTE
        put(b, note + 0x08, 2, 8); // SHF_ALLOC
        put(b, note + 0x18, kNotesAt, 8);
        put(b, note + 0x20, notesSize, 8);
        put(b, note + 0x30, m.align, 8);
        put(b, kShOffField, table, 8);
        put(b, 0x3a, 64, 2);
        put(b, kShNumField, 2, 2);
    }
    // Points at the same bytes as the note section, so a case that spoils one table can still
    // expect the version through the other.
    if (m.segments) {
        const std::size_t table = b.size();
        b.resize(table + 56, 0);
        put(b, table, 4, 4); // PT_NOTE
        put(b, table + 0x08, kNotesAt, 8);
        put(b, table + 0x20, notesSize, 8);
        put(b, table + 0x28, notesSize, 8);
        put(b, table + 0x30, m.align, 8);
        put(b, kPhOffField, table, 8);
        put(b, 0x36, 56, 2);
        put(b, 0x38, 1, 2);
    }
    return b;
}

Bytes withVersion(const std::string& version) {
    MadeUp m;
    m.notes[0].desc = R"({"version":")" + version + R"("})";
    return makeElf(m);
}

// Follows the table offset in the header, so it needs a file built with sections and must be
// called before a case overwrites that offset. Index 0 is the null section, 1 the note section.
std::size_t sectionEntry(const Bytes& b, int index) {
    return get(b, kShOffField, 8) + std::size_t(index) * 64;
}

// Where the JSON of the packaging note lies in a real program: behind the note's type and
// its owner "FDO".
std::size_t jsonOffset(const Bytes& b) {
    // kPackageNote in file order, then the owner with its NUL. Both parts are 4 bytes long, so the
    // owner starts 4 bytes before the returned offset and the type 8 bytes before it.
    const unsigned char header[] = {0x7e, 0x1a, 0xfe, 0xca, 'F', 'D', 'O', 0};
    const auto it = std::search(b.begin(), b.end(), std::begin(header), std::end(header));
    if (it == b.end())
        throw std::runtime_error("the program has no packaging note");
    return std::size_t(it - b.begin()) + sizeof header;
}

// Read once and shared by all cases, so a case that damages the program works on its own copy.
const Bytes& ownProgram() {
    static const Bytes bytes = readAll("/proc/self/exe");
    return bytes;
}

// The bytes come from a function, so they are built inside the running test and not while the
// table is initialised; a throw from jsonOffset then fails one case only. An empty expected text
// means that no version may be found.
struct FileCase {
    const char* name;
    std::function<Bytes()> bytes;
    std::string expected;
};

// GoogleTest prints a failing parameter with this, so the message shows the case name.
std::ostream& operator<<(std::ostream& out, const FileCase& c) {
    return out << c.name;
}

// Only ever shortens: a size beyond the program's end leaves the copy whole.
Bytes truncated(std::size_t size) {
    Bytes b = ownProgram();
    b.resize(std::min(size, b.size()));
    return b;
}

const FileCase kFileCases[] = {
    // The real thing: this test program carries the same note as the window's program.
    {"own_program", [] { return ownProgram(); }, kVersion},
    {"own_program_truncated_to_nothing", [] { return truncated(0); }, ""},
    {"own_program_truncated_inside_the_header", [] { return truncated(40); }, ""},
    {"own_program_truncated_after_the_header", [] { return truncated(64); }, ""},
    {"own_program_truncated_inside_the_note",
     [] { return truncated(jsonOffset(ownProgram()) + 10); }, ""},
    // Without the section table the program headers still lead to the note.
    {"own_program_without_its_section_table",
     [] { return truncated(get(ownProgram(), kShOffField, 8)); }, kVersion},
    {"own_program_missing_its_last_byte", [] { return truncated(ownProgram().size() - 1); },
     kVersion},
    {"own_program_note_of_another_owner",
     [] {
         Bytes b = ownProgram();
         b[jsonOffset(b) - 4] = 'X'; // "FDO\0" -> "XDO\0"
         return b;
     },
     ""},
    {"own_program_note_of_another_type",
     [] {
         Bytes b = ownProgram();
         put(b, jsonOffset(b) - 8, 0xcafe1a7f, 4);
         return b;
     },
     ""},
    {"own_program_as_32_bit",
     [] {
         Bytes b = ownProgram();
         // The class byte of the ELF header: 1 declares a 32-bit file.
         b[4] = 1;
         return b;
     },
     ""},
    {"own_program_as_big_endian",
     [] {
         Bytes b = ownProgram();
         // The byte order byte of the ELF header: 2 declares big-endian.
         b[5] = 2;
         return b;
     },
     ""},

    // Made-up files.
    {"note_in_section_and_segment", [] { return makeElf({}); }, "1.6.0.0"},
    {"parts_without_leading_zeros", [] { return withVersion("10.0.65535.7"); }, "10.0.65535.7"},
    {"note_through_section_only",
     [] {
         MadeUp m;
         m.segments = false;
         return makeElf(m);
     },
     "1.6.0.0"},
    {"note_through_segment_only",
     [] {
         MadeUp m;
         m.sections = false;
         return makeElf(m);
     },
     "1.6.0.0"},
    {"notes_aligned_to_eight",
     [] {
         MadeUp m;
         m.align = 8;
         // Shows that the padding follows the area's alignment. This first note ends at 12 + 4 +
         // 10 = 26, so the next one starts at 32; a reader that padded to 4 would look for it at
         // 28.
         m.notes.insert(m.notes.begin(), Note{"GNU", 3, "build-id!"});
         return makeElf(m);
     },
     "1.6.0.0"},
    {"package_note_after_other_notes",
     [] {
         MadeUp m;
         m.notes.insert(m.notes.begin(), Note{"GNU", 1, std::string(12, 'x')});
         // Ends up first in the file. It has the right owner but another type, so the reader must
         // pass over it and go on instead of stopping at the first FDO note.
         m.notes.insert(m.notes.begin(), Note{"FDO", 1, "{}"});
         return makeElf(m);
     },
     "1.6.0.0"},
    {"no_note_at_all",
     [] {
         MadeUp m;
         m.notes.clear();
         return makeElf(m);
     },
     ""},
    {"owner_longer_than_FDO",
     [] {
         MadeUp m;
         // Catches a comparison that looks at the first three letters only.
         m.notes[0].owner = "FDOX";
         return makeElf(m);
     },
     ""},
    {"owner_GNU",
     [] {
         MadeUp m;
         m.notes[0].owner = "GNU";
         return makeElf(m);
     },
     ""},
    {"note_without_version",
     [] {
         MadeUp m;
         m.notes[0].desc = R"({"name":"diodenmatrix"})";
         return makeElf(m);
     },
     ""},
    {"broken_json", [] { return withVersion("1.6.0.0\",,"); }, ""},
    {"not_elf", [] { return Bytes{'#', '!', '/', 'b', 'i', 'n', '/', 's', 'h', '\n'}; }, ""},
    {"elf_magic_only",
     [] {
         return Bytes{0x7f, 'E', 'L', 'F'};
     },
     ""},

    // Absurd numbers in the headers: nothing may be read outside the file.
    {"section_count_65535",
     [] {
         MadeUp m;
         m.segments = false;
         Bytes b = makeElf(m);
         put(b, kShNumField, 0xffff, 2);
         return b;
     },
     "1.6.0.0"}, // the note section comes first; the other entries lie beyond the end
    {"section_table_cut_short",
     [] {
         MadeUp m;
         m.segments = false;
         Bytes b = makeElf(m);
         // The file is 256 bytes long, so the table now starts at 156 and the note section's entry
         // would span 220 to 284, past the end.
         put(b, kShOffField, b.size() - 100, 8);
         return b;
     },
     ""},
    {"section_table_offset_near_2_pow_64",
     [] {
         Bytes b = makeElf({});
         // Entry 1 would start at 2^64 - 7, and adding its 64 bytes wraps round to 57. A bounds
         // check on that sum would accept it.
         put(b, kShOffField, ~std::uint64_t(0) - 70, 8);
         return b;
     },
     "1.6.0.0"}, // the segment still leads to the note
    {"section_entry_size_65535",
     [] {
         MadeUp m;
         m.segments = false;
         Bytes b = makeElf(m);
         put(b, 0x3a, 0xffff, 2);
         return b;
     },
     ""},
    {"section_count_from_section_zero",
     [] {
         MadeUp m;
         m.segments = false;
         Bytes b = makeElf(m);
         // ELF's rule for very many sections: a count of 0 in the header, with a table present,
         // means that the real count is in the size field of section 0.
         put(b, kShNumField, 0, 2);
         put(b, sectionEntry(b, 0) + 0x20, 2, 8);
         return b;
     },
     "1.6.0.0"},
    {"section_count_from_section_zero_absurd",
     [] {
         MadeUp m;
         m.segments = false;
         Bytes b = makeElf(m);
         put(b, kShNumField, 0, 2);
         // With the note section retyped below, no entry can end the search early, so the count
         // itself has to be limited by what the file can hold.
         put(b, sectionEntry(b, 0) + 0x20, ~std::uint64_t(0), 8);
         put(b, sectionEntry(b, 1) + 0x04, 1, 4); // the note section is no note any more
         return b;
     },
     ""},
    {"note_section_size_2_pow_63",
     [] {
         MadeUp m;
         m.segments = false;
         Bytes b = makeElf(m);
         put(b, sectionEntry(b, 1) + 0x20, std::uint64_t(1) << 63, 8);
         return b;
     },
     ""},
    {"note_section_offset_past_the_end",
     [] {
         MadeUp m;
         m.segments = false;
         Bytes b = makeElf(m);
         // The offset is 2^64 - 9; adding the area's 60 bytes wraps round to 51, which looks like
         // a place inside the file.
         put(b, sectionEntry(b, 1) + 0x18, ~std::uint64_t(0) - 8, 8);
         return b;
     },
     ""},
    {"note_name_size_4_gib",
     [] {
         Bytes b = makeElf({});
         // Rounding this size up to a multiple of 4 in 32 bits would give 0, so the arithmetic has
         // to be wider.
         put(b, kNotesAt, 0xffffffff, 4);
         return b;
     },
     ""},
    {"note_desc_size_4_gib",
     [] {
         Bytes b = makeElf({});
         put(b, kNotesAt + 4, 0xffffffff, 4);
         return b;
     },
     ""},
    {"note_desc_size_one_past_the_area",
     [] {
         Bytes b = makeElf({});
         // The text starts 16 bytes into the 60-byte area and now claims 49 bytes, up to 65. The
         // file goes on behind the area, so the size must be checked against the area and not
         // against the file's end.
         put(b, kNotesAt + 4, get(b, kNotesAt + 4, 4) + 5, 4);
         return b;
     },
     ""},
    {"program_header_count_65535",
     [] {
         MadeUp m;
         m.sections = false;
         Bytes b = makeElf(m);
         put(b, 0x38, 0xffff, 2);
         return b;
     },
     "1.6.0.0"}, // the first entry is the note; the rest lie beyond the end
};

// A folder of this run's own, removed at exit.
fs::path scratchDir() {
    // The process id keeps runs at the same time apart. The folder is made on first use and
    // removed when the static is destroyed; the error code keeps a failed removal from throwing
    // out of the destructor.
    struct Scratch {
        fs::path dir =
            fs::temp_directory_path() / ("versionreader_test_" + std::to_string(::getpid()));
        Scratch() { fs::create_directories(dir); }
        ~Scratch() {
            std::error_code ignored;
            fs::remove_all(dir, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.dir;
}

class FileCases : public testing::TestWithParam<FileCase> {};

TEST_P(FileCases, ReadFromDiskAndFromMemory) {
    const Bytes bytes = GetParam().bytes();
    // The case name serves as file name too, so it must stay unique and free of slashes.
    const fs::path file = scratchDir() / GetParam().name;
    {
        // The block closes the stream, so that all bytes are on disk before the reader opens the
        // file.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    EXPECT_EQ(readFileVersion(file), GetParam().expected) << "from the file";
    EXPECT_EQ(readElfVersion(bytes), GetParam().expected) << "from memory";
    fs::remove(file);
}

// GoogleTest accepts only letters, digits and underscores in these names, and no name twice.
INSTANTIATE_TEST_SUITE_P(VersionReader, FileCases, testing::ValuesIn(kFileCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Paths that are no plain file.
TEST(VersionReaderPaths, NoPlainFileGivesNothing) {
    const fs::path dir = scratchDir() / "a_directory";
    fs::create_directories(dir);
    EXPECT_EQ(readFileVersion(dir), "") << "a directory";
    EXPECT_EQ(readFileVersion(scratchDir() / "missing"), "") << "a missing file";
    EXPECT_EQ(readFileVersion(""), "") << "an empty path";
    // A named pipe with no writer would block a reader for good.
    const fs::path fifo = scratchDir() / "a_pipe";
    // Stops the test on failure, because the next check would otherwise only repeat the missing
    // file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readFileVersion(fifo), "") << "a named pipe";
    fs::remove(fifo);
}

// A file far larger than memory would allow to read whole, with its note at the very end.
TEST(VersionReaderPaths, HugeSparseFileIsReadInPieces) {
    const fs::path file = scratchDir() / "huge";
    Bytes elf = makeElf({});
    const std::uint64_t shift = std::uint64_t(64) << 30; // 64 GiB of holes before the note
    {
        std::ofstream out(file, std::ios::binary);
        // The section now points to 0x40 + 64 GiB. The note's first copy stays at 0x40, but
        // neither table leads there any more.
        put(elf, sectionEntry(elf, 1) + 0x18, kNotesAt + shift, 8);
        put(elf, kPhOffField, 0, 8); // only the section leads to the note
        out.write(reinterpret_cast<const char*>(elf.data()), std::streamsize(elf.size()));
    }
    std::error_code error;
    // Extends the file with a hole up to exactly where the note belongs. If that fails the test
    // skips, and the leftover file goes with the scratch folder.
    fs::resize_file(file, kNotesAt + shift, error);
    if (error)
        GTEST_SKIP() << "no sparse files here: " << error.message();
    {
        // The in flag keeps the existing content, which out alone would truncate, and ate puts the
        // write position at the end, the note's new offset.
        std::ofstream out(file, std::ios::binary | std::ios::in | std::ios::ate);
        out.write(reinterpret_cast<const char*>(elf.data() + kNotesAt),
                  std::streamsize(get(elf, sectionEntry(elf, 1) + 0x20, 8)));
    }
    EXPECT_EQ(readFileVersion(file), "1.6.0.0");
    fs::remove(file);
}

// The window's program, when the build has it (DIODENMATRIX_PROGRAM).
TEST(VersionReaderPaths, TheWindowProgramCarriesTheBuildVersion) {
    const char* program = std::getenv("DIODENMATRIX_PROGRAM");
    if (program == nullptr)
        GTEST_SKIP() << "the window's program is not part of this build";
    EXPECT_EQ(readFileVersion(program), kVersion);
}

// The rules for the JSON text of the note.
struct JsonCase {
    const char* name;
    std::string json;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const JsonCase& c) {
    return out << c.name;
}

// Together these fix the rules: the whole text is valid JSON with an object at the top, and that
// object has version exactly once, as a string of four parts. Each part has one to five digits and
// is at most 65535, so 000001 fails although its value is 1. The last case must also not exhaust
// the stack.
const JsonCase kJsonCases[] = {
    {"plain", R"({"version":"1.6.0.0"})", "1.6.0.0"},
    {"among_other_members",
     R"( { "type" : "bin", "n": [1, 2.5e3, -0.1, true, false, null, {"version":"9.9.9.9"}],
          "version" : "1.6.0.0" , "x": {} } )",
     "1.6.0.0"},
    {"largest_parts", R"({"version":"65535.65535.65535.65535"})", "65535.65535.65535.65535"},
    {"leading_zeros_dropped", R"({"version":"01.06.000.00007"})", "1.6.0.7"},
    {"escaped_digit", R"({"vers\u0069on":"\u0031.6.0.0"})", "1.6.0.0"},
    {"two_parts", R"({"version":"1.6"})", ""},
    {"three_parts", R"({"version":"1.6.0"})", ""},
    {"five_parts", R"({"version":"1.6.0.0.0"})", ""},
    {"part_above_65535", R"({"version":"1.65536.0.0"})", ""},
    {"six_digits", R"({"version":"000001.6.0.0"})", ""},
    {"empty_part", R"({"version":"1..0.0"})", ""},
    {"trailing_dot", R"({"version":"1.6.0.0."})", ""},
    {"suffix", R"({"version":"1.6.0.0-rc1"})", ""},
    {"blank_inside", R"({"version":"1.6.0.0 "})", ""},
    {"sign", R"({"version":"+1.6.0.0"})", ""},
    {"empty_string", R"({"version":""})", ""},
    {"number_not_string", R"({"version":1.6})", ""},
    {"object_not_string", R"({"version":{"v":"1.6.0.0"}})", ""},
    {"repeated_member", R"({"version":"1.6.0.0","version":"1.6.0.0"})", ""},
    {"only_nested", R"({"build":{"version":"1.6.0.0"}})", ""},
    {"missing", R"({"name":"diodenmatrix"})", ""},
    {"trailing_comma", R"({"version":"1.6.0.0",})", ""},
    {"garbage_after", R"({"version":"1.6.0.0"}x)", ""},
    {"unterminated", R"({"version":"1.6.0.0)", ""},
    {"control_character", "{\"version\":\"1.6.0.0\n\"}", ""},
    {"array_at_top", R"(["version","1.6.0.0"])", ""},
    {"empty_text", "", ""},
    {"deep_nesting", R"({"a":)" + std::string(100000, '[') + "", ""},
};

class JsonCases : public testing::TestWithParam<JsonCase> {};

// Calls the JSON step directly, so a failure here lies in the text rules and not in finding the
// note.
TEST_P(JsonCases, VersionFromTheNoteText) {
    EXPECT_EQ(versionFromPackageJson(GetParam().json), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(VersionReader, JsonCases, testing::ValuesIn(kJsonCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
