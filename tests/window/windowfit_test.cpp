// The main window on screens smaller than the window (laptops scaled to 125 % and 150 %,
// netbooks): it fits the screen's free area, no control lies over another, and every control
// can be scrolled into view. At its design size nothing of this shows.
#include "drawing/socketpanel.h"
#include "widgets/scrollclient.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

#include <map>
#include <memory>
#include <utility>

namespace {

const QSize kDesign(483, 645);

// The window's own controls, without the pins of the socket panel (they stand at fixed places
// inside it) and without the parts of the composite ones (radio buttons, the spin fields' edits).
QList<QWidget*> controlsOf(QWidget& parent) {
    return parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
}

using Overlaps = std::map<std::pair<QString, QString>, int>;

// How many pixels each pair of controls of one parent shares.
Overlaps overlapsOf(QWidget& parent) {
    Overlaps overlaps;
    const QList<QWidget*> controls = controlsOf(parent);
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect shared = controls[i]->geometry() & controls[j]->geometry();
            if (controls[i]->isVisible() && controls[j]->isVisible() && !shared.isEmpty())
                overlaps[{controls[i]->objectName(), controls[j]->objectName()}] =
                    shared.width() * shared.height();
        }
    return overlaps;
}

int scrollBarExtent(TForm1& form) {
    QScrollArea* area = clientScrollArea(form);
    return area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                      area->verticalScrollBar());
}

// How far the label's text reaches, in pixels of a picture at this scale from the label's
// left edge: a label like it, but wider than its text, drawn there.
int textWidthOf(const QLabel& label, double scale) {
    constexpr int kSpare = 40;
    QLabel wide(label.text());
    wide.setFont(label.font());
    wide.setAlignment(label.alignment());
    wide.resize(label.width() + kSpare, label.height());
    QImage picture(qCeil(wide.width() * scale), qCeil(wide.height() * scale), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    wide.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.end();
    int reach = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = reach; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 250)
                reach = x + 1;
    return reach;
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designSizeShowsNoScrolling();
    void fittedClientSize_data();
    void fittedClientSize();
    void smallScreens_data();
    void smallScreens();
    void opensWithinTheScreen();
    void socketLabelsAreWhole_data();
    void socketLabelsAreWhole();

private:
    std::unique_ptr<TForm1> m_form;
};

void WindowFitTest::init() {
    m_form = std::make_unique<TForm1>();
}

void WindowFitTest::cleanup() {
    m_form.reset();
}

// The scroll area adds nothing at the design size: no bar, no frame, no offset, the same
// pixels as the controls' own client area.
void WindowFitTest::designSizeShowsNoScrolling() {
    m_form->setGeometry(QRect(QPoint(40, 40), kDesign));
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    if (m_form->size() != kDesign)
        QSKIP("The screen is too small for the window's design size");
    QScrollArea* area = clientScrollArea(*m_form);
    QVERIFY(area);
    QVERIFY(!area->verticalScrollBar()->isVisible());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QWidget* client = area->widget();
    QCOMPARE(client->geometry(), QRect(QPoint(0, 0), kDesign));
    QCOMPARE(client->mapTo(m_form.get(), QPoint(0, 0)), QPoint(0, 0));
    QCOMPARE(m_form->pCalc->geometry(), QRect(0, 220, 483, 425));
    const QImage window = m_form->grab().toImage();
    const QImage controls = client->grab().toImage();
    QCOMPARE(window.size(), controls.size());
    QVERIFY(window == controls.convertToFormat(window.format()));
}

void WindowFitTest::fittedClientSize_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("expected");
    // Room: the free area less the frame; bars of 16 pixels.
    QTest::newRow("fits") << QSize(1350, 700) << kDesign;
    QTest::newRow("exactly") << kDesign << kDesign;
    QTest::newRow("too low") << QSize(1077, 560) << QSize(499, 560);
    QTest::newRow("too low, no room for the bar") << QSize(490, 560) << QSize(490, 560);
    QTest::newRow("too narrow") << QSize(400, 700) << QSize(400, 661);
    QTest::newRow("too narrow, no room for the bar") << QSize(400, 650) << QSize(400, 650);
    QTest::newRow("both") << QSize(300, 200) << QSize(300, 200);
}

void WindowFitTest::fittedClientSize() {
    QFETCH(QSize, room);
    QFETCH(QSize, expected);
    QCOMPARE(::fittedClientSize(kDesign, room, 16), expected);
}

void WindowFitTest::smallScreens_data() {
    QTest::addColumn<QSize>("room"); // the window's free area less its frame, in Qt's pixels
    QTest::addColumn<bool>("maximised");

    struct Screen {
        const char* name;
        QSize pixels;
        double scale;
        int taskBar; // in the screen's pixels
    };
    const Screen screens[] = {
        {"1366x768 at 100 %", {1366, 768}, 1.0, 40},   {"1366x768 at 125 %", {1366, 768}, 1.25, 40},
        {"1366x768 at 150 %", {1366, 768}, 1.5, 40},   {"1280x720 at 150 %", {1280, 720}, 1.5, 48},
        {"1920x1080 at 200 %", {1920, 1080}, 2.0, 48}, {"1024x600 at 100 %", {1024, 600}, 1.0, 40},
        {"800x480 at 100 %", {800, 480}, 1.0, 0},      {"640x480 at 150 %", {640, 480}, 1.5, 0},
    };
    const QMargins windowsFrame(8, 31, 8, 8);
    for (const Screen& screen : screens) {
        const QSize free(qFloor(screen.pixels.width() / screen.scale),
                         qFloor((screen.pixels.height() - screen.taskBar) / screen.scale));
        QTest::addRow("%s", screen.name) << free.shrunkBy(windowsFrame) << false;
        QTest::addRow("%s, maximised", screen.name) << free.shrunkBy(QMargins(0, 23, 0, 0)) << true;
        QTest::addRow("%s, no window manager", screen.name) << free << false;
    }
}

// At each size no control lies over another more than at the design size (where only the
// coloured boxes behind the fields and the frames of neighbouring groups touch), and each one,
// the lowest coding pins included, can be scrolled into full view (its top-left corner where it
// is larger than the view).
void WindowFitTest::smallScreens() {
    QFETCH(QSize, room);
    QFETCH(bool, maximised);

    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->lbFehler->show(); // as after a raster error
    const Overlaps designTop = overlapsOf(*clientScrollArea(*m_form)->widget());
    const Overlaps designCalc = overlapsOf(*m_form->pCalc);

    const QSize size =
        maximised ? room : ::fittedClientSize(kDesign, room, scrollBarExtent(*m_form));
    QVERIFY(size.width() <= room.width() && size.height() <= room.height());
    if (room.width() >= kDesign.width() && room.height() >= kDesign.height() && !maximised)
        QCOMPARE(size, kDesign);
    m_form->resize(size);
    QTRY_COMPARE(m_form->size(), size);
    QCoreApplication::processEvents();

    QScrollArea* area = clientScrollArea(*m_form);
    QCOMPARE(area->geometry(), m_form->rect());
    for (QWidget* parent : {area->widget(), static_cast<QWidget*>(m_form->pCalc)}) {
        const Overlaps& design = parent == m_form->pCalc ? designCalc : designTop;
        for (const auto& [pair, pixels] : overlapsOf(*parent)) {
            const auto before = design.find(pair);
            QVERIFY2(before != design.end() && pixels <= before->second,
                     qPrintable(QString("%1 over %2").arg(pair.first, pair.second)));
        }
    }

    QList<QWidget*> controls;
    for (QWidget* control : controlsOf(*area->widget()))
        if (control != m_form->pCalc)
            controls << control;
    controls << controlsOf(*m_form->pCalc);
    for (int pin = 1; pin <= 28; ++pin)
        controls << m_form->findChild<QWidget*>(QString("pp%1").arg(pin));
    QWidget* viewport = area->viewport();
    for (QWidget* control : std::as_const(controls)) {
        if (!control->isVisible())
            continue;
        // Scrolled as far as it goes towards the control's top-left corner.
        const QPoint corner = control->mapTo(area->widget(), QPoint(0, 0));
        area->horizontalScrollBar()->setValue(corner.x());
        area->verticalScrollBar()->setValue(corner.y());
        const QRect shown(control->mapTo(viewport, QPoint(0, 0)), control->size());
        const bool fits =
            control->width() <= viewport->width() && control->height() <= viewport->height();
        QVERIFY2(fits ? viewport->rect().contains(shown)
                      : viewport->rect().contains(shown.topLeft()),
                 qPrintable(control->objectName()));
    }
}

// Shown on the screen it has (smaller than the window when scaled to 125 % or 150 %), the
// window with its frame lies within the screen's free area; it scrolls down to the socket's
// last pins.
void WindowFitTest::opensWithinTheScreen() {
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QRect free = m_form->screen()->availableGeometry();
    QTRY_VERIFY2(free.contains(m_form->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4 on %5x%6")
                                .arg(m_form->frameGeometry().x())
                                .arg(m_form->frameGeometry().y())
                                .arg(m_form->frameGeometry().width())
                                .arg(m_form->frameGeometry().height())
                                .arg(free.width())
                                .arg(free.height())));
    const QMargins frame = m_form->windowHandle()->frameMargins();
    const QSize room = free.size().shrunkBy(frame);
    QCOMPARE(m_form->size(), ::fittedClientSize(kDesign, room, scrollBarExtent(*m_form)));
    QScrollArea* area = clientScrollArea(*m_form);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QRect pin(m_form->Panel1->pp14->mapTo(area->viewport(), QPoint(0, 0)),
                    m_form->Panel1->pp14->size());
    QVERIFY(area->viewport()->rect().contains(pin));
}

void WindowFitTest::socketLabelsAreWhole_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("on screen") << 0.0;                    // at the screen's own scale
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) // 2: the plan's picture
        QTest::addRow("drawn at %g", scale) << scale;
}

// "Pin 1" to "Pin 28" whole on screen and in the plan's picture, at any scale: each label is
// large enough for its text as it is drawn there.
void WindowFitTest::socketLabelsAreWhole() {
    QFETCH(double, scale);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    if (scale == 0)
        scale = m_form->devicePixelRatioF();
    const QList<QLabel*> labels = m_form->Panel1->findChildren<QLabel*>();
    QCOMPARE(labels.size(), 4);
    for (const QLabel* label : labels) {
        const int text = textWidthOf(*label, scale);
        const int box = qFloor(label->width() * scale);
        QVERIFY2(text <= box, qPrintable(QString("%1 at %2: %3 px wide, the label %4")
                                             .arg(label->text())
                                             .arg(scale)
                                             .arg(text)
                                             .arg(box)));
    }
}

QTEST_MAIN(WindowFitTest)
#include "windowfit_test.moc"
