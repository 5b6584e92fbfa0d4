#pragma once
// A PNG picture of the program's resources, read by Qt's own PNG reader alone. Asked for a
// picture by its file name, Qt loads every image plugin (GIF, ICO, JPEG, SVG and the libraries
// they need) to ask each whether it reads the file, before its built-in PNG reader does: time
// at start that no picture of the first frame needs.

#include <QPixmap>
#include <QString>

QPixmap pngPicture(const QString& path);
