#include "platform/core/tiff_reader.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/picture_reader.h"
#include "support/libtiff_bytes.h"
#include "support/picture_reads.h"
#include "support/tiff_bytes.h"

namespace qv {
namespace {

using test::LibtiffBytes;
using test::LibtiffPage;
using test::TiffBytes;
using test::TiffPage;

// The 8-bit value a sample of `bits` bits shows as: the nearest of 0 to 255
// over the sample's whole range, a signed sample's range from its least
// value (black) to its largest (white).
std::uint32_t Shown(std::uint16_t sample, int bits, bool isSigned) {
    if (bits == 8) return isSigned ? static_cast<std::uint32_t>(static_cast<std::int8_t>(sample) + 128) : sample;
    const int value = isSigned ? static_cast<std::int16_t>(sample) + 32768 : sample;
    return static_cast<std::uint32_t>(qRound(value * 255.0 / 65535.0));
}

// `count` samples of `bits` bits, the same each run, the least and the
// largest values among them.
std::vector<std::uint16_t> Samples(std::size_t count, int bits) {
    std::vector<std::uint16_t> out(count);
    std::uint32_t state = 2024;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        out[i] = static_cast<std::uint16_t>(state >> (bits == 16 ? 16 : 24));
    }
    if (count > 1) {
        out[0] = 0;
        out[1] = bits == 16 ? 65535 : 255;
    }
    return out;
}

// The pixel words of a page whose first sample (grey) or first three (RGB)
// of each pixel the picture shows; every word opaque.
std::vector<QRgb> Expected(const std::vector<std::uint16_t>& values, int samples, int bits,
                           bool rgb, bool isSigned, bool minIsWhite = false) {
    std::vector<QRgb> out;
    for (std::size_t i = 0; i + samples <= values.size(); i += samples) {
        auto v = [&](int s) {
            const std::uint32_t shown = Shown(values[i + s], bits, isSigned);
            return minIsWhite ? 255 - shown : shown;
        };
        out.push_back(rgb ? 0xFF000000u | v(0) << 16 | v(1) << 8 | v(2)
                          : 0xFF000000u | 0x010101u * v(0));
    }
    return out;
}

// How many of the picture's pixel words (alpha byte and all) differ from
// `expected`, row by row; the first that differs named in `first`.
int WrongWords(const PicturePtr& p, const std::vector<QRgb>& expected, std::string* first) {
    int wrong = 0;
    for (int y = 0; y < p->Height(); ++y)
        for (int x = 0; x < p->Width(); ++x) {
            const QRgb got = reinterpret_cast<const QRgb*>(p->Image().constScanLine(y))[x];
            const QRgb want = expected[static_cast<std::size_t>(y) * p->Width() + x];
            if (got == want) continue;
            if (wrong++ == 0)
                *first = QStringLiteral("(%1, %2): %3, not %4")
                             .arg(x)
                             .arg(y)
                             .arg(got, 8, 16, QLatin1Char('0'))
                             .arg(want, 8, 16, QLatin1Char('0'))
                             .toStdString();
        }
    return wrong;
}

// Reads `bytes` both ways and expects every pixel word as given.
void ExpectWords(const QTemporaryDir& dir, const QByteArray& bytes, int width, int height,
                 const std::vector<QRgb>& expected) {
    ASSERT_FALSE(bytes.isEmpty()) << "written";
    test::ExpectReadBothWays(dir, "cells.tif", bytes, nullptr, [&](const PicturePtr& p) {
        ASSERT_EQ(QSize(p->Width(), p->Height()), QSize(width, height));
        std::string first;
        EXPECT_EQ(WrongWords(p, expected, &first), 0) << first;
    });
}

// Grey and RGB pages of 8 and 16 bits read as their samples, whatever the
// samples' planes, strips or tiles, compression, predictor and byte order:
// 16-bit samples in planes once showed memory, and an alpha sample that is
// not associated multiplied the colour (alpha 0 showed black). A colour
// shows as stored, whatever its alpha says: not associated, associated or
// unspecified.
TEST(TiffReaderTest, GreyAndRgbPagesOfEveryLayoutShowTheirSamples) {
    struct Kind {
        const char* what;
        int samples;
        int photometric;
        std::vector<std::uint16_t> extra;
    };
    const Kind kinds[] = {
        {"grey", 1, PHOTOMETRIC_MINISBLACK, {}},
        {"grey, white at zero", 1, PHOTOMETRIC_MINISWHITE, {}},
        {"grey and alpha", 2, PHOTOMETRIC_MINISBLACK, {EXTRASAMPLE_UNASSALPHA}},
        {"RGB", 3, PHOTOMETRIC_RGB, {}},
        {"RGBA", 4, PHOTOMETRIC_RGB, {EXTRASAMPLE_UNASSALPHA}},
        {"RGBA, associated", 4, PHOTOMETRIC_RGB, {EXTRASAMPLE_ASSOCALPHA}},
        {"RGB and a sample unspecified", 4, PHOTOMETRIC_RGB, {EXTRASAMPLE_UNSPECIFIED}},
    };
    struct Compression {
        const char* what;
        int compression, predictor;
    };
    const Compression compressions[] = {
        {"uncompressed", COMPRESSION_NONE, PREDICTOR_NONE},
        {"deflate", COMPRESSION_ADOBE_DEFLATE, PREDICTOR_NONE},
        {"deflate and predictor", COMPRESSION_ADOBE_DEFLATE, PREDICTOR_HORIZONTAL},
        {"LZW", COMPRESSION_LZW, PREDICTOR_NONE},
        {"LZW and predictor", COMPRESSION_LZW, PREDICTOR_HORIZONTAL},
        {"PackBits", COMPRESSION_PACKBITS, PREDICTOR_NONE},
    };
    QTemporaryDir dir;
    const int width = 37, height = 21;
    for (const int bits : {8, 16})
        for (const Kind& kind : kinds)
            for (const bool separate : {false, true}) {
                if (separate && kind.samples == 1) continue;
                const std::vector<std::uint16_t> values =
                    Samples(static_cast<std::size_t>(width) * height * kind.samples, bits);
                const std::vector<QRgb> expected =
                    Expected(values, kind.samples, bits, kind.samples >= 3, false,
                             kind.photometric == PHOTOMETRIC_MINISWHITE);
                for (const bool tiled : {false, true})
                    for (const Compression& c : compressions)
                        for (const bool bigEndian : {false, true}) {
                            SCOPED_TRACE(std::to_string(bits) + "-bit " + kind.what +
                                         (separate ? " in planes, " : " together, ") +
                                         (tiled ? "tiles, " : "strips of 8 rows, ") + c.what +
                                         (bigEndian ? ", big-endian" : ", little-endian"));
                            LibtiffPage page{.width = width, .height = height, .bits = bits,
                                             .samples = kind.samples, .photometric = kind.photometric,
                                             .separate = separate, .compression = c.compression,
                                             .predictor = c.predictor, .bigEndian = bigEndian,
                                             .extraSamples = kind.extra, .values = values};
                            if (tiled) page.tileWidth = page.tileLength = 16;
                            ExpectWords(dir, LibtiffBytes(page), width, height, expected);
                        }
            }
}

// The tests' own writer, independent of libtiff: uncompressed pages in
// planes or together, of odd sizes, strips of a few rows or one a plane,
// either byte order, classic or BigTIFF, as microscopes' software writes
// them.
TEST(TiffReaderTest, PagesOfOddSizesAndStripsShowTheirSamples) {
    struct Case {
        const char* what;
        int width, height, bits, samples, rowsPerStrip;
        bool separate;
        std::vector<std::uint16_t> extra;
        test::TiffLayout layout;
    };
    const Case cases[] = {
        {"16-bit RGB in planes, one strip a plane", 67, 45, 16, 3, 0, true, {}, {}},
        {"16-bit RGB in planes, big-endian strips of 8 rows", 67, 45, 16, 3, 8, true, {}, {.bigEndian = true}},
        {"16-bit RGB in planes, 513 x 7", 513, 7, 16, 3, 0, true, {}, {}},
        {"16-bit RGBA in planes", 67, 45, 16, 4, 0, true, {2}, {}},
        {"16-bit grey and alpha in planes", 67, 45, 16, 2, 3, true, {2}, {}},
        {"8-bit grey and alpha in planes", 67, 45, 8, 2, 0, true, {2}, {}},
        {"8-bit RGBA together", 67, 45, 8, 4, 0, false, {2}, {}},
        {"16-bit RGBA together, BigTIFF", 67, 45, 16, 4, 5, false, {2}, {.bigTiff = true}},
        {"16-bit RGB in planes, big-endian BigTIFF", 31, 9, 16, 3, 4, true, {}, {.bigEndian = true, .bigTiff = true}},
        {"8-bit RGB together, strips of one row", 513, 7, 8, 3, 1, false, {}, {}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint16_t> values =
            Samples(static_cast<std::size_t>(c.width) * c.height * c.samples, c.bits);
        TiffPage page;
        page.width = c.width;
        page.height = c.height;
        page.bitsPerSample = c.bits;
        page.samplesPerPixel = c.samples;
        page.samples = test::TiffSamples(values, c.bits);
        page.separate = c.separate;
        page.rowsPerStrip = c.rowsPerStrip;
        page.extraSamples = c.extra;
        ExpectWords(dir, TiffBytes({page}, c.layout), c.width, c.height,
                    Expected(values, c.samples, c.bits, c.samples >= 3, false));
    }
}

// 16-bit samples become 8 bits as the image library makes 8 of 16-bit
// pixels, in planes as together: every value of 0 to 65535 shows as that
// library's conversion of a 16-bit grey picture shows it.
TEST(TiffReaderTest, SixteenBitSamplesShowAsTheImageLibraryShows16BitPixels) {
    QImage library(256, 256, QImage::Format_Grayscale16);
    std::vector<std::uint16_t> grey(65536), rgb;
    for (int i = 0; i < 65536; ++i) {
        grey[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        reinterpret_cast<quint16*>(library.scanLine(i / 256))[i % 256] = static_cast<quint16>(i);
        rgb.insert(rgb.end(), {static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(65535 - i),
                               static_cast<std::uint16_t>(i ^ 0x5A5A)});
    }
    const QImage shown = library.convertToFormat(QImage::Format_RGB32);
    auto libraryValue = [&shown](int v) { return qBlue(shown.pixel(v % 256, v / 256)); };
    std::vector<QRgb> greyWords, rgbWords;
    for (int i = 0; i < 65536; ++i) {
        greyWords.push_back(0xFF000000u | 0x010101u * libraryValue(i));
        rgbWords.push_back(qRgb(libraryValue(i), libraryValue(65535 - i), libraryValue(i ^ 0x5A5A)));
    }
    QTemporaryDir dir;
    for (const bool separate : {false, true}) {
        SCOPED_TRACE(separate ? "in planes" : "together");
        TiffPage page;
        page.width = page.height = 256;
        page.bitsPerSample = 16;
        page.samplesPerPixel = 3;
        page.separate = separate;
        page.rowsPerStrip = 16;
        page.samples = test::TiffSamples(rgb, 16);
        ExpectWords(dir, TiffBytes({page}), 256, 256, rgbWords);
    }
    TiffPage page = test::FlatTiffPage(256, 256, 16, {0});
    page.samples = test::TiffSamples(grey, 16);
    ExpectWords(dir, TiffBytes({page}), 256, 256, greyWords);
}

// Signed samples are shifted by half their range: the least value shows
// black, 0 mid-grey, the largest white, and a larger value never shows
// darker. Signed samples of other sizes are refused with the reason.
TEST(TiffReaderTest, SignedSamplesShowFromTheirLeastToTheirLargestValue) {
    QTemporaryDir dir;
    for (const int bits : {8, 16}) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        const int count = 1 << bits;
        // Every value from the least to the largest, in rising order.
        std::vector<std::uint16_t> rising;
        for (int i = 0; i < count; ++i)
            rising.push_back(static_cast<std::uint16_t>((i - count / 2) & (count - 1)));
        for (const bool tiled : {false, true}) {
            LibtiffPage page{.width = 256, .height = count / 256, .bits = bits,
                             .signedSamples = true, .compression = COMPRESSION_ADOBE_DEFLATE,
                             .rowsPerStrip = 16, .values = rising};
            if (tiled) page.tileWidth = page.tileLength = 16;
            const QByteArray bytes = LibtiffBytes(page);
            ExpectWords(dir, bytes, 256, count / 256, Expected(rising, 1, bits, false, true));
            const PicturePtr p = ReadPictureBytes(bytes, "signed.tif");
            ASSERT_TRUE(p);
            EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), 0x000000u) << "the least value";
            EXPECT_EQ(p->RGBSurface()->Pixel(255, count / 256 - 1), 0xFFFFFFu) << "the largest";
            EXPECT_EQ(p->RGBSurface()->Pixel(count / 2 % 256, count / 2 / 256), 0x808080u) << "0";
            int last = 0;
            for (int i = 0; i < count; ++i) {
                const int shown = qBlue(p->RGBSurface()->Pixel(i % 256, i / 256));
                ASSERT_GE(shown, last) << "value " << i - count / 2;
                last = shown;
            }
        }
    }
    // Signed RGB in planes, as a Python user's int16 array of three channels.
    const std::vector<std::uint16_t> values = Samples(19 * 5 * 3, 16);
    TiffPage planes;
    planes.width = 19;
    planes.height = 5;
    planes.bitsPerSample = 16;
    planes.samplesPerPixel = 3;
    planes.separate = true;
    planes.signedSamples = true;
    planes.samples = test::TiffSamples(values, 16);
    ExpectWords(dir, TiffBytes({planes}), 19, 5, Expected(values, 3, 16, true, true));

    TiffPage wide;
    wide.width = wide.height = 4;
    wide.bitsPerSample = 32;
    wide.signedSamples = true;
    PictureNote note;
    EXPECT_FALSE(ReadPictureBytes(TiffBytes({wide}), "s32.tif", &note));
    EXPECT_EQ(note.reason,
              "its samples are 32-bit signed integers, which this program does not read");
    EXPECT_EQ(note.message,
              "\"s32.tif\" could not be read as a picture: its samples are 32-bit signed "
              "integers, which this program does not read. It was not opened.");
}

// A page whose tables do not hold its samples is refused as damaged, grey
// and RGB alike, in planes and together: its byte counts, offsets and
// sample sizes are taken as the file states them, never repaired by
// reading what lies beyond a strip (the next strip, the directory) or
// before it (the header) as pixels.
TEST(TiffReaderTest, APageWhoseTablesDoNotHoldItsSamplesIsRefusedAsDamaged) {
    struct Kind {
        const char* what;
        int bits, samples;
        bool separate;
    };
    const Kind kinds[] = {
        {"8-bit grey", 8, 1, false},
        {"8-bit RGB", 8, 3, false},
        {"16-bit RGB in planes", 16, 3, true},
        {"16-bit grey and alpha in planes", 16, 2, true},
        {"8-bit RGBA", 8, 4, false},
    };
    struct Damage {
        const char* what;
        std::function<QByteArray(TiffPage)> bytes;
    };
    // The bytes of the strip `i` of a page.
    const auto stripBytes = [](const TiffPage& p, int i) {
        const int top = i % p.StripsPerPlane() * p.RowsPerStrip();
        return static_cast<std::int64_t>(std::min(p.RowsPerStrip(), p.height - top)) * p.width *
               (p.separate ? 1 : p.samplesPerPixel) * p.bitsPerSample / 8;
    };
    const Damage damages[] = {
        {"its last strip 40 bytes shorter than its rows",
         [](TiffPage p) {
             p.byteCountChange.assign(static_cast<std::size_t>(p.Planes() * p.StripsPerPlane()), 0);
             p.byteCountChange.back() = -40;
             return TiffBytes({p, p});
         }},
        {"its file cut 40 bytes into its last strip",
         [](TiffPage p) { return TiffBytes({p}).chopped(40); }},
        {"a strip of 0 bytes",
         [&](TiffPage p) {
             p.byteCountChange = {0, -stripBytes(p, 1)};
             return TiffBytes({p, p});
         }},
        {"a strip offset fewer than its strips",
         [](TiffPage p) {
             p.offsetsGiven = p.Planes() * p.StripsPerPlane() - 1;
             return TiffBytes({p});
         }},
        {"one strip offset for every plane and strip",
         [](TiffPage p) {
             p.offsetsGiven = 1;
             return TiffBytes({p});
         }},
        {"a strip past the file's end",
         [](TiffPage p) {
             p.byteCountChange.assign(static_cast<std::size_t>(p.Planes() * p.StripsPerPlane()), 0);
             p.byteCountChange.back() = 4000;
             return TiffBytes({p});
         }},
        {"a sample size entry of no values",
         [](TiffPage p) {
             p.bitsGiven = 0;
             return TiffBytes({p});
         }},
        {"sample sizes given neither once nor once a sample",
         [](TiffPage p) {
             p.bitsGiven = p.samplesPerPixel >= 3 ? p.samplesPerPixel - 1 : p.samplesPerPixel + 1;
             return TiffBytes({p});
         }},
    };
    QTemporaryDir dir;
    for (const Kind& kind : kinds) {
        TiffPage page;
        page.width = 37;
        page.height = 21;
        page.bitsPerSample = kind.bits;
        page.samplesPerPixel = kind.samples;
        page.separate = kind.separate;
        page.rowsPerStrip = 8;
        if (kind.samples == 2 || kind.samples == 4) page.extraSamples = {2};
        page.samples = test::TiffSamples(
            Samples(static_cast<std::size_t>(page.width) * page.height * kind.samples, kind.bits),
            kind.bits);
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(kind.what) + ", " + damage.what);
            test::ExpectReadBothWays(dir, "cells.tif", damage.bytes(page), "TIFF", nullptr);
        }
        SCOPED_TRACE(kind.what);
        test::ExpectReadBothWays(dir, "cells.tif", TiffBytes({page}), nullptr,
                                 [](const PicturePtr&) {});
    }
    // An RGB page declaring two 16-bit samples, in planes or together.
    for (const bool separate : {false, true}) {
        TiffPage two = test::FlatTiffPage(37, 21, 16, {1000, 2000});
        two.photometric = 2;
        two.separate = separate;
        SCOPED_TRACE(separate ? "RGB of two samples in planes" : "RGB of two samples together");
        test::ExpectReadBothWays(dir, "cells.tif", TiffBytes({two}), "TIFF", nullptr);
    }
}

// `bytes`, a little-endian classic TIFF, with value `index` of the entry of
// `tag` in its first directory (SHORT or LONG values) set to `value`.
QByteArray WithEntryValue(QByteArray bytes, quint16 tag, int index, quint32 value) {
    const auto number = [&bytes](qsizetype at, int size) {
        quint32 v = 0;
        for (int i = size - 1; i >= 0; --i) v = v << 8 | static_cast<quint8>(bytes[at + i]);
        return v;
    };
    const qsizetype directory = number(4, 4);
    for (qsizetype e = directory + 2; e < directory + 2 + 12 * number(directory, 2); e += 12) {
        if (number(e, 2) != tag) continue;
        const int size = number(e + 2, 2) == 3 ? 2 : 4;
        const qsizetype values = number(e + 4, 4) * size <= 4 ? e + 8 : number(e + 8, 4);
        for (int i = 0; i < size; ++i)
            bytes[values + index * size + i] = static_cast<char>(value >> (8 * i) & 0xFF);
    }
    return bytes;
}

// A compressed strip or tile whose byte count is 0 is refused too, although
// its data would decode: libtiff would take the bytes from its offset on.
TEST(TiffReaderTest, ACompressedStripOrTileOfNoBytesIsRefusedAsDamaged) {
    QTemporaryDir dir;
    for (const bool tiled : {false, true}) {
        SCOPED_TRACE(tiled ? "tiles" : "strips");
        LibtiffPage page{.width = 37, .height = 21, .compression = COMPRESSION_ADOBE_DEFLATE,
                         .values = Samples(37 * 21, 8)};
        if (tiled) page.tileWidth = page.tileLength = 16;
        const QByteArray bytes = LibtiffBytes(page);
        test::ExpectReadBothWays(dir, "cells.tif", bytes, nullptr, [](const PicturePtr&) {});
        for (const int block : {0, 1})
            test::ExpectReadBothWays(dir, "cells.tif",
                                     WithEntryValue(bytes, tiled ? TIFFTAG_TILEBYTECOUNTS : TIFFTAG_STRIPBYTECOUNTS,
                                                    block, 0),
                                     "TIFF", nullptr);
    }
}

// Pages of the layouts the image library reads (palettes, samples of fewer
// than 8 bits, CMYK) open as it reads them, their tables checked first; in
// tiles, which it reads only of 1-bit samples, the others are refused.
TEST(TiffReaderTest, PalettesCmykAndFewBitsOpenAsTheImageLibraryReadsThem) {
    const int width = 21, height = 9;
    const std::size_t pixels = static_cast<std::size_t>(width) * height;
    std::vector<std::uint16_t> map;
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i) map.push_back(static_cast<std::uint16_t>(257 * ((i * (c + 3)) & 0xFF)));
    const auto paletteWords = [&](const std::vector<std::uint16_t>& indices) {
        std::vector<QRgb> out;
        for (const std::uint16_t i : indices)
            out.push_back(qRgb(map[i] / 257, map[256 + i] / 257, map[512 + i] / 257));
        return out;
    };
    const auto greyWords = [](const std::vector<std::uint16_t>& values, int scale) {
        std::vector<QRgb> out;
        for (const std::uint16_t v : values) out.push_back(0xFF000000u | 0x010101u * (v * scale));
        return out;
    };
    std::vector<std::uint16_t> bytes = Samples(pixels, 8), nibbles, pairs, bitsOf;
    for (const std::uint16_t v : bytes) {
        nibbles.push_back(v & 15);
        pairs.push_back(v & 3);
        bitsOf.push_back(v & 1);
    }
    std::vector<std::uint16_t> cmyk;
    std::vector<QRgb> cmykWords;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint16_t c = bytes[i], m = static_cast<std::uint16_t>(255 - c), y = nibbles[i] * 16;
        cmyk.insert(cmyk.end(), {c, m, y, 0});
        cmykWords.push_back(qRgb(255 - c, 255 - m, 255 - y));
    }
    std::vector<std::uint16_t> map16(map.begin(), map.begin() + 16);
    map16.insert(map16.end(), map.begin() + 256, map.begin() + 272);
    map16.insert(map16.end(), map.begin() + 512, map.begin() + 528);
    struct Case {
        const char* what;
        LibtiffPage page;
        std::vector<QRgb> expected;
    };
    const Case cases[] = {
        {"8-bit palette",
         {.width = width, .height = height, .photometric = PHOTOMETRIC_PALETTE, .colormap = map,
          .values = bytes},
         paletteWords(bytes)},
        {"4-bit palette",
         {.width = width, .height = height, .bits = 4, .photometric = PHOTOMETRIC_PALETTE,
          .colormap = map16, .values = nibbles},
         paletteWords(nibbles)},
        {"4-bit grey", {.width = width, .height = height, .bits = 4, .values = nibbles},
         greyWords(nibbles, 17)},
        {"2-bit grey", {.width = width, .height = height, .bits = 2, .values = pairs},
         greyWords(pairs, 85)},
        {"1-bit grey", {.width = width, .height = height, .bits = 1, .values = bitsOf},
         greyWords(bitsOf, 255)},
        {"1-bit grey, LZW", {.width = width, .height = height, .bits = 1,
                             .compression = COMPRESSION_LZW, .values = bitsOf},
         greyWords(bitsOf, 255)},
        {"8-bit CMYK", {.width = width, .height = height, .samples = 4,
                        .photometric = PHOTOMETRIC_SEPARATED, .values = cmyk},
         cmykWords},
        {"8-bit CMYK, deflate", {.width = width, .height = height, .samples = 4,
                                 .photometric = PHOTOMETRIC_SEPARATED,
                                 .compression = COMPRESSION_ADOBE_DEFLATE, .values = cmyk},
         cmykWords},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectWords(dir, LibtiffBytes(c.page), width, height, c.expected);
    }
    // The image library reads only 1-bit pages in tiles: the others are refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " in tiles");
        LibtiffPage tiled = c.page;
        tiled.tileWidth = tiled.tileLength = 16;
        if (tiled.bits == 1)
            ExpectWords(dir, LibtiffBytes(tiled), width, height, c.expected);
        else
            test::ExpectReadBothWays(dir, "cells.tif", LibtiffBytes(tiled), "TIFF", nullptr);
    }
}

}  // namespace
}  // namespace qv
