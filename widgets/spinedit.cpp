#include "widgets/spinedit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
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

// The text that a paste put into before to make after: the clipboard's (or the selection's)
// text in place of a selection; empty when after came otherwise.
QString pastedInto(const QString& before, const QString& after) {
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        const QString clip = QGuiApplication::clipboard()->text(mode);
        if (clip.size() < 2)
            continue;
        for (qsizetype at = 0; at <= before.size() && at + clip.size() <= after.size(); ++at) {
            if (at > 0 && after.at(at - 1) != before.at(at - 1))
                break; // the texts part before the paste could begin
            if (QStringView(after).mid(at, clip.size()) != clip)
                continue;
            const QStringView rest = QStringView(after).mid(at + clip.size());
            if (QStringView(before).endsWith(rest) && before.size() - rest.size() >= at)
                return clip;
        }
    }
    return {};
}

using Int64Limits = std::numeric_limits<std::int64_t>;

QString decimalPoint() {
    return QLocale().decimalPoint();
}

// Whole numbers: an optional sign and digits.
const QRegularExpression& wholeNumber() {
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    return re;
}

// The patterns of a decimal field hang on the decimal separator. Each is compiled once per
// separator, not on every reading: compiling a pattern costs far more than matching it.
struct DecimalPatterns {
    QString separator;
    // Digits with an optional decimal point (or a point and digits), then an optional
    // exponent. "12," counts: it reads as 12.
    QRegularExpression number;
    // What the user may have typed on the way to a number. An exponent follows a mantissa with
    // at least one digit, so that every unfinished text that shows digits stands for a number.
    QRegularExpression prefix;
};

const DecimalPatterns& decimalPatterns() {
    static DecimalPatterns patterns;
    const QString separator = decimalPoint();
    if (patterns.separator != separator) {
        const QString sep = QRegularExpression::escape(separator);
        patterns.number = QRegularExpression(
            QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$").arg(sep));
        patterns.prefix = QRegularExpression(
            QStringLiteral("^[+-]?([0-9]*(%1[0-9]*)?|([0-9]+(%1[0-9]*)?|%1[0-9]+)[eE][+-]?[0-9]*)$")
                .arg(sep));
        patterns.separator = separator;
    }
    return patterns;
}

const QRegularExpression& decimalNumber() {
    return decimalPatterns().number;
}

const QRegularExpression& numberPrefix(SpinEdit::ValueType type) {
    static const QRegularExpression wholePrefix(QStringLiteral("^[+-]?[0-9]*$"));
    return type == SpinEdit::vtInteger ? wholePrefix : decimalPatterns().prefix;
}

// A whole number beyond 64 bits reads as the nearest 64-bit value, so that it lies beyond every
// limit on its own side instead of reading as no number at all.
std::optional<std::int64_t> parseWhole(const QString& text) {
    if (!wholeNumber().match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        return text.startsWith(u'-') ? Int64Limits::min() : Int64Limits::max();
    return value;
}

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

// The number an unfinished decimal text stands for: "12," is 12, "1e" and "1e-" are 1.
std::optional<double> parseUnfinished(const QString& text) {
    if (const auto complete = parseDecimal(text))
        return complete;
    static const QRegularExpression openExponent(QStringLiteral("[eE][+-]?$"));
    return parseDecimal(QString(text).remove(openExponent));
}

std::int64_t saturatedInt64(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exact as a double; anything at or beyond it does not fit.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (value >= kTwoTo63)
        return Int64Limits::max();
    if (value < -kTwoTo63)
        return Int64Limits::min();
    return static_cast<std::int64_t>(value);
}

std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// From + Increment · Steps, held at the ends of 64 bits instead of wrapping, in 64-bit
// arithmetic alone (32-bit ARM, i686 and MSVC have no wider integer). The values are counted
// from the least 64-bit value, so that both ends lie at 0 and 2^64 − 1 of an unsigned number.
std::int64_t steppedBy(std::int64_t From, std::int64_t Increment, int Steps) {
    constexpr std::uint64_t kLeast = std::uint64_t{1} << 63;
    const bool up = (Increment < 0) == (Steps < 0);
    const std::uint64_t increment = magnitude(Increment);
    const std::uint64_t count = magnitude(Steps);
    const std::uint64_t at = static_cast<std::uint64_t>(From) ^ kLeast;
    const std::uint64_t room = up ? ~at : at; // the distance to the end it moves towards
    if (count != 0 && increment > room / count)
        return up ? Int64Limits::max() : Int64Limits::min();
    const std::uint64_t distance = increment * count;
    return static_cast<std::int64_t>((up ? at + distance : at - distance) ^ kLeast);
}

// Digits before and after the point of a display format such as "000" or "0.00".
struct FormatDigits {
    int whole = 0;
    int decimals = 0;
};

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

QString padWhole(QString text, int digits) {
    const bool negative = text.startsWith(u'-');
    const qsizetype point = text.indexOf(u'.');
    const qsizetype have = (point < 0 ? text.size() : point) - (negative ? 1 : 0);
    if (have < digits)
        text.insert(negative ? 1 : 0, QString(digits - have, u'0'));
    return text;
}

// How many leading zeros stand before another digit: the display form adds them, the user does
// not type them, and they do not count against the length limit.
qsizetype signLength(const QString& text) {
    return (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
}

qsizetype paddingZeros(const QString& text) {
    const qsizetype start = signLength(text);
    qsizetype first = start;
    while (first + 1 < text.size() && text[first] == u'0' && text[first + 1].isDigit())
        ++first;
    return first - start;
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    lineEdit()->setText(m_previousText);
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::reportChange);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        QString text = this->text();
        fixup(text);
        showText(text);
    });
}

void SpinEdit::setValueType(ValueType type) {
    m_valueType = type;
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

void SpinEdit::setKeptRange(double low, double high) {
    m_keptLow = low;
    m_keptHigh = high;
}

void SpinEdit::setDisplayFormat(const QString& format) {
    m_displayFormat = format;
    setValue(value());
}

double SpinEdit::value() const {
    const auto number = numberIn(text());
    if (!number)
        return m_minValue;
    return std::visit([](auto v) { return static_cast<double>(v); }, *number);
}

void SpinEdit::setValue(double value) {
    if (!std::isfinite(value))
        return;
    if (m_valueType == vtInteger)
        showText(shownText(bounded(saturatedInt64(std::round(value)))));
    else
        showText(shownText(bounded(value)));
}

std::int64_t SpinEdit::asInteger() const {
    const auto number = numberIn(text());
    if (!number)
        return 0;
    if (const auto* whole = std::get_if<std::int64_t>(&*number))
        return *whole;
    return saturatedInt64(std::trunc(std::get<double>(*number)));
}

void SpinEdit::setAsInteger(std::int64_t value) {
    if (m_valueType == vtInteger)
        showText(shownText(bounded(value)));
    else
        setValue(static_cast<double>(value));
}

// A key that types: whatever it makes of the text is typing, even where the clipboard holds
// the same text.
void SpinEdit::keyPressEvent(QKeyEvent* event) {
    m_typing = !event->text().isEmpty() && !event->matches(QKeySequence::Paste);
    QAbstractSpinBox::keyPressEvent(event);
    m_typing = false;
}

QValidator::State SpinEdit::validate(QString& input, int& pos) const {
    if (takesPaste && !m_typing && input != m_previousText) {
        if (const QString pasted = pastedInto(m_previousText, input);
            !pasted.isEmpty() && takesPaste(pasted))
            return QValidator::Invalid;
    }
    QString text = input;
    int cursor = pos;
    if (tooLong(text) && !cutToLength(text, cursor))
        return QValidator::Invalid;
    const QValidator::State state = judge(text, cursor);
    if (state != QValidator::Invalid) {
        input = text;
        pos = cursor;
    }
    return state;
}

// A number is rewritten at once in the display form, within the limits. A decimal number that
// still ends in its point, exponent letter or sign waits for more, and so do an empty text and
// a lone sign.
QValidator::State SpinEdit::judge(QString& input, int& pos) const {
    const bool open = m_valueType == vtFloat &&
                      (input.endsWith(decimalPoint()) || input.endsWith(u'e') ||
                       input.endsWith(u'E') || input.endsWith(u'+') || input.endsWith(u'-'));
    if (const auto number = open ? std::nullopt : numberIn(input)) {
        if (tooLong(input))
            return QValidator::Invalid;
        const QString shown = shownText(*number);
        // Keep the cursor where it was, counted from the end of the text.
        pos = static_cast<int>(
            std::clamp<qsizetype>(shown.size() - (input.size() - pos), 0, shown.size()));
        input = shown;
        return QValidator::Acceptable;
    }
    if (!numberPrefix(m_valueType).match(input).hasMatch())
        return QValidator::Invalid;
    // The zeros of the display form go, so that the unfinished text shows no more characters
    // than the length limit allows: "000" and a typed "," become "0,".
    const qsizetype sign = signLength(input);
    const qsizetype zeros = paddingZeros(input);
    input.remove(sign, zeros);
    pos -= static_cast<int>(std::clamp<qsizetype>(pos - sign, 0, zeros));
    if (tooLong(input))
        return QValidator::Invalid;
    return QValidator::Intermediate;
}

bool SpinEdit::tooLong(const QString& text) const {
    return m_maxLength > 0 && text.size() - paddingZeros(text) > m_maxLength;
}

// What was typed or pasted is the part between what stayed of the text before it. Of that part
// the length limit keeps the leading characters that fit; false when none fits.
bool SpinEdit::cutToLength(QString& text, int& cursor) const {
    const QString& before = m_previousText;
    qsizetype head = 0;
    while (head < before.size() && head < text.size() && before[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < text.size() - head &&
           before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    QString inserted = text.mid(head, text.size() - head - tail);
    QString candidate = text;
    while (!inserted.isEmpty() && tooLong(candidate)) {
        inserted.chop(1);
        candidate = text.left(head) + inserted + text.right(tail);
    }
    if (inserted.isEmpty())
        return false;
    text = candidate;
    cursor = static_cast<int>(head + inserted.size());
    return true;
}

void SpinEdit::fixup(QString& input) const {
    if (const auto number = numberIn(input))
        input = shownText(*number);
    else if (m_valueType == vtInteger)
        input = shownText(bounded(saturatedInt64(std::round(m_minValue))));
    else
        input = shownText(bounded(m_minValue));
}

void SpinEdit::stepBy(int steps) {
    if (m_valueType == vtInteger) {
        const auto whole = parseWhole(text());
        const std::int64_t from = whole ? *whole : saturatedInt64(std::round(m_minValue));
        showText(
            shownText(bounded(steppedBy(from, saturatedInt64(std::round(m_increment)), steps))));
    } else {
        setValue(value() + m_increment * steps);
    }
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const {
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

SpinEdit::Reading SpinEdit::reading() const {
    if (m_valueType == vtInteger)
        return parseWhole(text()).value_or(saturatedInt64(std::round(m_minValue)));
    return value();
}

std::optional<SpinEdit::Reading> SpinEdit::numberIn(const QString& text) const {
    if (m_valueType == vtInteger) {
        if (const auto whole = parseWhole(text))
            return Reading{*whole};
        return std::nullopt;
    }
    if (const auto decimal = parseUnfinished(text))
        return Reading{*decimal};
    return std::nullopt;
}

QString SpinEdit::shownText(const Reading& number) const {
    return std::visit([this](auto v) { return shownText(bounded(v)); }, number);
}

QString SpinEdit::shownText(double value) const {
    if (value == 0)
        value = 0; // no "-0"
    if (m_displayFormat.isEmpty()) {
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
    const std::int64_t low = saturatedInt64(std::ceil(m_minValue));
    const std::int64_t high = saturatedInt64(std::floor(m_maxValue));
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

void SpinEdit::showText(const QString& text) {
    if (text != this->text())
        lineEdit()->setText(text);
}

void SpinEdit::reportChange() {
    m_previousText = text();
    const Reading now = reading();
    if (now == m_lastReported)
        return;
    m_lastReported = now;
    emit changed();
}
