#pragma once
// The command line's own errors: a German message that says why, and the exit status the
// program ends with.

#include <QString>

#include <stdexcept>

enum ExitCode : int {
    kExitComputed = 0,
    kExitRasterError = 1,
    kExitUsage = 2,
    kExitInput = 3, // a number that cannot be read or used, or the computation's error
    kExitWrite = 4, // standard output or the output file could not be written
};

class CommandLineError : public std::runtime_error {
public:
    CommandLineError(ExitCode exitCode, const QString& message)
        : std::runtime_error(message.toStdString()), m_exitCode(exitCode), m_message(message) {}
    ExitCode exitCode() const { return m_exitCode; }
    QString message() const { return m_message; }

private:
    ExitCode m_exitCode;
    QString m_message;
};

// A command line that cannot be run as given: an unknown command or option, a missing or
// wrong option value, the wrong number of fields.
inline CommandLineError usageError(const QString& message) {
    return {kExitUsage, message};
}

// A number given for the computation (a field, the one frequency, --from, --to, --step) that
// is no number or lies outside what it may be, whichever number it is.
inline CommandLineError inputError(const QString& message) {
    return {kExitInput, message};
}

// Output that could not be written, to standard output or to a file; the message names what
// and says why.
inline CommandLineError writeError(const QString& message) {
    return {kExitWrite, message};
}
