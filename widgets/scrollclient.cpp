#include "widgets/scrollclient.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

const QString kScrollName = QStringLiteral("clientScroll");
const QString kClientName = QStringLiteral("client");

// Keeps the scroll area over the whole window, tells the window when its client area changes
// size, and fits the window to its screen when it shows and when its frame becomes known.
class ScrollClient : public QObject {
public:
    ScrollClient(QWidget& window, QScrollArea& area, QWidget& client, QSize design,
                 std::function<void()> onResize)
        : QObject(&window), m_window(window), m_area(area), m_client(client), m_design(design),
          m_onResize(std::move(onResize)) {
        window.installEventFilter(this);
        client.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_client) {
            if (event->type() == QEvent::Resize && m_onResize)
                m_onResize();
            return false;
        }
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
            m_area.setGeometry(m_window.rect());
            break;
        case QEvent::Show:
            fitToScreen();
            break;
        case QEvent::Move:
            // The window manager puts its frame round the window after it is shown: only then
            // is the frame's size known.
            if (m_window.windowHandle() && m_window.windowHandle()->frameMargins() != m_frame)
                fitToScreen();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fitToScreen() {
        QWindow* handle = m_window.windowHandle();
        QScreen* screen = m_window.screen();
        if (!handle || !screen || m_window.isMaximized() || m_window.isFullScreen())
            return;
        m_frame = handle->frameMargins();
        const QRect free = screen->availableGeometry();
        const QSize room = free.size().shrunkBy(m_frame);
        if (room.isEmpty())
            return;
        if (m_window.width() > room.width() || m_window.height() > room.height()) {
            const int bar = m_area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                        m_area.verticalScrollBar());
            m_window.resize(fittedClientSize(m_design, room, bar));
        }
        // The whole frame on the free area, the title bar above all.
        const QRect frame(m_window.pos(), m_window.size().grownBy(m_frame));
        const QPoint inside(std::clamp(frame.x(), free.left(),
                                       std::max(free.left(), free.right() + 1 - frame.width())),
                            std::clamp(frame.y(), free.top(),
                                       std::max(free.top(), free.bottom() + 1 - frame.height())));
        if (inside != frame.topLeft())
            m_window.move(inside);
    }

    QWidget& m_window;
    QScrollArea& m_area;
    QWidget& m_client;
    QSize m_design;
    std::function<void()> m_onResize;
    QMargins m_frame;
};

} // namespace

QWidget* scrollClientArea(QWidget& window, QSize design, std::function<void()> onResize) {
    QList<QWidget*> controls;
    for (QObject* child : window.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow())
            controls << widget;
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(kScrollName);
    area->setFrameShape(QFrame::NoFrame);
    // Tab goes from control to control; the area only scrolls the focused one into view.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setGeometry(window.rect());
    auto* client = new QWidget;
    client->setObjectName(kClientName);
    client->setMinimumSize(design);
    client->resize(window.size().expandedTo(design));
    area->setWidget(client);
    // See-through, view and client area: the window paints the ground under the controls as
    // before, and a repaint of the window reaches them.
    area->viewport()->setAutoFillBackground(false);
    client->setAutoFillBackground(false);
    // In the order of the window's children, so each lies over the same ones as before. The
    // window stays the controls' window, so the tab order stays as it was.
    for (QWidget* control : std::as_const(controls))
        control->setParent(client);
    new ScrollClient(window, *area, *client, design, std::move(onResize));
    return client;
}

QScrollArea* clientScrollArea(const QWidget& window) {
    return window.findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly);
}

QSize fittedClientSize(QSize design, QSize room, int bar) {
    bool across = design.width() > room.width(); // a horizontal scroll bar
    bool down = design.height() > room.height(); // a vertical one
    // Each bar takes room from the other direction, which may then need its bar too.
    if (down && !across && design.width() + bar > room.width())
        across = true;
    if (across && !down && design.height() + bar > room.height())
        down = true;
    const QSize wanted(design.width() + (down ? bar : 0), design.height() + (across ? bar : 0));
    return wanted.boundedTo(room);
}
