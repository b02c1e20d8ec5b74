#include "platform/core/picture_reader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <optional>

namespace qv {

namespace {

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
    struct Rewind {
        QIODevice& device;
        ~Rewind() { device.seek(0); }
    } rewind{device};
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

// Why a reader that was given some bytes decoded nothing; `format` is the
// format it took them for (none when it knew none).
QString NotDecodedReason(const QImageReader& reader, const QByteArray& format) {
    if (format.isEmpty() || reader.error() == QImageReader::UnsupportedFormatError)
        return QStringLiteral("it is not a picture in a format this program reads");
    return QStringLiteral("it is damaged or cut short, or holds %1 data this program does not read")
        .arg(QString::fromLatin1(format).toUpper());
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
    // Counted first: once the TIFF reader has read a header, it counts wrong.
    told.pages = std::max(reader.imageCount(), 1);
    const QByteArray format = reader.format();
    const QSize declared = reader.size();
    if (declared.isValid() && !PictureFits(declared))
        return refuse(TooLargeReason(declared), PictureTooLarge(name, declared));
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
