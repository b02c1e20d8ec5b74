#include "platform/core/picture_format_checks.h"

#include <QList>

#include "platform/core/byte_walk.h"

namespace qv {

namespace {

// Puts a device back at its start when it goes out of scope, however a
// look into the file ends.
struct Rewind {
    QIODevice& device;
    ~Rewind() { device.seek(0); }
};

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

}  // namespace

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

std::optional<QByteArray> CutShortFormat(QIODevice& device) {
    const Rewind rewind{device};
    const QByteArray head = device.peek(3);
    if (head.startsWith("\xFF\xD8")) {
        if (JpegCutShort(device)) return QByteArray("jpeg");
    } else if (head.startsWith("GIF")) {
        if (GifCutShort(device)) return QByteArray("gif");
    }
    return std::nullopt;
}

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

}  // namespace qv
