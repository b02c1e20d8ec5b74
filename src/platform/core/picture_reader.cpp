#include "platform/core/picture_reader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace qv {

namespace {

// Puts a device back at its start when it goes out of scope, however a
// look into the file ends.
struct Rewind {
    QIODevice& device;
    ~Rewind() { device.seek(0); }
};

QString Sides(QSize size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// The bytes a value of the TIFF field type `type` takes when the type is one
// of integers (BYTE, SHORT, LONG, their signed kinds, BigTIFF's LONG8 and
// SLONG8, and the directory offsets IFD and IFD8); 0 for any other type.
int IntegerSize(quint64 type) {
    switch (type) {
        case 1:  // BYTE
        case 6:  // SBYTE
            return 1;
        case 3:  // SHORT
        case 8:  // SSHORT
            return 2;
        case 4:   // LONG
        case 9:   // SLONG
        case 13:  // IFD
            return 4;
        case 16:  // LONG8
        case 17:  // SLONG8
        case 18:  // IFD8
            return 8;
        default:
            return 0;
    }
}

// The sample size in bits when the first page of a TIFF file (classic or
// BigTIFF) holds floating-point samples, 0 when the file does not say; none
// for integer samples, for any other format and for a header too damaged to
// tell. Reads the header and the first directory only, and leaves the device
// at its start.
std::optional<int> TiffFloatSampleBits(QIODevice& device) {
    const Rewind rewind{device};
    const QByteArray head = device.peek(16);
    const bool little = head.startsWith("II");
    if (!little && !head.startsWith("MM")) return std::nullopt;
    // An unsigned number of `size` bytes at `at`; 0 past the end.
    auto number = [little](const QByteArray& bytes, qsizetype at, int size) -> quint64 {
        if (at < 0 || at + size > bytes.size()) return 0;
        quint64 value = 0;
        for (int i = 0; i < size; ++i)
            value = value << 8 | static_cast<quint8>(bytes[at + (little ? size - 1 - i : i)]);
        return value;
    };
    auto readAt = [&device](quint64 at, qint64 size) -> QByteArray {
        if (at > static_cast<quint64>(device.size()) || !device.seek(static_cast<qint64>(at)))
            return {};
        return device.read(size);
    };
    const quint64 version = number(head, 2, 2);
    if (version != 42 && version != 43) return std::nullopt;
    const bool big = version == 43;
    const int countSize = big ? 8 : 2, entrySize = big ? 20 : 12, fieldSize = big ? 8 : 4;
    const quint64 directory = big ? number(head, 8, 8) : number(head, 4, 4);
    const quint64 entries = number(readAt(directory, countSize), 0, countSize);
    if (entries == 0 || entries > 4096) return std::nullopt;
    const auto tableSize = static_cast<qint64>(entries) * entrySize;
    const QByteArray table = readAt(directory + countSize, tableSize);
    if (table.size() != tableSize) return std::nullopt;
    quint64 bits = 0, format = 1;  // 1: unsigned integers, 3: floating point
    for (qsizetype at = 0; at < table.size(); at += entrySize) {
        const quint64 tag = number(table, at, 2);
        const quint64 type = number(table, at + 2, 2);
        const quint64 count = number(table, at + 4, fieldSize);
        const int size = IntegerSize(type);
        if ((tag != 258 && tag != 339) || size == 0 || count == 0) continue;
        // The first of the per-sample values, in the entry when they all fit there.
        const qsizetype field = at + 4 + fieldSize;
        const quint64 value =
            count <= static_cast<quint64>(fieldSize / size)
                ? number(table, field, size)
                : number(readAt(number(table, field, fieldSize), size), 0, size);
        (tag == 258 ? bits : format) = value;
    }
    if (format != 3) return std::nullopt;
    return bits <= 128 ? static_cast<int>(bits) : 0;
}

// A device read from its start in blocks, for walking the structure of a
// file without holding it whole.
class ByteWalk {
public:
    explicit ByteWalk(QIODevice& device) : device_(device) { device_.seek(0); }

    // The next byte; -1 at the end.
    int Next() {
        if (at_ == block_.size() && !Fill()) return -1;
        return static_cast<quint8>(block_[at_++]);
    }
    // Passes over `count` bytes; false when the file ends first.
    bool Skip(qint64 count) {
        const qint64 left = block_.size() - at_;
        if (count <= left) {
            at_ += static_cast<qsizetype>(count);
            return true;
        }
        const qint64 to = device_.pos() + count - left;
        block_.clear();
        at_ = 0;
        return to <= device_.size() && device_.seek(to);
    }
    // Reads up to and with the next byte 0xFF; false when the file ends first.
    bool PastNextFF() {
        for (;;) {
            const char* from = block_.constData() + at_;
            const auto left = static_cast<size_t>(block_.size() - at_);
            if (const void* ff = std::memchr(from, 0xFF, left)) {
                at_ += static_cast<const char*>(ff) - from + 1;
                return true;
            }
            if (!Fill()) return false;
        }
    }

private:
    bool Fill() {
        block_ = device_.read(64 * 1024);
        at_ = 0;
        return !block_.isEmpty();
    }

    QIODevice& device_;
    QByteArray block_;
    qsizetype at_ = 0;
};

// Whether a JPEG file ends before its end-of-image marker: the markers from
// the start on, each segment passed over by its length, the entropy-coded
// data after each start of scan (several in a progressive file) up to the
// next marker that is neither a stuffed 0xFF00 nor a restart marker. Bytes
// after the end-of-image marker, which some cameras append, are not looked at.
// Bytes where a marker should stand are passed over as the decoder passes them.
bool JpegCutShort(QIODevice& device) {
    ByteWalk walk(device);
    walk.Skip(2);  // the start-of-image marker
    for (;;) {
        if (!walk.PastNextFF()) return true;
        int code = walk.Next();
        while (code == 0xFF) code = walk.Next();  // fill bytes before a marker
        if (code < 0) return true;
        if (code == 0xD9) return false;  // the end of the image
        // Stuffed 0xFF00 and the markers without a length: RSTn, SOI, TEM.
        if (code == 0x00 || (code >= 0xD0 && code <= 0xD8) || code == 0x01) continue;
        const int high = walk.Next(), low = walk.Next();
        if (low < 0) return true;
        const int length = high << 8 | low;  // with its own two bytes
        if (length >= 2 && !walk.Skip(length - 2)) return true;
    }
}

// Whether a BMP file holds fewer bytes from its pixel offset on than the
// pixels its headers declare: the rows, each padded to 4 bytes but the last
// needing only its pixels, of an uncompressed or bit-field picture; the image
// size declared for a run-length compressed one. False where the headers are
// too unusual to tell, which leaves the file to the decoder.
bool BmpCutShort(QIODevice& device) {
    const QByteArray head = device.peek(14 + 40);
    auto number = [&head](qsizetype at, int size) -> qint64 {
        quint64 value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<quint8>(head[at + i]);
        return static_cast<qint64>(value);
    };
    if (head.size() < 26) return false;
    const qint64 offset = number(10, 4), infoSize = number(14, 4);
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (infoSize == 12) {  // BITMAPCOREHEADER: 16-bit sides, uncompressed
        width = number(18, 2);
        height = number(20, 2);
        bits = number(24, 2);
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 64 ||
               infoSize == 108 || infoSize == 124) {  // BITMAPINFOHEADER and its successors
        if (head.size() < 14 + 40) return false;
        width = static_cast<qint32>(number(18, 4));
        // Negative for rows stored from the top down.
        height = std::abs(static_cast<qint64>(static_cast<qint32>(number(22, 4))));
        bits = number(28, 2);
        compression = number(30, 4);
        imageSize = number(34, 4);
        // OS/2's 64-byte header numbers its compressions otherwise.
        if (infoSize == 64 && compression != 0) return false;
    } else {
        return false;
    }
    if (offset < 14 + infoSize || width <= 0 || height <= 0 || width > kMaxPicturePixels ||
        height > kMaxPicturePixels)
        return false;
    qint64 needed = 0;
    switch (compression) {
        case 0:  // BI_RGB
        case 3:  // BI_BITFIELDS
        case 6:  // BI_ALPHABITFIELDS
            if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 &&
                bits != 32)
                return false;
            needed = (width * bits + 31) / 32 * 4 * (height - 1) + (width * bits + 7) / 8;
            break;
        case 1:  // BI_RLE8
        case 2:  // BI_RLE4
            if (imageSize == 0) return false;
            needed = imageSize;
            break;
        default:
            return false;
    }
    return device.size() - offset < needed;
}

// Whether a GIF file ends before its first image's data are whole: the
// screen descriptor and its colour table, the extensions before the image
// (each a run of sub-blocks), the image descriptor, its own colour table and
// its data sub-blocks up to the empty one that ends them. Only the first image
// is read, so what follows it (further images, the trailer) is not looked at.
bool GifCutShort(QIODevice& device) {
    ByteWalk walk(device);
    // The bytes of the colour table a descriptor's flags declare.
    auto table = [](int flags) { return (flags & 0x80) != 0 ? 3 * (2 << (flags & 7)) : 0; };
    // Passes over sub-blocks up to the empty one; false when the file ends first.
    auto subBlocks = [&walk] {
        for (;;) {
            const int size = walk.Next();
            if (size <= 0) return size == 0;
            if (!walk.Skip(size)) return false;
        }
    };
    // The signature and the screen's sides, then its flags, background and aspect.
    const int flags = walk.Skip(10) ? walk.Next() : -1;
    if (flags < 0 || !walk.Skip(2 + table(flags))) return true;
    for (;;) {
        const int block = walk.Next();
        if (block == 0x21) {  // an extension: its label, then its sub-blocks
            if (walk.Next() < 0 || !subBlocks()) return true;
            continue;
        }
        // The trailer, or bytes no decoder takes for an image, are the decoder's to refuse.
        if (block != 0x2C) return block < 0;
        const int imageFlags = walk.Skip(8) ? walk.Next() : -1;  // place and sides, flags
        if (imageFlags < 0 || !walk.Skip(table(imageFlags)) || walk.Next() < 0) return true;
        return !subBlocks();  // after the least code size, the data
    }
}

// Whether an XBM file holds fewer byte values than its sides declare: a row
// of `width` pixels takes (width + 7) / 8 of them, each written 0x.. after the
// header's #define lines. The decoder, which finds the format by reading the
// file whole, fills what it never read with black. False where the header
// does not give both sides, which leaves the file to the decoder.
bool XbmCutShort(QIODevice& device) {
    const Rewind rewind{device};
    device.seek(0);  // where the decoder's own look left it
    qint64 width = 0, height = 0, values = 0;
    while (!device.atEnd()) {
        const QByteArray line = device.readLine();
        if (line.isEmpty()) break;
        if (line.startsWith("#define")) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() < 3) continue;
            bool number = false;
            const qint64 value = words[2].toLongLong(&number);
            if (!number) continue;
            if (words[1].endsWith("width")) width = value;
            if (words[1].endsWith("height")) height = value;
            continue;
        }
        if (width > 0 && height > 0) values += line.count("0x");
    }
    return width > 0 && height > 0 && values < (width + 7) / 8 * height;
}

// The format of a JPEG, BMP or GIF file that is cut short, in the reader's name
// for it; none for a whole file, any other format, or one whose headers do
// not tell. Such files decode without an error, the rows never read filled
// grey or black, so their structure is checked before they are decoded.
// Leaves the device at its start.
std::optional<QByteArray> CutShortFormat(QIODevice& device) {
    const Rewind rewind{device};
    const QByteArray head = device.peek(3);
    if (head.startsWith("\xFF\xD8")) {
        if (JpegCutShort(device)) return QByteArray("jpeg");
    } else if (head.startsWith("BM")) {
        if (BmpCutShort(device)) return QByteArray("bmp");
    } else if (head.startsWith("GIF")) {
        if (GifCutShort(device)) return QByteArray("gif");
    }
    return std::nullopt;
}

// "a picture of W x H pixels, more than this program can hold (...)"
QString BeyondTheLimit(QSize size) {
    return QStringLiteral(
               "a picture of %1 pixels, more than this program can hold (at most %2 pixels, "
               "such as 16384 x 16384)")
        .arg(Sides(size))
        .arg(kMaxPicturePixels);
}

QString TooLargeReason(QSize size) { return QStringLiteral("it is ") + BeyondTheLimit(size); }

QString FloatingPointReason(int bits) {
    const QString kind = bits > 0 ? QStringLiteral("%1-bit floating point").arg(bits)
                                  : QStringLiteral("floating point");
    return QStringLiteral("its samples are %1, which this program does not read").arg(kind);
}

// Why a file of the format `format` did not decode, or is cut short.
QString DamagedReason(const QByteArray& format) {
    return QStringLiteral("it is damaged or cut short, or holds %1 data this program does not read")
        .arg(QString::fromLatin1(format).toUpper());
}

// Why a reader that was given some bytes decoded nothing; `format` is the
// format it took them for (none when it knew none).
QString NotDecodedReason(const QImageReader& reader, const QByteArray& format) {
    if (format.isEmpty() || reader.error() == QImageReader::UnsupportedFormatError)
        return QStringLiteral("it is not a picture in a format this program reads");
    return DamagedReason(format);
}

QString NotFoundReason() { return QStringLiteral("the file cannot be found"); }

// Why the file behind a reader could not be opened.
QString UnopenedReason(const QImageReader& reader, const QIODevice& device) {
    if (!reader.fileName().isEmpty() && !QFileInfo::exists(reader.fileName()))
        return NotFoundReason();
    return QStringLiteral("the file cannot be opened (%1)").arg(device.errorString());
}

// Decodes what the reader holds. A file of floating-point samples is refused
// and the sides the file declares are checked before anything is decoded; the
// sides decoded are checked again for a file that declares none.
QImage Decode(QImageReader& reader, const QString& name, PictureNote* note) {
    PictureNote told;
    told.name = name;
    auto refuse = [&](const QString& reason, const QString& message = QString()) {
        told.reason = reason;
        told.message = message.isEmpty() ? PictureNotRead(name, reason) : message;
        if (note) *note = told;
        return QImage();
    };
    QImageReader::setAllocationLimit(kPictureReaderLimitMB);
    reader.setDecideFormatFromContent(true);
    // Both readers made here have a device: a file not yet opened, or a buffer.
    QIODevice* device = reader.device();
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return refuse(UnopenedReason(reader, *device));
    if (device->size() == 0) return refuse(QStringLiteral("the file is empty"));
    if (const std::optional<int> bits = TiffFloatSampleBits(*device))
        return refuse(FloatingPointReason(*bits));
    // Walked before a decoder reads from the device; a picture too large to
    // hold is told as such first.
    std::optional<QByteArray> cutShort = CutShortFormat(*device);
    // Counted first: once the TIFF reader has read a header, it counts wrong.
    told.pages = std::max(reader.imageCount(), 1);
    const QByteArray format = reader.format();
    // An XBM file has no signature: it is known by the decoder's word.
    if (!cutShort && format == "xbm" && XbmCutShort(*device)) cutShort = format;
    const QSize declared = reader.size();
    if (declared.isValid() && !PictureFits(declared))
        return refuse(TooLargeReason(declared), PictureTooLarge(name, declared));
    if (cutShort) return refuse(DamagedReason(*cutShort));
    QImage image = reader.read();
    if (image.isNull()) return refuse(NotDecodedReason(reader, format));
    if (!PictureFits(image.size()))
        return refuse(TooLargeReason(image.size()), PictureTooLarge(name, image.size()));
    if (told.pages > 1) told.message = PicturePagesLeftOut(name, told.pages);
    if (note) *note = told;
    return image;
}

PicturePtr Held(const QImage& image, const QString& name, PictureNote* note) {
    if (image.isNull()) return nullptr;
    PicturePtr p = PictureFromImage(image);
    // Decoded, but the 32-bit copy could not be made: memory is short.
    if (!p && note) {
        note->reason = QStringLiteral("there is not enough memory to hold it");
        note->message = PictureOutOfMemory(name, image.size());
    }
    return p;
}

}  // namespace

bool PictureFits(QSize size) {
    return size.width() > 0 && size.height() > 0 &&
           static_cast<std::int64_t>(size.width()) * size.height() <= kMaxPicturePixels;
}

QString PictureTooLarge(const QString& name, QSize size) {
    return QStringLiteral("\"%1\" is %2. It was not opened.").arg(name, BeyondTheLimit(size));
}

QString PictureOutOfMemory(const QString& name, QSize size) {
    return QStringLiteral(
               "\"%1\" (a picture of %2 pixels) could not be opened: there is not "
               "enough memory to hold it.")
        .arg(name, Sides(size));
}

QString PictureNotRead(const QString& name, const QString& reason) {
    return QStringLiteral("\"%1\" could not be read as a picture: %2. It was not opened.")
        .arg(name, reason);
}

QString PictureNotFound(const QString& name) { return PictureNotRead(name, NotFoundReason()); }

QString PicturePagesLeftOut(const QString& name, int pages) {
    return QStringLiteral(
               "\"%1\" holds %2 pages, and only the first page was read: the other pages "
               "(further channels, sections or time points) are neither shown nor measured.")
        .arg(name)
        .arg(pages);
}

PicturePtr ReadPicture(const QString& path, const QString& name, PictureNote* note) {
    QImageReader reader(path);
    return Held(Decode(reader, name, note), name, note);
}

PicturePtr ReadPictureBytes(const QByteArray& bytes, const QString& name, PictureNote* note) {
    return Held(ReadImageBytes(bytes, name, note), name, note);
}

QImage ReadImageBytes(const QByteArray& bytes, const QString& name, PictureNote* note) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return QImage();
    QImageReader reader(&buffer);
    return Decode(reader, name, note);
}

}  // namespace qv
