#pragma once

#include <QStringList>

// diodenmatrix-cli book: one wiring sheet per channel of a list (or of the frequencies given),
// page by page into one PDF, then the summary with the totals to buy and the rows left out.
// arguments start with the program name; "book" is already gone. Needs the application of
// makeExportApplication.
int runBook(const QStringList& arguments);
