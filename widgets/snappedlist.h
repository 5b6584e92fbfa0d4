#pragma once
// A list whose frame is drawn whole on a scaled screen (widgets/pixelsnap.h), as at 100 %.

#include <QListWidget>

class SnappedListWidget : public QListWidget {
    Q_OBJECT

public:
    using QListWidget::QListWidget;

protected:
    // The frame's own paint (the items paint on the viewport inside it).
    bool event(QEvent* event) override;
};
