#include "widgets/radiogroup.h"

#include <QEvent>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

namespace {
constexpr int kButtonIndent = 8; // from the group's left edge to the first column
constexpr int kSideMargins = 10; // left and right together, shared out among the columns

// An item of the group: the whole of its cell takes the click, not only circle and caption.
class GroupButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    // Takes part in the tab order through its first item (the focus proxy), so that the tab
    // order of the form can name the group.
    setFocusPolicy(Qt::TabFocus);
    m_group.setExclusive(true);
    connect(&m_group, &QButtonGroup::idToggled, this, &RadioGroup::buttonToggled);
}

QStringList RadioGroup::items() const {
    QStringList captions;
    for (int i = 0; i < count(); ++i)
        captions << button(i)->text();
    return captions;
}

void RadioGroup::setItems(const QStringList& items) {
    const int keep = std::min(m_itemIndex, static_cast<int>(items.size()) - 1);
    qDeleteAll(m_group.buttons()); // a deleted button leaves the group by itself
    m_itemIndex = keep;            // set first: re-checking it below is no new selection
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new GroupButton(items[i], this);
        m_group.addButton(radio, i);
        radio->setChecked(i == keep);
        radio->show();
    }
    setFocusProxy(button(0));
    updateTabStop();
    arrangeButtons();
}

void RadioGroup::setItemCaption(int index, const QString& caption) {
    if (QRadioButton* radio = button(index))
        radio->setText(caption);
}

QRadioButton* RadioGroup::button(int index) const {
    return qobject_cast<QRadioButton*>(m_group.button(index));
}

void RadioGroup::setColumns(int columns) {
    m_columns = std::max(columns, 1);
    arrangeButtons();
}

void RadioGroup::setItemIndex(int index) {
    index = std::clamp(index, -1, count() - 1);
    if (index == m_itemIndex)
        return;
    if (index >= 0) {
        button(index)->setChecked(true); // buttonToggled() takes it from here
        return;
    }
    // An exclusive group keeps one button checked; let go of it for a moment.
    m_group.setExclusive(false);
    for (QAbstractButton* radio : m_group.buttons())
        radio->setChecked(false);
    m_group.setExclusive(true);
    m_itemIndex = -1;
    updateTabStop();
}

void RadioGroup::buttonToggled(int id, bool checked) {
    if (!checked || id == m_itemIndex)
        return;
    m_itemIndex = id;
    updateTabStop();
    emit itemClicked();
}

// Tab reaches the group once: on its selected item, or the first while none is selected.
void RadioGroup::updateTabStop() {
    const int stop = std::max(m_itemIndex, 0);
    for (int i = 0; i < count(); ++i) {
        QRadioButton* radio = button(i);
        const Qt::FocusPolicy policy = radio->focusPolicy();
        radio->setFocusPolicy(i == stop ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                        : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

bool RadioGroup::event(QEvent* event) {
    const bool handled = QGroupBox::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        arrangeButtons();
    return handled;
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    arrangeButtons();
}

// The rows share the contents area evenly, the columns the group's width. A row is never lower
// than the style's radio indicator: should the area be too low for that, the rows run on below
// it rather than onto the caption.
void RadioGroup::arrangeButtons() {
    const int n = count();
    if (n == 0)
        return;
    const int perColumn = (n + m_columns - 1) / m_columns;
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
    const QRect area = contentsArea(perColumn * indicator);
    const int buttonHeight = std::max(area.height() / perColumn, indicator);
    const int top = area.top() + std::max(area.height() - buttonHeight * perColumn, 0) / 2;
    const int left = std::max(kButtonIndent, area.left());
    const int columnWidth = (width() - kSideMargins) / m_columns;
    for (int i = 0; i < n; ++i) {
        const int x = left + i / perColumn * columnWidth;
        const int buttonWidth = std::min(columnWidth, area.right() + 1 - x);
        button(i)->setGeometry(x, top + i % perColumn * buttonHeight, buttonWidth, buttonHeight);
    }
}

// Where the style puts a group's contents: inside the frame, below the caption. Some styles
// (Fusion) start it right under the frame's top line; the items keep as much air from that line
// as the style leaves between the contents and the frame's bottom, where the rows can spare it.
QRect RadioGroup::contentsArea(int rowsNeed) const {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    QRect area =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    const int air = std::min(rect().bottom() - area.bottom(), area.height() - rowsNeed);
    area.setTop(area.top() + std::max(air, 0));
    return area;
}
