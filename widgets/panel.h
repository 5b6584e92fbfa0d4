#pragma once
// A plain panel: a caption in its middle and up to two bevels round its edge, each raised,
// lowered or none. Children lie above the caption. With a colour set it fills its whole area
// with it, whatever the widget style (the About dialog's sky-blue panels); without one the
// parent's background shows through.

#include <QColor>
#include <QString>
#include <QWidget>

class Panel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Bevel bevelOuter READ bevelOuter WRITE setBevelOuter)
    Q_PROPERTY(Bevel bevelInner READ bevelInner WRITE setBevelInner)
    Q_PROPERTY(int bevelWidth READ bevelWidth WRITE setBevelWidth)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    enum Bevel { bvNone, bvLowered, bvRaised };
    Q_ENUM(Bevel)

    explicit Panel(QWidget* parent = nullptr);

    Bevel bevelOuter() const { return m_bevelOuter; }
    void setBevelOuter(Bevel bevel);
    Bevel bevelInner() const { return m_bevelInner; }
    void setBevelInner(Bevel bevel);
    int bevelWidth() const { return m_bevelWidth; }
    void setBevelWidth(int width);
    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    // Pixels that the bevels take from each side.
    int borderWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Bevel m_bevelOuter = bvRaised;
    Bevel m_bevelInner = bvNone;
    int m_bevelWidth = 1;
    QString m_caption;
    QColor m_color; // invalid: no fill of its own
};
