#pragma once
// Everything the command line prints goes out as UTF-8, whatever the terminal's locale says.

#include <QString>

void writeOut(const QString& text);
void writeErr(const QString& text);
