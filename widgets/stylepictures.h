#pragma once
// The frame pictures of Qt's own styles, read before the first frame by Qt's PNG reader alone.
// Fusion reads its group box frame by file name at the first paint of a group box, and Qt
// answers a picture asked for by name by loading every image plugin (GIF, ICO, JPEG, SVG and
// the libraries they need) before its built-in PNG reader takes it: a millisecond at start for
// a picture of 485 bytes. Put into Qt's pixmap cache under the key that Qt looks it up by, the
// picture is found there and no plugin is loaded. Where the key is not the one this Qt uses,
// Qt reads the picture itself as before: the frame looks the same either way.

#include <QString>

// The key under which Qt's pixmap cache keeps a picture read by file name (QPixmap(path)), or
// an empty string for a file that does not exist.
QString pixmapCacheKeyOf(const QString& path);

// Puts the group box frame of Fusion into the pixmap cache when the application's style is
// Fusion; other styles draw their frames without it, and nothing is read.
void cacheStyleFramePictures();
