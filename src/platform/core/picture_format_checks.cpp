#include "platform/core/picture_format_checks.h"

#include <QList>

#include "platform/core/byte_walk.h"
#include "platform/core/tiff_directory.h"

namespace qv {

namespace {

// Puts a device back at its start when it goes out of scope, however a
// look into the file ends.
struct Rewind {
    QIODevice& device;
    ~Rewind() { device.seek(0); }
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
    const std::optional<TiffDirectory> directory = TiffDirectory::ReadFirst(device);
    // SampleFormat 3: floating point; the first of the per-sample values counts.
    if (!directory || directory->First(339, 1) != 3) return std::nullopt;
    const quint64 bits = directory->First(258, 0);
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
