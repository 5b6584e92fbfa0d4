// The application object: the error box's text, errors of a handler and the hint duration.
#include "matrix/matrix.h"
#include "window/application.h"

#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

// Checks static functions of Application, so the tests share its process-wide state. The text test
// is a pure comparison of table rows, while the other two change the error sink or the hint pause.
// The sink is put back afterwards; the pause stays at 10000.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void errorTexts_data();
    void errorTexts();
    void handlerErrorsReachTheSink();
    void hintsStayUpForThePause();
};

void ApplicationTest::errorTexts_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("full stop added") << "'14,5,6125' ist kein gültiger Gleitkommawert"
                                     << "'14,5,6125' ist kein gültiger Gleitkommawert.";
    QTest::newRow("one full stop only") << "Fehler."
                                        << "Fehler.";
    // An empty message must not turn into a lone full stop.
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void ApplicationTest::errorTexts() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(Application::errorText(message), shown);
}

void ApplicationTest::handlerErrorsReachTheSink() {
    QStringList shown;
    const auto previous = Application::setErrorSink([&](const QString& m) { shown << m; });
    bool after = false;
    Application::guarded([] { throw EConvertError("'abc' ist kein gültiger Integerwert"); });
    // An int carries no message, so the sink gets the general text instead.
    Application::guarded([] { throw 42; });
    Application::guarded([&] { after = true; });
    // Restored before the checks: a failing QCOMPARE returns at once, and the sink would keep a
    // reference to the dead local list.
    Application::setErrorSink(previous);
    QCOMPARE(shown, (QStringList{"'abc' ist kein gültiger Integerwert.", "Unbekannter Fehler."}));
    QVERIFY(after);
}

void ApplicationTest::hintsStayUpForThePause() {
    QWidget window;
    auto* plain = new QLabel("x", &window);
    plain->setToolTip("Einstellung des Frequenzraster");
    auto* own = new QLabel("y", &window);
    own->move(0, 30);
    own->setToolTip("eigene Dauer");
    own->setToolTipDuration(3000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Application::setHintHidePause(10000);
    for (QLabel* label : {plain, own}) {
        // Sent directly, the event is handled before sendEvent returns, with no mouse or hover
        // delay needed.
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), label->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(label, &hint);
    }
    // A widget's duration is -1 until set; this label takes the pause, while the other keeps its
    // own 3000 ms.
    QCOMPARE(plain->toolTipDuration(), 10000);
    QCOMPARE(own->toolTipDuration(), 3000);
    QVERIFY(QToolTip::isVisible());
}

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
