#pragma once
// The error box of the program: the message of an error that a window handler met, with the
// error icon and an OK button, captioned with the program's title.

#include <QString>

void ShowErrorBox(const QString& message);
