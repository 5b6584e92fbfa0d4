// Start-up time and memory of the window program against an empty window of the same size:
// all are started in turn, in an order that rotates from round to round, each reports its first
// painted frame (the probe in firstframe.cpp) and ends; the time runs from the start of the
// process to that report, the peak memory is the child's maximum resident set from wait4(). The
// window program is started through its probe launcher, diodenmatrix-startup-probe, which runs the
// program's own start path.
//   diodenmatrix-startup-bench [RUNS] [PROBE...]
// RUNS defaults to 10 of each; offscreen unless a display is set. Each further PROBE (say, the
// probe launcher of another build) joins the same rotation and gets its own rows, so that two
// builds are compared side by side under the same load.
// Goal: the program's first frame within 1.30 times that of the same window with one line of
// text, its peak memory within 8 MB of the empty window's. The yardstick of time is the window
// with one label: a window with text pays the toolkit's first text (font configuration, font
// database, the font file), which a program can at most read beside its start-up (the window
// program does) and an empty window never pays. The empty window's row shows that share.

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
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr double kTimeGoal = 1.30; // against the one-label window
constexpr double kMemoryGoalMb = 8.0;
constexpr int kTimeoutMs = 30000;
constexpr std::chrono::milliseconds kPause{200}; // before each start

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

struct Series {
    std::string name;
    std::string program;
    std::vector<std::string> args;
    std::vector<double> ms, mb, ratios, differences; // ratios against the one-label window
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::filesystem::path bin = std::filesystem::canonical("/proc/self/exe").parent_path();
    const std::string program = (bin / "diodenmatrix-startup-probe").string();
    const std::string empty = (bin / "diodenmatrix-empty-window").string();

    if (!getenv("QT_QPA_PLATFORM") && !getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Once to fill the file cache and to learn the window's size.
    const auto first = start(program, {});
    if (!first)
        return 1;

    std::vector<Series> series;
    const auto add = [&series](std::string name, std::string path, std::vector<std::string> args) {
        Series& s = series.emplace_back();
        s.name = std::move(name);
        s.program = std::move(path);
        s.args = std::move(args);
    };
    add("diodenmatrix", program, {});
    add("empty window", empty, {first->size});
    add("one label", empty, {first->size, "label"});
    for (int i = 2; i < argc; ++i)
        add("probe " + std::to_string(i - 1), std::filesystem::absolute(argv[i]).string(), {});
    constexpr std::size_t kEmpty = 1;
    constexpr std::size_t kLabel = 2;
    for (Series& s : series)
        if (&s != &series.front() && !start(s.program, s.args))
            return 1;

    for (int i = 0; i < runs; ++i) {
        // Each round begins with the next series, and each start waits a moment first: a start
        // right on the end of another pays for what the system still tidies up after that one
        // (2 ms here after the window program, none after a pause of 0.2 s), so a fixed order
        // without pauses charges whichever series follows the heaviest.
        std::vector<Run> round(series.size());
        for (std::size_t j = 0; j < series.size(); ++j) {
            const std::size_t k = (static_cast<std::size_t>(i) + j) % series.size();
            std::this_thread::sleep_for(kPause);
            const auto run = start(series[k].program, series[k].args);
            if (!run)
                return 1;
            round[k] = *run;
        }
        for (std::size_t k = 0; k < series.size(); ++k) {
            series[k].ms.push_back(round[k].ms);
            series[k].mb.push_back(round[k].peakMb);
            series[k].ratios.push_back(round[k].ms / round[kLabel].ms);
            series[k].differences.push_back(round[k].peakMb - round[kEmpty].peakMb);
        }
    }

    const char* platform = getenv("QT_QPA_PLATFORM");
    const char* display = getenv("DISPLAY");
    std::printf("Start-up, %d runs each, platform %s%s, window %s\n", runs,
                platform ? platform : "default, DISPLAY=",
                platform  ? ""
                : display ? display
                          : "",
                first->size.c_str());
    for (std::size_t k = 3; k < series.size(); ++k)
        std::printf("%s: %s\n", series[k].name.c_str(), series[k].program.c_str());
    std::printf("%-14s %22s %18s %21s\n", "", "first frame ms", "peak memory MB",
                "time: one label, MB: empty");
    std::printf("%-14s %7s %7s %7s %9s %8s %10s %10s\n", "", "median", "min", "max", "median",
                "max", "ratio", "+MB");
    for (const Series& s : series)
        std::printf("%-14s %7.1f %7.1f %7.1f %9.1f %8.1f %10.3f %10.1f\n", s.name.c_str(),
                    median(s.ms), *std::min_element(s.ms.begin(), s.ms.end()),
                    *std::max_element(s.ms.begin(), s.ms.end()), median(s.mb),
                    *std::max_element(s.mb.begin(), s.mb.end()), median(s.ratios),
                    median(s.differences));
    const double ratio = median(series.front().ratios);
    const double difference = median(series.front().differences);
    std::printf("first frame against the one-label window (median of pairs): %.3f  goal <= %.2f: "
                "%s\n",
                ratio, kTimeGoal, ratio <= kTimeGoal ? "met" : "MISSED");
    std::printf("peak memory above the empty window (median): %.1f MB  goal <= %.0f MB: %s\n",
                difference, kMemoryGoalMb, difference <= kMemoryGoalMb ? "met" : "MISSED");
    return 0;
}
