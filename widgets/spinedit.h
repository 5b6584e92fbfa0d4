#pragma once
// A spin field for whole or decimal numbers: a one-line text with up and down buttons. The
// buttons, the Up and Down keys and the mouse wheel step the value by the increment; limits,
// a display format and a length limit keep the text to what the field may hold.

#include <QAbstractSpinBox>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(ValueType valueType READ valueType WRITE setValueType)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double increment READ increment WRITE setIncrement)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength)
    Q_PROPERTY(double value READ value WRITE setValue)
    // What a screen reader hears as the field's range and step.
    Q_PROPERTY(double minimum READ reportedMinimum)
    Q_PROPERTY(double maximum READ reportedMaximum)
    Q_PROPERTY(double stepSize READ increment)

public:
    enum ValueType { vtInteger, vtFloat };
    Q_ENUM(ValueType)

    explicit SpinEdit(QWidget* parent = nullptr);

    ValueType valueType() const { return m_valueType; }
    void setValueType(ValueType type);

    // The limits hold only while they differ: both 0 (the default) means no limits at all.
    double minValue() const { return m_minValue; }
    void setMinValue(double limit);
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double limit);
    bool hasLimits() const { return m_minValue != m_maxValue; }

    // The range that the field's owner keeps a field without limits in (the Hz field, which
    // the window wraps round within the radio type's range). It limits nothing; a screen reader
    // hears it as the field's range. The limits, where there are any, come first.
    void setKeptRange(double low, double high);
    double reportedMinimum() const { return hasLimits() ? m_minValue : m_keptLow; }
    double reportedMaximum() const { return hasLimits() ? m_maxValue : m_keptHigh; }

    double increment() const { return m_increment; }
    void setIncrement(double step) { m_increment = step; }

    // "000": at least three digits before the point, none after it; "0.00": two decimals.
    // Empty: whole numbers plainly, decimal numbers with up to 15 significant digits.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString& format);

    // Most characters the user may type (0 = no limit). Leading zeros that the display form
    // drops again do not count, so "006" followed by a typed 1 becomes "061". A paste keeps as
    // many of its leading characters as fit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

    // The number in the text; a text that is no number reads as the minimum. A decimal number
    // that still ends in its point or exponent reads as the number before them ("1e" is 1), as
    // leaving the field shows it.
    double value() const;
    void setValue(double value);

    // The number in the text as a whole number (a decimal one cut towards zero); a text that is
    // no number reads as 0. Whole numbers beyond 64 bits read as the nearest 64-bit value.
    std::int64_t asInteger() const;
    // Writes the number, within the limits, in the display form. When that changes the text and
    // the value differs from the one last reported, changed() is raised before this returns.
    void setAsInteger(std::int64_t value);

    // A paste into the field (keys, menu or middle button): whether another takes it in the
    // field's place (a whole frequency for all three fields); the field then keeps its text.
    // Unset, or false: the field takes the paste as typed text.
    std::function<bool(const QString& pasted)> takesPaste;

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

signals:
    // The value changed: by typing, by a step or by an assignment from code.
    void changed();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Reading = std::variant<std::int64_t, double>;

    Reading reading() const;
    // The number a text stands for, unbounded; none for a text without one.
    std::optional<Reading> numberIn(const QString& text) const;
    QValidator::State judge(QString& input, int& pos) const;
    bool tooLong(const QString& text) const;
    bool cutToLength(QString& text, int& cursor) const;
    QString shownText(const Reading& number) const;
    QString shownText(double value) const;
    QString shownText(std::int64_t value) const;
    double bounded(double value) const;
    std::int64_t bounded(std::int64_t value) const;
    void showText(const QString& text);
    void reportChange();

    ValueType m_valueType = vtInteger;
    double m_minValue = 0;
    double m_maxValue = 0;
    double m_increment = 1;
    QString m_displayFormat;
    int m_maxLength = 0;
    double m_keptLow = 0;
    double m_keptHigh = 0;
    Reading m_lastReported = std::int64_t{0};
    bool m_typing = false; // while a key types into the field
    // The text as it was before the change being validated.
    QString m_previousText = QStringLiteral("0");
};
