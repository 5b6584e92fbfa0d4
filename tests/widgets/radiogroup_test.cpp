// The radio group: selection by index, the click event, captions, columns and disabling.
#include "widgets/radiogroup.h"
#include "widgets/stylepictures.h"

#include <QApplication>
#include <QPixmapCache>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {

// Three items make 0 to 2 the valid indexes, which the clamping rows and button(2) rely on. The
// fixed size keeps two grabs comparable.
std::unique_ptr<RadioGroup> makeGroup(int columns = 1) {
    auto group = std::make_unique<RadioGroup>();
    group->resize(200, 90);
    group->setTitle("Modus");
    group->setColumns(columns);
    group->setItems({"2m / 70cm", "KF81", "KF83"});
    return group;
}

} // namespace

class RadioGroupTest : public QObject {
    Q_OBJECT

private slots:
    void settingTheIndex_data();
    void settingTheIndex();
    void userChoosesAnItem();
    void captionsChangeNothingElse();
    void disabledGroupKeepsItsSelection();
    void columnsSideBySide();
    void frameFromTheCacheLooksTheSame();
};

// Each row gives the index before, the index set, the index expected and the clicks expected. With
// three items, 7 ends as 2 and, coming from 0, clicks once; -5 ends as -1 without a click.
void RadioGroupTest::settingTheIndex_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("clicks");

    QTest::newRow("none to item 1: click") << -1 << 1 << 1 << 1;
    QTest::newRow("item 0 to item 2: click") << 0 << 2 << 2 << 1;
    QTest::newRow("the selected item again: nothing") << 1 << 1 << 1 << 0;
    QTest::newRow("to none: no click") << 1 << -1 << -1 << 0;
    QTest::newRow("beyond the items: the last one") << 0 << 7 << 2 << 1;
    QTest::newRow("below -1: none") << 0 << -5 << -1 << 0;
}

void RadioGroupTest::settingTheIndex() {
    QFETCH(int, before);
    QFETCH(int, set);
    QFETCH(int, after);
    QFETCH(int, clicks);
    auto group = makeGroup();
    group->setItemIndex(before);
    // The spy is attached after the starting index is set, so that a click from that first step is
    // not counted.
    QSignalSpy spy(group.get(), &RadioGroup::itemClicked);
    group->setItemIndex(set);
    QCOMPARE(group->itemIndex(), after);
    QCOMPARE(spy.count(), clicks);
    // When the expected index is -1 no button matches it, so all of them must be unchecked.
    for (int i = 0; i < group->count(); ++i)
        QCOMPARE(group->button(i)->isChecked(), i == after);
}

void RadioGroupTest::userChoosesAnItem() {
    auto group = makeGroup();
    group->setItemIndex(0);
    group->show();
    QVERIFY(QTest::qWaitForWindowExposed(group.get()));
    int clicks = 0;
    // Neither an item nor -1, so a handler that never ran cannot pass for one that saw a real
    // index.
    int indexSeen = -2;
    connect(group.get(), &RadioGroup::itemClicked, [&] {
        ++clicks;
        indexSeen = group->itemIndex();
    });

    QTest::mouseClick(group->button(0), Qt::LeftButton); // already selected
    QCOMPARE(clicks, 0);
    QTest::mouseClick(group->button(2), Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QCOMPARE(indexSeen, 2); // the index is up to date when the click is raised

    // The arrow key goes to the focused button and selects its neighbour, from 2 to 1, which must
    // raise one more click just as the mouse does.
    group->button(2)->setFocus();
    QTest::keyClick(group->button(2), Qt::Key_Up);
    QCOMPARE(group->itemIndex(), 1);
    QCOMPARE(clicks, 2);
}

void RadioGroupTest::captionsChangeNothingElse() {
    auto group = makeGroup();
    group->setItemIndex(1);
    QSignalSpy spy(group.get(), &RadioGroup::itemClicked);
    group->setItemCaption(0, "5      kHz");
    group->setItemCaption(1, "6,25 kHz");
    QCOMPARE(group->items(), (QStringList{"5      kHz", "6,25 kHz", "KF83"}));
    QCOMPARE(group->itemIndex(), 1);
    QCOMPARE(spy.count(), 0);

    // Index 1 is still valid with two items, so the selection must carry over to the new button 1.
    group->setItems({"a", "b"}); // new items keep an index that still exists
    QCOMPARE(group->itemIndex(), 1);
    QVERIFY(group->button(1)->isChecked());
}

void RadioGroupTest::disabledGroupKeepsItsSelection() {
    auto group = makeGroup();
    group->setItemIndex(1);
    group->setEnabled(false);
    QCOMPARE(group->itemIndex(), 1);
    QVERIFY(group->button(1)->isChecked());
    QVERIFY(!group->button(0)->isEnabled());

    // Disabling blocks the user's input, not setItemIndex.
    group->setItemIndex(0); // code may still choose
    QCOMPARE(group->itemIndex(), 0);
    QVERIFY(group->button(0)->isChecked());
}

void RadioGroupTest::columnsSideBySide() {
    auto three = makeGroup(3);
    const QRect a = three->button(0)->geometry();
    const QRect b = three->button(1)->geometry();
    const QRect c = three->button(2)->geometry();
    QCOMPARE(a.top(), b.top());
    QCOMPARE(b.top(), c.top());
    // QRect::right() is left plus width minus one, so the strict comparison accepts columns that
    // touch but none that share a pixel.
    QVERIFY(a.right() < b.left() && b.right() < c.left());

    auto one = makeGroup(1);
    QCOMPARE(one->button(0)->x(), one->button(2)->x());
    QVERIFY(one->button(0)->geometry().bottom() < one->button(1)->geometry().top());
}

// Fusion reads its frame by name at the first paint; put into the cache before, the frame is
// found there (so Qt asks no image plugin for it) and the group looks as when Qt reads it.
void RadioGroupTest::frameFromTheCacheLooksTheSame() {
    // Under another style the group box is not drawn from this picture, so the comparison would
    // show nothing.
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        QSKIP("the frame picture is Fusion's");
    const QString frame =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    // An empty cache makes the style load the frame itself for the reference picture, whatever was
    // painted earlier.
    QPixmapCache::clear();
    const QImage readByQt = makeGroup()->grab().toImage();

    // Cleared again, or the frame left by the first grab would be found instead of the one put
    // there by cacheStyleFramePictures().
    QPixmapCache::clear();
    cacheStyleFramePictures();
    QPixmap cached;
    QVERIFY(QPixmapCache::find(pixmapCacheKeyOf(frame), &cached));
    // Equal cache keys mean that loading by name gave the very pixmap held in the cache, not a
    // second decoded copy.
    QCOMPARE(QPixmap(frame).cacheKey(), cached.cacheKey());
    QCOMPARE(makeGroup()->grab().toImage(), readByQt);
}

// Creates the application object the widgets need and runs the private slots as tests. The moc
// include below is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(RadioGroupTest)
#include "radiogroup_test.moc"
