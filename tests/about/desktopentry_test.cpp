// The names by which a Wayland compositor's task bar finds the program's desktop entry: the
// app id that the program sets against the entry as it lies in the sources and gets installed.
#include "app/startup.h"

#include <QDir>
#include <QGuiApplication>
#include <QTest>

class DesktopEntryTest : public QObject {
    Q_OBJECT

private slots:
    void appIdNamesTheDesktopEntry() {
        const QDir folder(QStringLiteral(DIODENMATRIX_DESKTOP_DIR));
        const QStringList entries = folder.entryList({QStringLiteral("*.desktop")}, QDir::Files);
        QCOMPARE(entries.size(), 1);

        SetUpApplication();
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), entries.first());
    }
};

QTEST_MAIN(DesktopEntryTest)
#include "desktopentry_test.moc"
