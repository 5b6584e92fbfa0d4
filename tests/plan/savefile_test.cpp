// Saving a file whole or not at all, in a temporary folder: each case saves 256 KiB over an old
// file (or where none is) and checks the German reason and that no half-written file is left;
// a book stopped half way leaves the old file as it was. Each case runs in a child process,
// which may take another user's rights, a file size limit or a small file system of its own
// without touching the test program.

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

// Thrown by a streamed save's writer: the user stopped it.
struct Stopped {};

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

// A case's name as GoogleTest takes it.
std::string testName(const char* name) {
    std::string result;
    for (const char ch : std::string(name))
        result += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return result;
}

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

// plan.pdf in the folder as a symbolic link to target.
QString linkTo(const QString& dir, const QString& target) {
    const QString path = dir + QStringLiteral("/plan.pdf");
    QFile::link(target, path);
    return path;
}

// The kind of entry at path (regular file, link, pipe, folder), without following a link;
// 0 where there is none.
mode_t kindOf(const QString& path) {
    struct stat status {};
    return lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// The old file with these rights, in a folder that takes no new files.
QString oldFileInReadOnlyFolder(const QString& dir, mode_t fileMode) {
    const QString path = withOldFile(dir);
    chmod(QFile::encodeName(path).constData(), fileMode);
    chmod(QFile::encodeName(dir).constData(), 0555);
    return path;
}

// Files of at most 64 KiB, failing the write that would grow one beyond.
bool sizeLimit(const QString&) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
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
    // A name that is not a regular file stays what it is: no PDF replaces a pipe or a device.
    {"named pipe as name",
     [](const QString& dir) {
         const QString path = dir + QStringLiteral("/plan.pdf");
         mkfifo(QFile::encodeName(path).constData(), 0666);
         return path;
     },
     [](const QString&) { return true; },
     "lässt sich nicht ersetzen: Das ist keine gewöhnliche Datei", false},
    // As nobody, so that a save gone wrong could not replace the system's device.
    {"link to a device",
     [](const QString& dir) { return linkTo(dir, QStringLiteral("/dev/zero")); }, asNobody,
     "lässt sich nicht ersetzen: Das ist keine gewöhnliche Datei", false},
    // A symbolic link is followed: the file it names is replaced, and the link stays a link.
    {"link to a file",
     [](const QString& dir) { return linkTo(dir, withOldFile(dir + QStringLiteral("/.."))); },
     [](const QString&) { return true; }, "", false},
    {"size limit", withOldFile, sizeLimit,
     "lässt sich nicht schreiben: Die Datei würde größer, als die Grenze für Dateigrößen "
     "erlaubt.",
     true},
    {"full disk", [](const QString& dir) { return dir + QStringLiteral("/plan.pdf"); }, smallDisk,
     "lässt sich nicht schreiben: Auf dem Datenträger ist kein Platz mehr.", false},
    {"read-only folder, read-only file",
     [](const QString& dir) { return oldFileInReadOnlyFolder(dir, 0444); }, asNobody,
     "lässt sich nicht anlegen: Keine Berechtigung zum Schreiben.", true},
    // A folder that takes no new files still lets a writable file in it be overwritten.
    {"read-only folder, writable file",
     [](const QString& dir) { return oldFileInReadOnlyFolder(dir, 0666); }, asNobody, "", false},
    // There the content is gathered elsewhere first: failing half way leaves the old file whole.
    {"read-only folder, writable file, size limit",
     [](const QString& dir) { return oldFileInReadOnlyFolder(dir, 0666); },
     [](const QString& dir) { return asNobody(dir) && sizeLimit(dir); },
     "lässt sich nicht schreiben: Die Datei würde größer, als die Grenze für Dateigrößen "
     "erlaubt.",
     true},
};

class SaveFile : public testing::TestWithParam<SaveCase> {};

// Where a case's files are: the folder saved into and the child's temporary folder, both
// fresh, both open to the unprivileged child.
struct Folders {
    QTemporaryDir temporary;
    QString dir;
    QString temporaries;

    Folders() {
        chmod(QFile::encodeName(temporary.path()).constData(), 0777);
        dir = temporary.path() + QStringLiteral("/d");
        temporaries = temporary.path() + QStringLiteral("/t");
        for (const QString& folder : {dir, temporaries}) {
            QDir().mkdir(folder);
            chmod(QFile::encodeName(folder).constData(), 0777);
        }
    }

    bool valid() const { return temporary.isValid() && QFileInfo(dir).isDir(); }

    // What is in a folder: at most the file saved, nothing the save left behind.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The child's answer: "ok", "skip", "stopped" or the error message, through a pipe. The child's
// temporary files go to temporaries.
std::string saveInChild(const std::function<bool(const QString& dir)>& restrict, const QString& dir,
                        const QString& temporaries, const std::function<void()>& save) {
    int fds[2];
    if (pipe(fds) != 0)
        return "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        std::string answer = "ok";
        qputenv("TMPDIR", QFile::encodeName(temporaries));
        if (!restrict(dir)) {
            answer = "skip";
        } else {
            try {
                save();
            } catch (const SaveError& error) {
                answer = error.what();
            } catch (const Stopped&) {
                answer = "stopped";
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
    Folders folders;
    ASSERT_TRUE(folders.valid());
    const QString& dir = folders.dir;
    const QString path = c.prepare(dir);
    const bool hadOld = QFileInfo(path).isFile();
    const mode_t kind = kindOf(path);

    const std::string answer =
        saveInChild(c.restrict, dir, folders.temporaries, [&] { saveFile(path, kNew); });
    chmod(QFile::encodeName(dir).constData(), 0777);
    if (answer == "skip")
        GTEST_SKIP() << "this system cannot make the case: " << c.name;

    // A pipe is not read: it would wait for a writer.
    const QByteArray after = QFileInfo(path).isFile() ? contentOf(path) : QByteArray();
    if (kind != 0) {
        EXPECT_EQ(kindOf(path), kind) << "the name changed its kind";
    }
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
    const QStringList left = Folders::entries(dir);
    EXPECT_LE(left.size(), 1) << left.join(u' ').toStdString();
    EXPECT_TRUE(Folders::entries(folders.temporaries).isEmpty())
        << Folders::entries(folders.temporaries).join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SaveCase>& info) {
                             return testName(info.param.name);
                         });

// A book stopped half way, in a folder as the user may have it: an old file stays as it was,
// and no file is left where there was none.
struct StopCase {
    const char* name;
    bool oldFile;
    bool folderTakesNewFiles;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class StoppedSave : public testing::TestWithParam<StopCase> {};

TEST_P(StoppedSave, LeavesTheOldFile) {
    const StopCase& c = GetParam();
    Folders folders;
    ASSERT_TRUE(folders.valid());
    const QString& dir = folders.dir;
    const QString path = c.oldFile ? withOldFile(dir) : dir + QStringLiteral("/plan.pdf");
    if (c.oldFile)
        chmod(QFile::encodeName(path).constData(), 0666);
    if (!c.folderTakesNewFiles)
        chmod(QFile::encodeName(dir).constData(), 0555);

    const std::string answer = saveInChild(asNobody, dir, folders.temporaries, [&] {
        saveFile(path, [](SaveStream& out) {
            out.write(kNew.left(kNew.size() / 2));
            throw Stopped{};
        });
    });
    chmod(QFile::encodeName(dir).constData(), 0777);
    if (answer == "skip")
        GTEST_SKIP() << "this system cannot make the case: " << c.name;

    EXPECT_EQ(answer, "stopped");
    if (c.oldFile)
        EXPECT_EQ(contentOf(path), kOld);
    else
        EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(Folders::entries(dir).size(), c.oldFile ? 1 : 0)
        << Folders::entries(dir).join(u' ').toStdString();
    EXPECT_TRUE(Folders::entries(folders.temporaries).isEmpty())
        << Folders::entries(folders.temporaries).join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, StoppedSave,
                         testing::Values(StopCase{"new file", false, true},
                                         StopCase{"old file", true, true},
                                         StopCase{"read-only folder, writable file", true, false}),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             return testName(info.param.name);
                         });

} // namespace
