#pragma once

#include <QStringList>

// diodenmatrix-cli table: one calculated socket per channel over a range of frequencies, as an
// aligned text table or as CSV. arguments start with the program name; "table" is already gone.
int runTable(const QStringList& arguments);
