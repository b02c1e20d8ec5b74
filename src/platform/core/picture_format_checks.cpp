#include "platform/core/picture_format_checks.h"

#include <QList>
#include <algorithm>
#include <array>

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

// Counts the pixels the LZW codes of a GIF image give, fed its data bytes
// one by one: each code stands for as many pixels as its table entry holds,
// one more than the entry it was made from.
class GifPixelCount {
  public:
    explicit GifPixelCount(int leastCodeSize) : clear_(1 << leastCodeSize), least_(leastCodeSize) {
        Restart();
    }
    // Takes the next data byte; false once the end code has come.
    bool Feed(int byte) {
        bits_ |= static_cast<quint32>(byte) << held_;
        held_ += 8;
        while (held_ >= size_) {
            const int code = static_cast<int>(bits_ & ((1u << size_) - 1));
            bits_ >>= size_;
            held_ -= size_;
            if (!Take(code)) return false;
        }
        return true;
    }
    qint64 Pixels() const { return pixels_; }

  private:
    void Restart() {
        next_ = clear_ + 2;
        size_ = least_ + 1;
        previous_ = 0;
    }
    bool Take(int code) {
        if (code == clear_) {
            Restart();
            return true;
        }
        if (code == clear_ + 1) return false;  // the end of the data
        // The first code after a clear is one pixel; a code not yet in the
        // table is the entry being made, its first pixel repeated.
        int length = 1;
        if (previous_ > 0)
            length = code < clear_ ? 1 : code < next_ ? lengths_[code] : previous_ + 1;
        pixels_ += length;
        if (previous_ > 0 && next_ < kCodes) {
            lengths_[next_] = static_cast<quint16>(std::min(previous_ + 1, kCodes));
            if (++next_ == 1 << size_ && size_ < kLongestCode) ++size_;
        }
        previous_ = length;
        return true;
    }

    static constexpr int kLongestCode = 12;
    static constexpr int kCodes = 1 << kLongestCode;
    const int clear_, least_;
    int next_ = 0, size_ = 0;
    int previous_ = 0;  // the pixels of the code before, 0 after a clear
    quint32 bits_ = 0;
    int held_ = 0;
    qint64 pixels_ = 0;
    std::array<quint16, kCodes> lengths_{};
};

// Whether a GIF file ends before its first image's data are whole: the
// screen descriptor and its colour table, the extensions before the image
// (each a run of sub-blocks), the image descriptor, its own colour table and
// its data sub-blocks up to the empty one that ends them; or whether those
// data, whole, give fewer pixels than the image's sides declare (the end
// code comes early), which the decoder shows as pixels of no colour at all.
// Only the first image is read, so what follows it (further images, the
// trailer) is not looked at.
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
        // Its place, its sides and its flags.
        std::array<int, 9> descriptor{};
        for (int& byte : descriptor)
            if ((byte = walk.Next()) < 0) return true;
        const qint64 pixels =
            qint64{descriptor[4] | descriptor[5] << 8} * (descriptor[6] | descriptor[7] << 8);
        const int least = walk.Skip(table(descriptor[8])) ? walk.Next() : -1;
        if (least < 0) return true;
        // A code size no encoder writes is the decoder's to refuse.
        if (least < 1 || least > 11) return !subBlocks();
        GifPixelCount count(least);
        bool coding = true;
        for (;;) {
            const int size = walk.Next();
            if (size < 0) return true;
            if (size == 0) return count.Pixels() < pixels;
            for (int i = 0; i < size; ++i) {
                const int byte = walk.Next();
                if (byte < 0) return true;
                if (coding) coding = count.Feed(byte);
            }
        }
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
