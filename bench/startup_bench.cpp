// Start-up time and memory of the window program against an empty window of the same size:
// both are started alternately, each reports its first painted frame (DIODENMATRIX_FIRST_FRAME)
// and ends; the time runs from the start of the process to that report, the peak memory is the
// child's maximum resident set from wait4().
//   diodenmatrix-startup-bench [RUNS]     (default 10 of each; offscreen unless a display is set)
// Goal: the program's first frame within 1.10 times the empty window's, its peak memory within
// 8 MB of it. A third run of the same window with one label shows the share of that time the
// toolkit spends on the first text of any window, which no program of its own can save.

#include "app/firstframe.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kTimeGoal = 1.10;
constexpr double kMemoryGoalMb = 8.0;
constexpr int kTimeoutMs = 30000;

struct Run {
    double ms = 0;     // process start to the first painted frame
    double peakMb = 0; // maximum resident set
    std::string size;  // the window's size as reported
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::optional<Run> start(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return std::nullopt;
    }

    Run run;
    std::string text;
    bool framed = false;
    for (;;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, kTimeoutMs) <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buf, static_cast<std::size_t>(n));
        if (!framed && text.find('\n') != std::string::npos) {
            run.ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                    .count();
            framed = text.starts_with("first frame ");
            if (framed)
                run.size = text.substr(12, text.find('\n') - 12);
        }
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!framed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s reported no first frame (status %d)\n", program.c_str(), status);
        return std::nullopt;
    }
    run.peakMb = usage.ru_maxrss / 1024.0; // kilobytes on Linux
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string program = (bin / "diodenmatrix").string();
    const std::string empty = (bin / "diodenmatrix-empty-window").string();

    setenv(kFirstFrameVariable, "1", 1);
    if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Once each to fill the file cache and to learn the window's size.
    const auto first = start(program, {});
    if (!first || !start(empty, {first->size}))
        return 1;

    std::vector<double> programMs, emptyMs, labelMs, ratios, labelRatios, programMb, emptyMb,
        labelMb, differences;
    for (int i = 0; i < runs; ++i) {
        const auto a = start(program, {});
        const auto b = start(empty, {first->size});
        const auto c = start(empty, {first->size, "label"});
        if (!a || !b || !c)
            return 1;
        programMs.push_back(a->ms);
        emptyMs.push_back(b->ms);
        labelMs.push_back(c->ms);
        ratios.push_back(a->ms / b->ms);
        labelRatios.push_back(c->ms / b->ms);
        labelMb.push_back(c->peakMb);
        programMb.push_back(a->peakMb);
        emptyMb.push_back(b->peakMb);
        differences.push_back(a->peakMb - b->peakMb);
    }

    const double ratio = median(ratios);
    const double difference = median(differences);
    const char* platform = getenv("QT_QPA_PLATFORM");
    const char* display = getenv("DISPLAY");
    std::printf("Start-up, %d runs each, platform %s%s, window %s\n", runs,
                platform ? platform : "default, DISPLAY=",
                platform  ? ""
                : display ? display
                          : "",
                first->size.c_str());
    std::printf("%-14s %22s %18s\n", "", "first frame ms", "peak memory MB");
    std::printf("%-14s %7s %7s %7s %9s %8s\n", "", "median", "min", "max", "median", "max");
    const auto row = [](const char* name, const std::vector<double>& ms,
                        const std::vector<double>& mb) {
        std::printf("%-14s %7.1f %7.1f %7.1f %9.1f %8.1f\n", name, median(ms),
                    *std::min_element(ms.begin(), ms.end()),
                    *std::max_element(ms.begin(), ms.end()), median(mb),
                    *std::max_element(mb.begin(), mb.end()));
    };
    row("diodenmatrix", programMs, programMb);
    row("empty window", emptyMs, emptyMb);
    row("one label", labelMs, labelMb);
    std::printf("first frame ratio (median of pairs): %.3f  goal <= %.2f: %s\n", ratio, kTimeGoal,
                ratio <= kTimeGoal ? "met" : "MISSED");
    std::printf("one label against the empty window (median of pairs): %.3f\n",
                median(labelRatios));
    std::printf("peak memory difference (median): %.1f MB  goal <= %.0f MB: %s\n", difference,
                kMemoryGoalMb, difference <= kMemoryGoalMb ? "met" : "MISSED");
    return 0;
}
