// Picture decoding (JPEG, GIF animations, what Qt reads), the BMP conversion and the
// full-screen picture window, on files the test writes itself.
#include "present/KeyMap.h"
#include "present/Pictures.h"
#include "present/TfrmPicView.h"

#include <QAction>
#include <QApplication>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QThreadPool>
#include <QtTest>

#include <cstdio>
#include <functional>

#include <gif_lib.h>
#include <jpeglib.h>

using namespace lotavo::ui;

namespace {

// The key code passed to showPicture as the start/stop key. It equals Qt::Key_Space, which the
// closing test presses.
constexpr int kSpace = 0x20;

using Fill = std::function<void(int x, int y, JSAMPLE* pixel)>;

// Writes a baseline JPEG through libjpeg, asking fill for each pixel's components, one scanline at
// a time. A single row buffer of width times components samples is reused for every scanline.
void writeJpeg(const QString& path, int width, int height, J_COLOR_SPACE space, int components, const Fill& fill)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    // On failure QVERIFY records it and returns from this helper, so the calling test fails.
    QVERIFY(out);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    // in_color_space must be set before jpeg_set_defaults, because that call chooses the stored
    // colour space from it.
    cinfo.in_color_space = space;
    jpeg_set_defaults(&cinfo);  // CMYK input also writes the Adobe marker
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // For example, width 37 with 3 components gives 111 samples per row.
    std::vector<JSAMPLE> row(static_cast<size_t>(width * components));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            fill(x, y, &row[static_cast<size_t>(x * components)]);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}

// Left half red, right half blue.
void writeRedBlueJpeg(const QString& path, int width = 32, int height = 32)
{
    // With the default width of 32, columns 0 to 15 are red and 16 to 31 are blue.
    writeJpeg(path, width, height, JCS_RGB, 3, [width](int x, int, JSAMPLE* p) {
        bool left = x < width / 2;
        p[0] = left ? 255 : 0, p[1] = 0, p[2] = left ? 0 : 255;
    });
}

// Red rises by 40 per row, from 10 at row 0 to 210 at row 5. Each of the six rows gets a distinct
// colour that still fits in a byte.
QColor rowColour(int y) { return QColor(10 + 40 * y, 100, 50); }
const QColor kGreen(0, 200, 0);
const QColor kCyan(0, 255, 255);

// Emits one GIF frame: a graphics control extension with its disposal, delay and transparent
// index, then the image descriptor, then the rows. rows is indexed by row within area, and each
// row must hold area.width() indices.
void putFrame(GifFileType* gif, int disposal, int delay, int transparent, QRect area, bool interlace,
              ColorMapObject* local, const std::vector<std::vector<GifPixelType>>& rows)
{
    GraphicsControlBlock control{disposal, false, delay, transparent};
    GifByteType extension[4];
    size_t length = EGifGCBToExtension(&control, extension);
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
    EGifPutImageDesc(gif, area.x(), area.y(), area.width(), area.height(), interlace, local);
    // Interlaced frames store their rows in four passes. For a height of 6 the order is 0, 4, 2,
    // 1, 3, 5.
    std::vector<int> order;
    if (interlace) {
        for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = start; y < area.height(); y += step)
                order.push_back(y);
    } else {
        for (int y = 0; y < area.height(); ++y)
            order.push_back(y);
    }
    for (int y : order)
        EGifPutLine(gif, const_cast<GifPixelType*>(rows[static_cast<size_t>(y)].data()), area.width());
}

// 8 × 6, four frames: an interlaced full frame with one colour per row; a green square
// restored afterwards (dispose to previous); a frame with its own colour map and a transparent
// index, cleared afterwards (dispose to background); one green pixel.
void writeAnimatedGif(const QString& path)
{
    // A 16-entry map, a power of two as giflib colour maps require. Index 0 is white and serves as
    // the background, 1 to 6 are the row colours, 9 is green and the rest stay black.
    GifColorType colours[16] = {};
    colours[0] = {255, 255, 255};
    for (int y = 0; y < 6; ++y)
        colours[1 + y] = {static_cast<GifByteType>(rowColour(y).red()), 100, 50};
    colours[9] = {0, 200, 0};
    ColorMapObject* global = GifMakeMapObject(16, colours);
    // The local map for the third frame: index 0 is magenta, and also that frame's transparent
    // index; index 1 is cyan.
    GifColorType localColours[2] = {{255, 0, 255}, {0, 255, 255}};
    ColorMapObject* local = GifMakeMapObject(2, localColours);
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    QVERIFY(gif);
    // Graphics control extensions belong to GIF89a, so the file is marked with that version.
    EGifSetGifVersion(gif, true);
    // An 8 by 6 logical screen with 8 bits of colour resolution and background index 0.
    EGifPutScreenDesc(gif, 8, 6, 8, 0, global);

    std::vector<std::vector<GifPixelType>> rows;
    for (int y = 0; y < 6; ++y)
        rows.push_back(std::vector<GifPixelType>(8, static_cast<GifPixelType>(1 + y)));
    // Delays are in hundredths of a second: 10, 1, 0 and 5 for the four frames.
    putFrame(gif, DISPOSE_DO_NOT, 10, NO_TRANSPARENT_COLOR, QRect(0, 0, 8, 6), true, nullptr, rows);
    putFrame(gif, DISPOSE_PREVIOUS, 1, NO_TRANSPARENT_COLOR, QRect(1, 1, 2, 2), false, nullptr, {{9, 9}, {9, 9}});
    // These rows are placed at (4,2). Index 1 draws cyan, while index 0 is transparent and leaves
    // the earlier picture visible.
    putFrame(gif, DISPOSE_BACKGROUND, 0, 0, QRect(4, 2, 3, 2), false, local, {{1, 0, 1}, {0, 1, 0}});
    // The global colours again as a local map: giflib's encoder leaks the previous frame's
    // local map when the next frame has none.
    putFrame(gif, DISPOSE_DO_NOT, 5, NO_TRANSPARENT_COLOR, QRect(0, 0, 1, 1), false, global, {{9}});
    EGifCloseFile(gif, &error);
    GifFreeMapObject(global);
    GifFreeMapObject(local);
}

// The open result is not checked, so a missing file gives an empty array.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A per-channel tolerance absorbs JPEG's lossy colour shifts: 12 by default, 3 for the flat grey
// picture.
bool near(QColor actual, QColor expected, int tolerance = 12)
{
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Runs `action` on the modal window once it is open and has expanded to the whole screen;
// closes it if it is still open later.
void whenModal(std::function<void(QWidget*)> action)
{
    // showPicture runs a modal loop and returns only when its window closes, so the action is
    // queued to run from inside that loop.
    QTimer::singleShot(0, [action] {
        // The QTRY macros keep processing events until the condition holds or they time out. On a
        // timeout they return from this lambda.
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        // A QPointer, so the watchdog sees null once the window has been deleted.
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        QTRY_COMPARE(modal->geometry(), QRect(QPoint(0, 0), modal->screen()->size()));
        // Watchdog: a window still shown after five seconds is closed so the blocked showPicture
        // call can return, and the test fails.
        QTimer::singleShot(5000, [modal] {
            if (modal && modal->isVisible()) {
                modal->close();
                QFAIL("the picture window did not close");
            }
        });
        action(modal);
    });
}

}  // namespace

// All files go into one temporary directory that lives as long as the test object. Tests therefore
// overwrite the names they share, such as anim.gif and show.jpg.
class PicturesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void jpegColourModelsDecodeToTheirColours()
    {
        writeRedBlueJpeg(file("rgb.jpg"));
        writeJpeg(file("grey.jpg"), 16, 8, JCS_GRAYSCALE, 1, [](int, int, JSAMPLE* p) { p[0] = 200; });
        // Adobe CMYK stores the inks inverted: (255, 0, 0, 255) is no cyan, full magenta and yellow.
        writeJpeg(file("cmyk.jpg"), 16, 8, JCS_CMYK, 4, [](int, int, JSAMPLE* p) {
            p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
        });

        DecodedPicture rgb = decodePicture(file("rgb.jpg"));
        QVERIFY2(rgb.ok(), qPrintable(rgb.error));
        QCOMPARE(rgb.frames.size(), size_t(1));
        QCOMPARE(rgb.frames[0].size(), QSize(32, 32));
        // Column 4 lies in the red half, column 28 in the blue half, and row 16 is at mid-height.
        QVERIFY(near(at(rgb.frames[0], 4, 16), Qt::red));
        QVERIFY(near(at(rgb.frames[0], 28, 16), Qt::blue));
        // The top byte of the ARGB pixel is alpha, so JPEG frames must come out fully opaque.
        QCOMPARE(rgb.frames[0].pixel(4, 16) >> 24, 0xFFu);

        DecodedPicture grey = decodePicture(file("grey.jpg"));
        QVERIFY2(grey.ok(), qPrintable(grey.error));
        // A flat grey survives compression almost exactly, hence the tight tolerance of 3.
        QVERIFY(near(at(grey.frames[0], 3, 3), QColor(200, 200, 200), 3));

        DecodedPicture cmyk = decodePicture(file("cmyk.jpg"));
        QVERIFY2(cmyk.ok(), qPrintable(cmyk.error));
        // Full magenta and full yellow together give red.
        QVERIFY(near(at(cmyk.frames[0], 3, 3), Qt::red));
    }

    void brokenOrHugeJpegsGiveErrors()
    {
        writeRedBlueJpeg(file("good.jpg"), 64, 64);
        QByteArray good = readAll(file("good.jpg"));
        // Half the file cuts the compressed data off mid-stream.
        writeAll(file("truncated.jpg"), good.left(good.size() / 2));
        // Keeps the first three bytes, the start-of-image marker and the next marker's FF, so the
        // file still begins like a JPEG. Seed 7 makes the noise repeatable.
        QByteArray garbage = good.left(3);
        QRandomGenerator random(7);
        for (int i = 0; i < 400; ++i)
            garbage.append(static_cast<char>(random.bounded(256)));
        writeAll(file("garbage.jpg"), garbage);
        QByteArray wide = good;
        // FF C0 starts the baseline start-of-frame segment. After it come two length bytes, one
        // precision byte and two height bytes, so the width sits at offsets 7 and 8, high byte
        // first; 0x4E20 is 20000.
        qsizetype frame = wide.indexOf(QByteArray("\xFF\xC0", 2));
        QVERIFY(frame > 0);
        wide[frame + 7] = char(0x4E), wide[frame + 8] = char(0x20);  // 20000 pixels wide
        writeAll(file("wide.jpg"), wide);

        // Every failure must name the file's path in its message, including missing.jpg, which is
        // never written.
        for (const char* name : {"truncated.jpg", "garbage.jpg", "wide.jpg", "missing.jpg"}) {
            DecodedPicture picture = decodePicture(file(name));
            QVERIFY2(!picture.ok(), name);
            QVERIFY2(picture.error.contains(file(name)), qPrintable(picture.error));
        }
        // The oversized picture must give the size-limit message, which contains 太大, rather than a
        // decoding error.
        QVERIFY(decodePicture(file("wide.jpg")).error.contains(QStringLiteral("太大")));
    }

    void gifFramesAreComposedAsAnimated()
    {
        writeAnimatedGif(file("anim.gif"));
        DecodedPicture gif = decodePicture(file("anim.gif"));
        QVERIFY2(gif.ok(), qPrintable(gif.error));
        QCOMPARE(gif.frames.size(), size_t(4));
        // Delays come out in milliseconds: 10 hundredths give 100 and 5 give 50, while the short
        // frames' 1 and 0 both come out as 20.
        QCOMPARE(gif.delaysMs, (std::vector<int>{100, 20, 20, 50}));
        // Every frame is composed onto the full 8 by 6 logical screen, not left at its own area.
        for (const QImage& frame : gif.frames)
            QCOMPARE(frame.size(), QSize(8, 6));

        // Column 7 of the first frame checks that each interlaced row landed in its own place.
        for (int y = 0; y < 6; ++y)
            QCOMPARE(at(gif.frames[0], 7, y), rowColour(y));
        QCOMPARE(at(gif.frames[1], 1, 1), kGreen);
        QCOMPARE(at(gif.frames[1], 2, 2), kGreen);
        // Outside the 2 by 2 green square, the second frame still shows the first.
        QCOMPARE(at(gif.frames[1], 0, 0), rowColour(0));
        // Frame 2 restored what was under it, and draws with its own colours and transparency.
        QCOMPARE(at(gif.frames[2], 1, 1), rowColour(1));
        QCOMPARE(at(gif.frames[2], 4, 2), kCyan);
        QCOMPARE(at(gif.frames[2], 5, 2), rowColour(2));
        QCOMPARE(at(gif.frames[2], 5, 3), kCyan);
        // Frame 3 was cleared to transparent after showing.
        QCOMPARE(qAlpha(gif.frames[3].pixel(4, 2)), 0);
        QCOMPARE(qAlpha(gif.frames[3].pixel(5, 3)), 0);
        QCOMPARE(at(gif.frames[3], 3, 2), rowColour(2));
        // The last frame's single pixel at (0,0) is global index 9, which is green.
        QCOMPARE(at(gif.frames[3], 0, 0), kGreen);
    }

    void brokenOrHugeGifsGiveErrorsOrTheirGoodFrames()
    {
        writeAnimatedGif(file("anim.gif"));
        QByteArray good = readAll(file("anim.gif"));
        // Dropping the last 10 bytes cuts into the final frame and its trailer. The three earlier
        // frames stay complete, so decoding still succeeds with those.
        writeAll(file("cut-late.gif"), good.left(good.size() - 10));
        // The first 85 bytes hold the header, screen descriptor, 48-byte colour map, first control
        // extension and first image descriptor, and they end inside that frame's data. No frame is
        // complete, so the result is an error.
        writeAll(file("cut-early.gif"), good.left(85));
        // A valid signature followed by seeded noise.
        QByteArray noise("GIF89a");
        QRandomGenerator random(11);
        for (int i = 0; i < 300; ++i)
            noise.append(static_cast<char>(random.bounded(256)));
        writeAll(file("noise.gif"), noise);
        QByteArray wide = good;
        // Bytes 6 and 7 follow the six-byte signature and are stored low byte first, giving
        // 0x4E20.
        wide[6] = char(0x20), wide[7] = char(0x4E);  // logical screen 20000 wide
        writeAll(file("wide.gif"), wide);

        DecodedPicture late = decodePicture(file("cut-late.gif"));
        QVERIFY2(late.ok(), qPrintable(late.error));
        QCOMPARE(late.frames.size(), size_t(3));
        for (const char* name : {"cut-early.gif", "noise.gif", "wide.gif"}) {
            DecodedPicture picture = decodePicture(file(name));
            QVERIFY2(!picture.ok(), name);
            QVERIFY(!picture.error.isEmpty());
        }
        QVERIFY(decodePicture(file("wide.gif")).error.contains(QStringLiteral("太大")));
    }

    void bmpAndPngDecodeThroughQt()
    {
        // Every pixel is distinct by x and y, so any misplaced or reordered pixel shows up in the
        // comparison.
        QImage image(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                image.setPixel(x, y, qRgb(x * 50, y * 80, 30));
        for (const char* name : {"p.bmp", "p.png"}) {
            QVERIFY(image.save(file(name)));
            DecodedPicture picture = decodePicture(file(name));
            QVERIFY2(picture.ok(), qPrintable(picture.error));
            // BMP and PNG are lossless here, so once in the same format the decoded frame must
            // equal the source exactly.
            QCOMPARE(picture.frames[0].convertToFormat(QImage::Format_RGB32), image);
        }
    }

    void jpegConvertsToBottomUpPaddedBmp()
    {
        // 37 pixels: rows of 111 bytes padded to 112. Top rows red, bottom rows blue.
        writeJpeg(file("c.jpg"), 37, 8, JCS_RGB, 3, [](int, int y, JSAMPLE* p) {
            // Rows 0 to 3 are red and rows 4 to 7 are blue.
            p[0] = y < 4 ? 255 : 0, p[1] = 0, p[2] = y < 4 ? 0 : 255;
        });
        QString error;
        QVERIFY2(convertJpegToBmp(file("c.jpg"), file("c.bmp"), &error), qPrintable(error));
        QByteArray bytes = readAll(file("c.bmp"));
        QVERIFY(bytes.startsWith("BM"));
        // 54 header bytes (a 14-byte file header plus a 40-byte info header), then eight rows of
        // 112 bytes.
        QCOMPARE(bytes.size(), 54 + 112 * 8);
        // Offset 28 is the info header's bits-per-pixel field.
        QCOMPARE(int(bytes[28]), 24);
        // Reading back through Qt checks the row order: rows stored top-down would come back
        // upside down, and the red and blue checks below would swap. Column 36 is the last pixel
        // before each row's padding byte.
        QImage reloaded(file("c.bmp"), "BMP");
        QCOMPARE(reloaded.size(), QSize(37, 8));
        QImage decoded = decodePicture(file("c.jpg")).frames[0];
        // The BMP must hold exactly the pixels decodePicture gives for the same JPEG.
        QCOMPARE(reloaded.convertToFormat(QImage::Format_RGB32), decoded.convertToFormat(QImage::Format_RGB32));
        QVERIFY(near(at(reloaded, 36, 0), Qt::red));
        QVERIFY(near(at(reloaded, 36, 7), Qt::blue));

        // none.jpg never exists. The failure must fill error and leave no partial output file.
        QVERIFY(!convertJpegToBmp(file("none.jpg"), file("none.bmp"), &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(file("none.bmp")));
    }

    void viewPlaysAnimationAndClearsOnBadFile()
    {
        writeAnimatedGif(file("anim.gif"));
        PictureView view;
        // Sized to the picture and not centred, so view pixel (1,1) is picture pixel (1,1).
        view.resize(8, 6);
        view.setCentered(false);
        QVERIFY(view.load(file("anim.gif")));
        QCOMPARE(view.pictureSize(), QSize(8, 6));
        QCOMPARE(view.grab().toImage().pixelColor(1, 1), rowColour(1));
        // After the first frame's 100 ms, the second frame puts green at (1,1), and QTRY waits for
        // it.
        QTRY_COMPARE(view.grab().toImage().pixelColor(1, 1), kGreen);

        // A lone signature with no frames.
        writeAll(file("bad.gif"), QByteArray("GIF89a"));
        QString error;
        QVERIFY(!view.load(file("bad.gif"), &error));
        // A failed load also empties the view of the animation it showed before.
        QVERIFY(view.isEmpty());
        QVERIFY(!error.isEmpty());
    }

    void preparedPictureIsTheOneShownAtItsSize()
    {
        auto halves = [](QColor left, QColor right) {
            QImage image(4, 2, QImage::Format_RGB32);
            image.fill(right);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    image.setPixelColor(x, y, left);
            DecodedPicture picture;
            // Indexed8 frames make the scaling path handle a paletted image.
            picture.frames.push_back(image.convertToFormat(QImage::Format_Indexed8));
            picture.delaysMs.push_back(0);
            return picture;
        };
        PictureView view;
        view.setStretch(true);
        view.resize(400, 100);
        view.setPicture(halves(Qt::red, Qt::blue));
        // prepare makes the scaled copy on the global thread pool. Waiting for the pool and then
        // processing events delivers that result before the grab.
        view.prepare(view.size());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QImage shown = view.grab().toImage();
        // Stretched to 400 by 100, the two left picture columns cover x 0 to 199, so x 20 is red
        // and x 380 is blue.
        QCOMPARE(shown.pixelColor(20, 50), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(380, 50), QColor(Qt::blue));

        // A picture replaced while its scaled copy is being made: the new one is shown.
        view.setPicture(halves(Qt::green, Qt::yellow));
        view.prepare(view.size());
        // The newer picture must be the one shown, even though the scaled copy made for the
        // earlier one finishes afterwards.
        view.setPicture(halves(Qt::white, Qt::black));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        shown = view.grab().toImage();
        QCOMPARE(shown.pixelColor(20, 50), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(380, 50), QColor(Qt::black));
    }

    // A background chosen without stretching on the screen it was made for goes with the stage
    // on another: one of the stage's design size covers the stage, a smaller one its share of it.
    void unstretchedPictureGoesWithTheStage()
    {
        auto plain = [](QSize size, QColor colour) {
            QImage image(size, QImage::Format_RGB32);
            image.fill(colour);
            DecodedPicture picture;
            picture.frames.push_back(image);
            picture.delaysMs.push_back(0);
            return picture;
        };
        PictureView view;
        view.setCentered(false);
        view.setBackgroundColour(Qt::black);
        view.resize(960, 540);
        // A scale of 540/768 turns the 1024 by 768 design into 720 by 540, exactly the stage from
        // x 120 to 839.
        view.setStageRect(QRect(120, 0, 720, 540), 540.0 / 768);  // a 1024 x 768 design
        view.setPicture(plain(QSize(1024, 768), Qt::red));
        QImage shown = view.grab().toImage();
        // (125,5) and (835,535) lie near opposite corners inside the stage.
        QCOMPARE(shown.pixelColor(125, 5), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(835, 535), QColor(Qt::red));
        // Beside the stage the picture blurred and dimmed, not the picture itself nor the bare colour.
        QVERIFY(shown.pixelColor(60, 270) != QColor(Qt::black) && shown.pixelColor(60, 270) != QColor(Qt::red));

        // Half the design size scales to 360 by 270, covering x 120 to 479 and y 0 to 269 from the
        // stage's corner. (475,265) is inside it; (485,275) is outside and shows the background
        // colour.
        view.setPicture(plain(QSize(512, 384), Qt::blue));
        shown = view.grab().toImage();
        QCOMPARE(shown.pixelColor(125, 5), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(475, 265), QColor(Qt::blue));
        QCOMPARE(shown.pixelColor(485, 275), QColor(Qt::black));
    }

    void pictureWindowClosesOnlyOnTheStartStopKey()
    {
        writeRedBlueJpeg(file("show.jpg"));
        QList<bool> openAfter;
        whenModal([&](QWidget* window) {
            // Escape, Return and A must each leave the window open. Space, the key passed as
            // kSpace, then closes it so showPicture returns.
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_A}) {
                QTest::keyClick(window, key);
                openAfter.append(window->isVisible());
            }
            QTest::keyClick(window, Qt::Key_Space);
        });
        // Blocks until the window closes, while the queued action runs inside its loop.
        TfrmPicView::showPicture(file("show.jpg"), kSpace, true, nullptr);
        QCOMPARE(openAfter, (QList<bool>{true, true, true}));
        // No modal window may remain once showPicture has returned.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void clickClosesOnlyWhenMouseOnClick()
    {
        writeRedBlueJpeg(file("show.jpg"));
        // With true passed, the click alone must close the window; otherwise the watchdog closes
        // it and fails the test.
        whenModal([](QWidget* window) { QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20)); });
        TfrmPicView::showPicture(file("show.jpg"), kSpace, true, nullptr);

        bool openAfterClick = false;
        bool stretched = false;
        whenModal([&](QWidget* window) {
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
            // Gives the click time to be handled before checking that, with false passed, the
            // window stayed open.
            QTest::qWait(50);
            openAfterClick = window->isVisible();
            window->findChild<QAction*>(QStringLiteral("N2"))->trigger();
            stretched = dynamic_cast<PictureView*>(window->findChild<QWidget*>(QStringLiteral("Image1")))->stretch();
            window->findChild<QAction*>(QStringLiteral("N1"))->trigger();
        });
        TfrmPicView::showPicture(file("show.jpg"), kSpace, false, nullptr);
        QVERIFY(openAfterClick);
        QVERIFY(stretched);
    }

    void undecodablePictureReturnsAtOnce()
    {
        // A start-of-image marker followed by bytes that form no valid marker.
        writeAll(file("bad.jpg"), QByteArray("\xFF\xD8\xFF\x00", 4));
        QElapsedTimer clock;
        clock.start();
        // No whenModal is queued here, so a window that opened would block this call. Returning
        // within a second shows that the failed decode opened none.
        TfrmPicView::showPicture(file("bad.jpg"), kSpace, true, nullptr);
        QVERIFY(clock.elapsed() < 1000);
    }
};

// QTEST_MAIN builds the QApplication the widgets need and runs the private slots as test
// functions.
QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
