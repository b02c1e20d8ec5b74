#pragma once

// TIFF files written through libtiff for the intake's tests of what the
// tests' own writer (tiff_bytes.h) does not make: compressed strips and
// tiles (deflate, LZW, PackBits, with or without a predictor), palettes,
// CMYK and samples of fewer than 8 bits. The samples are given as values,
// those of a pixel together, and compared with what a read shows.

#include <tiffio.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv::test {

struct LibtiffPage {
    int width = 1;
    int height = 1;
    int bits = 8;     // of each sample: 1, 2, 4, 8 or 16
    int samples = 1;  // of each pixel
    int photometric = PHOTOMETRIC_MINISBLACK;
    bool signedSamples = false;
    bool separate = false;  // each sample in a plane of its own
    int compression = COMPRESSION_NONE;
    int predictor = PREDICTOR_NONE;
    int rowsPerStrip = 8;
    int tileWidth = 0;  // tiles of these sides (multiples of 16) instead of strips
    int tileLength = 0;
    bool bigEndian = false;
    bool bigTiff = false;
    std::vector<std::uint16_t> extraSamples = {};  // EXTRASAMPLE_ values
    std::vector<std::uint16_t> colormap = {};      // red, then green, then blue entries
    // The samples, row by row, those of a pixel together; a signed sample as
    // its two's complement bits.
    std::vector<std::uint16_t> values = {};
};

namespace detail {

// The samples of `plane` (all of them: -1) of the rows [top, top + rows)
// and columns [left, left + columns) of the page, packed as libtiff takes
// them, each row `rowBytes` long, in the machine's byte order.
inline QByteArray Packed(const LibtiffPage& page, int plane, int top, int rows, int left,
                         int columns, qsizetype rowBytes) {
    QByteArray out(rowBytes * rows, '\0');
    const int first = plane < 0 ? 0 : plane;
    const int count = plane < 0 ? page.samples : 1;
    for (int r = 0; r < rows && top + r < page.height; ++r) {
        auto* row = reinterpret_cast<std::uint8_t*>(out.data() + r * rowBytes);
        for (int c = 0; c < columns && left + c < page.width; ++c) {
            for (int s = 0; s < count; ++s) {
                const std::size_t at =
                    (static_cast<std::size_t>(top + r) * page.width + left + c) * page.samples + first + s;
                const std::uint16_t v = at < page.values.size() ? page.values[at] : 0;
                const qsizetype i = static_cast<qsizetype>(c) * count + s;
                if (page.bits == 16) {
                    std::memcpy(row + 2 * i, &v, 2);
                } else if (page.bits == 8) {
                    row[i] = static_cast<std::uint8_t>(v);
                } else {  // the first sample in the highest bits
                    const qsizetype bit = i * page.bits;
                    const int shift = 8 - page.bits - static_cast<int>(bit % 8);
                    row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (v << shift));
                }
            }
        }
    }
    return out;
}

}  // namespace detail

// The bytes of a TIFF of the page, written by libtiff; empty when it fails.
inline QByteArray LibtiffBytes(const LibtiffPage& page) {
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("page.tif")));
    QByteArray mode = "w";
    mode += page.bigEndian ? "b" : "l";
    if (page.bigTiff) mode += "8";
    TIFF* tiff = TIFFOpen(path.constData(), mode.constData());
    if (!tiff) return {};
    const int planes = page.separate ? page.samples : 1;
    const int perPixel = page.separate ? 1 : page.samples;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(page.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(page.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, static_cast<uint16_t>(page.bits));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, static_cast<uint16_t>(page.samples));
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, static_cast<uint16_t>(page.photometric));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG,
                 static_cast<uint16_t>(page.separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG));
    TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT,
                 static_cast<uint16_t>(page.signedSamples ? SAMPLEFORMAT_INT : SAMPLEFORMAT_UINT));
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, static_cast<uint16_t>(page.compression));
    if (page.predictor != PREDICTOR_NONE)
        TIFFSetField(tiff, TIFFTAG_PREDICTOR, static_cast<uint16_t>(page.predictor));
    if (!page.extraSamples.empty())
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, static_cast<uint16_t>(page.extraSamples.size()),
                     page.extraSamples.data());
    if (page.photometric == PHOTOMETRIC_PALETTE) {
        const std::size_t entries = std::size_t{1} << page.bits;
        std::vector<std::uint16_t> map = page.colormap;
        map.resize(3 * entries, 0);
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + entries, map.data() + 2 * entries);
    }
    if (page.photometric == PHOTOMETRIC_SEPARATED)
        TIFFSetField(tiff, TIFFTAG_INKSET, static_cast<uint16_t>(INKSET_CMYK));
    bool written = true;
    if (page.tileWidth > 0) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, static_cast<uint32_t>(page.tileWidth));
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, static_cast<uint32_t>(page.tileLength));
        const qsizetype rowBytes = (static_cast<qsizetype>(page.tileWidth) * perPixel * page.bits + 7) / 8;
        for (int plane = 0; plane < planes; ++plane)
            for (int top = 0; top < page.height; top += page.tileLength)
                for (int left = 0; left < page.width; left += page.tileWidth) {
                    QByteArray tile = detail::Packed(page, page.separate ? plane : -1, top,
                                                     page.tileLength, left, page.tileWidth, rowBytes);
                    const uint32_t index = TIFFComputeTile(tiff, static_cast<uint32_t>(left),
                                                           static_cast<uint32_t>(top), 0,
                                                           static_cast<uint16_t>(plane));
                    written = written && TIFFWriteEncodedTile(tiff, index, tile.data(), tile.size()) >= 0;
                }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<uint32_t>(page.rowsPerStrip));
        const qsizetype rowBytes = (static_cast<qsizetype>(page.width) * perPixel * page.bits + 7) / 8;
        const int perPlane = (page.height + page.rowsPerStrip - 1) / page.rowsPerStrip;
        for (int plane = 0; plane < planes; ++plane)
            for (int s = 0; s < perPlane; ++s) {
                const int top = s * page.rowsPerStrip;
                const int rows = std::min(page.rowsPerStrip, page.height - top);
                QByteArray strip = detail::Packed(page, page.separate ? plane : -1, top, rows, 0,
                                                  page.width, rowBytes);
                written = written && TIFFWriteEncodedStrip(tiff, static_cast<uint32_t>(plane * perPlane + s),
                                                           strip.data(), strip.size()) >= 0;
            }
    }
    TIFFClose(tiff);
    QFile file(QFile::decodeName(path));
    if (!written || !file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace qv::test
