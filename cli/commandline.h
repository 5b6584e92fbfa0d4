#pragma once
// What the commands of diodenmatrix-cli share: exit codes, the usage error, the radio-group
// options with their friendly names, the decimal separator and the numbers of the fields.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

enum ExitCode : int {
    kExitComputed = 0,
    kExitRasterError = 1,
    kExitUsage = 2,
    kExitInput = 3, // conversion or input error of the computation
    kExitWrite = 4, // export: the file could not be written
};

// A command line that cannot be run as given; the message is German and says why.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// The item indexes of the four radio groups; the defaults are the window's start values.
struct RadioSettings {
    std::int32_t Modus = 0;
    std::int32_t Raster = 1;
    std::int32_t ZF = 0;
    std::int32_t Relais = 0;
};

// Options every command knows: --help, --modus, --zf, --relais, --separator and, unless the
// command reads the raster elsewhere, --raster.
void addCommonOptions(QCommandLineParser& parser, bool withRaster);

// Parses arguments (the program name first) and throws UsageError in German for an unknown
// option, a missing value or a value given to a switch.
void parseArguments(QCommandLineParser& parser, const QStringList& arguments);

// The radio groups from --modus, --raster, --zf and --relais: integer indexes or names such as
// "kf81", "12.5", "10,7" or "-0.6". Throws UsageError for anything else.
RadioSettings readRadioSettings(const QCommandLineParser& parser);

// The decimal separator: --separator when given (exactly one Unicode character), else the one
// of the locale named by LC_ALL, LC_NUMERIC or LANG ("." for C, POSIX or none).
QString readSeparator(const QCommandLineParser& parser);
QString localeSeparator();

// A number of the kHz or Hz field: "." or the separator as decimal point, fractions and
// exponents allowed, "nan" and "inf" passed on for the computation to reject.
double parseFieldNumber(const QString& text, const QString& separator, const QString& field);

// The German name of a mode for messages ("2m / 70cm", "KF81", "KF83").
QString modeName(std::int32_t modus);

// Index of the first argument that names a command ("decode", "table", "export"), or -1.
int commandIndex(const QStringList& arguments);
