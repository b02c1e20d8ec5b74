// BMP files read by the program itself: whole files of every layout as the
// image library reads them, and every pixel from the file where the image
// library would show memory.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/picture_reader.h"
#include "support/bmp_bytes.h"
#include "support/picture_reads.h"

namespace qv {
namespace {

using test::BmpBytes;
using test::BmpParts;
using test::BmpRows;

// The same numbers each time, 0 to 2^32 - 1.
class Noise {
public:
    std::uint32_t operator()() { return state_ = state_ * 1664525u + 1013904223u; }

private:
    std::uint32_t state_ = 2024;
};

std::vector<std::uint32_t> Colours(int count) {
    Noise noise;
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i) out.push_back(noise() >> 8);
    return out;
}

// Rows of run-length codes for a picture `width` 14: a run of 5 pixels of
// index(0, row), then the other 9 as they stand (an odd count, so padded), the
// end of each line and of the picture marked. In RLE4 the run's two nibbles
// are the same index.
template <typename Index>
QByteArray Runs(int height, bool four, Index index) {
    QByteArray out;
    for (int row = 0; row < height; ++row) {
        const int first = index(0, row);
        out += '\x05';
        out += static_cast<char>(four ? first << 4 | first : first);
        out += '\0';
        out += '\x09';
        QByteArray absolute;
        for (int x = 5; x < 14; ++x) {
            const int v = index(x, row);
            if (!four)
                absolute += static_cast<char>(v);
            else if (x % 2 == 1)
                absolute += static_cast<char>(v << 4);
            else
                absolute[absolute.size() - 1] = static_cast<char>(absolute.back() | v);
        }
        if (absolute.size() % 2 != 0) absolute += '\0';
        out += absolute;
        out += QByteArray(row + 1 < height ? "\x00\x00" : "\x00\x01", 2);
    }
    return out;
}

// Every pixel of a picture, row by row from the top.
std::vector<Color> PixelsOf(const PicturePtr& p) {
    std::vector<Color> out;
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x) out.push_back(p->RGBSurface()->Pixel(x, y));
    return out;
}

// The program's own reading of a whole BMP file gives the pixels the image
// library gives, in every header form, depth, compression and row order the
// program opened before it read them itself.
TEST(BmpReaderTest, WholeFilesOfEveryLayoutReadAsTheImageLibraryReadsThem) {
    Noise noise;
    auto any = [&noise](int, int) { return noise(); };
    const std::vector<std::uint32_t> palette = Colours(256);
    // Index 0 to 4 in the first five pixels of a row, then any.
    auto runIndex = [&noise](int x, int row) {
        return x < 5 ? row % 16 : static_cast<int>(noise() % 16);
    };
    struct Case {
        const char* what;
        BmpParts parts;
    };
    const Case cases[] = {
        {"1-bit", {.width = 13, .height = 5, .bits = 1, .palette = Colours(2),
                   .pixels = BmpRows(13, 5, 1, [&](int, int) { return noise() % 2; })}},
        // Rows of 5 bytes padded to 8, as common writers write them.
        {"1-bit 33 wide", {.width = 33, .height = 5, .bits = 1, .palette = Colours(2),
                           .pixels = BmpRows(33, 5, 1, [&](int, int) { return noise() % 2; })}},
        {"4-bit", {.width = 13, .height = 5, .bits = 4, .palette = Colours(16),
                   .pixels = BmpRows(13, 5, 4, [&](int, int) { return noise() % 16; })}},
        {"8-bit", {.width = 13, .height = 5, .bits = 8, .palette = palette,
                   .pixels = BmpRows(13, 5, 8, [&](int, int) { return noise() % 256; })}},
        {"8-bit of 20 colours", {.width = 13, .height = 5, .bits = 8, .palette = Colours(20),
                                 .coloursUsed = 20,
                                 .pixels = BmpRows(13, 5, 8, [&](int, int) { return noise() % 20; })}},
        {"8-bit of a 12-byte header", {.infoSize = 12, .width = 13, .height = 5, .bits = 8,
                                       .palette = palette,
                                       .pixels = BmpRows(13, 5, 8, [&](int, int) { return noise() % 256; })}},
        {"16-bit", {.width = 13, .height = 5, .bits = 16, .pixels = BmpRows(13, 5, 16, any)}},
        {"16-bit 5-6-5", {.width = 13, .height = 5, .bits = 16, .compression = 3,
                          .masks = {0xF800, 0x07E0, 0x001F}, .pixels = BmpRows(13, 5, 16, any)}},
        {"16-bit 4-4-4", {.width = 13, .height = 5, .bits = 16, .compression = 3,
                          .masks = {0x0F00, 0x00F0, 0x000F}, .pixels = BmpRows(13, 5, 16, any)}},
        {"24-bit", {.width = 13, .height = 5, .pixels = BmpRows(13, 5, 24, any)}},
        {"24-bit top-down", {.width = 13, .height = -5, .pixels = BmpRows(13, 5, 24, any)}},
        {"24-bit of a 12-byte header", {.infoSize = 12, .width = 13, .height = 5,
                                        .pixels = BmpRows(13, 5, 24, any)}},
        // Sides of two bytes each, both past 255.
        {"24-bit of a 12-byte header, 257 x 300", {.infoSize = 12, .width = 257, .height = 300,
                                                   .pixels = BmpRows(257, 300, 24, any)}},
        {"24-bit of a 64-byte header", {.infoSize = 64, .width = 13, .height = 5,
                                        .pixels = BmpRows(13, 5, 24, any)}},
        {"24-bit of a V4 header", {.infoSize = 108, .width = 13, .height = 5,
                                   .pixels = BmpRows(13, 5, 24, any)}},
        {"32-bit", {.width = 13, .height = 5, .bits = 32, .pixels = BmpRows(13, 5, 32, any)}},
        {"32-bit top-down of a V5 header", {.infoSize = 124, .width = 13, .height = -5, .bits = 32,
                                            .pixels = BmpRows(13, 5, 32, any)}},
        {"32-bit fields blue-green-red", {.width = 13, .height = 5, .bits = 32, .compression = 3,
                                          .masks = {0x0000FF, 0x00FF00, 0xFF0000},
                                          .pixels = BmpRows(13, 5, 32, any)}},
        {"32-bit fields of 3 bits in a V5 header",
         {.infoSize = 124, .width = 13, .height = 5, .bits = 32, .compression = 3,
          .masks = {0x7u << 29, 0x7u << 10, 0x7}, .pixels = BmpRows(13, 5, 32, any)}},
        {"32-bit fields with alpha in a V5 header",
         {.infoSize = 124, .width = 13, .height = 5, .bits = 32, .compression = 3,
          .masks = {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000u},
          .pixels = BmpRows(13, 5, 32, any)}},
        {"RLE8", {.width = 14, .height = 6, .bits = 8, .compression = 1, .palette = palette,
                  .pixels = Runs(6, false, runIndex)}},
        {"RLE8 top-down", {.width = 14, .height = -6, .bits = 8, .compression = 1,
                           .palette = palette, .pixels = Runs(6, false, runIndex)}},
        // 16 bytes a row: the runs cross the reader's 64 KiB blocks.
        {"RLE8 of 80 KB", {.width = 14, .height = 5000, .bits = 8, .compression = 1,
                           .palette = palette, .pixels = Runs(5000, false, runIndex)}},
        {"RLE4", {.width = 14, .height = 6, .bits = 4, .compression = 2, .palette = Colours(16),
                  .pixels = Runs(6, true, runIndex)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = BmpBytes(c.parts);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage theirs =
            QImageReader(&buffer, "bmp").read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(theirs.isNull()) << "the image library reads it";
        PictureNote note;
        const PicturePtr ours = ReadPictureBytes(bytes, "cells.bmp", &note);
        ASSERT_TRUE(ours) << note.message.toStdString();
        ASSERT_EQ(QSize(ours->Width(), ours->Height()), theirs.size());
        int differ = 0;
        for (int y = 0; y < theirs.height(); ++y)
            for (int x = 0; x < theirs.width(); ++x)
                differ += ours->RGBSurface()->Pixel(x, y) != (theirs.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differ, 0);
    }
}

// A run-length file may leave pixels out: with a jump, or with the end of a
// line or of the picture before it is full. They are black, whatever the
// palette's first entry (red here).
TEST(BmpReaderTest, PixelsARunLengthFileLeavesOutAreBlack) {
    const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF};
    // Stored from the bottom: two green, a jump 2 right and 1 up, two blue,
    // the end of that line, three green, the end of the picture.
    const QByteArray rle8("\x02\x01" "\x00\x02\x02\x01" "\x02\x02" "\x00\x00" "\x03\x01" "\x00\x01",
                          14);
    const QByteArray rle4("\x02\x11" "\x00\x02\x02\x01" "\x02\x22" "\x00\x00" "\x03\x11" "\x00\x01",
                          14);
    const Color G = RGB(0, 255, 0), B = RGB(0, 0, 255), _ = kBlack;
    const std::vector<Color> expected = {
        _, _, _, _, _, _, _, _,  //
        G, G, G, _, _, _, _, _,  //
        _, _, _, _, B, B, _, _,  //
        G, G, _, _, _, _, _, _,  //
    };
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "RLE4" : "RLE8");
        const QByteArray bytes = BmpBytes({.width = 8, .height = 4, .bits = four ? 4 : 8,
                                           .compression = four ? 2 : 1, .palette = palette,
                                           .coloursUsed = 3, .pixels = four ? rle4 : rle8});
        PictureNote note;
        const PicturePtr p = ReadPictureBytes(bytes, "runs.bmp", &note);
        ASSERT_TRUE(p) << note.message.toStdString();
        EXPECT_EQ(PixelsOf(p), expected);
    }
}

// A run-length file is whole when its runs reach its end-of-bitmap code or
// its last pixel, whatever image size its header declares; it is cut short
// when it ends while a pixel is still to come.
TEST(BmpReaderTest, ARunLengthFileIsJudgedByItsRunsNotItsDeclaredSize) {
    // 30 x 20 of one colour: a run and the end of the line a row, 4 bytes.
    const QByteArray flat = test::FlatRle8Bmp(30, 20, 200, 40, 90);
    const qsizetype runs = 20 * 4;
    auto declaring = [&flat](std::uint32_t size) {
        QByteArray out = flat;
        test::PutLittle(out, 34, size, 4);
        return out;
    };
    // Two rows of 14: a run of 5, then 9 pixels as they stand.
    auto ramp = [](int x, int row) { return x < 5 ? 1 : (x + row) % 3; };
    const QByteArray mixed = BmpBytes({.width = 14, .height = 2, .bits = 8, .compression = 1,
                                       .palette = {0x102030, 0x405060, 0x708090},
                                       .pixels = Runs(2, false, ramp)});
    struct Case {
        const char* what;
        QByteArray bytes;
        bool opens;
    };
    const Case cases[] = {
        {"whole, declaring no size", declaring(0), true},
        {"whole, declaring 2 bytes more than it holds", declaring(runs + 2), true},
        {"whole, declaring less than it holds", declaring(runs - 10), true},
        {"declaring no size, cut to half its runs", declaring(0).chopped(runs / 2), false},
        {"cut before its last row", flat.chopped(4), false},
        {"cut inside its last run", flat.chopped(3), false},
        {"every pixel read, without the end of the picture", flat.chopped(2), true},
        {"cut inside pixels as they stand", mixed.chopped(8), false},
        {"whole, of pixels as they stand", mixed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureNote note;
        const PicturePtr p = ReadPictureBytes(c.bytes, "runs.bmp", &note);
        EXPECT_EQ(bool(p), c.opens) << note.message.toStdString();
        if (!c.opens) {
            EXPECT_EQ(note.reason,
                      "it is damaged or cut short, or holds BMP data this program does not read");
            continue;
        }
        if (p && c.bytes.size() > mixed.size()) {
            EXPECT_EQ(PixelsOf(p), std::vector<Color>(600, RGB(200, 40, 90)));
        }
    }
}

// A palette may hold fewer entries than its depth allows, with its size
// given only by where the pixels begin, or by a count of colours used. An
// index past the entries the file holds is black.
TEST(BmpReaderTest, AnIndexPastThePaletteTheFileHoldsIsBlack) {
    const std::vector<std::uint32_t> sixteen = Colours(16);
    // 40 x 2 pixels, of index x.
    const QByteArray ramp = BmpRows(40, 2, 8, [](int x, int) { return x; });
    auto expected = [](const std::vector<std::uint32_t>& held, int width) {
        std::vector<Color> row;
        for (int x = 0; x < width; ++x)
            row.push_back(x < static_cast<int>(held.size()) ? held[static_cast<size_t>(x)] : kBlack);
        std::vector<Color> out = row;
        out.insert(out.end(), row.begin(), row.end());
        return out;
    };
    struct Case {
        const char* what;
        BmpParts parts;
        std::vector<std::uint32_t> held;
    };
    const Case cases[] = {
        {"16 entries under a 12-byte header",
         {.infoSize = 12, .width = 40, .height = 2, .bits = 8, .palette = sixteen, .pixels = ramp},
         sixteen},
        {"16 entries under a 40-byte header, no count given",
         {.width = 40, .height = 2, .bits = 8, .palette = sixteen, .pixels = ramp}, sixteen},
        {"4 colours used of 16 entries",
         {.width = 40, .height = 2, .bits = 8, .palette = sixteen, .coloursUsed = 4, .pixels = ramp},
         {sixteen.begin(), sixteen.begin() + 4}},
        {"1-bit of one colour used",
         {.width = 2, .height = 2, .bits = 1, .palette = {0x123456, 0xABCDEF}, .coloursUsed = 1,
          .pixels = BmpRows(2, 2, 1, [](int x, int) { return x; })},
         {0x123456}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PictureNote note;
        const PicturePtr p = ReadPictureBytes(BmpBytes(c.parts), "palette.bmp", &note);
        ASSERT_TRUE(p) << note.message.toStdString();
        EXPECT_EQ(PixelsOf(p), expected(c.held, c.parts.width));
    }
}

// A channel of a 16- or 32-bit file may take any run of bits: a narrower one
// is shifted up to 8 bits, a wider one keeps its top 8, and none is lost.
TEST(BmpReaderTest, BitFieldChannelsOfAnyWidthAreRead) {
    struct Case {
        const char* what;
        int bits;
        std::uint32_t red, green, blue;  // masks
        std::uint32_t pixel;
        Color shown;
    };
    const Case cases[] = {
        {"10-10-10-2", 32, 0x3FFu << 20, 0x3FFu << 10, 0x3FF, 0x3FFu << 20 | 0x200u << 10 | 0x001,
         RGB(255, 128, 0)},
        {"11-11-10", 32, 0x7FFu << 21, 0x7FFu << 10, 0x3FF, 0x7FFu << 21 | 0x400u << 10 | 0x0FF,
         RGB(255, 128, 63)},
        {"7-18-7", 32, 0x7Fu << 25, 0x3FFFFu << 7, 0x7F, 0x7Fu << 25 | 0x20000u << 7 | 0x01,
         RGB(254, 128, 2)},
        {"3-10-3", 16, 0x7u << 13, 0x3FFu << 3, 0x7, 5u << 13 | 0x2AAu << 3 | 3, RGB(160, 170, 96)},
        {"5-6-5", 16, 0x1Fu << 11, 0x3Fu << 5, 0x1F, 31u << 11 | 32u << 5 | 1, RGB(248, 128, 8)},
        {"no red", 16, 0, 0x3Fu << 5, 0x1F, 0xFFFF, RGB(0, 252, 248)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int infoSize : {40, 124}) {
            PictureNote note;
            const PicturePtr p = ReadPictureBytes(
                BmpBytes({.infoSize = infoSize, .width = 3, .height = 2, .bits = c.bits,
                          .compression = 3, .masks = {c.red, c.green, c.blue},
                          .pixels = BmpRows(3, 2, c.bits, [&c](int, int) { return c.pixel; })}),
                "fields.bmp", &note);
            ASSERT_TRUE(p) << note.message.toStdString();
            EXPECT_EQ(PixelsOf(p), std::vector<Color>(6, c.shown)) << infoSize;
        }
    }
}

// Every row is read whole, each padded to 4 bytes: a file without its last
// row's padding still holds every pixel and opens exactly, and one without
// a byte of a pixel is cut short, at every depth, from bytes and from a file.
TEST(BmpReaderTest, AFileLackingAByteOfAPixelIsCutShort) {
    struct Case {
        int bits, width, padding;
    };
    const Case cases[] = {{1, 13, 2}, {1, 33, 3}, {4, 13, 1},  {8, 13, 3},
                          {16, 13, 2}, {24, 227, 3}, {32, 3, 0}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + "-bit, " + std::to_string(c.width) + " wide");
        // Index or value x + 3 * row, the palette grey (i, i, i).
        std::vector<std::uint32_t> greys;
        for (int i = 0; i < (c.bits <= 8 ? 1 << c.bits : 0); ++i) greys.push_back(0x010101u * i);
        const int most = c.bits <= 8 ? (1 << c.bits) - 1 : 0x7FFF;
        auto value = [most](int x, int row) { return (x + 3 * row) & most; };
        const QByteArray whole = BmpBytes({.width = c.width, .height = 4, .bits = c.bits,
                                           .palette = greys,
                                           .pixels = BmpRows(c.width, 4, c.bits, value)});
        for (qsizetype cut = 0; cut <= c.padding + 1; ++cut) {
            SCOPED_TRACE("without its last " + std::to_string(cut) + " bytes");
            const char* cutShort = cut <= c.padding ? nullptr : "BMP";
            test::ExpectReadBothWays(dir, "rows.bmp", whole.chopped(cut), cutShort,
                                     [&](const PicturePtr& p) {
                // The top row is the last stored, the one cut.
                for (int x = 0; x < c.width; ++x) {
                    const Color got = p->RGBSurface()->Pixel(x, 0);
                    const int v = value(x, 3);
                    if (c.bits <= 8) {
                        ASSERT_EQ(got, RGB(v, v, v)) << x;
                    } else if (c.bits == 16) {  // 5 bits each: 0RRRRRGGGGGBBBBB
                        ASSERT_EQ(got, RGB((v >> 10) << 3, ((v >> 5) & 31) << 3, (v & 31) << 3))
                            << x;
                    } else {
                        ASSERT_EQ(got, RGB(0, (v >> 8) & 0xFF, v & 0xFF)) << x;
                    }
                }
            });
        }
    }
}

// A run, or pixels as they stand, reaching past the right side is cut at it:
// nothing lands in the next row, nor past the picture's memory from its last
// row there. Each row starts with a jump of one pixel, so its first pixel is
// black, and a pixel carried over from the row before would show in it.
TEST(BmpReaderTest, RunsPastTheRightSideAreCutAtIt) {
    const std::vector<std::uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Four wide, stored: 6 of green; 5 as they stand, blue and white by
    // turns; 4 of white. Each after a jump 1 right, so each reaches 1 to 3
    // pixels past the side.
    const QByteArray rle8("\x00\x02\x01\x00" "\x06\x01" "\x00\x00"
                          "\x00\x02\x01\x00" "\x00\x05\x02\x03\x02\x03\x02\x00" "\x00\x00"
                          "\x00\x02\x01\x00" "\x04\x03" "\x00\x01",
                          30);
    const QByteArray rle4("\x00\x02\x01\x00" "\x06\x11" "\x00\x00"
                          "\x00\x02\x01\x00" "\x00\x05\x23\x23\x20\x00" "\x00\x00"
                          "\x00\x02\x01\x00" "\x04\x33" "\x00\x01",
                          28);
    const Color G = RGB(0, 255, 0), B = RGB(0, 0, 255), W = RGB(255, 255, 255), _ = kBlack;
    const std::vector<Color> stored[] = {{_, G, G, G}, {_, B, W, B}, {_, W, W, W}};
    for (const bool four : {false, true}) {
        for (const bool topDown : {false, true}) {
            SCOPED_TRACE(std::string(four ? "RLE4" : "RLE8") + (topDown ? " top-down" : ""));
            const QByteArray bytes = BmpBytes({.width = 4, .height = topDown ? -3 : 3,
                                               .bits = four ? 4 : 8, .compression = four ? 2 : 1,
                                               .palette = palette, .coloursUsed = 4,
                                               .pixels = four ? rle4 : rle8});
            std::vector<Color> expected;
            for (int y = 0; y < 3; ++y) {
                const std::vector<Color>& row = stored[topDown ? y : 2 - y];
                expected.insert(expected.end(), row.begin(), row.end());
            }
            PictureNote note;
            const PicturePtr p = ReadPictureBytes(bytes, "runs.bmp", &note);
            ASSERT_TRUE(p) << note.message.toStdString();
            EXPECT_EQ(PixelsOf(p), expected);
        }
    }
}

// In RLE4 a run's byte holds two indices taken by turns, the high one first,
// and pixels as they stand come two to a byte, their bytes padded to a 16-bit
// word: an odd count ends in half a byte, and the padding follows the bytes,
// not the pixels.
TEST(BmpReaderTest, Rle4RunsOfTwoIndicesAndPixelsAsTheyStandOfAnyCount) {
    const std::vector<std::uint32_t> palette = Colours(16);
    struct Case {
        const char* what;
        QByteArray runs;  // one row, then the end of the picture
        std::vector<int> indices;
    };
    const Case cases[] = {
        {"a run of 5 of two indices", QByteArray("\x05\x12", 2), {1, 2, 1, 2, 1}},
        {"a run of 4 of two indices", QByteArray("\x04\x9A", 2), {9, 10, 9, 10}},
        {"3 as they stand: two bytes, no padding", QByteArray("\x00\x03\x34\x50", 4), {3, 4, 5}},
        {"5 as they stand: three bytes and a pad", QByteArray("\x00\x05\x34\x56\x70\x00", 6),
         {3, 4, 5, 6, 7}},
        {"6 as they stand: three bytes and a pad", QByteArray("\x00\x06\x89\xAB\xCD\x00", 6),
         {8, 9, 10, 11, 12, 13}},
        {"7 as they stand: four bytes, no padding", QByteArray("\x00\x07\x12\x34\x56\x70", 6),
         {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's pixels, then a run of 3 of index 15 to the right side.
        const int width = static_cast<int>(c.indices.size()) + 3;
        const QByteArray runs = c.runs + QByteArray("\x03\xFF\x00\x01", 4);
        PictureNote note;
        const PicturePtr p = ReadPictureBytes(
            BmpBytes({.width = width, .height = 1, .bits = 4, .compression = 2,
                      .palette = palette, .coloursUsed = 16, .pixels = runs}),
            "runs.bmp", &note);
        ASSERT_TRUE(p) << note.message.toStdString();
        std::vector<Color> expected;
        for (const int i : c.indices) expected.push_back(palette[static_cast<size_t>(i)]);
        expected.insert(expected.end(), 3, palette[15]);
        EXPECT_EQ(PixelsOf(p), expected);
    }
}

// Some writers leave the offset of the pixels 0, or point it into the
// headers or the palette: the pixels are then taken where they stand, right
// after the palette, as the image library takes them, and no byte of the
// headers or the palette shows as a pixel.
TEST(BmpReaderTest, APixelOffsetIntoTheHeadersOrPaletteIsTakenAsTheEndOfThePalette) {
    auto index = [](int x, int row) { return (x + 5 * row) % 16; };
    auto any = [](int x, int row) { return 0x10305u * static_cast<std::uint32_t>(x + 7 * row); };
    struct Case {
        const char* what;
        BmpParts parts;
        std::uint32_t offset;
    };
    const Case cases[] = {
        {"8-bit of 16 colours used, offset 0",
         {.width = 5, .height = 3, .bits = 8, .palette = Colours(16), .coloursUsed = 16,
          .pixels = BmpRows(5, 3, 8, index)},
         0},
        {"8-bit of 16 colours used, offset into the info header",
         {.width = 5, .height = 3, .bits = 8, .palette = Colours(16), .coloursUsed = 16,
          .pixels = BmpRows(5, 3, 8, index)},
         20},
        {"8-bit of 16 colours used, offset into the palette",
         {.width = 5, .height = 3, .bits = 8, .palette = Colours(16), .coloursUsed = 16,
          .pixels = BmpRows(5, 3, 8, index)},
         14 + 40 + 4 * 8},
        {"4-bit of a 12-byte header, offset 0",
         {.infoSize = 12, .width = 5, .height = 3, .bits = 4, .palette = Colours(16),
          .pixels = BmpRows(5, 3, 4, index)},
         0},
        {"24-bit, offset into the file header",
         {.width = 5, .height = 3, .pixels = BmpRows(5, 3, 24, any)}, 6},
        {"32-bit fields after a 40-byte header, offset into the masks",
         {.width = 5, .height = 3, .bits = 32, .compression = 3,
          .masks = {0x0000FF, 0x00FF00, 0xFF0000}, .pixels = BmpRows(5, 3, 32, any)},
         14 + 40 + 4},
        {"RLE8, offset 0",
         {.width = 5, .height = 3, .bits = 8, .compression = 1, .palette = Colours(16),
          .coloursUsed = 16,
          .pixels = QByteArray("\x05\x01" "\x00\x00" "\x00\x05\x02\x03\x04\x05\x06\x00"
                               "\x00\x00" "\x05\x0F" "\x00\x01",
                               18)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray right = BmpBytes(c.parts);
        QByteArray pointed = right;
        test::PutLittle(pointed, 10, c.offset, 4);
        PictureNote note;
        const PicturePtr asRight = ReadPictureBytes(right, "right.bmp", &note);
        ASSERT_TRUE(asRight) << note.message.toStdString();
        const PicturePtr ours = ReadPictureBytes(pointed, "pointed.bmp", &note);
        ASSERT_TRUE(ours) << note.message.toStdString();
        EXPECT_EQ(PixelsOf(ours), PixelsOf(asRight)) << "read as the file of the right offset";
        // And as the image library reads it.
        QBuffer buffer;
        buffer.setData(pointed);
        buffer.open(QIODevice::ReadOnly);
        const QImage library = QImageReader(&buffer, "bmp").read();
        ASSERT_FALSE(library.isNull());
        std::vector<Color> shown;
        for (int y = 0; y < library.height(); ++y)
            for (int x = 0; x < library.width(); ++x)
                shown.push_back(library.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(PixelsOf(ours), shown);
    }
}

}  // namespace
}  // namespace qv
