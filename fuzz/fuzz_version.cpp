// Fuzzes the version reader of the About dialog with arbitrary file contents: the ELF reader in
// memory and through a file, and the JSON text of the packaging note on its own.
//
// Checks besides "no crash": every version read is "" or four numbers 0..65535 without leading
// zeros; the file and the memory road agree; a version read from JSON reads the same again
// when written into a fresh note text.

#include "fuzz/fuzz_input.h"
#include "version/versionreader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

std::filesystem::path g_file; // one scratch file for the whole run

void RemoveScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(g_file, ignored);
}

bool WellFormed(std::string_view version) {
    if (version.empty())
        return true;
    int parts = 0;
    std::size_t pos = 0;
    while (pos <= version.size()) {
        const std::size_t end = std::min(version.find('.', pos), version.size());
        const std::string_view part = version.substr(pos, end - pos);
        if (part.empty() || part.size() > 5 || (part.size() > 1 && part[0] == '0'))
            return false;
        unsigned value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + unsigned(c - '0');
        }
        if (value > 65535)
            return false;
        ++parts;
        pos = end + 1;
    }
    return parts == 4;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("TMPDIR");
    std::string name = std::string(dir && *dir ? dir : "/tmp") + "/fuzz_version.XXXXXX";
    const int fd = mkstemp(name.data());
    FUZZ_CHECK(fd >= 0, "no scratch file in " + name);
    close(fd);
    g_file = name;
    std::atexit(RemoveScratchFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string memory = readElfVersion({data, size});
    FUZZ_CHECK(WellFormed(memory), memory);

    // The same bytes as a program file on disk; only for ELF files, the others are turned away
    // by their first bytes on either road and would only slow the search down.
    static constexpr char kMagic[] = "\x7f"
                                     "ELF";
    const bool elf = size >= 4 && std::equal(kMagic, kMagic + 4, data);
    if (std::FILE* f = elf ? std::fopen(g_file.c_str(), "wb") : nullptr) {
        const bool written = std::fwrite(data, 1, size, f) == size;
        FUZZ_CHECK(std::fclose(f) == 0 && written, "cannot write " + g_file.string());
        const std::string file = readFileVersion(g_file);
        FUZZ_CHECK(file == memory, "file '" + file + "', memory '" + memory + "'");
    }

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string json = versionFromPackageJson(text);
    FUZZ_CHECK(WellFormed(json), json);
    if (!json.empty()) {
        const std::string again = versionFromPackageJson("{\"version\":\"" + json + "\"}");
        FUZZ_CHECK(again == json, json + " read again as " + again);
    }
    return 0;
}
