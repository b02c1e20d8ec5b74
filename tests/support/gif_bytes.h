#pragma once

// GIF files written byte by byte, for the intake's tests of files cut short
// (the image library writes no GIF of its own).

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace qv::test {

namespace gif_detail {

inline void Little(QByteArray& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The file around an image's data: the screen with a global table of 256
// colours, entry i = (i, 255 - i, 100), a graphic control extension, the
// image descriptor and its least code size 8, the data in sub-blocks of 255
// bytes, the empty block that ends them and the trailer unless `trailer` is
// false.
inline QByteArray Around(int width, int height, const QByteArray& data, bool trailer) {
    QByteArray out("GIF89a");
    Little(out, width);
    Little(out, height);
    out += QByteArray("\xF7\x00\x00", 3);  // a global table of 256 colours
    for (int i = 0; i < 256; ++i) {
        out += static_cast<char>(i);
        out += static_cast<char>(255 - i);
        out += static_cast<char>(100);
    }
    out += QByteArray("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);  // graphic control
    out += '\x2C';
    Little(out, 0);
    Little(out, 0);
    Little(out, width);
    Little(out, height);
    out += '\0';    // no table of its own, not interlaced
    out += '\x08';  // the least code size
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';  // the data's last, empty block
    if (trailer) out += ';';
    return out;
}

// Codes packed into bytes from the lowest bit up.
struct CodeBits {
    QByteArray data;
    std::uint32_t bits = 0;
    int held = 0;
    void Put(int value, int size) {
        bits |= static_cast<std::uint32_t>(value) << held;
        for (held += size; held >= 8; held -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
    }
    QByteArray Done() {
        if (held > 0) data += static_cast<char>(bits & 0xFF);
        return data;
    }
};

}  // namespace gif_detail

// A GIF of `width` x `height` pixels, each the palette entry `index(x, y)`,
// its 256 colours entry i = (i, 255 - i, 100): a global colour table, a
// graphic control extension, one image whose data are 9-bit codes with a
// clear code before every 250 pixels (so no code grows wider), and the
// trailer unless `trailer` is false.
inline QByteArray IndexedGif(int width, int height, const std::function<int(int, int)>& index,
                             bool trailer = true) {
    gif_detail::CodeBits codes;
    int written = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++written) {
            if (written % 250 == 0) codes.Put(256, 9);  // clear
            codes.Put(index(x, y), 9);
        }
    codes.Put(257, 9);  // the end of the data
    return gif_detail::Around(width, height, codes.Done(), trailer);
}

// The same GIF with its data compressed as an encoder does: codes for ever
// longer runs of pixels, growing from 9 to 12 bits, and once the table is
// full, codes of its entries as they stand. Only the first `coded` pixels
// are coded (all when -1) before the end code, whatever sides the image
// declares.
inline QByteArray CompressedGif(int width, int height, const std::function<int(int, int)>& index,
                                qint64 coded = -1) {
    constexpr int kClear = 256, kEnd = 257, kCodes = 4096;
    const qint64 pixels = qint64{width} * height;
    if (coded < 0 || coded > pixels) coded = pixels;
    gif_detail::CodeBits codes;
    std::map<std::pair<int, int>, int> table;  // (code, next pixel) to the code of both
    int next = kEnd + 1, size = 9;
    auto put = [&](int code) {
        while (next > 1 << size && size < 12) ++size;
        codes.Put(code, size);
    };
    put(kClear);
    int run = -1;  // the code of the pixels not yet written
    for (qint64 i = 0; i < coded; ++i) {
        const int pixel = index(static_cast<int>(i % width), static_cast<int>(i / width));
        if (run < 0) {
            run = pixel;
            continue;
        }
        if (const auto known = table.find({run, pixel}); known != table.end()) {
            run = known->second;
            continue;
        }
        put(run);
        // A full table is kept as it is, without a clear code (a deferred clear).
        if (next < kCodes) table[{run, pixel}] = next++;
        run = pixel;
    }
    if (run >= 0) put(run);
    put(kEnd);
    return gif_detail::Around(width, height, codes.Done(), true);
}

}  // namespace qv::test
