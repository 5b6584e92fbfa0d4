#pragma once
// A panel that fills its whole area with its own colour, whatever the widget style, and draws
// up to two bevels along its edge (outer, then inner), each raised, lowered or none, one pixel
// wide. The About dialog's sky-blue panel and the hover panel of the envelope are of this kind.

#include <QColor>
#include <QWidget>

class ColorPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(Bevel bevelInner READ bevelInner WRITE setBevelInner)

public:
    enum Bevel { bvNone, bvLowered, bvRaised };
    Q_ENUM(Bevel)

    explicit ColorPanel(QWidget* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color = Qt::lightGray;
    Bevel m_bevelOuter = bvRaised;
    Bevel m_bevelInner = bvNone;
};
