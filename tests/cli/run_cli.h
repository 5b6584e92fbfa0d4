#pragma once
// Runs the built diodenmatrix-cli with exact argument bytes and a clean environment.

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <map>
#include <string>
#include <vector>

struct CliRun {
    int exitCode = -1; // the program's exit status; 128 + signal number when it was killed
    std::string out;
    std::string err;
};

// Where the program's standard output goes, and what else the child starts with.
struct CliChild {
    enum class Out {
        Captured,   // a file the test reads back into CliRun::out
        Closed,     // no file descriptor 1 at all
        DevFull,    // /dev/full: every write fails for want of space
        ReaderGone, // a pipe whose reading end is closed (SIGPIPE, EPIPE)
    };
    Out out = Out::Captured; // on Windows only Captured: the others are POSIX file descriptors
#ifndef _WIN32
    rlim_t fileSizeLimit = RLIM_INFINITY; // RLIMIT_FSIZE in bytes
    // As root, run as "nobody", so that file permissions count; others run as themselves.
    bool unprivileged = false;
#endif
};

// Runs the program with these arguments (raw bytes, no shell) and only these environment
// variables, plus LOCPATH for the test's own German locale when there is one. SIGPIPE and
// SIGXFSZ start with their default actions: how the program meets them is its own doing.
// On Windows the arguments are UTF-8 turned into the command line's UTF-16, and the child also
// keeps PATH, SystemRoot, TEMP and TMP, without which it cannot find its DLLs or start at all.
CliRun runCli(const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment = {{"LC_ALL", "C"}},
              const CliChild& child = {});

// True when the bytes are well-formed UTF-8.
bool isUtf8(const std::string& bytes);

// The user id of "nobody" the unprivileged child runs as when the tests run as root.
inline constexpr unsigned kNobody = 65534;

// The exit status of an unprivileged child that cannot become "nobody" or cannot reach the
// program then (a build folder below a private home, say); such a test can only be skipped.
inline constexpr int kOutOfReach = 125;
