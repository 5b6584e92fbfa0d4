#pragma once
// The name a save dialog offers in its name field.

#include <QString>

class QFileDialog;

// Offers name (a bare file name, no folder) in the dialog's name field, the folder the dialog
// shows staying as it is.
void suggestFileName(QFileDialog& dialog, const QString& name);
