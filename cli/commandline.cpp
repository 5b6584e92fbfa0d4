/*
 * Turns the raw argument list into checked settings for the commands and words the refusals in
 * German. parseCommand() registers the options, parses and answers --help; after it,
 * readSeparator() and readRadioSettings() turn the option texts into values. Qt's parser does the
 * parsing, and parseArguments() walks the list again only when that has failed, to find out why.
 * firstPlainArgument() and commandIndex() need no parser, so they can look for a command word in
 * the raw list. These walks share kValueOptions: an option that takes a value has to be listed
 * there, or its value is mistaken for an argument of its own.
 */
#include "cli/commandline.h"

#include "cli/output.h"

#include "matrix/matrix.h"
#include "matrix/radio.h"
#include "plan/quoting.h"

#include <QLocale>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace {

// Every option that takes a value, so that its value is never taken for a command name.
const QStringList kValueOptions = {QStringLiteral("modus"),     QStringLiteral("raster"),
                                   QStringLiteral("zf"),        QStringLiteral("relais"),
                                   QStringLiteral("separator"), QStringLiteral("from"),
                                   QStringLiteral("to"),        QStringLiteral("step"),
                                   QStringLiteral("output"),    QStringLiteral("channels")};

// "--zf=1" and "--zf" both give "zf". The leading dashes go whatever their number, so callers
// check for a dash themselves where it matters.
QString optionNameOf(const QString& argument) {
    QString name = argument;
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name.section(u'=', 0, 0);
}

// A whole number as a 32-bit index; nullopt when the text is no integer at all.
std::optional<std::int32_t> parseIndex(const QString& text, const QString& option) {
    const QByteArray bytes = text.trimmed().toUtf8();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    // from_chars() knows no plus sign, so one is skipped here: "+2" gives 2. "+-2" keeps its plus
    // and so is no integer.
    if (first != last && *first == '+' && last - first > 1 && first[1] != '-')
        ++first;
    std::int64_t wide = 0;
    const auto [end, error] = std::from_chars(first, last, wide);
    // Text left over after the digits means a name, not an index: "12.5" stops at the point and
    // gives nullopt, so the caller can go on to its names. Digits too many even for 64 bits are
    // still a whole number and are refused as too large.
    if (first == last || end != last) {
        if (error == std::errc::result_out_of_range && end == last)
            throw usageError(
                QStringLiteral("--%1: %2 ist als Index zu groß.").arg(option, quoted(text)));
        return std::nullopt;
    }
    // Only the 32-bit range is checked here; whether the index exists in a table is not, so 7 or
    // -1 comes back as it is.
    if (error != std::errc() || wide < INT32_MIN || wide > INT32_MAX)
        throw usageError(
            QStringLiteral("--%1: %2 ist als Index zu groß.").arg(option, quoted(text)));
    return static_cast<std::int32_t>(wide);
}

// Lower case, without blanks and unit, with "." as decimal point: "12,5 kHz" -> "12.5".
QString normalisedName(const QString& text, const QString& unit) {
    QString name = text.toLower();
    name.remove(u' ');
    // The text is in lower case by now, so unit has to be given in lower case too.
    if (name.endsWith(unit))
        name.chop(unit.size());
    name.replace(u',', u'.');
    return name;
}

std::int32_t readModus(const QString& text) {
    if (const auto index = parseIndex(text, QStringLiteral("modus")))
        return *index;
    const QString name = normalisedName(text, QString());
    // Both bands share mode 0, and either one alone is accepted as its name.
    if (name == u"2m" || name == u"70cm")
        return 0;
    // The table's names go through the same normalising as the typed text, so case and blanks make
    // no difference: "KF 81" and "kf81" compare equal.
    for (std::size_t modus = 0; modus < radio::kModeNames.size(); ++modus)
        if (name == normalisedName(toQString(radio::kModeNames[modus]), QString()))
            return static_cast<std::int32_t>(modus);
    throw usageError(QStringLiteral("--modus: %1 ist weder ein Index noch ein Modus "
                                    "(2m, 70cm, kf81, kf83).")
                         .arg(quoted(text)));
}

std::int32_t readRaster(const QString& text, std::int32_t modus) {
    // The kHz names come first: "20" and "5" are rasters, not indexes.
    const QString name = normalisedName(text, QStringLiteral("khz"));
    // The search below compares addresses, so radio::mode() has to return one of the two table
    // objects itself; a copy would match neither.
    const radio::Mode& chosen = radio::mode(modus);
    // Both modes are searched, not just the chosen one, so that a raster of the other mode gets a
    // message naming the two that fit. kMode0 comes first, and a match there under a KF mode
    // throws at once; a name listed in both tables would therefore be refused for KF.
    for (const radio::Mode* mode : {&radio::kMode0, &radio::kModeKf}) {
        for (std::size_t index = 0; index < mode->rasters.size(); ++index) {
            if (name != toQString(mode->rasters[index].optionName))
                continue;
            if (mode != &chosen)
                throw usageError(QStringLiteral("--raster: %1 kHz gibt es im Modus %2 nicht "
                                                "(dort %3 oder %4 kHz).")
                                     .arg(toQString(mode->rasters[index].khz), modeName(modus),
                                          toQString(chosen.rasters[0].khz),
                                          toQString(chosen.rasters[1].khz)));
            return static_cast<std::int32_t>(index);
        }
    }
    // Reached only when the text names no raster in either mode.
    if (const auto index = parseIndex(text, QStringLiteral("raster")))
        return *index;
    const auto& mode0 = radio::kMode0.rasters;
    const auto& kf = radio::kModeKf.rasters;
    throw usageError(QStringLiteral("--raster: %1 ist weder ein Index noch ein Raster "
                                    "(%2 oder %3 kHz im Modus %4, %5 oder %6 kHz "
                                    "bei %7 und %8).")
                         .arg(quoted(text), toQString(mode0[0].optionName),
                              toQString(mode0[1].optionName), modeName(0),
                              toQString(kf[0].optionName), toQString(kf[1].optionName), modeName(1),
                              modeName(2)));
}

std::int32_t readZf(const QString& text) {
    // The index can come first here because a name with a decimal part is no integer: "10,7 MHz"
    // falls through parseIndex() and is compared as "10.7".
    if (const auto index = parseIndex(text, QStringLiteral("zf")))
        return *index;
    const QString name = normalisedName(text, QStringLiteral("mhz"));
    for (std::size_t index = 0; index < radio::kZfs.size(); ++index)
        if (name == toQString(radio::kZfs[index].optionName))
            return static_cast<std::int32_t>(index);
    throw usageError(QStringLiteral("--zf: %1 ist weder ein Index noch eine ZF (%2 oder %3).")
                         .arg(quoted(text), toQString(radio::kZfs[0].optionName),
                              toQString(radio::kZfs[1].optionName)));
}

std::int32_t readRelais(const QString& text) {
    if (const auto index = parseIndex(text, QStringLiteral("relais")))
        return *index;
    QString name = text.toLower();
    name.remove(u' ');
    name.replace(u',', u'.');
    // The minus sign is optional: "-0,6" and "0.6" both become "0.6" and find the same shift. A
    // whole number never gets this far, since parseIndex() has taken it as an index.
    if (name.startsWith(u'-'))
        name.remove(0, 1);
    if (name == u"kein" || name == u"keinrelais")
        return 0;
    QStringList shifts;
    for (std::size_t index = 0; index < radio::kShifts.size(); ++index) {
        for (const std::string_view option : radio::kShifts[index].optionNames)
            if (!option.empty() && name == toQString(option))
                return static_cast<std::int32_t>(index + 1);
        // Collected for the message below, which is reached only after the loop has passed over
        // the whole table.
        shifts.append(u'-' + toQString(radio::kShifts[index].optionNames[0]));
    }
    throw usageError(QStringLiteral("--relais: %1 ist weder ein Index noch eine Ablage "
                                    "(%2 oder kein).")
                         .arg(quoted(text), shifts.join(QStringLiteral(", "))));
}

// A negative number before "--" is read as a row of short options: "-145" as -1, -4, -5.
bool looksLikeNegativeNumber(const QString& argument) {
    return argument.size() > 1 && argument.startsWith(u'-') &&
           (argument.at(1).isDigit() || argument.at(1) == u'.' || argument.at(1) == u',');
}

// Tells a misplaced option from a number: "--json" and "-h" count, "-145" and a lone "-" do not.
bool looksLikeOption(const QString& argument) {
    if (argument.size() < 2 || !argument.startsWith(u'-'))
        return false;
    const QString rest = argument.mid(1).toLower();
    if (rest == u"inf" || rest == u"infinity" || rest == u"nan")
        return false; // a number for the computation to reject
    return argument.at(1).isLetter() || argument.at(1) == u'-';
}

// Characters that belong to numbers themselves: a separator among them would split a number
// at the wrong place ("--separator 5" reads 14556125 as 14.556125).
bool canSeparate(char32_t character) {
    if (character == U'+' || character == U'-' || character == U'e' || character == U'E')
        return false;
    const QString text = QString::fromUcs4(&character, 1);
    return !text.at(0).isDigit() && !text.at(0).isSpace() &&
           text.at(0).category() != QChar::Other_Control;
}

} // namespace

void addCommonOptions(QCommandLineParser& parser, bool withRaster) {
    // Options may also follow the numbers, as in "145 612 5 --zf 1".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QString()});
    // The non-empty value name is what makes Qt expect a value; an option added this way belongs
    // in kValueOptions as well. Descriptions stay empty because parseCommand() prints the
    // command's own help text, not Qt's.
    parser.addOption({QStringLiteral("modus"), QString(), QStringLiteral("N")});
    if (withRaster)
        parser.addOption({QStringLiteral("raster"), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("zf"), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("relais"), QString(), QStringLiteral("N")});
    parser.addOption({QStringLiteral("separator"), QString(), QStringLiteral("C")});
}

bool parseCommand(QCommandLineParser& parser, const QStringList& arguments, bool withRaster,
                  const QList<QCommandLineOption>& own, const QString& help) {
    addCommonOptions(parser, withRaster);
    parser.addOptions(own);
    // Has to come after both registrations, or the command's own options would be unknown. Parse
    // errors win over --help: with an unknown option beside it, the usage error is thrown and no
    // help is written.
    parseArguments(parser, arguments);
    if (!parser.isSet(QStringLiteral("help")))
        return true;
    writeOut(help);
    return false;
}

void parseArguments(QCommandLineParser& parser, const QStringList& arguments) {
    if (parser.parse(arguments))
        return;
    // Looks for negative numbers before asking for unknown names; otherwise "-145" would be
    // reported as an unknown option "-1". The walk starts behind the program name and stops at
    // "--", after which negative numbers are allowed.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--")
            break;
        if (argument.startsWith(u'-') && kValueOptions.contains(optionNameOf(argument)) &&
            !argument.contains(u'=')) {
            ++i; // "--relais -0.6": the value of an option, not an option
            continue;
        }
        if (looksLikeNegativeNumber(argument))
            throw usageError(QStringLiteral("Unbekannte Option: %1. Negative Zahlen stehen "
                                            "nach --, dem Ende der Optionen: erst die Optionen, "
                                            "dann --, dann die Zahlen (etwa -- -145 612 5).")
                                 .arg(shown(argument)));
    }
    // Qt gives the names without dashes, so they are put back by length: one for a single letter,
    // two for a longer name.
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        throw usageError(
            QStringLiteral("Unbekannte Option: %1%2")
                .arg(unknown.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                     shown(unknown.first())));
    // Only the last argument can lack its value, since Qt takes whatever follows such an option as
    // the value, even another option.
    if (!arguments.isEmpty() && kValueOptions.contains(optionNameOf(arguments.last())) &&
        !arguments.last().contains(u'='))
        throw usageError(
            QStringLiteral("Die Option %1 braucht einen Wert.").arg(shown(arguments.last())));
    // What is left to recognise is a switch written with a value, such as "--json=1".
    for (const QString& argument : arguments) {
        if (argument == u"--")
            break;
        if (argument.startsWith(u'-') && argument.contains(u'=') &&
            !kValueOptions.contains(optionNameOf(argument)))
            throw usageError(QStringLiteral("Die Option --%1 nimmt keinen Wert.")
                                 .arg(shown(optionNameOf(argument))));
    }
    // Falls back on Qt's own text for a failure none of the checks above has explained.
    throw usageError(
        QStringLiteral("Der Aufruf lässt sich nicht lesen: %1").arg(shown(parser.errorText())));
}

RadioSettings readRadioSettings(const QCommandLineParser& parser) {
    RadioSettings settings;
    // The mode has to be read first, because readRaster() judges a raster name by it. Options not
    // given keep the defaults of RadioSettings.
    if (parser.isSet(QStringLiteral("modus")))
        settings.Modus = readModus(parser.value(QStringLiteral("modus")));
    // optionNames() lists the options found on the command line, so this also works for a command
    // that never registered --raster, where isSet() would print a warning.
    if (parser.optionNames().contains(QStringLiteral("raster")))
        settings.Raster = readRaster(parser.value(QStringLiteral("raster")), settings.Modus);
    if (parser.isSet(QStringLiteral("zf")))
        settings.ZF = readZf(parser.value(QStringLiteral("zf")));
    if (parser.isSet(QStringLiteral("relais")))
        settings.Relais = readRelais(parser.value(QStringLiteral("relais")));
    return settings;
}

QString readSeparator(const QCommandLineParser& parser) {
    if (!parser.isSet(QStringLiteral("separator")))
        return localeSeparator();
    const QString separator = parser.value(QStringLiteral("separator"));
    // Counted in code points, because a character beyond the Basic Multilingual Plane takes two
    // QChars and would look like two characters.
    const QList<uint> characters = separator.toUcs4();
    if (characters.size() != 1)
        throw usageError(
            QStringLiteral("--separator: %1 ist nicht genau ein Zeichen.").arg(quoted(separator)));
    if (!canSeparate(characters.first()))
        throw usageError(QStringLiteral("--separator: %1 kann kein Dezimaltrennzeichen sein: "
                                        "Ziffern, Vorzeichen, e, Leer- und Steuerzeichen gehören "
                                        "zu den Zahlen selbst.")
                             .arg(quoted(separator)));
    return separator;
}

QString localeSeparator() {
#ifdef Q_OS_WIN
    // Windows sets none of the variables below (a Unix-like shell may set LANG, which says
    // nothing of the user's choice): the user's decimal separator of the Windows region
    // settings, as the window takes it.
    return QLocale::system().decimalPoint();
#else
    // The order is the POSIX precedence: LC_ALL overrides LC_NUMERIC, which overrides LANG. A
    // variable set to nothing counts as unset, so with LC_ALL empty and LC_NUMERIC at de_DE the
    // result is a comma.
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return QLocale(name).decimalPoint(); // "C", "POSIX" and unknown names give "."
    }
    return QStringLiteral(".");
#endif
}

// Names only the first such argument. The text starts with a blank so that it can follow a
// finished sentence directly.
QString optionsAfterDashesHint(const QStringList& positionals) {
    for (const QString& argument : positionals)
        if (looksLikeOption(argument))
            return QStringLiteral(" %1 steht nach -- und zählt darum als Angabe, nicht als "
                                  "Option; Optionen gehören vor --.")
                .arg(quoted(argument));
    return QString();
}

// Follows the parser's rules on the raw list: in "prog --zf 1 decode" the 1 is skipped as a value
// and the result is 3, in "prog --zf=1 decode" it is 2. A lone "-" counts as plain.
int firstPlainArgument(const QStringList& arguments) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == u"--")
            return -1;
        if (argument.startsWith(u'-') && argument.size() > 1) {
            if (kValueOptions.contains(optionNameOf(argument)) && !argument.contains(u'='))
                ++i;
            continue;
        }
        return i;
    }
    return -1;
}

int commandIndex(const QStringList& arguments) {
    const int index = firstPlainArgument(arguments);
    if (index < 0)
        return -1;
    const QString& argument = arguments.at(index);
    // The words have to match exactly, in lower case. A new command must be added here to be
    // found.
    return argument == u"decode" || argument == u"table" || argument == u"export" ||
                   argument == u"book"
               ? index
               : -1;
}

bool looksLikeCommand(const QString& argument) {
    if (argument.size() < 2)
        return false;
    for (const QChar c : argument)
        if (!c.isLetter())
            return false;
    const QString lower = argument.toLower();
    // These words are spellings of numbers and are left for the number reader to refuse.
    return lower != u"inf" && lower != u"infinity" && lower != u"nan";
}
