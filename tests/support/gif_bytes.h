#pragma once

// GIF files written byte by byte, for the intake's tests of files cut short
// (the image library writes no GIF of its own).

#include <QByteArray>
#include <cstdint>
#include <functional>

namespace qv::test {

// A GIF of `width` x `height` pixels, each the palette entry `index(x, y)`,
// its 256 colours entry i = (i, 255 - i, 100): a global colour table, a
// graphic control extension, one image whose data are 9-bit codes with a
// clear code before every 250 pixels (so no code grows wider), and the
// trailer unless `trailer` is false.
inline QByteArray IndexedGif(int width, int height, const std::function<int(int, int)>& index,
                             bool trailer = true) {
    auto little = [](QByteArray& out, int value) {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>((value >> 8) & 0xFF);
    };
    QByteArray out("GIF89a");
    little(out, width);
    little(out, height);
    out += QByteArray("\xF7\x00\x00", 3);  // a global table of 256 colours
    for (int i = 0; i < 256; ++i) {
        out += static_cast<char>(i);
        out += static_cast<char>(255 - i);
        out += static_cast<char>(100);
    }
    out += QByteArray("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);  // graphic control
    out += '\x2C';
    little(out, 0);
    little(out, 0);
    little(out, width);
    little(out, height);
    out += '\0';  // no table of its own, not interlaced
    out += '\x08';  // the least code size
    QByteArray data;
    std::uint32_t bits = 0;
    int held = 0;
    auto code = [&](int value) {
        bits |= static_cast<std::uint32_t>(value) << held;
        for (held += 9; held >= 8; held -= 8, bits >>= 8) data += static_cast<char>(bits & 0xFF);
    };
    int written = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, ++written) {
            if (written % 250 == 0) code(256);  // clear
            code(index(x, y));
        }
    code(257);  // the end of the data
    if (held > 0) data += static_cast<char>(bits & 0xFF);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out += static_cast<char>(block.size());
        out += block;
    }
    out += '\0';  // the data's last, empty block
    if (trailer) out += ';';
    return out;
}

}  // namespace qv::test
