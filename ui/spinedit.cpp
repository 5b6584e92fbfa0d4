/*
 * Shows a bounded number in a line edit whose text is the only store of the value: reading parses
 * it anew, and writing bounds the number, formats it and then sets the text. Typed text passes
 * through validate, which rewrites complete numbers into display form at once, and fixup settles
 * unfinished text when editing ends. Text changes lead to reportChange, which signals only when
 * the number itself differs. Whole numbers have their own 64-bit overloads, because a double loses
 * digits above 2^53.
 */
#include "ui/spinedit.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using Int64Limits = std::numeric_limits<std::int64_t>;

QString decimalPoint() {
    return QLocale().decimalPoint();
}

// Whole numbers: an optional sign and digits.
const QRegularExpression& wholeNumber() {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    return re;
}

// Decimal numbers: digits with an optional decimal point (or a point and digits), then an
// optional exponent. "12," counts: it reads as 12.
QRegularExpression decimalNumber() {
    // Built anew on each call because the default locale, and with it the decimal point, can
    // change.
    const QString sep = QRegularExpression::escape(decimalPoint());
    return QRegularExpression(
        QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$").arg(sep));
}

// What the user may have typed on the way to a number.
QRegularExpression numberPrefix(SpinEdit::ValueType type) {
    if (type == SpinEdit::vtInteger)
        return QRegularExpression(QStringLiteral("^[+-]?[0-9]*$"));
    const QString sep = QRegularExpression::escape(decimalPoint());
    return QRegularExpression(
        QStringLiteral("^[+-]?[0-9]*(%1[0-9]*)?([eE][+-]?[0-9]*)?$").arg(sep));
}

std::optional<std::int64_t> parseWhole(const QString& text) {
    if (!wholeNumber().match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt; // beyond 64 bits
    return value;
}

// from_chars knows only "." and no leading plus, so "+2,5" under a comma locale is turned into
// "2.5" first. Numbers out of a double's range, such as 1e999, give nullopt.
std::optional<double> parseDecimal(const QString& text) {
    if (!decimalNumber().match(text).hasMatch())
        return std::nullopt;
    QString plain = text;
    plain.replace(decimalPoint(), QStringLiteral("."));
    if (plain.startsWith(u'+'))
        plain.remove(0, 1);
    const std::string ascii = plain.toStdString();
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::int64_t saturatedInt64(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value >= kTwoTo63)
        return Int64Limits::max();
    // -2^63 itself still fits, hence "<" here but ">=" above.
    if (value < -kTwoTo63)
        return Int64Limits::min();
    return static_cast<std::int64_t>(value);
}

// Digits before and after the point of a display format such as "000" or "0.00".
struct FormatDigits {
    int whole = 0;
    int decimals = 0;
};

// "0.00" gives 1 whole digit and 2 decimals; characters other than "0" and "." are ignored, and an
// empty format asks for no padding.
FormatDigits formatDigits(const QString& format) {
    FormatDigits digits;
    bool afterPoint = false;
    for (const QChar c : format) {
        if (c == u'.')
            afterPoint = true;
        else if (c == u'0')
            ++(afterPoint ? digits.decimals : digits.whole);
    }
    return digits;
}

// Expects "." as the point, so it must run before the locale's decimal point is put in. Zeros go
// behind the sign: "-2.50" with 3 digits becomes "-002.50".
QString padWhole(QString text, int digits) {
    const bool negative = text.startsWith(u'-');
    const qsizetype point = text.indexOf(u'.');
    const qsizetype have = (point < 0 ? text.size() : point) - (negative ? 1 : 0);
    if (have < digits)
        text.insert(negative ? 1 : 0, QString(digits - have, u'0'));
    return text;
}

// Leading zeros that the display form drops again do not count against the length limit.
qsizetype significantLength(const QString& text) {
    qsizetype start = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    qsizetype first = start;
    while (first + 1 < text.size() && text[first] == u'0' && text[first + 1].isDigit())
        ++first;
    return text.size() - (first - start);
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // Set before the connection is made, so the initial text reports no change.
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::reportChange);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        QString text = this->text();
        fixup(text);
        showText(text);
    });
}

void SpinEdit::setValueType(ValueType type) {
    m_valueType = type;
    // The old text is read under the new type; text that the new type cannot parse becomes the
    // minimum.
    setValue(value());
}

void SpinEdit::setMinValue(double limit) {
    m_minValue = limit;
    setValue(value());
}

void SpinEdit::setMaxValue(double limit) {
    m_maxValue = limit;
    setValue(value());
}

void SpinEdit::setDisplayFormat(const QString& format) {
    m_displayFormat = format;
    setValue(value());
}

double SpinEdit::value() const {
    if (m_valueType == vtInteger) {
        const auto whole = parseWhole(text());
        return whole ? static_cast<double>(*whole) : m_minValue;
    }
    return parseDecimal(text()).value_or(m_minValue);
}

void SpinEdit::setValue(double value) {
    if (!std::isfinite(value))
        return;
    if (m_valueType == vtInteger)
        showText(shownText(bounded(saturatedInt64(std::round(value)))));
    else
        showText(shownText(bounded(value)));
}

// Decimals are cut, not rounded: -2.7 gives -2. Unreadable text gives 0 here, whereas value()
// gives the minimum.
std::int64_t SpinEdit::asInteger() const {
    if (m_valueType == vtInteger)
        return parseWhole(text()).value_or(0);
    const auto decimal = parseDecimal(text());
    return decimal ? saturatedInt64(std::trunc(*decimal)) : 0;
}

void SpinEdit::setAsInteger(std::int64_t value) {
    if (m_valueType == vtInteger)
        showText(shownText(bounded(value)));
    else
        setValue(static_cast<double>(value));
}

// Runs while the user types. A complete number is bounded and reformatted in place, so one outside
// the limits is replaced by the limit instead of being refused.
QValidator::State SpinEdit::validate(QString& input, int& pos) const {
    QString shown;
    if (m_valueType == vtInteger) {
        if (const auto whole = parseWhole(input))
            shown = shownText(bounded(*whole));
    } else {
        // A point or an exponent at the end waits for its digits.
        const bool open = input.endsWith(decimalPoint()) || input.endsWith(u'e') ||
                          input.endsWith(u'E') || input.endsWith(u'+') || input.endsWith(u'-');
        if (const auto decimal = parseDecimal(input); decimal && !open)
            shown = shownText(bounded(*decimal));
    }
    // The formatted text of a number is never empty, so empty means that nothing complete was
    // read. Digits beyond 64 bits also land here and stay Intermediate until fixup replaces them
    // with the minimum.
    if (shown.isEmpty())
        return numberPrefix(m_valueType).match(input).hasMatch() ? QValidator::Intermediate
                                                                 : QValidator::Invalid;
    if (m_maxLength > 0 && significantLength(input) > m_maxLength)
        return QValidator::Invalid;
    // Keep the cursor where it was, counted from the end of the text.
    pos = static_cast<int>(
        std::clamp<qsizetype>(shown.size() - (input.size() - pos), 0, shown.size()));
    input = shown;
    return QValidator::Acceptable;
}

void SpinEdit::fixup(QString& input) const {
    if (m_valueType == vtInteger) {
        const auto whole = parseWhole(input);
        input = shownText(bounded(whole ? *whole : saturatedInt64(std::round(m_minValue))));
    } else {
        input = shownText(bounded(parseDecimal(input).value_or(m_minValue)));
    }
}

void SpinEdit::stepBy(int steps) {
    if (m_valueType == vtInteger) {
        const auto whole = parseWhole(text());
        // 128 bits hold even the largest increment times any int, so the sum is clamped to the
        // 64-bit range instead of wrapping. The increment is rounded first: 0.4 steps by nothing.
        const __int128 from = whole ? *whole : saturatedInt64(std::round(m_minValue));
        const __int128 to = from + __int128{saturatedInt64(std::round(m_increment))} * steps;
        const auto saturated = static_cast<std::int64_t>(
            std::clamp<__int128>(to, Int64Limits::min(), Int64Limits::max()));
        showText(shownText(bounded(saturated)));
    } else {
        setValue(value() + m_increment * steps);
    }
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    // Both directions stay enabled at a limit; bounded() holds the value there.
    return StepUpEnabled | StepDownEnabled;
}

// Integer mode does not go through value(), which would round large numbers to a double.
SpinEdit::Reading SpinEdit::reading() const {
    if (m_valueType == vtInteger)
        return parseWhole(text()).value_or(saturatedInt64(std::round(m_minValue)));
    return value();
}

QString SpinEdit::shownText(double value) const {
    if (value == 0)
        value = 0; // no "-0"
    if (m_displayFormat.isEmpty()) {
        // Fifteen digits hide binary noise: 0.1 + 0.2 shows as 0.3.
        QString text = QString::number(value, 'g', 15);
        return text.replace(u'.', decimalPoint());
    }
    const FormatDigits digits = formatDigits(m_displayFormat);
    const double scale = std::pow(10.0, digits.decimals);
    // Halves go away from zero; a value that rounds to zero carries no sign.
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0)
        rounded = 0;
    QString text = padWhole(QString::number(rounded, 'f', digits.decimals), digits.whole);
    return text.replace(u'.', decimalPoint());
}

QString SpinEdit::shownText(std::int64_t value) const {
    return padWhole(QString::number(value), formatDigits(m_displayFormat).whole);
}

double SpinEdit::bounded(double value) const {
    if (!hasLimits())
        return value;
    if (value < m_minValue)
        return m_minValue;
    if (value > m_maxValue)
        return m_maxValue;
    return value;
}

std::int64_t SpinEdit::bounded(std::int64_t value) const {
    if (!hasLimits())
        return value;
    // Limits are rounded inwards, so 0.5 to 9.7 allows the whole numbers 1 to 9.
    const std::int64_t low = saturatedInt64(std::ceil(m_minValue));
    const std::int64_t high = saturatedInt64(std::floor(m_maxValue));
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

void SpinEdit::showText(const QString& text) {
    // Setting equal text would still move the cursor to the end.
    if (text != this->text())
        lineEdit()->setText(text);
}

void SpinEdit::reportChange() {
    const Reading now = reading();
    // Going from "12" to "12," changes the text but not the number.
    if (now == m_lastReported)
        return;
    // Stored before the signal, so a slot that sets the value again is compared with the number
    // just reported.
    m_lastReported = now;
    emit changed();
}
