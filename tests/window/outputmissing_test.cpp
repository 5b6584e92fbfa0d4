// The window where its output module is missing, as after a half-removed installation: this
// test runs from a folder without the module. "drucken" and the plan's save and print say so in
// the error box, naming the file, and nothing else happens; the next try looks again.
#include "window/application.h"
#include "window/mainwindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class OutputMissingTest : public QObject {
    Q_OBJECT

private slots:
    // Beside the module a print dialog would open and wait.
    void initTestCase() {
        QVERIFY2(!QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib")).exists(),
                 "run the copy in a folder without the programs' libraries");
    }

    void init() {
        m_errors.clear();
        m_previousSink = Application::setErrorSink([this](const QString& m) { m_errors << m; });
        m_form = std::make_unique<TForm1>();
        m_form->Button1->click(); // a plan to save and print
    }
    void cleanup() {
        m_form.reset();
        Application::setErrorSink(m_previousSink);
    }

    void everyOutputSaysWhy_data() {
        QTest::addColumn<QString>("output");
        QTest::newRow("drucken") << QStringLiteral("drucken");
        QTest::newRow("plan saved") << QStringLiteral("save");
        QTest::newRow("plan printed") << QStringLiteral("print");
    }

    void everyOutputSaysWhy() {
        QFETCH(QString, output);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plan.pdf"));
        m_form->askPlanFile = [path](const QString&, const QString&) {
            return PlanFileChoice{path, {}};
        };
        const std::function<void()> act = [&] {
            if (output == u"drucken")
                m_form->btPrint->click();
            else if (output == u"save")
                m_form->savePlanAction().trigger();
            else
                m_form->printPlanAction().trigger();
        };
        act();
        act();
        QCOMPARE(m_errors.size(), 2);
        for (const QString& error : m_errors) {
            QVERIFY2(error.startsWith(QStringLiteral("Drucken und Speichern gehen nicht: ")),
                     qPrintable(error));
            QVERIFY2(error.contains(QStringLiteral("diodenmatrix-output.so")), qPrintable(error));
            QVERIFY2(error.endsWith(QStringLiteral("Bitte Diodenmatrix neu installieren.")),
                     qPrintable(error));
        }
        QVERIFY(!m_form->PrintDialog1);
        QVERIFY(!m_form->PlanPrintDialog);
        QVERIFY(!QFile::exists(path));
    }

private:
    std::unique_ptr<TForm1> m_form;
    QStringList m_errors;
    Application::ErrorSink m_previousSink;
};

QTEST_MAIN(OutputMissingTest)
#include "outputmissing_test.moc"
