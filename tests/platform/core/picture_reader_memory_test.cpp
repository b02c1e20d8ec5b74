// A picture the program opens depends on nothing but its file. Each file is
// read in two fresh processes whose newly allocated memory the C library
// fills with different bytes (MALLOC_PERTURB_): a pixel a decoder never wrote
// shows as one byte in the first and another in the second.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <utility>
#include <vector>

#include "platform/core/folderitem.h"
#include "platform/core/picture_reader.h"
#include "support/bmp_bytes.h"
#include "support/gif_bytes.h"
#include "support/image_bytes.h"

namespace qv {
namespace {

constexpr char kReadFrom[] = "QV_READ_FROM";
constexpr char kWriteTo[] = "QV_READ_WRITE_TO";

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
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MALLOC_PERTURB_", fill);
        env.insert(kReadFrom, folder);
        env.insert(kWriteTo, dir.filePath(fill));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=PictureReaderChild.WritesWhatEachFileGives"});
        ASSERT_TRUE(child.waitForFinished(120000)) << "the reading child ends";
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        QFile written(dir.filePath(fill));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        runs.append(written.readAll());
    }
    const QList<QByteArray> first = runs[0].split('\n'), second = runs[1].split('\n');
    ASSERT_EQ(first.size(), static_cast<qsizetype>(files.size()) + 1) << "a line a file";
    for (qsizetype i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]);
}

}  // namespace
}  // namespace qv
