#pragma once
// The faces of the forms on Windows. The forms name Linux's metric stand-ins (Liberation Sans
// for "MS Sans Serif", Liberation Mono for the code words); a Windows computer has the
// originals, and the stand-ins at most by chance.

#include <QStringList>

class QWidget;

// The faces to ask for, in order of preference, for a face a form names: the Windows
// originals first, the form's own face last. Empty for a face that needs no replacing.
QStringList windowsFacesFor(const QString& formFace);

// On Windows, gives every widget of root (root included) whose form set a face the Windows
// faces for it; elsewhere does nothing.
void useWindowsFaces(QWidget* root);
