// The names by which the desktop and screen readers know the program: the app id of a Wayland
// compositor's task bar against the desktop entry as it lies in the sources and gets installed,
// and the program's title for a screen reader.
#include "app/startup.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QTest>

class AppNamesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(); }

    void appIdNamesTheDesktopEntry() {
        const QDir folder(QStringLiteral(DIODENMATRIX_DESKTOP_DIR));
        const QStringList entries = folder.entryList({QStringLiteral("*.desktop")}, QDir::Files);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"), entries.first());
    }

    void screenReadersHearTheTitle() {
        QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
        QVERIFY(program);
        QCOMPARE(program->role(), QAccessible::Application);
        QCOMPARE(program->text(QAccessible::Name), QStringLiteral("Bosch Diodenmatrix berechnen"));
    }
};

QTEST_MAIN(AppNamesTest)
#include "appnames_test.moc"
