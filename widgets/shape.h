#pragma once
// A filled rectangle or circle with a one-pixel outline. Colours are 24-bit values in the order
// 0x00BBGGRR, as the pin colours of the computation are.

#include <QWidget>

#include <cstdint>

class Shape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(ShapeType shape READ shape WRITE setShape)
    Q_PROPERTY(uint brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(uint penColor READ penColor WRITE setPenColor)

public:
    using Color = std::uint32_t;
    static constexpr Color kWhite = 0xFFFFFF;
    static constexpr Color kBlack = 0x000000;

    enum ShapeType { stRectangle, stCircle };
    Q_ENUM(ShapeType)

    explicit Shape(QWidget* parent = nullptr);

    ShapeType shape() const { return m_shape; }
    void setShape(ShapeType shape);
    Color brushColor() const { return m_brushColor; }
    void setBrushColor(Color color);
    Color penColor() const { return m_penColor; }
    void setPenColor(Color color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ShapeType m_shape = stRectangle;
    Color m_brushColor = kWhite;
    Color m_penColor = kBlack;
};
