#include "platform/core/tiff_reader.h"

#include <tiffio.h>

#include <QByteArray>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/picture_reader.h"
#include "platform/core/tiff_directory.h"

namespace qv {

namespace {

using Outcome = TiffPicture::Outcome;

// The tags read here.
enum Tag : quint16 {
    kWidth = 256,
    kHeight = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kPhotometric = 262,
    kFillOrder = 266,
    kStripOffsets = 273,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kPlanarConfig = 284,
    kTileWidth = 322,
    kTileLength = 323,
    kTileOffsets = 324,
    kTileByteCounts = 325,
    kSampleFormat = 339,
};

constexpr quint64 kNoCompression = 1;
constexpr quint64 kOldJpeg = 6;
constexpr quint64 kMinIsWhite = 0, kMinIsBlack = 1, kRgb = 2, kYCbCr = 6, kCieLab = 8;
constexpr quint64 kUnsigned = 1, kSigned = 2, kComplexInteger = 5, kComplexFloat = 6;

// More strips or tiles than this in a page (each plane counted) are not
// read: no picture the program holds needs them.
constexpr quint64 kMostBlocks = quint64{1} << 24;

// The first page as its directory states it, its tables checked against the file.
struct Page {
    quint64 width = 0, height = 0;
    quint64 samples = 1, bits = 1, format = kUnsigned;
    quint64 compression = kNoCompression, photometric = kMinIsBlack, fillOrder = 1;
    bool separate = false;  // each sample in a plane of its own
    bool tiled = false;
    quint64 blockWidth = 0, blockLength = 0;  // a tile's sides, or the width and rows of a strip
    quint64 across = 1, down = 1;             // blocks a plane holds across and down
    std::vector<quint64> offsets, counts;     // a block's place and bytes, plane by plane

    quint64 Planes() const { return separate ? samples : 1; }
    quint64 PerPlane() const { return across * down; }
};

quint64 Blocks(quint64 side, quint64 block) { return (side + block - 1) / block; }

// The page of the directory, or none when its tables do not hold together.
std::optional<Page> ReadPage(const TiffDirectory& d) {
    Page p;
    p.width = d.First(kWidth, 0);
    p.height = d.First(kHeight, 0);
    p.samples = d.First(kSamplesPerPixel, 1);
    p.compression = d.First(kCompression, kNoCompression);
    p.photometric = d.First(kPhotometric, kMinIsBlack);
    p.fillOrder = d.First(kFillOrder, 1);
    p.format = d.First(kSampleFormat, kUnsigned);
    p.separate = d.First(kPlanarConfig, 1) == 2;
    if (p.width == 0 || p.height == 0 || p.samples == 0) return std::nullopt;
    // One sample size for all samples, or one given for each.
    const quint64 bitsGiven = d.Count(kBitsPerSample);
    if (bitsGiven > 1 && bitsGiven != p.samples) return std::nullopt;
    const std::optional<std::vector<quint64>> bits = d.Values(kBitsPerSample, p.samples);
    if (d.Has(kBitsPerSample) && (!bits || bits->empty())) return std::nullopt;
    if (bits) {
        p.bits = bits->front();
        for (const quint64 b : *bits)
            if (b != p.bits) return std::nullopt;
    }
    // Colours of three components need three samples at least.
    if ((p.photometric == kRgb || p.photometric == kYCbCr || p.photometric == kCieLab) &&
        p.samples < 3)
        return std::nullopt;
    p.tiled = d.Has(kTileWidth) || d.Has(kTileLength) || d.Has(kTileOffsets);
    if (p.tiled) {
        p.blockWidth = d.First(kTileWidth, 0);
        p.blockLength = d.First(kTileLength, 0);
        if (p.blockWidth == 0 || p.blockLength == 0) return std::nullopt;
        // A tile larger than a whole picture the program holds is not read.
        if (p.blockWidth > static_cast<quint64>(kMaxPicturePixels) / p.blockLength)
            return std::nullopt;
        p.across = Blocks(p.width, p.blockWidth);
    } else {
        p.blockWidth = p.width;
        p.blockLength = std::min(d.First(kRowsPerStrip, p.height), p.height);
        if (p.blockLength == 0) return std::nullopt;
    }
    p.down = Blocks(p.height, p.blockLength);
    if (p.across > kMostBlocks || p.down > kMostBlocks / p.across ||
        p.Planes() > kMostBlocks / p.PerPlane())
        return std::nullopt;
    // An old-style JPEG page finds its data through tags of its own: it is
    // the image library's to read or refuse.
    if (p.compression == kOldJpeg) return p;
    const quint64 blocks = p.PerPlane() * p.Planes();
    const quint16 offsetsTag = p.tiled ? kTileOffsets : kStripOffsets;
    const quint16 countsTag = p.tiled ? kTileByteCounts : kStripByteCounts;
    if (d.Count(offsetsTag) < blocks) return std::nullopt;
    std::optional<std::vector<quint64>> offsets = d.Values(offsetsTag, blocks);
    if (!offsets) return std::nullopt;
    p.offsets = std::move(*offsets);
    // Without byte counts only an uncompressed page can be read, by what its
    // rows need.
    if (d.Has(countsTag) || p.compression != kNoCompression) {
        if (d.Count(countsTag) < blocks) return std::nullopt;
        std::optional<std::vector<quint64>> counts = d.Values(countsTag, blocks);
        if (!counts) return std::nullopt;
        p.counts = std::move(*counts);
    }
    const auto size = static_cast<quint64>(d.FileSize());
    for (quint64 i = 0; i < blocks; ++i) {
        const quint64 at = p.offsets[i];
        if (at > size) return std::nullopt;
        if (p.counts.empty()) continue;
        const quint64 count = p.counts[i];
        if (count == 0 || count > size - at) return std::nullopt;
    }
    return p;
}

// libtiff reads through the device; it never writes.
tmsize_t DeviceRead(thandle_t device, void* into, tmsize_t size) {
    return static_cast<QIODevice*>(device)->read(static_cast<char*>(into), size);
}
tmsize_t NoWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t DeviceSeek(thandle_t handle, toff_t offset, int whence) {
    auto* device = static_cast<QIODevice*>(handle);
    const auto by = static_cast<qint64>(offset);
    const qint64 to = whence == SEEK_CUR   ? device->pos() + by
                      : whence == SEEK_END ? device->size() + by
                                           : by;
    if (to < 0 || to > device->size() || !device->seek(to)) return static_cast<toff_t>(-1);
    return static_cast<toff_t>(to);
}
int NoClose(thandle_t) { return 0; }
toff_t DeviceSize(thandle_t device) {
    return static_cast<toff_t>(static_cast<QIODevice*>(device)->size());
}
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

// libtiff's errors and warnings about a file are the reader's to tell, in
// its own words: none of them goes to standard error.
int Quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// The most one allocation of libtiff may take: a strip's compressed bytes,
// a decoded tile, the strip and tile tables.
constexpr tmsize_t kLibtiffMostBytes = tmsize_t{256} << 20;

struct TiffClose {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffClose>;

TiffHandle OpenTiff(QIODevice& device) {
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options) return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options, Quiet, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, kLibtiffMostBytes);
    device.seek(0);
    // "m": no mapping; "c": the strips as the file has them, not cut up.
    TiffHandle tiff(TIFFClientOpenExt("picture", "rmc", &device, DeviceRead, NoWrite, DeviceSeek,
                                      NoClose, DeviceSize, NoMap, NoUnmap, options));
    TIFFOpenOptionsFree(options);
    return tiff;
}

// Whether every uncompressed strip or tile of the file's `fileSize` bytes
// holds the bytes its rows need: those its byte count gives, or those after
// its offset when the page gives none.
bool UncompressedBlocksWhole(TIFF* tiff, const Page& p, quint64 fileSize) {
    if (p.compression != kNoCompression) return true;
    for (quint64 i = 0; i < p.offsets.size(); ++i) {
        quint64 need = TIFFTileSize64(tiff);
        if (!p.tiled) {
            const quint64 top = i % p.PerPlane() * p.blockLength;
            need = TIFFVStripSize64(tiff, static_cast<uint32_t>(std::min(p.blockLength, p.height - top)));
        }
        const quint64 has = p.counts.empty() ? fileSize - p.offsets[i] : p.counts[i];
        if (need == 0 || has < need) return false;
    }
    return true;
}

// Whether the page is one this reader reads: grey or RGB samples of 8 or
// 16 bits, unsigned or signed, in strips or tiles of a compression libtiff
// decodes.
bool ReadHere(const Page& p) {
    const bool grey = p.photometric == kMinIsBlack || p.photometric == kMinIsWhite;
    return (grey || p.photometric == kRgb) && (p.bits == 8 || p.bits == 16) &&
           (p.format == kUnsigned || p.format == kSigned) && p.compression != kOldJpeg &&
           p.fillOrder == 1 && TIFFIsCODECConfigured(static_cast<uint16_t>(p.compression));
}

// Where a row of samples goes in the picture's pixels.
enum class Into {
    Grey,   // the first sample of each pixel, as grey
    Rgb,    // the first three samples, as red, green and blue
    Red,    // the only sample: red, which starts the pixel
    Green,  // added to the pixel
    Blue,   // added to the pixel
};

// Puts `pixels` pixels of a row of samples (in the machine's byte order,
// `stride` samples a pixel) into `out`.
class RowWriter {
public:
    explicit RowWriter(const Page& p)
        : wide_(p.bits == 16),
          flip_(p.format == kSigned ? (wide_ ? 0x8000 : 0x80) : 0),
          invert_(p.photometric == kMinIsWhite) {}

    void operator()(const uchar* row, qsizetype pixels, int stride, Into into, QRgb* out) const {
        for (qsizetype x = 0; x < pixels; ++x) {
            const uchar* at = row + x * stride * (wide_ ? 2 : 1);
            switch (into) {
                case Into::Grey:
                    out[x] = 0xFF000000u | 0x010101u * Value(at, 0);
                    break;
                case Into::Rgb:
                    out[x] = 0xFF000000u | Value(at, 0) << 16 | Value(at, 1) << 8 | Value(at, 2);
                    break;
                case Into::Red:
                    out[x] = 0xFF000000u | Value(at, 0) << 16;
                    break;
                case Into::Green:
                    out[x] |= Value(at, 0) << 8;
                    break;
                case Into::Blue:
                    out[x] |= Value(at, 0);
                    break;
            }
        }
    }

private:
    // The 8-bit value of sample `i` from `at`.
    quint32 Value(const uchar* at, int i) const {
        quint32 v;
        if (wide_) {
            quint16 sample;
            std::memcpy(&sample, at + 2 * i, 2);
            v = ((sample ^ flip_) + 128u) / 257u;
        } else {
            v = at[i] ^ flip_;
        }
        return invert_ ? 255 - v : v;
    }

    bool wide_;
    quint32 flip_;
    bool invert_;
};

// What each plane read of a page gives.
std::vector<Into> PlanesRead(const Page& p) {
    const bool grey = p.photometric != kRgb;
    if (!p.separate) return {grey ? Into::Grey : Into::Rgb};
    if (grey) return {Into::Grey};
    return {Into::Red, Into::Green, Into::Blue};
}

// Swaps each 16-bit sample of `bytes` bytes.
void Swap16(uchar* bytes, qsizetype size) {
    for (qsizetype i = 0; i + 1 < size; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

// Reads the page's strips into `image`, row by row: uncompressed rows
// straight from the file at the places checked, compressed ones through
// libtiff. False when a strip cannot be read whole.
bool ReadStrips(TIFF* tiff, QIODevice& device, const Page& p, QImage& image) {
    const RowWriter write(p);
    const int stride = static_cast<int>(p.separate ? 1 : p.samples);
    const auto rowBytes = static_cast<qsizetype>(p.width * stride * p.bits / 8);
    const bool compressed = p.compression != kNoCompression;
    const quint64 scanline = compressed ? TIFFScanlineSize64(tiff) : static_cast<quint64>(rowBytes);
    if (scanline < static_cast<quint64>(rowBytes) || scanline > static_cast<quint64>(kLibtiffMostBytes))
        return false;
    QByteArray row(static_cast<qsizetype>(scanline), Qt::Uninitialized);
    auto* bytes = reinterpret_cast<uchar*>(row.data());
    const std::vector<Into> planes = PlanesRead(p);
    for (std::size_t plane = 0; plane < planes.size(); ++plane) {
        for (quint64 y = 0; y < p.height; ++y) {
            if (compressed) {
                if (TIFFReadScanline(tiff, bytes, static_cast<uint32_t>(y),
                                     static_cast<uint16_t>(plane)) < 0)
                    return false;
            } else {
                const quint64 block = plane * p.PerPlane() + y / p.blockLength;
                const quint64 at = p.offsets[block] + y % p.blockLength * rowBytes;
                if (!device.seek(static_cast<qint64>(at)) || device.read(row.data(), rowBytes) != rowBytes)
                    return false;
                if (p.bits == 16 && TIFFIsByteSwapped(tiff)) Swap16(bytes, rowBytes);
            }
            write(bytes, static_cast<qsizetype>(p.width), stride, planes[plane],
                  reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y))));
        }
    }
    return true;
}

// Reads the page's tiles into `image` through libtiff, each cut at the
// picture's right and bottom sides. False when a tile cannot be read whole.
bool ReadTiles(TIFF* tiff, const Page& p, QImage& image) {
    const RowWriter write(p);
    const int stride = static_cast<int>(p.separate ? 1 : p.samples);
    const quint64 tileBytes = TIFFTileSize64(tiff);
    const quint64 tileRowBytes = p.blockWidth * stride * p.bits / 8;
    if (tileBytes < tileRowBytes * p.blockLength || tileBytes > static_cast<quint64>(kLibtiffMostBytes))
        return false;
    QByteArray tile(static_cast<qsizetype>(tileBytes), Qt::Uninitialized);
    const std::vector<Into> planes = PlanesRead(p);
    for (std::size_t plane = 0; plane < planes.size(); ++plane) {
        for (quint64 top = 0; top < p.height; top += p.blockLength) {
            for (quint64 left = 0; left < p.width; left += p.blockWidth) {
                const uint32_t index = TIFFComputeTile(tiff, static_cast<uint32_t>(left),
                                                       static_cast<uint32_t>(top), 0,
                                                       static_cast<uint16_t>(plane));
                if (TIFFReadEncodedTile(tiff, index, tile.data(), static_cast<tmsize_t>(tileBytes)) !=
                    static_cast<tmsize_t>(tileBytes))
                    return false;
                const quint64 rows = std::min(p.blockLength, p.height - top);
                const auto pixels = static_cast<qsizetype>(std::min(p.blockWidth, p.width - left));
                for (quint64 r = 0; r < rows; ++r) {
                    const auto* from =
                        reinterpret_cast<const uchar*>(tile.constData()) + r * tileRowBytes;
                    auto* to = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(top + r)));
                    write(from, pixels, stride, planes[plane], to + left);
                }
            }
        }
    }
    return true;
}

QString SignedReason(quint64 bits) {
    return QStringLiteral("its samples are %1-bit signed integers, which this program does not read")
        .arg(bits);
}

QString ComplexReason() {
    return QStringLiteral("its samples are complex numbers, which this program does not read");
}

TiffPicture Told(Outcome outcome, QSize size = {}, QString reason = {}) {
    TiffPicture t;
    t.outcome = outcome;
    t.size = size;
    t.reason = std::move(reason);
    return t;
}

// Puts a device back at its start however a read ends.
struct Rewind {
    QIODevice& device;
    ~Rewind() { device.seek(0); }
};

}  // namespace

void QuietTiffLibrary() {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
}

TiffPicture ReadTiff(QIODevice& device) {
    const Rewind rewind{device};
    const std::optional<TiffDirectory> directory = TiffDirectory::ReadFirst(device);
    if (!directory) return Told(Outcome::Damaged);
    const std::optional<Page> page = ReadPage(*directory);
    if (!page) return Told(Outcome::Damaged);
    const Page& p = *page;
    const QSize size(static_cast<int>(std::min<quint64>(p.width, INT_MAX)),
                     static_cast<int>(std::min<quint64>(p.height, INT_MAX)));
    if (!PictureFits(size)) return Told(Outcome::TooLarge, size);
    const TiffHandle tiff = OpenTiff(device);
    if (!tiff || !UncompressedBlocksWhole(tiff.get(), p, static_cast<quint64>(device.size()))) return Told(Outcome::Damaged, size);
    if (!ReadHere(p)) {
        if (p.format == kSigned) return Told(Outcome::NotRead, size, SignedReason(p.bits));
        if (p.format == kComplexInteger || p.format == kComplexFloat)
            return Told(Outcome::NotRead, size, ComplexReason());
        return Told(Outcome::LeftToLibrary, size);
    }
    QImage image(size, QImage::Format_RGB32);  // every pixel written below
    if (image.isNull()) return Told(Outcome::OutOfMemory, size);
    const bool whole = p.tiled ? ReadTiles(tiff.get(), p, image)
                               : ReadStrips(tiff.get(), device, p, image);
    if (!whole) return Told(Outcome::Damaged, size);
    TiffPicture t = Told(Outcome::Read, size);
    t.image = std::move(image);
    return t;
}

}  // namespace qv
