#include "window/aboutbox.h"

#include "version/versionreader.h"
#include "widgets/enterkey.h"
#include "widgets/shellopen.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <filesystem>

#ifndef DIODENMATRIX_CONTACT
#error "DIODENMATRIX_CONTACT: the author's mail address, set by the build"
#endif

namespace {

const QColor kSkyBlue(166, 202, 240);
const QColor kYellow(255, 255, 0);
const QString kSubject = QStringLiteral("QX4ZR Diodenmatrix V.");

// The dialog font "MS Shell Dlg 2" exists on Windows only; elsewhere the nearest faces in
// their metrics stand in.
void substituteDialogFont() {
    static const bool done = [] {
        QFont::insertSubstitutions(
            QStringLiteral("MS Shell Dlg 2"),
            {QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
        return true;
    }();
    (void)done;
}

// A label as wide as its text needs, at least as wide as designed: where the dialog face is
// wider than the one the form was drawn with, no text is cut off.
void fitToText(QLabel* label, int minimumWidth) {
    label->resize(std::max(minimumWidth, label->sizeHint().width()), label->height());
}

// The picture at `path`, scaled once, proportionally, to the largest size that fits `area`,
// sharp on screens with more than one device pixel per logical pixel.
QPixmap fitted(const QString& path, QSize area, qreal ratio) {
    QImageReader reader(path);
    const QSize target = reader.size().scaled(area * ratio, Qt::KeepAspectRatio);
    if (target.isValid())
        reader.setScaledSize(target); // a JPEG is decoded right at the small size
    QImage image = reader.read();
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(image);
}

} // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    substituteDialogFont();
    setupUi(this);
    applyLook();
    loadPictures();
    bindEvents();
    FormCreate();
}

void TAboutBox::applyLook() {
    setFixedSize(size());
    // The dialog's own background is the window colour, not the button face.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    fitToText(ProductName, ProductName->width());
    fitToText(Copyright, Copyright->width());
    // The envelope's panel starts in its parent's colour.
    pEmail->setColor(Panel1->color());
}

void TAboutBox::loadPictures() {
    const qreal ratio = devicePixelRatioF();
    ProgramIcon->setPixmap(fitted(QStringLiteral(":/landscape.jpg"), ProgramIcon->size(), ratio));
    imgEmail->setPixmap(fitted(QStringLiteral(":/envelope.png"), imgEmail->size(), ratio));
}

void TAboutBox::bindEvents() {
    Panel1->installEventFilter(this);
    pEmail->installEventFilter(this);
    imgEmail->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    pressOnEnter(*OKButton);
}

void TAboutBox::FormCreate() {
    Version->setText(QStringLiteral("Version: ") + GetVersion());
    fitToText(Version, 0); // the width follows the text
}

QString TAboutBox::GetVersion() {
    try {
        const QString file = QCoreApplication::applicationFilePath();
        if (file.isEmpty())
            return {};
#ifdef _WIN32
        const std::filesystem::path path(file.toStdWString());
#else
        const std::filesystem::path path(QFile::encodeName(file).toStdString());
#endif
        return QString::fromStdString(readFileVersion(path));
    } catch (const std::exception&) {
        return {}; // out of memory while reading: no version, as for an unreadable file
    }
}

void TAboutBox::imgEmailClick() {
    // Blanks of the subject travel percent-encoded, so every mail program receives the
    // subject exactly; the contact address is checked to be plain when the build is configured.
    const QString subject = kSubject + GetVersion();
    const QString address = QStringLiteral("mailto:") + QStringLiteral(DIODENMATRIX_CONTACT) +
                            QStringLiteral("?subject=") +
                            QString::fromLatin1(QUrl::toPercentEncoding(subject)) +
                            QStringLiteral("&body=");
    shellOpen(this, QUrl(address, QUrl::StrictMode), [this, subject] { mailNotOpened(subject); });
}

// No program took the link (none set up for mail): the address, to write to by hand. The
// box's text can be selected and copied.
void TAboutBox::mailNotOpened(const QString& subject) {
    QMessageBox box(QMessageBox::Information, windowTitle(),
                    QStringLiteral("Es ließ sich kein E-Mail-Programm öffnen.\n\n"
                                   "Bitte die E-Mail von Hand schreiben, an:\n%1\n"
                                   "Betreff: %2")
                        .arg(QStringLiteral(DIODENMATRIX_CONTACT), subject),
                    QMessageBox::Ok, this);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

void TAboutBox::pEmailMouseMove() {
    pEmail->setColor(kYellow);
}

void TAboutBox::Panel1MouseMove() {
    pEmail->setColor(kSkyBlue);
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
    const bool envelope = watched == pEmail || watched == imgEmail;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (envelope) {
            pEmailMouseMove();
            return true;
        }
        if (watched == Panel1) {
            // Only the bare surface: a move that a child let through does not count.
            const auto* move = static_cast<QMouseEvent*>(event);
            if (Panel1->childAt(move->position().toPoint()) == nullptr)
                Panel1MouseMove();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == imgEmail) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton &&
                imgEmail->rect().contains(release->position().toPoint())) {
                imgEmailClick();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// The dialog asks for no title-bar buttons, but some window managers (Openbox) add close and
// minimise all the same.
void TAboutBox::closeEvent(QCloseEvent* event) {
    if (isVisible())
        done(QDialog::Accepted);
    event->accept();
}

// A minimised modal dialog would leave the main window blocked with nothing to click. Openbox
// minimises the main window along with it; showing the dialog again brings back both.
void TAboutBox::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~Qt::WindowMinimized);
                raise();
                activateWindow();
            },
            Qt::QueuedConnection);
    }
}

void TAboutBox::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (event->size() == minimumSize() || minimumSize() != maximumSize())
        return;
    QMetaObject::invokeMethod(
        this, [this] { resize(minimumSize()); }, Qt::QueuedConnection);
}

void TAboutBox::keyPressEvent(QKeyEvent* event) {
    // The dialog has no cancel button: Escape closes nothing, only OK and Enter do.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
