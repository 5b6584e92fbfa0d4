#pragma once
// The version a program file carries, for the About dialog: "major.minor.release.build",
// each part 0..65535 written without leading zeros, or "" when the file holds no usable one.
//
// Windows: the fixed file version of the VERSIONINFO resource.
// ELF (Linux): the packaging metadata note (owner "FDO", type 0xcafe1a7e, as written by
// `ld --package-metadata`), found through the section headers or, failing those, the
// PT_NOTE program headers of a 64-bit little-endian file. Its JSON object must have one
// "version" member whose string is exactly four dot-separated decimal numbers of one to five
// digits, each at most 65535. Leading zeros are accepted and dropped ("01.06.0.0" reads
// "1.6.0.0"); anything else, "1.6" or "1.6.0.0-rc1" for instance, reads "". The first
// packaging note found decides.
//
// Any file may be handed in: reads are bounded and checked against the file's end, so a
// damaged, foreign, truncated or huge file, a directory or a missing path all give "".
// Standard C++ only, so the same code serves the window, the tests and the fuzzer.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Reads the version of the program file at `file`.
std::string readFileVersion(const std::filesystem::path& file);

// The same for an ELF file already in memory.
std::string readElfVersion(std::span<const unsigned char> bytes);

// The version held by the JSON text of a packaging metadata note.
std::string versionFromPackageJson(std::string_view json);
