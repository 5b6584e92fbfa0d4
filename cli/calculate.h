#pragma once

#include "cli/commandline.h"
#include "matrix/matrix.h"

#include <QStringList>

// The default command: one calculation from the three fields or one frequency. Prints the
// result (text or --json) and gives the exit code; throws a usage error and the computation's
// errors to the caller.
int runCalculate(const QStringList& arguments);

// The positional arguments as the frequency fields: MHZ KHZ HZ or one FREQUENZ. Throws
// a usage error for any other number of them.
QStringList frequencyFields(const QCommandLineParser& parser);

// The computation's input from the radio groups and the fields as given on the command line:
// MHZ KHZ HZ as typed into the window, or one FREQUENZ in MHz split as a user types it. Throws
// an input error for numbers that cannot be read or typed.
TMatrixInput inputFromFields(const RadioSettings& radio, const QStringList& fields,
                             const QString& separator);
