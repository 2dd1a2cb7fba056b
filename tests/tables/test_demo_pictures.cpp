// The demo's generated pictures load as the windows load them (QImage), with their colours.
#include "W58Demo.h"
#include "demo_internal.h"

#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Builds the demo's pictures and loads them back through QImage, checking sizes and colours. One
// test sends a computed colour gradient straight through the BMP and JPEG encoders and compares
// pixels. The other builds a whole demo installation in a temporary folder, opens the files under
// its two picture folders and then samples two known pictures.
class DemoPicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void encodersRoundTrip_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("whole blocks") << 64 << 32;
        // 37 and 21 both leave a remainder of 5 when divided by 8, so the last JPEG blocks are cut
        // on both edges. A BMP row of 37 * 3 = 111 bytes also needs one padding byte.
        QTest::newRow("partial blocks") << 37 << 21;
    }

    void encodersRoundTrip()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        std::vector<unsigned char> rgb(std::size_t(width * height * 3));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char* p = &rgb[std::size_t((y * width + x) * 3)];
                // Multiplying before dividing keeps the integer ramp fine: at width 64 the last
                // column gives 255 * 63 / 64 = 251, so the value fits a byte.
                p[0] = static_cast<unsigned char>(255 * x / width);
                p[1] = static_cast<unsigned char>(255 * y / height);
                p[2] = 90;
            }
        QImage bmp;
        QVERIFY(bmp.loadFromData(w58admin::demo::BmpImage(width, height, rgb), "BMP"));
        QImage jpeg;
        QVERIFY(jpeg.loadFromData(w58admin::demo::JpegImage(width, height, rgb), "JPG"));
        QCOMPARE(bmp.size(), QSize(width, height));
        QCOMPARE(jpeg.size(), QSize(width, height));
        double jpegError = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned char* p = &rgb[std::size_t((y * width + x) * 3)];
                // BMP is stored without loss here, so the pixels must match exactly.
                QCOMPARE(bmp.pixel(x, y), qRgb(p[0], p[1], p[2]));
                const QRgb j = jpeg.pixel(x, y);
                // Sums three channel differences per pixel. At 64 by 32 that is 6144 samples, so
                // the total must stay below 24576.
                jpegError +=
                    std::abs(qRed(j) - p[0]) + std::abs(qGreen(j) - p[1]) + std::abs(qBlue(j) - p[2]);
            }
        // A lossy smooth gradient stays within a few levels on average.
        QVERIFY2(jpegError / (width * height * 3) < 4,
                 qPrintable(QString::number(jpegError / (width * height * 3))));
    }

    void demoPicturesLoad()
    {
        QTemporaryDir dir;
        w58admin::DemoOptions options;
        options.installFolder = dir.filePath(u"inst"_s);
        const w58admin::DemoResult demo = w58admin::BuildDemoInstallation(options);
        QVERIFY2(demo.ok, qPrintable(demo.error));
        int count = 0;
        for (const QString& root : {demo.installFolder + u"/pictures"_s, demo.pictureRootFolder}) {
            QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QImage image(path);
                QVERIFY2(!image.isNull(), qPrintable(path));
                QVERIFY(image.width() >= 32 && image.height() >= 32);
                ++count;
            }
        }
        // Guards against an empty folder, where the loop above would pass without loading
        // anything.
        QVERIFY(count > 50);
        // The cherry swatch is cherry-coloured; a white product photo has its light background.
        const QColor cherry = QImage(demo.installFolder + u"/pictures/panels/22.bmp"_s).pixelColor(32, 2);
        QVERIFY(cherry.red() > 120 && cherry.green() < 100 && cherry.blue() < 70);
        const QColor background = QImage(demo.installFolder + u"/pictures/EB-1001.jpg"_s).pixelColor(3, 3);
        QVERIFY(background.red() > 220 && background.green() > 220 && background.blue() > 220);
    }
};

QTEST_MAIN(DemoPicturesTest)
#include "test_demo_pictures.moc"
