#pragma once

#include <QStringList>

// The default command: one calculation from the three fields or one frequency. Prints the
// result (text or --json) and gives the exit code; throws UsageError and the computation's
// errors to the caller.
int runCalculate(const QStringList& arguments);
