/*
 * Starts the command-line program as a child, waits for it to end and hands back its exit status
 * with what it wrote. Captured streams go to files in a temporary folder, not to pipes, so the
 * parent can wait first and read afterwards without a full pipe blocking the child. One of two
 * versions of runCli is compiled: fork and exec, which can also break standard output, limit file
 * sizes and give up root, or QProcess, which accepts captured output alone. The folder must
 * outlive the reading of both files, as its destructor removes them.
 */
#include "run_cli.h"

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <cstdlib>
#include <stdexcept>

// Windows has no fork, no file descriptors to close or fill and no RLIMIT_FSIZE: there the
// child starts through QProcess, with standard output captured in a file as here.
#if defined(_WIN32) && !defined(DIODENMATRIX_RUN_CLI_QPROCESS)
#define DIODENMATRIX_RUN_CLI_QPROCESS
#endif

#ifdef DIODENMATRIX_RUN_CLI_QPROCESS
#include <QProcess>
#include <QProcessEnvironment>
#else
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

#ifdef DIODENMATRIX_RUN_CLI_QPROCESS

#ifdef _WIN32
// When one of these words comes first, the inserted separator option goes behind it, otherwise to
// the front.
const QStringList commandWords{QStringLiteral("decode"), QStringLiteral("table"),
                               QStringLiteral("export"), QStringLiteral("book")};

// Whether the locale the variables name, as a POSIX C library would pick it, is a German one.
bool germanLocale(const std::map<std::string, std::string>& environment) {
    // The first variable with a non-empty value decides: LC_ALL=C beats LANG=de_DE.UTF-8, while an
    // empty LC_ALL lets the next name count.
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const auto found = environment.find(name);
        if (found != environment.end() && !found->second.empty())
            return found->second.starts_with("de_");
    }
    return false;
}
#endif

std::string readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

#else

std::string readAll(const std::string& path) {
    // A file that does not exist reads as an empty string. That is the case for standard output
    // when it was not captured, since no file is created for it then.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void execChild(char* const argv[], char* const envp[], const CliChild& child,
                            const char* outPath, const char* errPath, int pipeWriteEnd) {
    const int in = open("/dev/null", O_RDONLY);
    const int err = open(errPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int out = -1;
    switch (child.out) {
    case CliChild::Out::Captured:
        out = open(outPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        break;
    case CliChild::Out::DevFull:
        out = open("/dev/full", O_WRONLY);
        break;
    case CliChild::Out::ReaderGone:
        out = pipeWriteEnd;
        break;
    case CliChild::Out::Closed:
        break;
    }
    // For a closed output, -1 is the intended value; for the other choices it means that there is
    // no descriptor to write to.
    if (in < 0 || err < 0 || (child.out != CliChild::Out::Closed && out < 0))
        _exit(126);
    dup2(in, 0);
    dup2(err, 2);
    if (out >= 0)
        dup2(out, 1);
    else
        close(1);
    // Descriptors 0 to 2 are the child's standard streams by now, so the test leaves them open. It
    // also passes over the -1 of a closed output.
    for (const int fd : {in, err, out})
        if (fd > 2)
            close(fd);
    // An ignored signal stays ignored across execve, so without these two calls the program could
    // inherit that from the test process.
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(SIGXFSZ, SIG_DFL);
    // The limit applies to each file the child writes, the captured standard error included.
    const rlimit limit{child.fileSizeLimit, child.fileSizeLimit};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        _exit(126);
    if (child.unprivileged && geteuid() == 0) {
        // The order matters: once the user id is no longer root's, the process may not change its
        // groups. The output files are already open here, so their mode 0600 does not shut the new
        // user out. access goes by the real user id, which setuid called as root has changed too.
        if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0 ||
            access(argv[0], X_OK) != 0)
            _exit(kOutOfReach);
    }
    execve(argv[0], argv, envp);
    // Reached only when execve fails, since it does not return otherwise.
    _exit(127);
}

#endif

} // namespace

#ifdef DIODENMATRIX_RUN_CLI_QPROCESS

CliRun runCli(const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment, const CliChild& child) {
    if (child.out != CliChild::Out::Captured)
        throw std::logic_error("only captured standard output can be had without POSIX");
    QTemporaryDir dir;
    const QString outPath = dir.filePath(QStringLiteral("out"));
    const QString errPath = dir.filePath(QStringLiteral("err"));

    QStringList argList;
    for (const std::string& argument : arguments)
        argList << QString::fromStdString(argument);
#ifdef _WIN32
    // Windows takes the decimal separator from its region settings, which no variable of a
    // child's environment changes: a German locale asked of the child stands for a German
    // region, whose separator is the comma.
    if (germanLocale(environment) && argList.filter(QStringLiteral("--separator")).isEmpty())
        argList.insert(commandWords.contains(argList.value(0)) ? 1 : 0,
                       QStringLiteral("--separator=,"));
#endif
    QProcessEnvironment env;
    for (const auto& [name, value] : environment)
        env.insert(QString::fromStdString(name), QString::fromStdString(value));
    if (const char* locpath = std::getenv("DIODENMATRIX_TEST_LOCPATH"))
        env.insert(QStringLiteral("LOCPATH"), QString::fromLocal8Bit(locpath));
#ifdef _WIN32
    // A value the caller gave for one of these names wins over the parent's.
    const QProcessEnvironment parent = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PATH", "SystemRoot", "TEMP", "TMP"})
        if (parent.contains(QLatin1String(name)) && !env.contains(QLatin1String(name)))
            env.insert(QLatin1String(name), parent.value(QLatin1String(name)));
#endif

    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(outPath);
    process.setStandardErrorFile(errPath);
    process.start(QString::fromUtf8(DIODENMATRIX_CLI), argList);
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        throw std::runtime_error("cannot start " DIODENMATRIX_CLI);

    CliRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode()
                                                                : 128 + process.exitCode();
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    return run;
}

#else

CliRun runCli(const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment, const CliChild& child) {
    QTemporaryDir dir;
    const std::string outPath = dir.filePath(QStringLiteral("out")).toStdString();
    const std::string errPath = dir.filePath(QStringLiteral("err")).toStdString();

    // The program's path comes first, as it serves both as argv[0] and as the file to execute.
    std::vector<std::string> argStrings{DIODENMATRIX_CLI};
    argStrings.insert(argStrings.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : environment)
        envStrings.push_back(name + "=" + value);
    if (const char* locpath = std::getenv("DIODENMATRIX_TEST_LOCPATH"))
        envStrings.push_back(std::string("LOCPATH=") + locpath);
    // The pointers lead into argStrings and envStrings, which must not change from here on. Both
    // arrays are finished before the fork because the child may not allocate memory between fork
    // and exec.
    std::vector<char*> argv;
    for (std::string& s : argStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    // The reader is gone before the program starts: its first write meets a closed pipe.
    int pipeEnds[2] = {-1, -1};
    if (child.out == CliChild::Out::ReaderGone) {
        if (pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe");
        close(pipeEnds[0]);
    }
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("cannot start " DIODENMATRIX_CLI);
    if (pid == 0)
        execChild(argv.data(), envp.data(), child, outPath.c_str(), errPath.c_str(), pipeEnds[1]);
    // The child has its own copy of the writing end; the parent's would stay open after every such
    // run.
    if (pipeEnds[1] >= 0)
        close(pipeEnds[1]);
    int status = 0;
    waitpid(pid, &status, 0);

    CliRun run;
    // A child killed by SIGPIPE, signal 13, gives 128 + 13 = 141.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    return run;
}

#endif

bool isUtf8(const std::string& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    // decode returns a lazy object, and the conversion to QString is what runs the decoder.
    // Without this variable hasError would have nothing to report.
    QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}
