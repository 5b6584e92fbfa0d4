#include "widgets/stylepictures.h"

#include "widgets/pngpicture.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPixmapCache>
#include <QStyle>

namespace {

const QString kFusionGroupBoxFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// A number as Qt writes it into such a key: its bytes in memory order, each as two hex digits,
// the low half first.
template <typename T> QString hexBytes(T value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    QString text;
    text.reserve(2 * static_cast<qsizetype>(sizeof value));
    for (std::size_t i = 0; i < sizeof value; ++i) {
        text += QLatin1Char(kDigits[bytes[i] & 0xf]);
        text += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return text;
}

constexpr unsigned kPixmapType = 0; // a pixmap, not a bitmap

} // namespace

QString pixmapCacheKeyOf(const QString& path) {
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
           hexBytes(static_cast<unsigned>(file.lastModified().toSecsSinceEpoch())) +
           hexBytes(static_cast<quint64>(file.size())) + hexBytes(kPixmapType);
}

void cacheStyleFramePictures() {
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0)
        return;
    const QString key = pixmapCacheKeyOf(kFusionGroupBoxFrame);
    if (key.isEmpty())
        return;
    const QPixmap frame = pngPicture(kFusionGroupBoxFrame);
    if (!frame.isNull())
        QPixmapCache::insert(key, frame);
}
