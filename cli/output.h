#pragma once
// Everything the command line prints goes out as UTF-8, whatever the terminal's locale says.
// A channel list that stops half-way on a full disk must never look finished: every write to
// standard output is checked, and so are the final flush and close.

#include <QString>

#include <stdexcept>

// Output that could not be written, to standard output or to a file; the message is German,
// names what and says why. The program ends with exit status 4.
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Before anything else: a reader that has gone away or a file size limit ends a write with an
// error instead of a silent kill, and a closed standard stream keeps its number, so that no
// file the program opens later takes its place.
void prepareStandardStreams();

// Writes to standard output and flushes; throws WriteError when the text does not get out.
void writeOut(const QString& text);

// Closes standard output once something was written; throws WriteError when the close
// reports a late failure.
void finishOut();

// Best effort: a message that cannot be shown has nowhere else to go.
void writeErr(const QString& text);

// The German reason for a system error number (errno), as a clause without full stop.
QString systemReason(int error);
