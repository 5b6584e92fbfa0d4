// Opening a file in the desktop's program: an opener that finds no program is told, one that
// opens it is not, and no answer reaches an asker that is gone.
#include "tests/standinopener.h"
#include "widgets/shellopen.h"

#include <QObject>
#include <QTest>

#include <memory>
#include <optional>

class ShellOpenTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
};

void ShellOpenTest::answers_data() {
    QTest::addColumn<std::optional<int>>("exitCode");
    QTest::addColumn<bool>("askerStays");
    QTest::addColumn<bool>("toldFailed");
    QTest::newRow("opened") << std::optional<int>(0) << true << false;
    QTest::newRow("no program for it") << std::optional<int>(3) << true << true;
    QTest::newRow("opener failed") << std::optional<int>(4) << true << true;
    QTest::newRow("asker gone") << std::optional<int>(3) << false << false;
    // Qt's opener: the offscreen platform has no program for anything.
    QTest::newRow("no xdg-open") << std::optional<int>() << true << true;
}

void ShellOpenTest::answers() {
    QFETCH(std::optional<int>, exitCode);
    QFETCH(bool, askerStays);
    QFETCH(bool, toldFailed);
    const StandInOpener opener(exitCode);
    auto asker = std::make_unique<QObject>();
    int failed = 0;
    const QString path = QStringLiteral("/tmp/Kanalbuch für DB0ÄÖ.pdf");
    shellOpen(asker.get(), QUrl::fromLocalFile(path), [&] { ++failed; });
    if (!askerStays)
        asker.reset();
    if (exitCode)
        QTRY_COMPARE(opener.opened(), QStringList{path});
    if (toldFailed) {
        QTRY_COMPARE(failed, 1);
    } else {
        QTest::qWait(300); // time for an answer that must not come
        QCOMPARE(failed, 0);
    }
}

QTEST_MAIN(ShellOpenTest)
#include "shellopen_test.moc"
