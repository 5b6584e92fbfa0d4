// The About dialog: its controls, pictures, version label, hover colours, mail link and
// closing. This program carries the same version note as the window's program.
#include "formfile.h"
#include "tests/standinopener.h"
#include "widgets/panel.h"
#include "window/aboutbox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>
#include <QtTest>

#include <filesystem>
#include <optional>

namespace {

// Version and address come from the build as string literals, so the expectations below follow a
// new version without being edited.
const QString kVersion = QStringLiteral(DIODENMATRIX_VERSION);
const QString kContact = QStringLiteral(DIODENMATRIX_CONTACT);
const QColor kSkyBlue(166, 202, 240);
const QColor kYellow(255, 255, 0);

// Finds a control by its object name at any depth below the dialog. The result is null when the
// name or the type does not match, and most callers use it unchecked, so a renamed control has to
// be renamed here too.
template <class T = QWidget> T* control(QWidget& box, const char* name) {
    return box.findChild<T*>(QString::fromLatin1(name));
}

QString versionLabel(QWidget& box) {
    return control<QLabel>(box, "Version")->text();
}

// The colour the panel has been given, not the one painted; panelsPaintTheirColour() compares the
// pixels.
QColor envelopeColor(QWidget& box) {
    return control<Panel>(box, "pEmail")->color();
}

// Catches what the dialog hands to the desktop instead of starting a mail program: with no
// opener of the desktop's on PATH, Qt's own opener hands the link to the program's handler.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // Qt looks up "open" by name at run time, so it must stay a slot of that name; a renamed slot
    // would still compile and receive nothing. The handler holds for the whole process, so two
    // catchers at once would take it from each other.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "open"); }
#ifndef _WIN32
    StandInOpener noOpener{std::nullopt};
#endif
    ~MailCatcher() override {
        // Qt keeps a pointer to this object, which must be withdrawn before the object is gone.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    }
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) {
        urls.append(url);
    }
};

// Decodes %20 back to blanks, so callers compare with the subject as a reader would see it.
QString subjectOf(const QUrl& url) {
    return QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
}

void clickEnvelope(QWidget& box) {
    QLabel* envelope = control<QLabel>(box, "imgEmail");
    QTest::mouseClick(envelope, Qt::LeftButton, {}, envelope->rect().center());
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Each test opens a dialog of its own. The last one starts a copy of this very program, and
    // main() lets that copy run CopiedProgram in place of these tests.
    void window();
    void controls_data();
    void controls();
    void panelsPaintTheirColour();
    void terms();
    void pictures();
    void resources_data();
    void resources();
    void versionLabelFollowsItsText();
    void hover_data();
    void hover();
    void mail_data();
    void mail();
    void mailWithoutMailProgram_data();
    void mailWithoutMailProgram();
    void closing_data();
    void closing();
    void eachOpeningReadsTheProgramFileAnew();
};

void AboutBoxTest::window() {
    QWidget owner;
    // A fixed place and a size larger than the dialog give the centring check below a known point
    // to compare with.
    owner.setGeometry(120, 90, 483, 645);
    owner.show();
    TAboutBox box(&owner);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    QCOMPARE(box.objectName(), QStringLiteral("AboutBox"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(box.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)}); // :/icon.png
    QCOMPARE(box.size(), QSize(329, 267));
    // Equal limits are what makes the size fixed for the user and the window manager.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QVERIFY(box.isModal());
    const Qt::WindowFlags flags = box.windowFlags();
    // Without this flag Qt would add the default buttons of a dialog's title bar, and the absence
    // of the hints checked below would have no effect.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Made larger from outside, as X11 without a window manager lets any program do, it takes
    // its own size back.
    box.windowHandle()->resize(600, 600);
    // The widget and its native window learn of a size at different moments, so both are waited
    // for; one could be right while the other still has 600 x 600.
    QTRY_COMPARE(box.size(), QSize(329, 267));
    QTRY_COMPARE(box.windowHandle()->size(), QSize(329, 267));
    // Centred over its owner.
    const QPoint offset = box.geometry().center() - owner.geometry().center();
    // The sum of both distances counts: one pixel off in each direction passes, two and one does
    // not.
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    QCOMPARE(box.font().pointSize(), 8);
    QCOMPARE(box.layoutDirection(), Qt::LeftToRight);
    for (QWidget* w : box.findChildren<QWidget*>())
        QVERIFY2(w->toolTip().isEmpty(), qPrintable(w->objectName()));
}

// The controls with the texts they show; their classes, parents and places are the form's.
void AboutBoxTest::controls_data() {
    QTest::addColumn<QString>("text");

    const QString none;
    QTest::newRow("Panel1") << none;
    QTest::newRow("ProgramIcon") << none;
    QTest::newRow("ProductName") << "QX4ZR Diodenmatrix";
    QTest::newRow("Copyright") << none;
    QTest::newRow("GroupBox1") << "Bestimmungen:";
    QTest::newRow("memHinweise") << none;
    QTest::newRow("pEmail") << none;
    QTest::newRow("imgEmail") << none;
    QTest::newRow("OKButton") << "OK";
}

void AboutBoxTest::controls() {
    QFETCH(QString, text);
    // The row's name is also the control's object name, so a new row needs no further column for
    // it.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // The expected class, parent and place are read from the form description, so a change of
    // layout there is followed here. An entry that is not found leaves the geometry unset, which
    // the check after the loop catches before it is used.
    FormWidget form;
    for (const FormWidget& widget : readForm(QStringLiteral(DIODENMATRIX_ABOUT_FORM)))
        if (widget.name == name)
            form = widget;
    QVERIFY2(form.geometry, qPrintable(name));
    const QString className = form.className;
    const QString parentName = form.parent;
    const QRect place = *form.geometry;

    TAboutBox box(nullptr);
    box.show(); // lays out the group box
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWidget* w = box.findChild<QWidget*>(name);
    QVERIFY(w);
    // A class derived from the one in the form is accepted as well.
    QVERIFY(w->inherits(qPrintable(className)));
    QCOMPARE(w->parentWidget()->objectName(), parentName);
    // Picks out labels that show text. A label with a picture goes to the other branch, where its
    // whole geometry must match the form.
    if (auto* label = qobject_cast<QLabel*>(w); label && label->pixmap().isNull()) {
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        QVERIFY(!label->text().isEmpty());
        QVERIFY(!label->text().contains(QLatin1Char('\n')));
        // A text label keeps its place; it is as wide as designed, or wider where the face
        // needs more room, so that nothing is cut off.
        QCOMPARE(w->pos(), place.topLeft());
        QCOMPARE(w->height(), place.height());
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // With a designed width of 100 and a size hint of 120 the label must be 120 wide; with a
        // hint of 80 it stays at 100.
        QCOMPARE(w->width(), std::max(place.width(), label->sizeHint().width()));
        QVERIFY2(w->width() >= needed, qPrintable(label->text()));
    } else {
        // Controls other than text labels must keep place and size to the pixel, since they have
        // no reason to grow with the font.
        QCOMPARE(w->geometry(), place);
    }
    if (auto* button = qobject_cast<QPushButton*>(w))
        QCOMPARE(button->text(), text);
    if (auto* group = qobject_cast<QGroupBox*>(w))
        QCOMPARE(group->title(), text);
}

void AboutBoxTest::panelsPaintTheirColour() {
    TAboutBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* panel = control<Panel>(box, "Panel1");
    auto* envelope = control<Panel>(box, "pEmail");
    QCOMPARE(panel->color(), kSkyBlue);
    QCOMPARE(panel->bevelOuter(), Panel::bvLowered);
    QCOMPARE(panel->bevelInner(), Panel::bvRaised);
    QCOMPARE(envelope->color(), kSkyBlue);
    QCOMPARE(envelope->bevelOuter(), Panel::bvLowered);
    QCOMPARE(envelope->bevelInner(), Panel::bvNone);

    // On screen: the bare panel and the envelope's panel in their colours, whatever the style.
    const auto pixel = [&box](QWidget* w, QPoint p) {
        // Every call renders the dialog anew, so a colour changed between two calls is seen.
        // Widget coordinates serve directly as image coordinates, which needs a device pixel ratio
        // of 1.
        return box.grab().toImage().pixelColor(w->mapTo(&box, p));
    };
    QCOMPARE(pixel(panel, {300, 60}), kSkyBlue);
    QCOMPARE(pixel(envelope, {2, 2}), kSkyBlue);
    // Calls the hover reaction directly, without a pointer, so this test is about painting alone;
    // hover() goes the way through the mouse.
    box.pEmailMouseMove();
    QCOMPARE(pixel(envelope, {2, 2}), kYellow);
    // A second point well away from the first shows that the face of the panel has turned yellow,
    // not just its corner.
    QCOMPARE(pixel(envelope, {40, 32}), kYellow);
}

void AboutBoxTest::terms() {
    TAboutBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    auto* memo = control<QPlainTextEdit>(box, "memHinweise");
    QVERIFY(memo->isReadOnly());
    // With the bar always there, the viewport has the same width however long the text is, and the
    // room worked out below stays true.
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 11);
    QVERIFY(lines.first().startsWith(QStringLiteral("- ")));
    // The document keeps its margin on both sides of the text: a viewport of 300 with a margin of
    // 4 leaves 292.
    const int room = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
    for (const QString& line : lines) {
        // A condition starts with "- ", a continuation with two blanks and then text.
        QVERIFY2(line.startsWith(QStringLiteral("- ")) ||
                     (line.startsWith(QStringLiteral("  ")) && !line.at(2).isSpace()),
                 qPrintable(line));
        // A line wider than the room would be wrapped or need scrolling sideways, and its rest
        // would start without the two blanks that mark a continuation.
        QVERIFY2(memo->fontMetrics().horizontalAdvance(line) <= room, qPrintable(line));
    }
}

void AboutBoxTest::pictures() {
    TAboutBox box(nullptr);
    auto* picture = control<QLabel>(box, "ProgramIcon");
    auto* envelope = control<QLabel>(box, "imgEmail");
    // Sizes are compared in device-independent pixels, so a picture of 330 x 210 pixels with a
    // ratio of 2 also counts as 165 x 105.
    QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(), QSize(165, 105));
    QCOMPARE(picture->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(envelope->pixmap().deviceIndependentSize().toSize(), QSize(24, 24));
    QCOMPARE(envelope->alignment(), Qt::AlignCenter);
}

void AboutBoxTest::resources_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("maxColours"); // 0: true colour
    // An invalid colour, QColor(), leaves out the check of that column. QColor(Qt::transparent) is
    // a valid colour and is checked.
    QTest::addColumn<QColor>("corner");
    QTest::addColumn<QColor>("somewhere");

    QTest::newRow("window icon") << ":/icon.png" << QSize(32, 32) << QByteArray("png") << 16
                                 << QColor(Qt::transparent) << QColor(255, 255, 0);
    QTest::newRow("diode") << ":/diode.png" << QSize(64, 58) << QByteArray("png") << 256
                           << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("landscape") << ":/landscape.jpg" << QSize(2048, 1302) << QByteArray("jpeg") << 0
                               << QColor() << QColor();
    QTest::newRow("envelope") << ":/envelope.png" << QSize(32, 32) << QByteArray("png") << 0
                              << QColor(Qt::transparent) << QColor();
}

void AboutBoxTest::resources() {
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(QByteArray, format);
    QFETCH(int, maxColours);
    QFETCH(QColor, corner);
    QFETCH(QColor, somewhere);

    QImageReader reader(path);
    // Asked before read(), where Qt defines the answer; afterwards the reader may no longer name a
    // format.
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    if (maxColours > 0) {
        // Qt loads a PNG with a palette as one byte per pixel, also where the file packs 16
        // colours tighter, so the format alone does not show the smaller palette. The number of
        // colours is compared for that.
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QVERIFY(image.colorCount() <= maxColours);
    } else if (format == "png") {
        QVERIFY(image.hasAlphaChannel()); // 32-bit ARGB
        QCOMPARE(image.depth(), 32);
    }
    if (corner.isValid()) {
        // Both ends of the diagonal are compared, with their alpha, so a picture that is shifted
        // or lacks its background is noticed.
        QCOMPARE(image.pixelColor(0, 0).rgba(), corner.rgba());
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1).rgba(), corner.rgba());
    }
    if (somewhere.isValid()) {
        // An indexed picture stores palette numbers, so it is turned into 32-bit colours before
        // the search. At four bytes a pixel the rows follow each other without padding, which lets
        // the search run over the picture as one array.
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        const QRgb wanted = somewhere.rgba();
        const QRgb* begin = reinterpret_cast<const QRgb*>(argb.constBits());
        QVERIFY(std::find(begin, begin + argb.width() * argb.height(), wanted) !=
                begin + argb.width() * argb.height());
    }
}

void AboutBoxTest::versionLabelFollowsItsText() {
    TAboutBox box(nullptr);
    QLabel* label = control<QLabel>(box, "Version");
    QCOMPARE(label->text(), QStringLiteral("Version: ") + kVersion);
    // The upper left corner and the height are fixed; the width may grow with the version's text.
    QCOMPARE(label->geometry().topLeft(), QPoint(184, 48));
    QCOMPARE(label->height(), 13);
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
    QCOMPARE(box.GetVersion(), kVersion);
}

void AboutBoxTest::hover_data() {
    QTest::addColumn<QList<QPoint>>("path"); // pointer positions on Panel1, in order
    QTest::addColumn<QColor>("colour");

    // Both points are in Panel1's coordinates: one on the envelope, one on a part of the panel
    // that no other control covers.
    const QPoint envelope(241, 103);
    const QPoint bare(300, 60);
    QTest::newRow("nothing moved yet") << QList<QPoint>{} << kSkyBlue;
    QTest::newRow("over the envelope") << QList<QPoint>{envelope} << kYellow;
    QTest::newRow("over the rim of its panel") << QList<QPoint>{{221, 87}} << kYellow;
    QTest::newRow("over the bare panel") << QList<QPoint>{bare} << kSkyBlue;
    QTest::newRow("envelope, then bare panel") << QList<QPoint>{envelope, bare} << kSkyBlue;
    // The bevel is still part of Panel1, so reaching it counts as having left the envelope.
    QTest::newRow("envelope, then the panel's bevel")
        << QList<QPoint>{envelope, {1, 1}} << kSkyBlue;
    // The colour goes back to sky blue on a move over Panel1 itself. Moving on from the envelope
    // into the group box and the memo crosses no bare panel, so yellow stays, however far the
    // pointer goes.
    QTest::newRow("envelope, straight down into the group box and memo")
        << QList<QPoint>{envelope, {241, 112}, {241, 119}, {241, 121}, {241, 126}, {241, 150}}
        << kYellow;
    QTest::newRow("envelope, then labels and picture")
        << QList<QPoint>{envelope, {200, 30}, {200, 52}, {200, 12}, {60, 60}} << kYellow;
    // At (310, 150) the pointer has left the group box sideways and is over Panel1 again, which
    // resets the colour even after the detour.
    QTest::newRow("envelope, group box, back out onto the bare panel")
        << QList<QPoint>{envelope, {241, 150}, {310, 150}} << kSkyBlue;
}

void AboutBoxTest::hover() {
    QFETCH(QList<QPoint>, path);
    QFETCH(QColor, colour);

    TAboutBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QWidget* panel = control(box, "Panel1");
    // Moves the pointer in the dialog's coordinates, not to a chosen control, so the control that
    // lies under each point is the one that reacts.
    for (const QPoint& p : path)
        QTest::mouseMove(&box, panel->mapTo(&box, p));
    QCOMPARE(envelopeColor(box), colour);
}

void AboutBoxTest::mail_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("opens");

    QTest::newRow("click on the envelope") << "imgEmail" << QPoint(16, 12) << true;
    QTest::newRow("click on the envelope's edge") << "imgEmail" << QPoint(0, 0) << true;
    // The panel round the envelope turns yellow under the pointer, as in hover_data(), but a click
    // there opens nothing.
    QTest::newRow("click on the panel round it") << "pEmail" << QPoint(2, 2) << false;
    QTest::newRow("click on the sky-blue panel") << "Panel1" << QPoint(300, 60) << false;
}

void AboutBoxTest::mail() {
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(bool, opens);

    // Set up before the dialog, so that no click can reach a real mail program.
    MailCatcher catcher;
    TAboutBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(control(box, qPrintable(target)), Qt::LeftButton, {}, at);
    QVERIFY(box.isVisible()); // the dialog stays open

    if (!opens) {
        QVERIFY(catcher.urls.isEmpty());
        return;
    }
    // Counted without waiting: the link has to be handed over before the click returns, and
    // exactly once.
    QCOMPARE(catcher.urls.size(), 1);
    const QUrl url = catcher.urls.first();
    // Compared in encoded form, because that is what a mail program receives: blanks must be %20,
    // since many would show a "+" as it is. The body is there but empty.
    QCOMPARE(url.toString(QUrl::FullyEncoded),
             QStringLiteral("mailto:") + kContact +
                 QStringLiteral("?subject=QX4ZR%20Diodenmatrix%20V.") + kVersion +
                 QStringLiteral("&body="));
    QCOMPARE(url.path(), kContact);
    QCOMPARE(subjectOf(url), QStringLiteral("QX4ZR Diodenmatrix V.") + kVersion);
    const QUrlQuery query(url);
    // Asked separately, because queryItemValue() gives an empty string both for an empty body and
    // for a missing one.
    QVERIFY(query.hasQueryItem(QStringLiteral("body")));
    QCOMPARE(query.queryItemValue(QStringLiteral("body")), QString());
    QCOMPARE(query.queryItems().size(), 2);
}

// Where no program takes the mailto: link (the offscreen platform has none at all, and Linux's
// xdg-open may find none only after it has started), a message names the address and the
// subject, to be written by hand; the dialog stays as it was.
void AboutBoxTest::mailWithoutMailProgram_data() {
    QTest::addColumn<std::optional<int>>("opener");
    QTest::newRow("Qt's opener") << std::optional<int>();
#ifndef _WIN32
    QTest::newRow("xdg-open finds no program") << std::optional<int>(3);
#endif
}

void AboutBoxTest::mailWithoutMailProgram() {
    QFETCH(std::optional<int>, opener);
#ifndef _WIN32
    const StandInOpener standIn(opener);
#endif
    TAboutBox box(nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QSize size = box.size();
    QString text;
    QString caption;
    QTimer answer;
    // The message may run an event loop of its own, in which case the click below does not return
    // until it is answered. A timer also fires inside such a loop, so it can find the message,
    // note its texts and press OK.
    connect(&answer, &QTimer::timeout, [&] {
        // While the dialog itself is the active modal window the cast gives null, and the timer
        // tries again 10 ms later.
        if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Text and caption are copied before OK is pressed, as the message may be destroyed by
            // it.
            text = message->text();
            caption = message->windowTitle();
            QCOMPARE(message->standardButtons(), QMessageBox::Ok);
            message->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(10);
    clickEnvelope(box);
    // With xdg-open the failure is known only once that program has ended, so the message can come
    // after the click has returned.
    QTRY_VERIFY(!text.isEmpty());
    answer.stop();

    QCOMPARE(caption, "Info");
    QVERIFY2(text.contains(kContact), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Betreff: QX4ZR Diodenmatrix V.") + kVersion),
             qPrintable(text));
    QVERIFY(text.startsWith(QStringLiteral("Es ließ sich kein E-Mail-Programm öffnen.")));
    QVERIFY(box.isVisible());
    QCOMPARE(box.size(), size);
    // The search goes through all levels, so a message left behind as a child of the dialog would
    // be counted with its own OK button.
    QCOMPARE(box.findChildren<QPushButton*>().size(), 1); // OK alone
}

// What the user does while the dialog is open.
enum class Action { ClickOk, Key, WindowManagerClose, Minimise };

void AboutBoxTest::closing_data() {
    QTest::addColumn<Action>("action");
    // The key matters to Action::Key alone; the other actions carry 0.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("OK clicked") << Action::ClickOk << 0 << true;
    QTest::newRow("Return") << Action::Key << int(Qt::Key_Return) << true;
    QTest::newRow("Enter") << Action::Key << int(Qt::Key_Enter) << true;
    // Escape closes a QDialog by default, so the dialog has to hold it back itself.
    QTest::newRow("Escape") << Action::Key << int(Qt::Key_Escape) << false;
    // A close button that the window manager adds anyway, as Openbox does: like OK.
    QTest::newRow("window manager's close") << Action::WindowManagerClose << 0 << true;
    // Minimised by the window manager: it stays on screen, the main window is not left blocked.
    QTest::newRow("minimised") << Action::Minimise << 0 << false;
}

void AboutBoxTest::closing() {
    QFETCH(Action, action);
    QFETCH(int, key);
    QFETCH(bool, closes);

    QWidget owner;
    owner.show();
    TAboutBox box(&owner);
    bool openAfterAction = false;
    bool minimisedAfterAction = false;
    // exec() does not return before the dialog is closed, so the action is queued beforehand and
    // runs as soon as exec() handles events.
    QTimer::singleShot(0, &box, [&] {
        switch (action) {
        case Action::ClickOk:
            QTest::mouseClick(control(box, "OKButton"), Qt::LeftButton);
            break;
        case Action::Key: {
            // Whatever has the focus when the dialog opens gets the key, as for a user.
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : &box, Qt::Key(key));
            break;
        }
        case Action::WindowManagerClose:
            // The way a platform's close request reaches the dialog.
            box.windowHandle()->close();
            break;
        case Action::Minimise:
            box.setWindowState(Qt::WindowMinimized);
            // Gives the dialog time to undo the minimising, which need not happen within the call
            // that set the state.
            QTest::qWait(50);
            break;
        }
        // Both states are noted before done() below, which would hide a dialog that was still
        // open.
        openAfterAction = box.isVisible();
        minimisedAfterAction = box.windowState().testFlag(Qt::WindowMinimized);
        // Ends exec() for the rows where the dialog rightly stays. The value -1 differs from the 1
        // of an accepted dialog, so the result tells who closed it.
        if (openAfterAction)
            box.done(-1);
    });
    const int result = box.exec();
    QCOMPARE(openAfterAction, !closes);
    QCOMPARE(result, closes ? 1 : -1);
    QVERIFY(!minimisedAfterAction);
}

// The version is read from the program's file at every opening and every click: a copy of
// this program opens dialogs while its file is replaced under it, first by one with another
// version, then by one without a version.
void AboutBoxTest::eachOpeningReadsTheProgramFileAnew() {
#ifdef _WIN32
    QSKIP("The version note changed here is ELF's; a Windows program carries its version in the "
          "VERSIONINFO resource, and Windows replaces no running program's file");
#endif
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program's own bytes are the material for all three files, so the copies hold the same
    // tests and differ in the version note alone.
    QFile self(QCoreApplication::applicationFilePath());
    QVERIFY(self.open(QIODevice::ReadOnly));
    const QByteArray program = self.readAll();

    // Put together at run time from two parts. Written as one literal, the text would stand in the
    // program file a second time, and the check for a single match below would fail.
    const QByteArray note = QByteArray("\"version\":\"") + kVersion.toLatin1() + '"';
    const qsizetype at = program.indexOf(note);
    QVERIFY(at > 0);
    // A second match would leave it open which of the two is the note, and the wrong one might be
    // changed.
    QCOMPARE(program.indexOf(note, at + 1), -1);
    // Another version of the same length: every digit one up.
    QByteArray other = kVersion.toLatin1();
    // 9 becomes 0 without a carry and dots stay, so 1.9 turns into 2.0. The length must not
    // change, or everything behind the note in the file would move.
    for (char& c : other)
        if (c >= '0' && c <= '9')
            c = char('0' + (c - '0' + 1) % 10);
    QByteArray otherProgram = program;
    // The offset 11 skips the key in front of the version: two quotes round seven letters, a colon
    // and the opening quote.
    otherProgram.replace(at + 11, other.size(), other);
    // Without a version: the note's owner "FDO" (just before the JSON) made unknown.
    QByteArray plainProgram = program;
    const qsizetype json = program.lastIndexOf('{', at);
    // Makes sure that the four bytes before the JSON are the owner's name with its closing zero.
    // The length is given because the zero would otherwise end the text early.
    QCOMPARE(program.mid(json - 4, 4), QByteArray("FDO\0", 4));
    plainProgram[json - 4] = 'X';

    const QString copy = dir.filePath(QStringLiteral("copy"));
    // Succeeds only if all bytes were taken and the owner may execute the file; without that right
    // the copy could not be started.
    const auto write = [](const QString& name, const QByteArray& bytes) {
        QFile f(name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() &&
               f.setPermissions(f.permissions() | QFile::ExeOwner);
    };
    QVERIFY(write(copy, program));
    // Both replacements lie beside the copy, so on one file system, where a rename can put them in
    // its place.
    QVERIFY(write(copy + QStringLiteral(".other"), otherProgram));
    QVERIFY(write(copy + QStringLiteral(".plain"), plainProgram));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Does two jobs: its presence makes main() run CopiedProgram, without which the copy would
    // start this test and make further copies, and its value tells the copy which version to
    // expect after the first replacement.
    env.insert(QStringLiteral("DIODENMATRIX_ABOUT_COPY"), QString::fromLatin1(other));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    // Joins both outputs, so that a failure inside the copy is printed in full by the check below.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Where this program runs under an emulator (for another CPU), so must its copy.
    if (const QString emulator = qEnvironmentVariable("DIODENMATRIX_TEST_EMULATOR");
        !emulator.isEmpty())
        child.start(emulator, {copy});
    else
        child.start(copy, {});
    QVERIFY(child.waitForFinished(60000));
    // The exit code is the number of failed tests in the copy, so anything but 0, or a crash,
    // fails this test.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAll().constData());
}

// Runs inside the copy made above.
class CopiedProgram : public QObject {
    Q_OBJECT

private slots:
    // The order matters: each replacement uses up its file, and every dialog is judged by the
    // program file that was in place when it was made or clicked.
    void openings() {
        // Taken before the first rename, while the path still belongs to the file this process was
        // started from.
        const QString self = QCoreApplication::applicationFilePath();
        const QString other = qEnvironmentVariable("DIODENMATRIX_ABOUT_COPY");
        const auto replaceSelfBy = [&self](const char* suffix) {
            std::error_code error;
            // The standard rename replaces an existing file, which QFile::rename() refuses. The
            // running process keeps the old file's contents, while whoever opens the path from now
            // on gets the new ones. Writing into a running program's file would be turned down by
            // Linux.
            std::filesystem::rename(QFile::encodeName(self + QLatin1String(suffix)).toStdString(),
                                    QFile::encodeName(self).toStdString(), error);
            return !error;
        };
        MailCatcher catcher;

        TAboutBox first(nullptr);
        QCOMPARE(versionLabel(first), QStringLiteral("Version: ") + kVersion);

        QVERIFY(replaceSelfBy(".other"));
        TAboutBox second(nullptr);
        QCOMPARE(versionLabel(second), QStringLiteral("Version: ") + other);
        // A label is filled when its dialog is made and does not follow the file afterwards.
        QCOMPARE(versionLabel(first), QStringLiteral("Version: ") + kVersion);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        clickEnvelope(second);
        // The click is judged by the file as well. Here label and subject agree, because the file
        // has not changed since this dialog was made.
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(subjectOf(catcher.urls.last()), QStringLiteral("QX4ZR Diodenmatrix V.") + other);

        // No version any more: the same dialog's next click, and the next opening.
        QVERIFY(replaceSelfBy(".plain"));
        clickEnvelope(second);
        QCOMPARE(catcher.urls.size(), 2);
        // The same dialog, made while a version could be read, now sends none: the subject ends
        // after "V." and does not fall back on the version from its label.
        QCOMPARE(subjectOf(catcher.urls.last()), QStringLiteral("QX4ZR Diodenmatrix V."));
        QVERIFY(catcher.urls.last()
                    .toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("?subject=QX4ZR%20Diodenmatrix%20V.&body=")));
        TAboutBox third(nullptr);
        // Without a version the label keeps its prefix and the dialog still opens, so a missing
        // note is no failure.
        QCOMPARE(versionLabel(third), QStringLiteral("Version: "));
        QCOMPARE(third.GetVersion(), QString());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Presence alone decides, whatever the value. The application object exists before either test
    // object, since both create widgets.
    if (qEnvironmentVariableIsSet("DIODENMATRIX_ABOUT_COPY")) {
        CopiedProgram copied;
        return QTest::qExec(&copied, argc, argv);
    }
    AboutBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "aboutbox_test.moc"
