#pragma once
// What the commands of diodenmatrix-cli share: exit codes, the usage and input errors, the
// radio-group options with their friendly names, the decimal separator and the numbers of the
// fields.

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include "cli/error.h"
#include "matrix/radio.h"    // RadioSettings
#include "plan/numbers.h"    // NumberReading
#include "plan/radionames.h" // toQString(), modeName(), rasterName()

#include <cstdint>
#include <string_view>

// Options every command knows: --help, --modus, --zf, --relais, --separator and, unless the
// command reads the raster elsewhere, --raster.
void addCommonOptions(QCommandLineParser& parser, bool withRaster);

// Parses arguments (the program name first) and throws a usage error in German for an unknown
// option, a missing value or a value given to a switch.
void parseArguments(QCommandLineParser& parser, const QStringList& arguments);

// The start of every command: the common options (--raster too unless withRaster is false) and
// the command's own, then arguments parsed. False when --help was asked for: help has been
// written and the command ends with exit status 0.
bool parseCommand(QCommandLineParser& parser, const QStringList& arguments, bool withRaster,
                  const QList<QCommandLineOption>& own, const QString& help);

// The radio groups from --modus, --raster, --zf and --relais: integer indexes or names such as
// "kf81", "12.5", "10,7" or "-0.6". Throws a usage error for anything else.
RadioSettings readRadioSettings(const QCommandLineParser& parser);

// The decimal separator: --separator when given (exactly one Unicode character that cannot be
// part of a number itself), else the one of the locale named by LC_ALL, LC_NUMERIC or LANG
// ("." for C, POSIX or none); on Windows the one of the user's region settings. Commands read it first, before any field, so that a bad one is
// refused before it can split a number.
QString readSeparator(const QCommandLineParser& parser);
QString localeSeparator();

// " Optionen gehören vor --; ..." when one of the positional arguments looks like an option
// (and so can only have stood after --), else an empty text. Appended to messages about them.
QString optionsAfterDashesHint(const QStringList& positionals);

// The number read from text, or an input error (exit 3) with the reader's reason; a text that
// is no number at all gets the hint that options go before "--".
template <typename T> T numberOrInputError(const NumberReading<T>& reading, const QString& text) {
    if (reading.ok())
        return reading.value;
    throw inputError(reading.reason + (reading.problem == NumberProblem::NotANumber
                                           ? optionsAfterDashesHint({text})
                                           : QString()));
}

// Index of the first argument that is neither an option nor an option's value, before any
// "--"; -1 when there is none.
int firstPlainArgument(const QStringList& arguments);

// Index of the first plain argument when it names a command ("decode", "table", "export", "book"),
// else -1.
int commandIndex(const QStringList& arguments);

// True for a plain first argument that can only be meant as a command: a word of letters
// (a frequency field holds digits).
bool looksLikeCommand(const QString& argument);
