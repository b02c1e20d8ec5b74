#include "platform/core/picture_reader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/core/folderitem.h"
#include "support/bmp_bytes.h"
#include "support/gif_bytes.h"
#include "support/image_bytes.h"
#include "support/jpeg_bytes.h"
#include "support/picture_reads.h"
#include "support/png_bytes.h"
#include "support/tiff_bytes.h"

namespace qv {
namespace {

using test::CutAt;
using test::Noise;
using test::Written;

TEST(PictureReaderTest, WhatFitsIsCountedInPixelsOfA32BitPicture) {
    struct Case {
        int width, height;
        bool fits;
    };
    const Case cases[] = {{9000, 9000, true},    {16384, 16384, true}, {16385, 16384, false},
                          {65536, 4096, true},   {65536, 4097, false}, {1, 268435456, true},
                          {2, 268435456, false}, {0, 10, false},       {10, -1, false}};
    for (const Case& c : cases)
        EXPECT_EQ(PictureFits(QSize(c.width, c.height)), c.fits) << c.width << " x " << c.height;
    EXPECT_GE(kPictureReaderLimitMB, kMaxPicturePixels * 4 / (1024 * 1024))
        << "the reader takes every picture held, as 32 bits a pixel at least";
}

// The image reader's own default refuses anything over 128 MB: a 6000 x 6000
// picture (144 MB at 32 bits) was turned away without a word.
TEST(PictureReaderTest, APicturePastTheReadersDefaultLimitOpens) {
    QTemporaryDir dir;
    const FolderItemPtr f = FolderItem::FromPath(dir.filePath("wide.png"));
    ASSERT_TRUE(f->WriteBytes(test::FlatPng(6000, 6000, 10, 200, 30)));
    PictureNote note;
    const PicturePtr p = f->OpenAsPicture(&note);
    ASSERT_TRUE(p);
    EXPECT_TRUE(note.message.isEmpty());
    EXPECT_FALSE(note.Refused());
    EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(6000, 6000));
    for (const QPoint at : {QPoint(0, 0), QPoint(5999, 0), QPoint(2999, 3000), QPoint(5999, 5999)})
        EXPECT_EQ(p->RGBSurface()->Pixel(at.x(), at.y()), RGB(10, 200, 30))
            << at.x() << "," << at.y();
}

TEST(PictureReaderTest, APictureTooLargeToHoldIsRefusedWithItsSides) {
    const QSize claims[] = {{100000, 100000}, {16385, 16384}, {300000, 1000}};
    // A PNG without its pixels, and a run-length BMP of a few bytes that ends
    // its picture at once, each declaring the sides.
    const auto rleBmp = [](QSize size) {
        return test::BmpBytes({.width = size.width(), .height = size.height(), .bits = 8,
                               .compression = 1, .palette = {0x102030},
                               .pixels = QByteArray("\x00\x01", 2)});
    };
    QTemporaryDir dir;
    for (const QSize size : claims) {
        for (const auto& [name, bytes] :
             {std::pair{QStringLiteral("huge.png"), test::ClaimingPng(size.width(), size.height())},
              std::pair{QStringLiteral("huge.bmp"), rleBmp(size)}}) {
            SCOPED_TRACE(name.toStdString());
            PictureNote note;
            EXPECT_FALSE(ReadPictureBytes(bytes, name, &note));
            EXPECT_EQ(note.message, PictureTooLarge(name, size));
            const FolderItemPtr f = FolderItem::FromPath(dir.filePath(name));
            ASSERT_TRUE(f->WriteBytes(bytes));
            note = PictureNote{};
            EXPECT_FALSE(f->OpenAsPicture(&note));
            EXPECT_EQ(note.message, PictureTooLarge(name, size));
            EXPECT_EQ(note.name, name);
        }
    }
    EXPECT_EQ(PictureTooLarge("huge.png", QSize(100000, 100000)),
              "\"huge.png\" is a picture of 100000 x 100000 pixels, more than this program can "
              "hold (at most 268435456 pixels, such as 16384 x 16384). It was not opened.");
    PictureNote note;
    ReadPictureBytes(test::ClaimingPng(20000, 20000), "huge.png", &note);
    EXPECT_EQ(note.reason,
              "it is a picture of 20000 x 20000 pixels, more than this program can hold (at most "
              "268435456 pixels, such as 16384 x 16384)");
}

// What cannot be read is refused with the reason in the user's words: the
// reader once answered none, and the intakes stayed silent.
TEST(PictureReaderTest, WhatCannotBeReadIsRefusedWithItsReason) {
    using test::FloatTiffPage;
    using test::TiffBytes;
    const QString damagedTiff =
        "it is damaged or cut short, or holds TIFF data this program does not read";
    const QString float32 =
        "its samples are 32-bit floating point, which this program does not read";
    test::TiffPage half = test::FlatTiffPage(8, 8, 16, {0x3C00});  // 1.0 as a 16-bit float
    half.floating = true;
    QByteArray farDirectory = TiffBytes({test::FlatTiffPage(8, 8, 8, {50})});
    farDirectory[4] = '\x7F';  // the first directory's offset, past the end
    // A little-endian classic TIFF with the entry of `tag` in its first
    // directory given the field type `type`, its value left as it is.
    const auto retyped = [](QByteArray bytes, int tag, char type) {
        const auto at = [&bytes](qsizetype i) { return static_cast<quint8>(bytes[i]); };
        const int entries = at(8) | at(9) << 8;
        for (qsizetype e = 10; e < 10 + 12 * entries; e += 12)
            if ((at(e) | at(e + 1) << 8) == tag) bytes[e + 2] = type;
        return bytes;
    };
    test::TiffLayout floatEntries{.bigEndian = true, .bigTiff = true};
    floatEntries.sampleEntryType = 11;
    struct Case {
        const char* what;
        QByteArray bytes;
        QString reason;
    };
    const Case cases[] = {
        {"a PNG without its pixels", test::ClaimingPng(100, 100),
         "it is damaged or cut short, or holds PNG data this program does not read"},
        {"a PNG cut short", test::FlatPng(40, 30, 1, 2, 3).left(60),
         "it is damaged or cut short, or holds PNG data this program does not read"},
        {"text", "these are my notes\n", "it is not a picture in a format this program reads"},
        {"nothing", QByteArray(), "the file is empty"},
        {"grey float", TiffBytes({FloatTiffPage(8, 8, 0.5f)}), float32},
        {"RGB float, which the decoder would take as 0 to 1",
         TiffBytes({FloatTiffPage(8, 8, 0.5f, 3)}), float32},
        {"big-endian RGB float", TiffBytes({FloatTiffPage(8, 8, 0.5f, 3)}, {.bigEndian = true}),
         float32},
        {"BigTIFF float", TiffBytes({FloatTiffPage(8, 8, 0.5f)}, {.bigTiff = true}), float32},
        {"16-bit float", TiffBytes({half}),
         "its samples are 16-bit floating point, which this program does not read"},
        {"16-bit TIFF cut after 3000 bytes",
         TiffBytes({test::FlatTiffPage(100, 100, 16, {1000})}).left(3000), damagedTiff},
        {"a TIFF whose directory lies past its end", farDirectory, damagedTiff},
        // Sample entries of a type that is not an integer (FLOAT 11, DOUBLE
        // 12), which the decoder refuses: left to it, not taken for floating point.
        {"an 8-bit TIFF whose BitsPerSample entry is a FLOAT",
         retyped(TiffBytes({test::FlatTiffPage(8, 8, 8, {200, 40, 90})}), 258, 11), damagedTiff},
        {"a float TIFF whose SampleFormat entry is a DOUBLE",
         retyped(TiffBytes({FloatTiffPage(8, 8, 0.5f, 3)}), 339, 12), damagedTiff},
        {"a float BigTIFF whose sample entries are FLOATs",
         TiffBytes({FloatTiffPage(8, 8, 0.5f)}, floatEntries), damagedTiff},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureNote note;
        EXPECT_FALSE(ReadPictureBytes(c.bytes, "bad.tif", &note));
        EXPECT_EQ(note.reason, c.reason) << note.reason.toStdString();
        EXPECT_EQ(note.message,
                  "\"bad.tif\" could not be read as a picture: " + c.reason + ". It was not opened.");
        const FolderItemPtr f = FolderItem::FromPath(dir.filePath("file.tif"));
        ASSERT_TRUE(f->WriteBytes(c.bytes));
        note = PictureNote{};
        EXPECT_FALSE(f->OpenAsPicture(&note));
        EXPECT_EQ(note.reason, c.reason);
        EXPECT_EQ(note.name, "file.tif");
    }
    PictureNote note;
    EXPECT_FALSE(FolderItem::FromPath(dir.filePath("gone.tif"))->OpenAsPicture(&note));
    EXPECT_EQ(note.message,
              "\"gone.tif\" could not be read as a picture: the file cannot be found. It was not "
              "opened.");
    const PicturePtr small = ReadPictureBytes(test::FlatPng(40, 30, 1, 2, 3), "small.png");
    ASSERT_TRUE(small);
    EXPECT_EQ(small->RGBSurface()->Pixel(39, 29), RGB(1, 2, 3));
}

// Integer TIFFs of either byte order, classic or BigTIFF, read alike: more
// than 8 bits a sample are reduced over the whole 16-bit range.
TEST(PictureReaderTest, IntegerTiffsOfEveryLayoutOpen) {
    using test::FlatTiffPage;
    using test::TiffBytes;
    struct Case {
        const char* what;
        test::TiffLayout layout;
    };
    const Case layouts[] = {{"little-endian", {}},
                            {"big-endian", {.bigEndian = true}},
                            {"BigTIFF", {.bigTiff = true}},
                            {"big-endian BigTIFF", {.bigEndian = true, .bigTiff = true}}};
    for (const Case& c : layouts) {
        SCOPED_TRACE(c.what);
        struct Read {
            test::TiffPage page;
            Color colour;
        };
        const Read reads[] = {{FlatTiffPage(8, 6, 16, {65535, 0, 32896}), RGB(255, 0, 128)},
                              {FlatTiffPage(8, 6, 16, {4095}), RGB(16, 16, 16)},
                              {FlatTiffPage(8, 6, 8, {200, 40, 90}), RGB(200, 40, 90)}};
        for (const Read& r : reads) {
            PictureNote note;
            const PicturePtr p = ReadPictureBytes(TiffBytes({r.page}, c.layout), "c.tif", &note);
            ASSERT_TRUE(p) << note.message.toStdString();
            EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(8, 6));
            EXPECT_EQ(p->RGBSurface()->Pixel(7, 5), r.colour);
            EXPECT_TRUE(note.message.isEmpty());
            EXPECT_EQ(note.pages, 1);
        }
    }
}

// Every picture read is opaque, whole pixel words compared: a 16-bit PNG or
// TIFF with alpha once kept the file's alpha in the alpha bytes, and a GIF
// its transparent pixels'. The colours show as stored, whatever their alpha.
TEST(PictureReaderTest, EveryPictureReadIsOpaque) {
    QImage argb(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            argb.setPixel(x, y, static_cast<QRgb>((x * 7 + y) % 256) << 24 | static_cast<QRgb>(x * 6) << 16 |
                                    static_cast<QRgb>(y * 8) << 8 | static_cast<QRgb>(x + y));
    std::vector<std::uint16_t> samples;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const QRgb c = argb.pixel(x, y);
            samples.insert(samples.end(), {static_cast<std::uint16_t>(qRed(c) * 257),
                                           static_cast<std::uint16_t>(qGreen(c) * 257),
                                           static_cast<std::uint16_t>(qBlue(c) * 257),
                                           static_cast<std::uint16_t>(qAlpha(c) * 257)});
        }
    test::TiffPage tiff;
    tiff.width = 40;
    tiff.height = 30;
    tiff.bitsPerSample = 16;
    tiff.samplesPerPixel = 4;
    tiff.extraSamples = {2};
    tiff.samples = test::TiffSamples(samples, 16);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"16-bit RGBA PNG", Written(argb.convertToFormat(QImage::Format_RGBA64), "png")},
        {"8-bit RGBA PNG", Written(argb, "png")},
        {"16-bit RGBA TIFF", test::TiffBytes({tiff})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.bytes.isEmpty());
        const PicturePtr p = ReadPictureBytes(c.bytes, "alpha");
        ASSERT_TRUE(p);
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb word = reinterpret_cast<const QRgb*>(p->Image().constScanLine(y))[x];
                wrong += word != (argb.pixel(x, y) | 0xFF000000u);
            }
        EXPECT_EQ(wrong, 0) << "of 1200 pixel words";
    }
    // A GIF whose entry 3 is transparent, its 6 x 4 image on a screen of
    // 10 x 8 that shows that entry around it: the image library gives the
    // entry's colour with alpha 0.
    QByteArray gif = test::IndexedGif(6, 4, [](int x, int y) { return x + y; });
    const qsizetype control = 13 + 3 * 256;  // after the screen and its colour table
    gif[control + 3] = 1;  // a transparent entry,
    gif[control + 6] = 3;  // entry 3
    gif[6] = 10;           // the screen's width
    gif[8] = 8;            // and height
    const PicturePtr p = ReadPictureBytes(gif, "clear.gif");
    ASSERT_TRUE(p);
    ASSERT_EQ(QSize(p->Width(), p->Height()), QSize(10, 8));
    int wrong = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            const int entry = x < 6 && y < 4 ? x + y : 3;
            const QRgb word = reinterpret_cast<const QRgb*>(p->Image().constScanLine(y))[x];
            wrong += word != (0xFF000000u | qRgb(entry, 255 - entry, 100));
        }
    EXPECT_EQ(wrong, 0) << "of 80 pixel words";
}

// A file of several pages opens its first and says how many it holds.
TEST(PictureReaderTest, TheFirstPageOfSeveralIsReadAndThePagesCounted) {
    using test::FlatTiffPage;
    const std::vector<test::TiffPage> pages = {FlatTiffPage(16, 16, 8, {10}),
                                               FlatTiffPage(16, 16, 8, {20}),
                                               FlatTiffPage(16, 16, 8, {30})};
    for (const test::TiffLayout layout :
         {test::TiffLayout{}, test::TiffLayout{.bigEndian = true}, test::TiffLayout{.bigTiff = true}}) {
        PictureNote note;
        const PicturePtr p = ReadPictureBytes(test::TiffBytes(pages, layout), "stack.tif", &note);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->RGBSurface()->Pixel(15, 15), RGB(10, 10, 10)) << "the first page";
        EXPECT_EQ(note.pages, 3);
        EXPECT_FALSE(note.Refused());
        EXPECT_EQ(note.message,
                  "\"stack.tif\" holds 3 pages, and only the first page was read: the other pages "
                  "(further channels, sections or time points) are neither shown nor measured.");
    }
    // The file is named as written, whatever it holds.
    for (const char* name : {"50%2 <b>run.tif", "%1%2%3.tif"}) {
        PictureNote note;
        ReadPictureBytes(test::TiffBytes(pages, {}), QString::fromUtf8(name), &note);
        EXPECT_EQ(note.message.toStdString(),
                  "\"" + std::string(name) +
                      "\" holds 3 pages, and only the first page was read: the other pages "
                      "(further channels, sections or time points) are neither shown nor "
                      "measured.");
    }
    PictureNote note;
    const PicturePtr two =
        FolderItem::FromPath(QStringLiteral(QV_TEST_FIXTURES "/two_pages.tif"))->OpenAsPicture(&note);
    ASSERT_TRUE(two);
    EXPECT_EQ(note.pages, 2);
    EXPECT_EQ(note.name, "two_pages.tif");
}

// The image library decodes a JPEG, GIF or XBM file cut short without an
// error, the rows it never read grey or black: the reader tells such a file from
// what the file itself declares, and refuses it as it refuses a PNG or TIFF
// cut short; its own reading of BMP files refuses one too. Whole files of
// every layout open as before, without a word.
TEST(PictureReaderTest, AJpegBmpGifOrXbmCutShortIsRefusedAndAWholeOneOpens) {
    const QByteArray jpeg = Written(Noise(64, 48), "jpeg");
    ASSERT_FALSE(jpeg.isEmpty());
    ASSERT_TRUE(jpeg.contains(QByteArray("\xFF\x00", 2))) << "stuffed bytes in its data";
    const QByteArray progressive = Written(Noise(64, 48), "jpeg", true);
    ASSERT_GE(progressive.count(QByteArray("\xFF\xDA", 2)), 2) << "a scan of its own for each pass";
    // A restart after every 4 blocks, a stuffed 0xFF in each interval; block
    // 3 of each interval 160 grey, the others 128.
    const QByteArray restarts = test::GreyJpeg({0, 0, 0, 255, 0, 0, 0, 255}, 4);
    ASSERT_TRUE(restarts.contains(QByteArray("\xFF\x00\x7F\xFF\xD0", 5)));
    // What a camera may put after the picture: a part of another.
    const QByteArray trailer("\xFF\xD8\xFF\xE1\x40\x00Exif\0\0MM", 14);
    // 30 pixels of 3 bytes, rows padded from 90 bytes to 92.
    const QByteArray bmp = Written(Noise(30, 20), "bmp");
    ASSERT_EQ(bmp.size(), 14 + 40 + 92 * 20);
    const QByteArray core = test::FlatBmp(30, 20, 200, 40, 90, 12);
    const QByteArray v5 = test::FlatBmp(30, 20, 200, 40, 90, 124, true);
    const QByteArray v4 = test::FlatBmp(30, 20, 200, 40, 90, 108);
    const QByteArray rle = test::FlatRle8Bmp(30, 20, 200, 40, 90);
    // 40 x 30 pixels of entry (7x + 3y) % 256: the first RGB(0, 255, 100).
    const auto ramp = [](int x, int y) { return (7 * x + 3 * y) % 256; };
    const QByteArray gif = test::IndexedGif(40, 30, ramp);
    const QByteArray untrailed = test::IndexedGif(40, 30, ramp, false);
    const qsizetype gifHead = 13 + 3 * 256;  // signature, screen and its colour table
    // A GIF of 9 rows whose image declares 12: the data end with its pixels.
    QByteArray fewerRows = test::IndexedGif(40, 9, ramp);
    fewerRows[8] = fewerRows[gifHead + 8 + 1 + 6] = 12;  // the screen's and the image's heights
    // Compressed as an encoder does, codes of runs up to 12 bits wide, and
    // codes of the full table's entries after it.
    const auto runs = [](int x, int y) { return (x / 5 + y * 7 + x * y % 3) % 256; };
    const QByteArray compressed = test::CompressedGif(320, 240, runs);
    ASSERT_LT(compressed.size(), 320 * 240) << "fewer bytes than pixels: codes of several pixels";
    const QByteArray endedEarly = test::CompressedGif(320, 240, runs, 320 * 240 - 1);
    // 30 pixels a row take 4 byte values: 80 in all.
    const QByteArray xbm = Written(Noise(30, 20), "xbm");
    ASSERT_EQ(xbm.count("0x"), 80);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* cutShort;  // the format named in the refusal; none: it opens
        QSize size = {};
        std::optional<Color> at0x0 = std::nullopt;
    };
    const Case cases[] = {
        {"whole JPEG", jpeg, nullptr, {64, 48}},
        {"JPEG cut at 50 %", CutAt(jpeg, 0.5), "JPEG"},
        {"JPEG cut at 90 %", CutAt(jpeg, 0.9), "JPEG"},
        {"JPEG cut at 99 %", CutAt(jpeg, 0.99), "JPEG"},
        {"JPEG without its end marker", jpeg.chopped(2), "JPEG"},
        {"whole JPEG with bytes after its end", jpeg + trailer, nullptr, {64, 48}},
        {"whole JPEG with fill bytes before its end marker",
         jpeg.chopped(2) + QByteArray("\xFF\xFF\xFF\xD9", 4), nullptr, {64, 48}},
        {"whole progressive JPEG", progressive, nullptr, {64, 48}},
        {"progressive JPEG cut at 50 %", CutAt(progressive, 0.5), "JPEG"},
        {"progressive JPEG cut at 90 %", CutAt(progressive, 0.9), "JPEG"},
        {"whole JPEG with restart markers", restarts, nullptr, {64, 8}, RGB(128, 128, 128)},
        {"JPEG with restart markers, cut after its first",
         restarts.left(restarts.indexOf("\xFF\xD0") + 3), "JPEG"},
        {"JPEG ending in a comment that runs past its end",
         jpeg.chopped(2) + QByteArray("\xFF\xFE\x01\x00scanned", 11), "JPEG"},
        {"whole BMP", bmp, nullptr, {30, 20}},
        {"BMP cut at 50 %", CutAt(bmp, 0.5), "BMP"},
        {"BMP without its last pixel's last byte", bmp.chopped(3), "BMP"},
        {"BMP without its last row's padding", bmp.chopped(2), nullptr, {30, 20}},
        {"whole BMP of a 12-byte header", core, nullptr, {30, 20}, RGB(200, 40, 90)},
        {"BMP of a 12-byte header without its last row", core.chopped(92), "BMP"},
        {"whole top-down BMP of a V5 header", v5, nullptr, {30, 20}, RGB(200, 40, 90)},
        {"top-down BMP of a V5 header cut at 50 %", CutAt(v5, 0.5), "BMP"},
        {"BMP of a V4 header cut at 90 %", CutAt(v4, 0.9), "BMP"},
        {"whole RLE8 BMP", rle, nullptr, {30, 20}, RGB(200, 40, 90)},
        {"RLE8 BMP without its last row", rle.chopped(4), "BMP"},
        {"whole GIF", gif, nullptr, {40, 30}, RGB(0, 255, 100)},
        {"whole GIF without its trailer", untrailed, nullptr, {40, 30}, RGB(0, 255, 100)},
        {"GIF cut at 50 %", CutAt(gif, 0.5), "GIF"},
        {"GIF without the empty block that ends its data", untrailed.chopped(1), "GIF"},
        {"GIF cut inside an extension", gif.left(gifHead + 5), "GIF"},
        {"GIF of its screen alone", gif.left(gifHead), "GIF"},
        {"GIF whose data give fewer rows than it declares", fewerRows, "GIF"},
        {"whole compressed GIF", compressed, nullptr, {320, 240}, RGB(0, 255, 100)},
        {"compressed GIF whose end code comes a pixel early", endedEarly, "GIF"},
        {"whole XBM", xbm, nullptr, {30, 20}},
        {"XBM cut at 50 %", CutAt(xbm, 0.5), "XBM"},
        {"XBM without its last byte value", xbm.left(xbm.lastIndexOf("0x")), "XBM"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = "cells." + (c.cutShort ? QString::fromLatin1(c.cutShort).toLower()
                                                    : QStringLiteral("jpg"));
        test::ExpectReadBothWays(dir, name, c.bytes, c.cutShort, [&c](const PicturePtr& p) {
            EXPECT_EQ(QSize(p->Width(), p->Height()), c.size);
            if (c.at0x0) {
                EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), *c.at0x0);
            }
        });
    }
    // The compressed GIF holds every pixel: the codes counted are the decoder's.
    const PicturePtr decoded = ReadPictureBytes(compressed, "runs.gif");
    ASSERT_TRUE(decoded);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const int i = runs(x, y);
            wrong += decoded->RGBSurface()->Pixel(x, y) != RGB(i, 255 - i, 100);
        }
    EXPECT_EQ(wrong, 0) << "of 76800 pixels";
    // A file both cut short and larger than the program holds is told the latter.
    QByteArray huge = CutAt(jpeg, 0.5);
    huge.replace(huge.indexOf("\xFF\xC0") + 5, 4, QByteArray("\xEA\x60\xEA\x60", 4));
    PictureNote note;
    EXPECT_FALSE(ReadPictureBytes(huge, "huge.jpg", &note));
    EXPECT_EQ(note.message, PictureTooLarge("huge.jpg", QSize(60000, 60000)));
    const PicturePtr grey = ReadPictureBytes(restarts, "grey.jpg");
    ASSERT_TRUE(grey);
    EXPECT_EQ(grey->RGBSurface()->Pixel(31, 7), RGB(160, 160, 160)) << "the stuffed block";
    EXPECT_EQ(grey->RGBSurface()->Pixel(63, 7), RGB(160, 160, 160)) << "after the restart";
}

// BitsPerSample and SampleFormat may be stored in any integer type; a
// floating-point file is refused whichever it is, and from its header alone,
// before the decoder asks for the memory the sides it declares would take.
TEST(PictureReaderTest, FloatingPointTiffsAreToldInEveryIntegerType) {
    const QString float32 =
        "its samples are 32-bit floating point, which this program does not read";
    struct Type {
        const char* name;
        std::uint16_t type;
    };
    const Type types[] = {{"BYTE", 1},  {"SBYTE", 6}, {"SHORT", 3},  {"SSHORT", 8},  {"LONG", 4},
                          {"SLONG", 9}, {"IFD", 13},  {"LONG8", 16}, {"SLONG8", 17}, {"IFD8", 18}};
    struct Layout {
        const char* name;
        test::TiffLayout layout;
    };
    const Layout layouts[] = {{"little-endian", {}},
                              {"big-endian", {.bigEndian = true}},
                              {"BigTIFF", {.bigTiff = true}}};
    test::TiffPage huge = test::FloatTiffPage(4, 4, 0.5f, 3);
    huge.declaredWidth = 16384;
    huge.declaredHeight = 16384;
    for (const Type& t : types) {
        for (const Layout& l : layouts) {
            SCOPED_TRACE(std::string(t.name) + ", " + l.name);
            test::TiffLayout layout = l.layout;
            layout.sampleEntryType = t.type;
            for (const test::TiffPage& page : {test::FloatTiffPage(4, 4, 0.5f, 3), huge}) {
                PictureNote note;
                EXPECT_FALSE(ReadPictureBytes(test::TiffBytes({page}, layout), "f.tif", &note));
                EXPECT_EQ(note.reason, float32) << page.declaredWidth;
            }
        }
    }
    // Integer samples in such entries still open.
    test::TiffLayout bytes;
    bytes.sampleEntryType = 1;
    const PicturePtr p = ReadPictureBytes(
        test::TiffBytes({test::FlatTiffPage(4, 4, 8, {200, 40, 90})}, bytes), "i.tif");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->RGBSurface()->Pixel(3, 3), RGB(200, 40, 90));
}

// Two SHORT values fill the four bytes of a classic entry exactly, and stand
// in it rather than elsewhere: grey and alpha in floating point are refused
// as such, not taken for a damaged file.
TEST(PictureReaderTest, PerSampleValuesThatFillTheEntryAreReadFromIt) {
    PictureNote note;
    EXPECT_FALSE(ReadPictureBytes(test::TiffBytes({test::FloatTiffPage(4, 4, 0.5f, 2)}), "ga.tif",
                                  &note));
    EXPECT_EQ(note.reason,
              "its samples are 32-bit floating point, which this program does not read");
}

// The walks of a JPEG's segments and a GIF's blocks read the file 64 KiB at a
// time: a segment or sub-block that runs past the end of one block is passed
// over into the next exactly, and a segment is passed over by its length less
// the two bytes of the length itself. A JPEG as a camera writes it, with a
// thumbnail (a whole JPEG of its own) in a JFIF extension segment and a long
// segment of binary data before the picture, opens as the picture alone; cut
// in its picture, it is refused, whatever the thumbnail holds. A GIF over 64
// KiB, of mostly entry-0 pixels (so mostly zero bytes in its data), opens
// whole and is refused cut.
TEST(PictureReaderTest, FilesOverOneBlockOfTheWalkAreWalkedToTheirEnd) {
    const QByteArray picture = Written(Noise(64, 48), "jpeg");
    const QByteArray thumbnail = Written(Noise(16, 12), "jpeg");
    ASSERT_TRUE(picture.startsWith(QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10)));
    ASSERT_TRUE(thumbnail.endsWith("\xFF\xD9"));
    // Binary data, 0xFF bytes among them, as long as a segment can hold.
    QByteArray data = Written(Noise(200, 100), "jpeg");
    ASSERT_LE(data.size(), 65533);
    data.append(65533 - data.size(), '\xA5');
    const qsizetype jfif = 2 + 18;  // the start of image and the JFIF segment
    const QByteArray camera = picture.left(jfif) +
                              test::JpegSegment(0xE0, QByteArray("JFXX\0\x10", 6) + thumbnail) +
                              test::JpegSegment(0xED, data) + picture.mid(jfif);
    // The long segment starts in the first block and ends in the second, and
    // the picture after it is shorter than the part of it in the first block.
    const qsizetype longAt = camera.indexOf(QByteArray("\xFF\xED\xFF\xFF", 4));
    ASSERT_LT(longAt, 64 * 1024);
    ASSERT_GT(longAt + 65537, 64 * 1024);
    ASSERT_LT(camera.size() - (longAt + 65537), 64 * 1024 - longAt);

    const auto grid = [](int x, int y) { return x % 80 == 79 || y % 60 == 59 ? 200 : 0; };
    const QByteArray gif = test::IndexedGif(320, 240, grid);
    ASSERT_GT(gif.size(), 64 * 1024 + 255);

    const PicturePtr alone = ReadPictureBytes(picture, "alone.jpg");
    ASSERT_TRUE(alone);
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* cutShort;  // the format named in the refusal; none: it opens
    };
    const Case cases[] = {
        {"whole camera JPEG", camera, nullptr},
        {"camera JPEG cut at 99 %", CutAt(camera, 0.99), "JPEG"},
        {"camera JPEG without its end marker", camera.chopped(2), "JPEG"},
        {"whole GIF", gif, nullptr},
        {"GIF cut at 90 %", CutAt(gif, 0.9), "GIF"},
        {"GIF without its trailer and the empty block that ends its data", gif.chopped(2), "GIF"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool isGif = c.bytes.startsWith("GIF");
        const QString name = isGif ? QStringLiteral("cells.gif") : QStringLiteral("cells.jpg");
        test::ExpectReadBothWays(dir, name, c.bytes, c.cutShort, [&](const PicturePtr& p) {
            if (isGif) {
                EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(320, 240));
                EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), RGB(0, 255, 100));
                EXPECT_EQ(p->RGBSurface()->Pixel(79, 59), RGB(200, 55, 100));
                EXPECT_EQ(p->RGBSurface()->Pixel(319, 238), RGB(200, 55, 100));
                EXPECT_EQ(p->RGBSurface()->Pixel(318, 238), RGB(0, 255, 100));
                return;
            }
            EXPECT_EQ(QSize(p->Width(), p->Height()), QSize(64, 48));
            for (const QPoint at : {QPoint(0, 0), QPoint(63, 47), QPoint(20, 30)})
                EXPECT_EQ(p->RGBSurface()->Pixel(at.x(), at.y()),
                          alone->RGBSurface()->Pixel(at.x(), at.y()))
                    << at.x() << "," << at.y();
        });
    }
}

}  // namespace
}  // namespace qv
