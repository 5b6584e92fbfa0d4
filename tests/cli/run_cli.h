#pragma once
// Runs the built diodenmatrix-cli with exact argument bytes and a clean environment.

#include <map>
#include <string>
#include <vector>

struct CliRun {
    int exitCode = -1; // the program's exit status; 128 + signal number when it was killed
    std::string out;
    std::string err;
};

// Runs the program with these arguments (raw bytes, no shell) and only these environment
// variables, plus LOCPATH for the test's own German locale when there is one.
CliRun runCli(const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment = {{"LC_ALL", "C"}});

// True when the bytes are well-formed UTF-8.
bool isUtf8(const std::string& bytes);
