#pragma once

// BMP files made byte by byte for the picture reader's tests, in the header
// forms that writers use: 24-bit pixels under a BITMAPCOREHEADER (12 bytes),
// a BITMAPINFOHEADER (40) or its V4 (108) and V5 (124) successors, bottom-up
// or top-down, and 8-bit palette pixels compressed by runs (RLE8); and files
// of any depth, header, palette and compression put together from their parts.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qv::test {

// `value` as `size` little-endian bytes at `at` of `out`.
inline void PutLittle(QByteArray& out, qsizetype at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The file header and an info header of `infoSize` bytes (12, 40, 108 or
// 124) for pixels at `offset`; the sides, sample size, compression and image
// size in their places, the rest zero.
inline QByteArray BmpHead(int infoSize, int width, int height, int bits, int compression,
                          std::uint32_t imageSize, std::uint32_t offset, std::uint32_t fileSize) {
    QByteArray out(14 + infoSize, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutLittle(out, 2, fileSize, 4);
    PutLittle(out, 10, offset, 4);
    PutLittle(out, 14, static_cast<std::uint32_t>(infoSize), 4);
    if (infoSize == 12) {
        PutLittle(out, 18, static_cast<std::uint16_t>(width), 2);
        PutLittle(out, 20, static_cast<std::uint16_t>(height), 2);
        PutLittle(out, 22, 1, 2);  // planes
        PutLittle(out, 24, static_cast<std::uint16_t>(bits), 2);
        return out;
    }
    PutLittle(out, 18, static_cast<std::uint32_t>(width), 4);
    PutLittle(out, 22, static_cast<std::uint32_t>(height), 4);
    PutLittle(out, 26, 1, 2);  // planes
    PutLittle(out, 28, static_cast<std::uint16_t>(bits), 2);
    PutLittle(out, 30, static_cast<std::uint32_t>(compression), 4);
    PutLittle(out, 34, imageSize, 4);
    if (infoSize >= 108) out[70] = 'B', out[71] = 'G', out[72] = 'R', out[73] = 's';  // sRGB
    return out;
}

// A 24-bit BMP whose every pixel is (r, g, b), rows padded to 4 bytes;
// top-down when `topDown` (a negative height; not in a 12-byte header).
inline QByteArray FlatBmp(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                          int infoSize = 40, bool topDown = false) {
    const int stride = (width * 3 + 3) / 4 * 4;
    const auto pixels = static_cast<std::uint32_t>(stride * height);
    const auto offset = static_cast<std::uint32_t>(14 + infoSize);
    QByteArray out = BmpHead(infoSize, width, topDown ? -height : height, 24, 0, pixels, offset,
                             offset + pixels);
    QByteArray row(stride, '\0');
    for (int x = 0; x < width; ++x) {
        row[3 * x] = static_cast<char>(b);
        row[3 * x + 1] = static_cast<char>(g);
        row[3 * x + 2] = static_cast<char>(r);
    }
    for (int y = 0; y < height; ++y) out += row;
    return out;
}

// An RLE8 BMP of one colour (r, g, b): a run of the whole width a row, the
// end of each line and of the picture marked; its image size declared.
inline QByteArray FlatRle8Bmp(int width, int height, std::uint8_t r, std::uint8_t g,
                              std::uint8_t b) {
    QByteArray runs;
    for (int y = 0; y < height; ++y) {
        for (int left = width; left > 0; left -= 255) {
            runs += static_cast<char>(left < 255 ? left : 255);
            runs += '\0';  // palette entry 0
        }
        runs += QByteArray(y + 1 < height ? "\x00\x00" : "\x00\x01", 2);
    }
    QByteArray palette(4, '\0');
    palette[0] = static_cast<char>(b);
    palette[1] = static_cast<char>(g);
    palette[2] = static_cast<char>(r);
    const auto offset = static_cast<std::uint32_t>(14 + 40 + palette.size());
    const auto size = static_cast<std::uint32_t>(runs.size());
    QByteArray out = BmpHead(40, width, height, 8, 1, size, offset, offset + size);
    PutLittle(out, 46, 1, 4);  // colours used
    return out + palette + runs;
}

// A BMP file put together from its parts: the file and info headers, the
// bit-field masks (in a 40-byte header's file after it, in a larger header
// in its place), the palette entries (0xRRGGBB, 3 bytes each under a 12-byte
// header, 4 otherwise) and the pixels as they stand.
struct BmpParts {
    int infoSize = 40;
    int width = 0, height = 0;  // a negative height: rows stored from the top down
    int bits = 24;
    int compression = 0;
    std::vector<std::uint32_t> masks = {};  // red, green, blue
    std::vector<std::uint32_t> palette = {};
    std::uint32_t coloursUsed = 0;
    QByteArray pixels = {};
    std::int64_t imageSize = -1;  // -1: the pixels' own size
};

inline QByteArray BmpBytes(const BmpParts& p) {
    QByteArray masks, palette;
    for (const std::uint32_t mask : p.masks) {
        masks += QByteArray(4, '\0');
        PutLittle(masks, masks.size() - 4, mask, 4);
    }
    for (const std::uint32_t rgb : p.palette) {
        palette += static_cast<char>(rgb & 0xFF);
        palette += static_cast<char>((rgb >> 8) & 0xFF);
        palette += static_cast<char>((rgb >> 16) & 0xFF);
        if (p.infoSize != 12) palette += '\0';
    }
    const QByteArray after = (p.infoSize == 40 ? masks : QByteArray()) + palette;
    const auto offset = static_cast<std::uint32_t>(14 + p.infoSize + after.size());
    const auto imageSize =
        static_cast<std::uint32_t>(p.imageSize < 0 ? p.pixels.size() : p.imageSize);
    QByteArray out = BmpHead(p.infoSize, p.width, p.height, p.bits, p.compression, imageSize,
                             offset, offset + static_cast<std::uint32_t>(p.pixels.size()));
    if (p.infoSize != 12) PutLittle(out, 46, p.coloursUsed, 4);
    if (p.infoSize > 40) out.replace(54, masks.size(), masks);
    return out + after + p.pixels;
}

// Rows of `bits`-bit values value(x, row), the rows in the order stored, each
// padded to 4 bytes; a 16- or 32-bit value little-endian, a 24-bit one as
// blue, green, red.
template <typename Value>
QByteArray BmpRows(int width, int height, int bits, Value value) {
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray out(static_cast<qsizetype>(stride) * height, '\0');
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<std::uint32_t>(value(x, row));
            const qsizetype at = static_cast<qsizetype>(row) * stride;
            if (bits < 8) {
                const int perByte = 8 / bits, shift = 8 - bits * (x % perByte + 1);
                out[at + x / perByte] = static_cast<char>(out[at + x / perByte] | (v << shift));
            } else {
                PutLittle(out, at + static_cast<qsizetype>(x) * bits / 8, v, bits / 8);
            }
        }
    return out;
}

}  // namespace qv::test
