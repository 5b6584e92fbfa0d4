// The font list read beside the start-up: without an application object the thread ends
// without asking Qt (which would end the program), and with one the window's faces come out as
// they do without the thread, while the thread may still be listing them.
#include "app/fontlist.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

class FontListTest : public QObject {
    Q_OBJECT

private slots:
    // Runs first, before any application object exists.
    void endsWithoutTheApplication() {
        FontListReader fonts;
        fonts.finish();
        fonts.finish();
        QVERIFY(!QCoreApplication::instance());
    }

    // The window's faces: its own, the code words' and the help texts'.
    void windowFacesWhileTheListIsRead() {
        FontListReader fonts; // as the program starts: before the application object
        static int argc = 1;
        static char name[] = "fontlist_test";
        static char* argv[] = {name, nullptr};
        QApplication app(argc, argv);
        fonts.listFaces();
        const QStringList faces{QStringLiteral("Liberation Sans"),
                                QStringLiteral("Liberation Mono"),
                                QStringLiteral("Liberation Sans Narrow")};
        QStringList found;
        for (const QString& face : faces)
            found << QFontInfo(QFont(face, 8)).family();
        fonts.finish();
        QCOMPARE(found, faces);
        for (const QString& face : faces)
            QVERIFY2(QFontDatabase::families().contains(face), qPrintable(face));
    }
};

QTEST_APPLESS_MAIN(FontListTest)
#include "fontlist_test.moc"
