#pragma once
// A framed group of radio buttons with a caption, laid out in columns. At most one item is
// selected; itemClicked() tells that another item became selected, by mouse, keyboard or code.

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
    Q_PROPERTY(int columns READ columns WRITE setColumns)
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex)

public:
    explicit RadioGroup(QWidget* parent = nullptr);

    QStringList items() const;
    // New items keep the selection where the index still exists.
    void setItems(const QStringList& items);
    int count() const { return static_cast<int>(m_group.buttons().size()); }
    // Changes the caption only: the number of items and the selection stay.
    void setItemCaption(int index, const QString& caption);
    QRadioButton* button(int index) const;

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // The selected item, -1 when none is.
    int itemIndex() const { return m_itemIndex; }
    // Selects the item (an index beyond the items is taken as the last one, below 0 as none).
    // Selecting another item raises itemClicked(); the item that is selected already, or none,
    // raises nothing.
    void setItemIndex(int index);

signals:
    void itemClicked();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buttonToggled(int id, bool checked);
    void arrangeButtons();
    // The part of the group that the items share; rowsNeed is the least height they need.
    QRect contentsArea(int rowsNeed) const;
    void updateTabStop();

    QButtonGroup m_group;
    int m_columns = 1;
    int m_itemIndex = -1;
};
