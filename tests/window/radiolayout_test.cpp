// The window's radio groups in the styles Debian's Qt ships: every item, its circle included,
// inside the frame below the caption, and no item on another. CTest runs this at 96 dpi and
// again scaled to 144 dpi.
#include "window/mainwindow.h"

#include <QApplication>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>

#include <memory>

namespace {

// The group's style option, as the group paints itself with it.
class GroupOption : public RadioGroup {
public:
    static QStyleOptionGroupBox of(const RadioGroup& group) {
        QStyleOptionGroupBox option;
        static_cast<const GroupOption&>(group).initStyleOption(&option);
        return option;
    }
};

class ButtonOption : public QRadioButton {
public:
    static QStyleOptionButton of(const QRadioButton& button) {
        QStyleOptionButton option;
        static_cast<const ButtonOption&>(button).initStyleOption(&option);
        return option;
    }
};

QString describe(const QRect& r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool near(QRgb a, QRgb b) {
    return qAbs(qRed(a) - qRed(b)) <= 6 && qAbs(qGreen(a) - qGreen(b)) <= 6 &&
           qAbs(qBlue(a) - qBlue(b)) <= 6;
}

} // namespace

class RadioLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void itemsInsideTheFrame_data();
    void itemsInsideTheFrame();
};

void RadioLayoutTest::itemsInsideTheFrame_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("group");
    const int dpi = qRound(96 * QGuiApplication::primaryScreen()->devicePixelRatio());
    for (const char* style : {"Fusion", "Windows"}) {
        QVERIFY2(QStyleFactory::keys().contains(style), style);
        for (const char* group : {"rgRaster", "rgRelais", "rgZF", "rgModus"})
            QTest::addRow("%s, %d dpi, %s", style, dpi, group) << style << group;
    }
}

void RadioLayoutTest::itemsInsideTheFrame() {
    QFETCH(QString, style);
    QFETCH(QString, group);
    QApplication::setStyle(style);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* radios = form.findChild<RadioGroup*>(group);
    QVERIFY(radios);

    const QStyleOptionGroupBox option = GroupOption::of(*radios);
    const QStyle* s = radios->style();
    const QRect contents =
        s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, radios);
    const QRect caption =
        s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, radios);
    const QRect frame =
        s->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, radios);
    QVERIFY2(contents.top() > caption.bottom() && contents.top() > frame.top(),
             qPrintable(describe(contents)));

    // The frame and caption alone, to see where their lines run.
    for (int i = 0; i < radios->count(); ++i)
        radios->button(i)->hide();
    const QImage bare = radios->grab().toImage();
    for (int i = 0; i < radios->count(); ++i)
        radios->button(i)->show();
    const qreal ratio = bare.devicePixelRatio();
    const QRgb inside = bare.pixel((QPointF(contents.center()) * ratio).toPoint());

    QList<QRect> cells;
    for (int i = 0; i < radios->count(); ++i) {
        const QRadioButton* item = radios->button(i);
        const QRect cell = item->geometry();
        const QStyleOptionButton itemOption = ButtonOption::of(*item);
        const QRect circle = s->subElementRect(QStyle::SE_RadioButtonIndicator, &itemOption, item)
                                 .translated(cell.topLeft());
        const QString where = QStringLiteral("%1: item %2 at %3, circle %4, contents %5")
                                  .arg(group)
                                  .arg(i)
                                  .arg(describe(cell), describe(circle), describe(contents));
        QVERIFY2(contents.contains(cell), qPrintable(where));
        QVERIFY2(cell.contains(circle), qPrintable(where));
        for (const QRect& other : cells)
            QVERIFY2(!cell.intersects(other), qPrintable(where));
        // The circle and a pixel of air round it lie where the bare group shows no line.
        const QRect air = QRectF(QPointF(circle.adjusted(-1, -1, 1, 1).topLeft()) * ratio,
                                 QSizeF(circle.adjusted(-1, -1, 1, 1).size()) * ratio)
                              .toAlignedRect();
        for (int y = air.top(); y <= air.bottom(); ++y)
            for (int x = air.left(); x <= air.right(); ++x)
                QVERIFY2(near(bare.pixel(x, y), inside),
                         qPrintable(where + QStringLiteral(": a line at %1, %2").arg(x).arg(y)));
        // Room for the caption's text beside the circle, so that none is cut off at the top.
        QVERIFY2(cell.height() >= item->fontMetrics().height(), qPrintable(where));
        cells << cell;
    }
}

QTEST_MAIN(RadioLayoutTest)
#include "radiolayout_test.moc"
