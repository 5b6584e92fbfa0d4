// Saving a file whole or not at all, in a temporary folder: each case saves 256 KiB over an old
// file (or where none is) and checks the German reason and that no half-written file is left.
// Each case runs in a child process, which may take another user's rights, a file size limit or
// a small file system of its own without touching the test program.

#include "plan/savefile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace {

constexpr uid_t kNobody = 65534;
const QByteArray kOld = QByteArrayLiteral("the old file\n");
const QByteArray kNew(256 * 1024, 'n');

// Where a case saves: the folder dir (a fresh temporary one), the name within it.
struct SaveCase {
    const char* name;
    // Prepares the folder in the parent; returns the path to save to.
    std::function<QString(const QString& dir)> prepare;
    // Runs in the child before the save; false when this system cannot make the case.
    std::function<bool(const QString& dir)> restrict;
    const char* reason; // the end of the message; empty: the save succeeds
    bool oldFileKept;   // the old file is unchanged afterwards (when there was one)
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

bool asNobody(const QString&) {
    return setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

QString withOldFile(const QString& dir) {
    QFile file(dir + QStringLiteral("/plan.pdf"));
    if (file.open(QIODevice::WriteOnly))
        file.write(kOld);
    return file.fileName();
}

// A file system of 64 KiB on the folder, in a mount namespace of the child's own.
bool smallDisk(const QString& dir) {
    if (unshare(CLONE_NEWNS) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    return mount("tmpfs", QFile::encodeName(dir).constData(), "tmpfs", 0, "size=64k") == 0;
}

const SaveCase kCases[] = {
    {"new file", [](const QString& dir) { return dir + QStringLiteral("/plan.pdf"); },
     [](const QString&) { return true; }, "", false},
    {"old file replaced", withOldFile, [](const QString&) { return true; }, "", false},
    {"missing folder", [](const QString& dir) { return dir + QStringLiteral("/fehlt/plan.pdf"); },
     [](const QString&) { return true; }, "lässt sich nicht anlegen: Den Ordner", false},
    {"folder as name",
     [](const QString& dir) {
         QDir(dir).mkdir(QStringLiteral("plan.pdf"));
         return dir + QStringLiteral("/plan.pdf");
     },
     [](const QString&) { return true; },
     "lässt sich nicht anlegen: Das ist ein Ordner, keine Datei.", false},
    {"size limit", withOldFile,
     [](const QString&) {
         std::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{64 * 1024, 64 * 1024};
         return setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     "lässt sich nicht schreiben: Die Datei würde größer, als die Grenze für Dateigrößen "
     "erlaubt.",
     true},
    {"full disk", [](const QString& dir) { return dir + QStringLiteral("/plan.pdf"); }, smallDisk,
     "lässt sich nicht schreiben: Auf dem Datenträger ist kein Platz mehr.", false},
    {"read-only folder, read-only file",
     [](const QString& dir) {
         const QString path = withOldFile(dir);
         chmod(QFile::encodeName(path).constData(), 0444);
         chmod(QFile::encodeName(dir).constData(), 0555);
         return path;
     },
     asNobody, "lässt sich nicht anlegen: Keine Berechtigung zum Schreiben.", true},
    // A folder that takes no new files still lets a writable file in it be overwritten.
    {"read-only folder, writable file",
     [](const QString& dir) {
         const QString path = withOldFile(dir);
         chmod(QFile::encodeName(path).constData(), 0666);
         chmod(QFile::encodeName(dir).constData(), 0555);
         return path;
     },
     asNobody, "", false},
};

class SaveFile : public testing::TestWithParam<SaveCase> {};

// The child's answer: "ok", "skip" or the error message, through a pipe.
std::string saveInChild(const SaveCase& c, const QString& dir, const QString& path) {
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string answer = "ok";
        if (!c.restrict(dir)) {
            answer = "skip";
        } else {
            try {
                saveFile(path, kNew);
            } catch (const SaveError& error) {
                answer = error.what();
            }
        }
        const ssize_t written = write(fds[1], answer.data(), answer.size());
        _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string answer;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
        answer.append(buffer, static_cast<std::size_t>(got));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return answer;
}

TEST_P(SaveFile, WholeOrNotAtAll) {
    const SaveCase& c = GetParam();
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // The unprivileged child must reach the folder.
    chmod(QFile::encodeName(temporary.path()).constData(), 0777);
    const QString dir = temporary.path() + QStringLiteral("/d");
    ASSERT_TRUE(QDir().mkdir(dir));
    chmod(QFile::encodeName(dir).constData(), 0777);
    const QString path = c.prepare(dir);
    const bool hadOld = QFile::exists(path) && !QFileInfo(path).isDir();

    const std::string answer = saveInChild(c, dir, path);
    chmod(QFile::encodeName(dir).constData(), 0777);
    if (answer == "skip")
        GTEST_SKIP() << "this system cannot make the case: " << c.name;

    QFile file(path);
    const QByteArray after = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (std::string(c.reason).empty()) {
        EXPECT_EQ(answer, "ok");
        EXPECT_EQ(after, kNew);
    } else {
        EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
        EXPECT_EQ(answer.rfind("Die Datei '" + path.toStdString() + "'", 0), 0u) << answer;
        if (hadOld && c.oldFileKept)
            EXPECT_EQ(after, kOld);
        else
            EXPECT_NE(after, kNew) << "a failed save left the whole new file";
    }
    // Nothing else is left in the folder: no temporary file of the save.
    const QStringList left =
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_LE(left.size(), 1) << left.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

} // namespace
