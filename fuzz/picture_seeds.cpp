// Writes the seed corpus of the picture fuzz target into the folder named on
// the command line: small whole pictures of every format the reader checks
// itself, written by the image library and byte by byte, and cut copies.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <utility>
#include <vector>

#include "support/bmp_bytes.h"
#include "support/gif_bytes.h"
#include "support/image_bytes.h"
#include "support/jpeg_bytes.h"
#include "support/libtiff_bytes.h"
#include "support/tiff_bytes.h"

// Writes one file per seed into the folder and exits with 2 when not given exactly one argument, 1
// at the first seed it cannot write, and 0 once every seed is written.
int main(int argc, char** argv) {
    // The folder is not created here, and QFile makes no missing folders, so a folder that does
    // not exist ends in the write failure further down rather than here.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s folder\n", argv[0]);
        return 2;
    }
    // The offscreen platform lets this run with no display, and the application must exist before
    // any picture is written, as the writers of formats beyond Qt's own are plug-ins found through
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    using namespace qv::test;
    // The one picture handed to every Qt writer below, so that those seeds differ only in how each
    // format codes the same 24 x 16 pixels.
    const QImage noise = Noise(24, 16);
    // A page of the tests' own writer, its samples 0, 1, 2, ... as wide as they are.
    const auto tiffPage = [](int width, int height, int bits, int samples, void (*change)(TiffPage&)) {
        // The sample values step by 997 and wrap at 16 bits: sample 66 is 65802, stored as 266.
        // This gives neighbouring samples unlike values at any depth.
        std::vector<std::uint16_t> values;
        for (int i = 0; i < width * height * samples; ++i) values.push_back(static_cast<std::uint16_t>(i * 997));
        // The flat page is built for its other fields (sides, depth, one zero per sample), and its
        // samples are replaced on the next line.
        TiffPage page = FlatTiffPage(width, height, bits, std::vector<std::uint16_t>(static_cast<std::size_t>(samples), 0));
        page.samples = TiffSamples(values, bits);
        // The change runs last, so it can override anything set above, such as planes, strip rows,
        // extra samples or damaged offsets and byte counts.
        change(page);
        // Each such seed is a file of just this one page.
        return TiffBytes({page});
    };
    // `count` samples rising through their range.
    const auto ramp = [](int count) {
        // Each sample steps by 4099 and wraps at 16 bits: sample 16 is 65584, stored as 48, so the
        // values climb through the whole range about every 16 samples.
        std::vector<std::uint16_t> out;
        for (int i = 0; i < count; ++i) out.push_back(static_cast<std::uint16_t>(i * 4099));
        return out;
    };
    // Each pair holds the seed's file name and its bytes. The whole pictures come first, and the
    // loop below appends their cut copies with no name.
    std::vector<std::pair<const char*, QByteArray>> seeds = {
        {"noise.jpg", Written(noise, "jpeg")},
        {"progressive.jpg", Written(noise, "jpeg", true)},
        {"noise.bmp", Written(noise, "bmp")},
        {"noise.png", Written(noise, "png")},
        {"noise.tif", Written(noise, "tiff")},
        {"noise.xbm", Written(noise, "xbm")},
        {"restarts.jpg", GreyJpeg({8, 0, -8, 16, 0, 0}, 2)},
        {"flat.bmp", FlatBmp(5, 3, 10, 20, 30)},
        {"core.bmp", FlatBmp(5, 3, 10, 20, 30, 12)},
        {"topdown.bmp", FlatBmp(5, 3, 10, 20, 30, 124, true)},
        {"rle8.bmp", FlatRle8Bmp(5, 3, 10, 20, 30)},
        {"rle4-jumps.bmp", BmpBytes({.width = 8, .height = 4, .bits = 4, .compression = 2,
                                     .palette = {0xFF0000, 0x00FF00, 0x0000FF},
                                     .pixels = QByteArray("\x02\x11\x00\x02\x02\x01\x02\x22"
                                                          "\x00\x03\x12\x30\x00\x00\x03\x11"
                                                          "\x00\x01", 18)})},
        // Runs past the right side of every row, the last row's past the picture.
        {"rle8-past-the-side.bmp", BmpBytes({.width = 4, .height = -3, .bits = 8, .compression = 1,
                                             .palette = {0xFF0000, 0x00FF00, 0x0000FF},
                                             .pixels = QByteArray("\x00\x02\x01\x00\x06\x01\x00\x00"
                                                                  "\x00\x05\x02\x01\x02\x01\x02\x00"
                                                                  "\x00\x00\x04\x02\x00\x01", 22)})},
        {"fields.bmp", BmpBytes({.width = 3, .height = 2, .bits = 32, .compression = 3,
                                 .masks = {0x3FFu << 20, 0x3FFu << 10, 0x3FF},
                                 .pixels = BmpRows(3, 2, 32, [](int x, int) { return x << 25; })})},
        {"core-16-entries.bmp", BmpBytes({.infoSize = 12, .width = 5, .height = 3, .bits = 8,
                                          .palette = {0x102030, 0x405060},
                                          .pixels = BmpRows(5, 3, 8, [](int x, int) { return x; })})},
        {"1-bit.bmp", BmpBytes({.width = 9, .height = 2, .bits = 1, .palette = {0, 0xFFFFFF},
                                .pixels = BmpRows(9, 2, 1, [](int x, int) { return x % 2; })})},
        {"indexed.gif", IndexedGif(6, 4, [](int x, int y) { return 40 * x + y; })},
        // Codes of up to 12 bits and a full table; the other ends a pixel early.
        {"compressed.gif",
         CompressedGif(120, 90, [](int x, int y) { return (x / 5 + y * 7 + x * y % 3) % 256; })},
        {"ended-early.gif", CompressedGif(12, 9, [](int x, int y) { return x / 3 + y; }, 12 * 9 - 1)},
        {"float.tif", TiffBytes({FloatTiffPage(4, 4, 0.5f, 3)})},
        {"float-byte.tif", TiffBytes({FloatTiffPage(4, 4, 0.5f, 3)}, {.sampleEntryType = 1})},
        {"float-big.tif", TiffBytes({FloatTiffPage(2, 2, 0.5f, 2)}, {.bigEndian = true, .bigTiff = true})},
        {"grey16.tif", TiffBytes({FlatTiffPage(3, 2, 16, {4095})})},
        // Over one 64 KiB block of the BMP reader.
        {"large.bmp", Written(Noise(160, 140), "bmp")},
        // TIFF pages the program reads itself: planes, strips of a few rows,
        // alpha, signed samples, tiles and compression; and damaged tables.
        {"rgb16-planes.tif", tiffPage(9, 7, 16, 3, [](TiffPage& p) { p.separate = true; p.rowsPerStrip = 3; })},
        {"rgba8-strips.tif", tiffPage(9, 7, 8, 4, [](TiffPage& p) { p.extraSamples = {2}; p.rowsPerStrip = 2; })},
        {"grey-alpha16-planes.tif", tiffPage(9, 7, 16, 2, [](TiffPage& p) { p.separate = true; p.extraSamples = {2}; })},
        {"signed16-big.tif", TiffBytes({[] { TiffPage p = FlatTiffPage(5, 3, 16, {65000}); p.signedSamples = true; return p; }()},
                                       {.bigEndian = true})},
        {"rgb16-one-offset.tif", tiffPage(9, 7, 16, 3, [](TiffPage& p) { p.separate = true; p.offsetsGiven = 1; })},
        {"rgb8-short-strip.tif", tiffPage(9, 7, 8, 3, [](TiffPage& p) { p.rowsPerStrip = 4; p.byteCountChange = {0, -5}; })},
        {"rgb16-planes-deflate-tiles.tif",
         LibtiffBytes({.width = 20, .height = 18, .bits = 16, .samples = 3, .photometric = PHOTOMETRIC_RGB,
                       .separate = true, .compression = COMPRESSION_ADOBE_DEFLATE, .tileWidth = 16,
                       .tileLength = 16, .values = ramp(20 * 18 * 3)})},
        {"grey8-lzw-predictor.tif",
         LibtiffBytes({.width = 20, .height = 18, .compression = COMPRESSION_LZW,
                       .predictor = PREDICTOR_HORIZONTAL, .rowsPerStrip = 5, .values = ramp(20 * 18)})},
        {"rgba16-packbits.tif",
         LibtiffBytes({.width = 20, .height = 18, .bits = 16, .samples = 4, .photometric = PHOTOMETRIC_RGB,
                       .compression = COMPRESSION_PACKBITS, .extraSamples = {EXTRASAMPLE_UNASSALPHA},
                       .values = ramp(20 * 18 * 4)})},
        {"palette4.tif", LibtiffBytes({.width = 20, .height = 18, .bits = 4, .photometric = PHOTOMETRIC_PALETTE,
                                       .colormap = ramp(48), .values = ramp(20 * 18)})},
    };
    // The count is taken before the loop appends, so the loop cuts only the whole seeds and never
    // a cut copy.
    const std::size_t whole = seeds.size();
    // Each whole seed gets one copy cut by CutAt at 0.6. Its null name marks it for the numbered
    // naming below.
    for (std::size_t i = 0; i < whole; ++i)
        seeds.emplace_back(nullptr, CutAt(seeds[i].second, 0.6));
    // The folder argument is in the local 8-bit encoding, as command-line arguments are.
    QDir folder(QString::fromLocal8Bit(argv[1]));
    int n = 0;
    for (const auto& [name, bytes] : seeds) {
        // Only unnamed seeds advance `n`, so cut copies are named cut-1, cut-2 and so on, in the
        // order of the whole seeds they were cut from.
        const QString file = name ? QString::fromLatin1(name) : QStringLiteral("cut-%1").arg(++n);
        QFile out(folder.filePath(file));
        // An empty seed counts as a failure, as does a failed open or a short write. Seeds written
        // before the failure are left in the folder.
        if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "could not write seed %s\n", qPrintable(file));
            return 1;
        }
    }
    // Every seed was written in full.
    return 0;
}
