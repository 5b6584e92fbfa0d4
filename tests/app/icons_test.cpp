// The program's icon in every size: the theme's PNGs, the scalable picture and the Windows
// icon file, all the same chip as the window's 32 x 32 picture.
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QtTest>

#if DIODENMATRIX_SVG
#include <QPainter>
#include <QSvgRenderer>
#endif

namespace {

const QDir kResources(QStringLiteral(DIODENMATRIX_RESOURCES_DIR));

// The OR sets the alpha byte to 255 because colours from qRgb() carry it; the separate alpha test
// then leaves out pixels that are not fully opaque. Without that test the transparent corners,
// 0x00000000, would count as black.
int countColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xff000000u) == colour && qAlpha(image.pixel(x, y)) == 255;
    return n;
}

// The chip's look at any size: transparent corners, a black body that fills about a third of
// the square, yellow pins.
void checkChip(const QImage& image, int size) {
    // The size is checked first because the checks below read pixels by it. A failed QCOMPARE
    // returns from this helper only, so the calling test function runs on.
    QCOMPARE(image.size(), QSize(size, size));
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    const int area = size * size;
    const int black = countColour(image, qRgb(0, 0, 0));
    // At 32 pixels the area is 1024, so 205 to 511 black pixels pass, and the yellow check below
    // needs at least 26.
    QVERIFY2(black > area / 5 && black < area / 2, qPrintable(QString::number(black)));
    QVERIFY(countColour(image, qRgb(255, 255, 0)) > area / 40);
}

} // namespace

class IconsTest : public QObject {
    Q_OBJECT
private slots:
    void themeSizes_data();
    void themeSizes();
    void windowsIcon();
    void scalable();
};

void IconsTest::themeSizes_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::newRow("16") << "icons/icon-16.png" << 16;
    QTest::newRow("24") << "icons/icon-24.png" << 24;
    // windowsIcon() compares this picture with the 32 pixel image inside icon.ico, so the two
    // files have to change together.
    QTest::newRow("32") << "icon.png" << 32;
    QTest::newRow("48") << "icons/icon-48.png" << 48;
    QTest::newRow("64") << "icons/icon-64.png" << 64;
    QTest::newRow("128") << "icons/icon-128.png" << 128;
    QTest::newRow("256") << "icons/icon-256.png" << 256;
}

void IconsTest::themeSizes() {
    QFETCH(QString, file);
    QFETCH(int, size);
    QImageReader reader(kResources.filePath(file));
    QCOMPARE(reader.format(), QByteArray("png"));
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    checkChip(image, size);
}

// 16, 24, 32, 48 and 256 pixels; the 32 image is the window's picture, pixel for pixel.
void IconsTest::windowsIcon() {
    QImageReader reader(kResources.filePath(QStringLiteral("icon.ico")));
    QCOMPARE(reader.format(), QByteArray("ico"));
    QCOMPARE(reader.imageCount(), 5);
    // Both sides become ARGB32 because QImage's comparison also takes a different pixel format for
    // a difference.
    const QImage window = QImage(kResources.filePath(QStringLiteral("icon.png")))
                              .convertToFormat(QImage::Format_ARGB32);
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        sizes.append(image.width());
        checkChip(image, image.width());
        if (image.width() == 32)
            QCOMPARE(image, window);
    }
    // checkChip() was given each image's own width, which proves only that the image is square;
    // this list pins the sizes and their order.
    QCOMPARE(sizes, (QList<int>{16, 24, 32, 48, 256}));
}

// The SVG drawn at 256 pixels is the 256 pixel PNG, up to the edges' antialiasing.
void IconsTest::scalable() {
#if DIODENMATRIX_SVG
    QSvgRenderer renderer(kResources.filePath(QStringLiteral("icons/icon.svg")));
    QVERIFY(renderer.isValid());
    QImage drawn(256, 256, QImage::Format_ARGB32);
    // A QImage made from a size starts with uninitialised pixels, and the SVG leaves the corners
    // unpainted.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    renderer.render(&painter);
    painter.end();
    const QImage png = QImage(kResources.filePath(QStringLiteral("icons/icon-256.png")))
                           .convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = png.pixel(x, y);
            // The comparison binds tighter than +=, so each pixel adds 0 or 1. An alpha of 255
            // against 200 in the same colour sums to 55 and passes; opaque black against yellow
            // sums to 510 and counts. The limit below is 655 of 65536 pixels.
            differing += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                             std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b)) >
                         64;
        }
    QVERIFY2(differing < 256 * 256 / 100, qPrintable(QString::number(differing)));
#else
    QSKIP("no Qt Svg in this build");
#endif
}

QTEST_GUILESS_MAIN(IconsTest)
#include "icons_test.moc"
