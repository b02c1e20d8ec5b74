#include "platform/core/bmp_reader.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/core/byte_walk.h"
#include "platform/core/picture_reader.h"

namespace qv {

namespace {

using Outcome = BmpPicture::Outcome;

// The unsigned little-endian number of `size` bytes at `at`; 0 past the end.
quint32 Little(const QByteArray& bytes, qsizetype at, int size) {
    if (at + size > bytes.size()) return 0;
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<quint8>(bytes[at + i]);
    return value;
}

// One colour of a 16- or 32-bit pixel: the bits its mask selects, brought to
// 8 bits. A narrower channel is shifted up (5 bits of 31 give 248), a wider
// one keeps its top 8 bits, and an empty mask gives 0.
class Channel {
public:
    explicit Channel(quint32 mask)
        : mask_(mask),
          shift_(mask == 0 ? 0 : std::countr_zero(mask)),
          bits_(std::bit_width(mask >> shift_)) {}
    int operator()(quint32 pixel) const {
        const quint32 value = (pixel & mask_) >> shift_;
        return static_cast<int>(bits_ > 8 ? value >> (bits_ - 8) : value << (8 - bits_));
    }

private:
    quint32 mask_;
    int shift_;
    int bits_;
};

struct Masks {
    Channel red, green, blue;
    QRgb operator()(quint32 pixel) const { return qRgb(red(pixel), green(pixel), blue(pixel)); }
};

// What the headers declare, as far as the pixels need it.
struct Layout {
    qint64 width = 0, height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = 0;  // 0 none, 1 RLE8, 2 RLE4, 3 bit fields
    std::array<quint32, 3> masks{};
    qint64 paletteAt = 0, paletteEntries = 0;
    int entryBytes = 4;
    qint64 pixelsAt = 0;
};

// The layout of the file whose first bytes are `head`; none for headers this
// program does not read. The header forms read: the 12-byte core header
// (3-byte palette entries), the 40-byte info header, OS/2's 64-byte header
// (uncompressed or run-length) and the 108- and 124-byte successors.
std::optional<Layout> ReadLayout(const QByteArray& head) {
    if (head.size() < 26 || !head.startsWith("BM")) return std::nullopt;
    Layout l;
    const qint64 offset = Little(head, 10, 4), infoSize = Little(head, 14, 4);
    quint32 colours = 0;
    if (infoSize == 12) {
        l.width = Little(head, 18, 2);
        l.height = Little(head, 20, 2);
        l.bits = static_cast<int>(Little(head, 24, 2));
        l.entryBytes = 3;
    } else if (infoSize == 40 || infoSize == 64 || infoSize == 108 || infoSize == 124) {
        if (head.size() < 14 + 40) return std::nullopt;
        l.width = static_cast<qint32>(Little(head, 18, 4));
        l.height = static_cast<qint32>(Little(head, 22, 4));
        l.bits = static_cast<int>(Little(head, 28, 2));
        l.compression = Little(head, 30, 4);
        colours = Little(head, 46, 4);
        // OS/2's header numbers its compressions otherwise past the run-length ones.
        if (infoSize == 64 && l.compression > 2) return std::nullopt;
    } else {
        return std::nullopt;
    }
    l.topDown = l.height < 0;
    l.height = std::abs(l.height);
    if (l.width <= 0 || l.height <= 0 || l.height > INT32_MAX) return std::nullopt;
    const int b = l.bits;
    switch (l.compression) {
        case 0:
            if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) return std::nullopt;
            if (b == 16) l.masks = {0x7C00, 0x03E0, 0x001F};
            if (b == 32) l.masks = {0xFF0000, 0x00FF00, 0x0000FF};
            break;
        case 1:
        case 2:
            if (b != (l.compression == 1 ? 8 : 4)) return std::nullopt;
            break;
        case 3:
            // The masks follow a 40-byte header, and stand in the later ones.
            if ((b != 16 && b != 32) || head.size() < 14 + 40 + 12) return std::nullopt;
            l.masks = {Little(head, 54, 4), Little(head, 58, 4), Little(head, 62, 4)};
            break;
        default:
            return std::nullopt;
    }
    l.paletteAt = 14 + infoSize + (infoSize == 40 && l.compression == 3 ? 12 : 0);
    if (b <= 8) {
        if (colours > 256) return std::nullopt;
        l.paletteEntries = colours != 0 ? colours : qint64{1} << b;
        // Without a count of its own, the palette ends where the pixels begin:
        // a file may hold fewer entries than its depth allows.
        if (colours == 0 && offset >= l.paletteAt)
            l.paletteEntries = std::min(l.paletteEntries, (offset - l.paletteAt) / l.entryBytes);
    }
    // Pixels start at the offset the file gives, or after the palette when
    // that offset points into the headers or the palette.
    l.pixelsAt = std::max(offset, l.paletteAt + l.paletteEntries * l.entryBytes);
    return l;
}

using Palette = std::array<QRgb, 256>;

// The palette, every index past the entries the file holds black; none when
// the file ends within it.
std::optional<Palette> ReadPalette(QIODevice& device, const Layout& l) {
    Palette palette;
    palette.fill(qRgb(0, 0, 0));
    const qint64 bytes = l.paletteEntries * l.entryBytes;
    if (bytes == 0) return palette;
    if (!device.seek(l.paletteAt)) return std::nullopt;
    const QByteArray entries = device.read(bytes);
    if (entries.size() != bytes) return std::nullopt;
    for (qint64 i = 0; i < l.paletteEntries; ++i) {
        const auto* e = reinterpret_cast<const quint8*>(entries.constData()) + i * l.entryBytes;
        palette[static_cast<size_t>(i)] = qRgb(e[2], e[1], e[0]);
    }
    return palette;
}

QRgb* Line(QImage& image, const Layout& l, qint64 row) {
    const qint64 y = l.topDown ? row : l.height - 1 - row;
    return reinterpret_cast<QRgb*>(image.bits() + y * image.bytesPerLine());
}

// The colours of every byte value of 1- or 4-bit pixels, 8 or 2 to a byte,
// the leftmost pixel first; empty for other depths.
std::vector<QRgb> ByteColours(const Layout& l, const Palette& palette) {
    if (l.bits != 1 && l.bits != 4) return {};
    const int perByte = 8 / l.bits, most = (1 << l.bits) - 1;
    std::vector<QRgb> out(static_cast<size_t>(256 * perByte));
    for (int value = 0; value < 256; ++value)
        for (int i = 0; i < perByte; ++i)
            out[static_cast<size_t>(value * perByte + i)] =
                palette[static_cast<size_t>((value >> (8 - l.bits * (i + 1))) & most)];
    return out;
}

// The `width` pixels of a row of 1- or 4-bit pixels, a byte at a time.
template <int kPerByte>
void ExpandBytes(const quint8* in, QRgb* line, qint64 width, const QRgb* byteColours) {
    const qint64 whole = width / kPerByte;
    for (qint64 i = 0; i < whole; ++i)
        std::memcpy(line + i * kPerByte, byteColours + in[i] * kPerByte, sizeof(QRgb) * kPerByte);
    if (const qint64 rest = width % kPerByte)
        std::memcpy(line + whole * kPerByte, byteColours + in[whole] * kPerByte,
                    sizeof(QRgb) * static_cast<size_t>(rest));
}

// One stored row of uncompressed or bit-field pixels into `line`.
void ConvertRow(const quint8* in, QRgb* line, const Layout& l, const Palette& palette,
                const std::vector<QRgb>& byteColours, const Masks& masks) {
    const qint64 w = l.width;
    switch (l.bits) {
        case 1:
            ExpandBytes<8>(in, line, w, byteColours.data());
            break;
        case 4:
            ExpandBytes<2>(in, line, w, byteColours.data());
            break;
        case 8:
            for (qint64 x = 0; x < w; ++x) line[x] = palette[in[x]];
            break;
        case 16:
            for (qint64 x = 0; x < w; ++x) line[x] = masks(in[2 * x] | in[2 * x + 1] << 8);
            break;
        case 24:
            for (qint64 x = 0; x < w; ++x) line[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
            break;
        default:  // 32
            for (qint64 x = 0; x < w; ++x) {
                const quint8* p = in + 4 * x;
                line[x] = masks(static_cast<quint32>(p[0] | p[1] << 8 | p[2] << 16) |
                                static_cast<quint32>(p[3]) << 24);
            }
            break;
    }
}

// The bytes of a stored row, padded to 4 bytes, and of the pixels in it.
qint64 Stride(const Layout& l) { return (l.width * l.bits + 31) / 32 * 4; }
qint64 RowPixelBytes(const Layout& l) { return (l.width * l.bits + 7) / 8; }

// Whether the file holds every row of an uncompressed or bit-field picture.
// Only the last row's padding may be missing: no pixel stands in it.
bool HoldsEveryRow(const QIODevice& device, const Layout& l) {
    return device.size() - l.pixelsAt >= Stride(l) * (l.height - 1) + RowPixelBytes(l);
}

bool ReadRows(QIODevice& device, const Layout& l, const Palette& palette, QImage& image) {
    const Masks masks{Channel(l.masks[0]), Channel(l.masks[1]), Channel(l.masks[2])};
    const std::vector<QRgb> byteColours = ByteColours(l, palette);
    const qint64 stride = Stride(l), pixels = RowPixelBytes(l);
    if (!device.seek(l.pixelsAt)) return false;
    QByteArray row(stride, '\0');
    for (qint64 r = 0; r < l.height; ++r) {
        if (device.read(row.data(), stride) < pixels) return false;
        ConvertRow(reinterpret_cast<const quint8*>(row.constData()), Line(image, l, r), l, palette,
                   byteColours, masks);
    }
    return true;
}

// Walks the runs of an RLE8 or RLE4 file to its end-of-bitmap code. A run or
// a row that passes the right side is cut at it; pixels that an end of line,
// the end of the bitmap or a jump leaves behind keep their black. False when
// the file ends while a pixel is still to come.
bool ReadRuns(QIODevice& device, const Layout& l, const Palette& palette, QImage& image) {
    ByteWalk walk(device);
    if (!walk.Skip(l.pixelsAt)) return false;
    const bool four = l.bits == 4;
    qint64 x = 0, row = 0;
    QRgb* line = Line(image, l, 0);
    auto put = [&](int index) {
        if (x < l.width) line[x] = palette[static_cast<size_t>(index)];
        ++x;
    };
    auto toRow = [&](qint64 to) {
        row = to;
        if (row < l.height) line = Line(image, l, row);
    };
    while (row < l.height) {
        const int count = walk.Next(), code = walk.Next();
        if (code < 0) return row == l.height - 1 && x >= l.width;
        if (count > 0) {  // `count` pixels of one index, or of two taking turns
            for (int i = 0; i < count; ++i) put(four ? (i % 2 == 0 ? code >> 4 : code & 15) : code);
        } else if (code == 0) {  // the end of a line
            x = 0;
            toRow(row + 1);
        } else if (code == 1) {  // the end of the bitmap
            break;
        } else if (code == 2) {  // a jump right and up
            const int right = walk.Next(), up = walk.Next();
            if (up < 0) return false;
            x += right;
            toRow(row + up);
        } else {  // `code` pixels as they stand, padded to a 16-bit word
            const int bytes = four ? (code + 1) / 2 : code;
            for (int i = 0; i < bytes; ++i) {
                const int value = walk.Next();
                if (value < 0) return false;
                if (!four) {
                    put(value);
                    continue;
                }
                put(value >> 4);
                if (2 * i + 1 < code) put(value & 15);
            }
            if (bytes % 2 != 0) walk.Next();
        }
    }
    return true;
}

}  // namespace

BmpPicture ReadBmp(QIODevice& device) {
    BmpPicture out;
    if (!device.seek(0)) return out;
    const std::optional<Layout> layout = ReadLayout(device.read(14 + 40 + 12));
    if (!layout) return out;
    const Layout& l = *layout;
    // Both sides are at most 2^31 - 1: the headers hold them so.
    out.size = QSize(static_cast<int>(l.width), static_cast<int>(l.height));
    if (!PictureFits(out.size)) {
        out.outcome = Outcome::TooLarge;
        return out;
    }
    const bool runs = l.compression == 1 || l.compression == 2;
    // A file cut short is told before the memory for its sides is taken.
    if (!runs && !HoldsEveryRow(device, l)) return out;
    const std::optional<Palette> palette = ReadPalette(device, l);
    if (!palette) return out;
    QImage image(out.size, QImage::Format_RGB32);
    if (image.isNull()) {
        out.outcome = Outcome::OutOfMemory;
        return out;
    }
    if (runs) {  // black where the runs leave pixels out, filled as NewPicture fills
        auto* first = reinterpret_cast<QRgb*>(image.bits());
        std::fill(first, first + image.sizeInBytes() / sizeof(QRgb), qRgb(0, 0, 0));
    }
    const bool whole =
        runs ? ReadRuns(device, l, *palette, image) : ReadRows(device, l, *palette, image);
    if (!whole) return out;
    out.outcome = Outcome::Read;
    out.image = std::move(image);
    return out;
}

}  // namespace qv
