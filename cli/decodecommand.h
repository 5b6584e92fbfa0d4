#pragma once

#include <QStringList>

// diodenmatrix-cli decode: from the sixteen pin symbols of a wired socket to its code words
// and channels. arguments start with the program name; the word "decode" is already gone.
int runDecode(const QStringList& arguments);
