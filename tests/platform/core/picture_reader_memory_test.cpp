// A picture the program opens depends on nothing but its file. Each file is
// read in two fresh processes whose newly allocated memory the C library
// fills with different bytes (MALLOC_PERTURB_): a pixel a decoder never wrote
// shows as one byte in the first and another in the second.
//
// And a picture read is held once: a fresh process reading a large file
// takes about one picture's memory at its peak, not two.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/folderitem.h"
#include "platform/core/picture_reader.h"
#include "support/bmp_bytes.h"
#include "support/gif_bytes.h"
#include "support/image_bytes.h"
#include "support/libtiff_bytes.h"
#include "support/tiff_bytes.h"

namespace qv {
namespace {

constexpr char kReadFrom[] = "QV_READ_FROM";
constexpr char kWriteTo[] = "QV_READ_WRITE_TO";
constexpr char kWarmUpWith[] = "QV_READ_WARM_UP_WITH";
constexpr char kShortOfMemory[] = "QV_READ_SHORT_OF_MEMORY";

// Runs the child test `child` of this program in a fresh process with the
// variables `env` added; what it wrote into the file named by QV_READ_WRITE_TO.
QByteArray RunChild(const char* child, const QProcessEnvironment& env, const QString& writeTo) {
    QFile::remove(writeTo);
    QProcess process;
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys()) all.insert(key, env.value(key));
    all.insert(kWriteTo, writeTo);
    process.setProcessEnvironment(all);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + QString::fromLatin1(child)});
    EXPECT_TRUE(process.waitForFinished(120000)) << "the child " << child << " ends";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
    QFile written(writeTo);
    return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
}

// A counter of this process's memory from /proc/self/status, in KiB:
// "VmRSS" held now, "VmHWM" held at the most.
qint64 MemoryKiB(const QByteArray& counter) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(counter + ':'))
            return line.mid(counter.size() + 1).trimmed().split(' ').first().toLongLong();
    return -1;
}

// What the reader gives for the file at `path`: its sides and a digest of its
// pixels, or the reason it was refused.
QByteArray WhatIsRead(const QString& path, const QString& name) {
    PictureNote note;
    const PicturePtr p = ReadPicture(path, name, &note);
    if (!p) return "refused: " + note.reason.toUtf8();
    QCryptographicHash digest(QCryptographicHash::Sha1);
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x) {
            const Color c = p->RGBSurface()->Pixel(x, y);
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(&c), sizeof c));
        }
    return QByteArray::number(p->Width()) + " x " + QByteArray::number(p->Height()) + " " +
           digest.result().toHex();
}

// The child's part: every file in the folder named by QV_READ_FROM read, one
// line each into the file named by QV_READ_WRITE_TO.
TEST(PictureReaderChild, WritesWhatEachFileGives) {
    if (!qEnvironmentVariableIsSet(kWriteTo)) GTEST_SKIP() << "run by the test below";
    const QDir from(qEnvironmentVariable(kReadFrom));
    QFile out(qEnvironmentVariable(kWriteTo));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    for (const QString& name : from.entryList(QDir::Files, QDir::Name))
        out.write(name.toUtf8() + ": " + WhatIsRead(from.filePath(name), name) + "\n");
}

TEST(PictureReaderTest, EveryPixelOfAPictureComesFromItsFile) {
    using test::BmpBytes;
    using test::BmpRows;
    using test::CutAt;
    std::vector<std::uint32_t> greys;
    for (std::uint32_t i = 0; i < 256; ++i) greys.push_back(0x010101u * i);
    std::vector<std::uint32_t> sixteen(greys.begin(), greys.begin() + 16);
    auto ramp = [](int x, int row) { return (x + 3 * row) & 0xFF; };
    const QImage noise = test::Noise(227, 4);
    const QByteArray bmp24 = test::Written(noise, "bmp");
    const QByteArray rle = test::FlatRle8Bmp(30, 20, 200, 40, 90);
    QByteArray undeclared = rle;
    test::PutLittle(undeclared, 34, 0, 4);
    // A TIFF of the page's layout, its samples a ramp.
    const auto tiff = [](test::LibtiffPage page) {
        for (int i = 0; i < page.width * page.height * page.samples; ++i)
            page.values.push_back(static_cast<std::uint16_t>(i * 2654435761u >> (page.bits == 16 ? 16 : 24)));
        return test::LibtiffBytes(page);
    };
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"bmp24-whole.bmp", bmp24},
        {"bmp24-without-its-last-padding.bmp", bmp24.chopped(2)},
        {"bmp16-without-its-last-padding.bmp",
         BmpBytes({.width = 227, .height = 4, .bits = 16,
                   .pixels = BmpRows(227, 4, 16, ramp)}).chopped(2)},
        {"bmp4-without-its-last-padding.bmp",
         BmpBytes({.width = 225, .height = 4, .bits = 4, .palette = sixteen,
                   .pixels = BmpRows(225, 4, 4, [](int x, int) { return x % 16; })}).chopped(2)},
        {"rle8-of-no-declared-size-cut-to-half.bmp", undeclared.chopped(40)},
        {"rle8-leaving-pixels-out.bmp",
         BmpBytes({.width = 8, .height = 4, .bits = 8, .compression = 1, .palette = greys,
                   .pixels = QByteArray("\x02\x01\x00\x02\x02\x01\x02\x02\x00\x00\x03\x01\x00\x01",
                                        14)})},
        {"core-header-of-16-entries.bmp",
         BmpBytes({.infoSize = 12, .width = 40, .height = 40, .bits = 8, .palette = sixteen,
                   .pixels = BmpRows(40, 40, 8, ramp)})},
        {"info-header-of-16-entries.bmp",
         BmpBytes({.width = 40, .height = 40, .bits = 8, .palette = sixteen,
                   .pixels = BmpRows(40, 40, 8, ramp)})},
        {"fields-10-10-10.bmp",
         BmpBytes({.width = 4, .height = 2, .bits = 32, .compression = 3,
                   .masks = {0x3FFu << 20, 0x3FFu << 10, 0x3FF},
                   .pixels = BmpRows(4, 2, 32, [](int, int) { return 0x2AAAAAAA; })})},
        {"noise.jpg", test::Written(noise, "jpeg")},
        {"noise-cut.jpg", CutAt(test::Written(noise, "jpeg"), 0.6)},
        {"noise.png", test::Written(noise, "png")},
        {"noise-cut.png", CutAt(test::Written(noise, "png"), 0.6)},
        {"noise.tif", test::Written(noise, "tiff")},
        {"noise-cut.tif", CutAt(test::Written(noise, "tiff"), 0.6)},
        {"noise.xbm", test::Written(noise, "xbm")},
        {"noise-cut.xbm", CutAt(test::Written(noise, "xbm"), 0.6)},
        {"ramp.gif", test::IndexedGif(40, 30, ramp)},
        {"ramp-cut.gif", CutAt(test::IndexedGif(40, 30, ramp), 0.6)},
        // LZW codes up to 12 bits, and data whose end code comes a pixel early.
        {"compressed.gif", test::CompressedGif(320, 240, ramp)},
        {"compressed-ended-early.gif", test::CompressedGif(320, 240, ramp, 320 * 240 - 1)},
        // 16-bit planes once showed memory where the second and third planes
        // should have been; every TIFF layout read here, with damaged tables too.
        {"rgb16-planes.tif", tiff({.width = 67, .height = 45, .bits = 16, .samples = 3,
                                   .photometric = PHOTOMETRIC_RGB, .separate = true})},
        {"rgba16-planes-deflate-tiles.tif",
         tiff({.width = 513, .height = 7, .bits = 16, .samples = 4, .photometric = PHOTOMETRIC_RGB,
               .separate = true, .compression = COMPRESSION_ADOBE_DEFLATE, .tileWidth = 32,
               .tileLength = 16, .bigEndian = true, .extraSamples = {EXTRASAMPLE_UNASSALPHA}})},
        {"grey-alpha16-planes-lzw.tif",
         tiff({.width = 67, .height = 45, .bits = 16, .samples = 2, .separate = true,
               .compression = COMPRESSION_LZW, .predictor = PREDICTOR_HORIZONTAL,
               .extraSamples = {EXTRASAMPLE_UNASSALPHA}})},
        {"signed16-tiles.tif", tiff({.width = 45, .height = 33, .bits = 16, .signedSamples = true,
                                     .tileWidth = 16, .tileLength = 16})},
        {"rgba8-packbits.tif", tiff({.width = 67, .height = 45, .samples = 4,
                                     .photometric = PHOTOMETRIC_RGB,
                                     .compression = COMPRESSION_PACKBITS,
                                     .extraSamples = {EXTRASAMPLE_UNASSALPHA}})},
        {"rgb16-planes-one-offset.tif", [] {
             test::TiffPage page = test::FlatTiffPage(67, 45, 16, {1000, 30000, 65000});
             page.separate = true;
             page.offsetsGiven = 1;
             return test::TiffBytes({page});
         }()},
        {"rgb8-last-strip-short.tif", [] {
             test::TiffPage page = test::FlatTiffPage(67, 45, 8, {10, 20, 30});
             page.rowsPerStrip = 8;
             page.byteCountChange = {0, 0, 0, 0, 0, -40};
             return test::TiffBytes({page, page});
         }()},
        {"rgb16-two-samples.tif", [] {
             test::TiffPage page = test::FlatTiffPage(67, 45, 16, {1000, 30000});
             page.photometric = 2;
             return test::TiffBytes({page});
         }()},
    };
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("files");
    const QString folder = dir.filePath("files");
    for (const auto& [name, bytes] : files) {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        ASSERT_TRUE(FolderItem::FromPath(QDir(folder).filePath(name))->WriteBytes(bytes));
    }
    QList<QByteArray> runs;
    for (const char* fill : {"165", "90"}) {
        QProcessEnvironment env;
        env.insert("MALLOC_PERTURB_", fill);
        env.insert(kReadFrom, folder);
        runs.append(
            RunChild("PictureReaderChild.WritesWhatEachFileGives", env, dir.filePath(fill)));
        ASSERT_FALSE(HasFailure());
    }
    const QList<QByteArray> first = runs[0].split('\n'), second = runs[1].split('\n');
    ASSERT_EQ(first.size(), static_cast<qsizetype>(files.size()) + 1) << "a line a file";
    for (qsizetype i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}

// The child's part: the file named by QV_READ_FROM read as the program reads
// it, its memory kept as the program keeps it, after a small file of its kind
// (QV_READ_WARM_UP_WITH) has brought in the code that decodes it. Writes how
// many KiB more than before it held at its peak.
TEST(PictureReaderChild, WritesWhatAReadTakesAtItsPeak) {
    if (!qEnvironmentVariableIsSet(kWarmUpWith)) GTEST_SKIP() << "run by the test below";
    KeepPictureMemory();
    ASSERT_TRUE(ReadPicture(qEnvironmentVariable(kWarmUpWith), QStringLiteral("small")));
    // The peak so far is set back to what is held now, where the system lets it.
    QFile peakReset(QStringLiteral("/proc/self/clear_refs"));
    if (peakReset.open(QIODevice::WriteOnly)) peakReset.write("5");
    peakReset.close();
    const qint64 before = MemoryKiB("VmRSS");
    PictureNote note;
    const PicturePtr p =
        ReadPicture(qEnvironmentVariable(kReadFrom), QStringLiteral("large"), &note);
    ASSERT_TRUE(p) << note.message.toStdString();
    const qint64 peak = MemoryKiB("VmHWM");
    ASSERT_GT(before, 0);
    QFile out(qEnvironmentVariable(kWriteTo));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::number(peak - before));
}

// The reader hands the picture a decoder made over to the workspace: a BMP of
// any kind, and a PNG or JPEG whose decoder gives 32-bit RGB, is held once at
// the peak of its read, not copied while the decoder's copy is still held.
// A file of another form is held beside its converted picture only until the
// conversion is done.
TEST(PictureReaderTest, APictureReadIsHeldOnce) {
    using test::BmpBytes;
    using test::BmpRows;
    using test::Written;
    const int side = 2048;
    const qint64 pictureKiB = qint64{side} * side * 4 / 1024;
    std::vector<std::uint32_t> greys;
    for (std::uint32_t i = 0; i < 256; ++i) greys.push_back(0x010101u * i);
    auto index = [](int x, int y) { return (x / 8 + y / 8) & 0xFF; };
    auto colour = [](int x, int y) {
        return (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF);
    };
    // A picture of those colours, every third column half transparent, as
    // the image library writes it from `format`.
    auto image = [colour](int width, QImage::Format format) {
        QImage out(width, width, QImage::Format_ARGB32);
        for (int y = 0; y < width; ++y)
            for (int x = 0; x < width; ++x)
                out.setPixel(x, y, (x % 3 == 0 ? 0x80000000u : 0xFF000000u) |
                                       static_cast<QRgb>(colour(x, y)));
        return out.convertToFormat(format);
    };
    // 16-bit samples of those colours, `samples` a pixel (an alpha sample after three).
    auto rgb16 = [colour](int width, int samples) {
        std::vector<std::uint16_t> out;
        out.reserve(static_cast<std::size_t>(width) * width * samples);
        for (int y = 0; y < width; ++y)
            for (int x = 0; x < width; ++x) {
                const int c = colour(x, y);
                for (int s = 0; s < samples; ++s)
                    out.push_back(static_cast<std::uint16_t>(257 * (s == 3 ? x % 256 : c >> (16 - 8 * s) & 0xFF)));
            }
        return out;
    };
    // A file of each kind, `width` x `width`.
    using Maker = std::function<QByteArray(int)>;
    const std::vector<std::pair<const char*, Maker>> kinds = {
        {"8-bit.bmp", [&](int w) {
             return BmpBytes({.width = w, .height = w, .bits = 8, .palette = greys,
                              .pixels = BmpRows(w, w, 8, index)});
         }},
        {"1-bit.bmp", [&](int w) {
             auto odd = [&](int x, int y) { return index(x, y) & 1; };
             return BmpBytes({.width = w, .height = w, .bits = 1, .palette = {0, 0x40FF40},
                              .pixels = BmpRows(w, w, 1, odd)});
         }},
        // The end of the picture at once: every pixel is black.
        {"rle8-of-a-few-bytes.bmp", [&](int w) {
             return BmpBytes({.width = w, .height = w, .bits = 8, .compression = 1,
                              .palette = greys, .pixels = QByteArray("\x00\x01", 2)});
         }},
        {"24-bit.bmp", [&](int w) {
             return BmpBytes({.width = w, .height = w, .pixels = BmpRows(w, w, 24, colour)});
         }},
        {"32-bit-fields.bmp", [&](int w) {
             return BmpBytes({.width = w, .height = w, .bits = 32, .compression = 3,
                              .masks = {0xFF0000, 0x00FF00, 0x0000FF},
                              .pixels = BmpRows(w, w, 32, colour)});
         }},
        {"rgb.png", [&](int w) { return Written(image(w, QImage::Format_RGB32), "png"); }},
        {"rgba.png", [&](int w) { return Written(image(w, QImage::Format_ARGB32), "png"); }},
        {"grey.png", [&](int w) { return Written(image(w, QImage::Format_Grayscale8), "png"); }},
        {"rgb.jpg", [&](int w) { return Written(image(w, QImage::Format_RGB32), "jpeg"); }},
        // TIFF pages read by the program: uncompressed planes straight from
        // the file, compressed strips and tiles through libtiff.
        {"rgb16-planes.tif", [&](int w) {
             test::TiffPage page;
             page.width = page.height = w;
             page.bitsPerSample = 16;
             page.samplesPerPixel = 3;
             page.separate = true;
             page.samples = test::TiffSamples(rgb16(w, 3), 16);
             return test::TiffBytes({page});
         }},
        {"rgba16-deflate.tif", [&](int w) {
             return test::LibtiffBytes({.width = w, .height = w, .bits = 16, .samples = 4,
                                        .photometric = PHOTOMETRIC_RGB,
                                        .compression = COMPRESSION_ADOBE_DEFLATE,
                                        .predictor = PREDICTOR_HORIZONTAL, .rowsPerStrip = 16,
                                        .extraSamples = {EXTRASAMPLE_UNASSALPHA},
                                        .values = rgb16(w, 4)});
         }},
        {"rgb16-planes-lzw-tiles.tif", [&](int w) {
             return test::LibtiffBytes({.width = w, .height = w, .bits = 16, .samples = 3,
                                        .photometric = PHOTOMETRIC_RGB, .separate = true,
                                        .compression = COMPRESSION_LZW, .tileWidth = 256,
                                        .tileLength = 256, .values = rgb16(w, 3)});
         }},
    };
    QTemporaryDir dir;
    for (const auto& [name, make] : kinds) {
        SCOPED_TRACE(name);
        const QString large = dir.filePath(QStringLiteral("large-") + name);
        const QString small = dir.filePath(QStringLiteral("small-") + name);
        ASSERT_TRUE(FolderItem::FromPath(large)->WriteBytes(make(side)));
        ASSERT_TRUE(FolderItem::FromPath(small)->WriteBytes(make(16)));
        QProcessEnvironment env;
        env.insert(kReadFrom, large);
        env.insert(kWarmUpWith, small);
        const QByteArray grew = RunChild("PictureReaderChild.WritesWhatAReadTakesAtItsPeak", env,
                                         dir.filePath(QStringLiteral("peak")));
        ASSERT_FALSE(grew.isEmpty());
        // One picture, a quarter of one for a decoder's form of fewer bytes a
        // pixel or its buffers, and the few MiB of code a read first touches.
        EXPECT_LT(grew.toLongLong(), pictureKiB * 5 / 4 + 4096)
            << "KiB at the peak for a picture of " << pictureKiB << " KiB";
    }
}

// The child's part: with its address space held to what it holds now and
// 40 MiB more, reads the file named by QV_READ_FROM (a picture whose decoded
// form fits there but whose 32-bit form does not), then makes a picture of
// a 64 MiB image it still holds itself (whose copy does not fit either).
// Writes the reason and message of the read, then whether a picture came.
TEST(PictureReaderChild, WritesWhatAReadShortOfMemoryTells) {
    if (!qEnvironmentVariableIsSet(kShortOfMemory)) GTEST_SKIP() << "run by the test below";
    ASSERT_TRUE(ReadPicture(qEnvironmentVariable(kWarmUpWith), QStringLiteral("small")));
    QImage held(4096, 4096, QImage::Format_RGB32);
    ASSERT_FALSE(held.isNull());
    held.fill(0xFF102030u);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &before), 0);
    rlimit tight = before;
    tight.rlim_cur = static_cast<rlim_t>(MemoryKiB("VmSize") + 40 * 1024) * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &tight), 0);
    PictureNote note;
    const bool read = ReadPicture(qEnvironmentVariable(kReadFrom), QStringLiteral("large.png"), &note) != nullptr;
    const bool made = PictureFromImage(held) != nullptr;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &before), 0);
    QFile out(qEnvironmentVariable(kWriteTo));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(read ? "read" : "refused") + "\n" + note.reason.toUtf8() + "\n" +
              note.message.toUtf8() + "\n" + (made ? "a picture" : "none"));
}

// When memory is short for a picture's 32-bit form, the read is refused
// with the picture's own sides in the message (kept before the decoded
// image is handed over, which leaves it 0 x 0); and a picture of an image
// held elsewhere, whose pixels could not be copied, is none rather than a
// picture without pixels.
TEST(PictureReaderTest, APictureShortOfMemoryIsRefusedWithItsSides) {
    QTemporaryDir dir;
    QImage grey(4096, 4096, QImage::Format_Grayscale8);
    grey.fill(90);
    const QString large = dir.filePath(QStringLiteral("large.png"));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    ASSERT_TRUE(FolderItem::FromPath(large)->WriteBytes(test::Written(grey, "png")));
    ASSERT_TRUE(FolderItem::FromPath(small)->WriteBytes(test::Written(grey.copy(0, 0, 16, 16), "png")));
    QProcessEnvironment env;
    env.insert(kReadFrom, large);
    env.insert(kWarmUpWith, small);
    env.insert(kShortOfMemory, QStringLiteral("1"));
    const QByteArray told = RunChild("PictureReaderChild.WritesWhatAReadShortOfMemoryTells", env,
                                     dir.filePath(QStringLiteral("told")));
    const QList<QByteArray> lines = told.split('\n');
    ASSERT_EQ(lines.size(), 4) << told.toStdString();
    EXPECT_EQ(lines[0], "refused");
    EXPECT_EQ(lines[1], "there is not enough memory to hold it");
    EXPECT_EQ(QString::fromUtf8(lines[2]), PictureOutOfMemory("large.png", QSize(4096, 4096)));
    EXPECT_EQ(lines[2],
              "\"large.png\" (a picture of 4096 x 4096 pixels) could not be opened: there is not "
              "enough memory to hold it.");
    EXPECT_EQ(lines[3], "none");
}

}  // namespace
}  // namespace qv
