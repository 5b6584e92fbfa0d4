/*
 * Decodes a picture as PNG; a failed read gives a null pixmap.
 */
#include "widgets/pngpicture.h"

#include <QImageReader>

QPixmap pngPicture(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
