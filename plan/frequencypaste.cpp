/*
 * Takes a pasted frequency apart in two steps: pastedFrequency decides whether the text is one at
 * all, and fieldsOfFrequency splits its number into the values of the three fields. On a refusal
 * the fields are zero and error says why, so error has to be looked at first.
 */
#include "plan/frequencypaste.h"

#include "matrix/decode.h"
#include "plan/frequencytext.h"

#include <QRegularExpression>

namespace {

constexpr int kMhzDecimals = 6;

} // namespace

std::optional<QString> pastedFrequency(const QString& pasted) {
    // Digits must come first, while those after the separator may be missing: "145," matches, ",5"
    // and "-145" do not.
    static const QRegularExpression frequency(
        QStringLiteral(R"(^\s*([0-9]+(?:[.,][0-9]*)?)\s*(MHz)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = frequency.match(pasted);
    if (!match.hasMatch())
        return std::nullopt;
    const QString number = match.captured(1);
    const bool hasPoint = number.contains(u'.') || number.contains(u',');
    // So "145" is left to the field, but "145 MHz" gives "145".
    if (!hasPoint && match.captured(2).isEmpty())
        return std::nullopt; // a plain whole number is what the field itself takes
    return number;
}

PastedFields fieldsOfFrequency(const QString& number, std::int32_t modus) {
    // "," and "." both stand before the decimals, as in the command line with the German locale.
    const DecimalReading reading = readMhz(number, QStringLiteral(","));
    if (reading.problem != DecimalProblem::None)
        return {0, 0, 0,
                decimalProblemText(reading.problem, u'\'' + number + u'\'', kMhzDecimals,
                                   QStringLiteral("keine Frequenz in MHz (etwa 145.6125)"))};
    const TypedFields typed = typedFields(modus, reading.value);
    if (typed.Problem != TypeProblem::None)
        return {0, 0, 0,
                QStringLiteral("%1 MHz lässt sich so nicht eintippen: %2.")
                    .arg(number, typeProblemText(typed.Problem, modus))};
    return {QString::fromStdString(typed.MhzText).toLongLong(), typed.Khz, typed.Hz, QString()};
}
