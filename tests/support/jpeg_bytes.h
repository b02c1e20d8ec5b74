#pragma once

// JPEG files made byte by byte for the picture reader's tests: a baseline
// grey picture one block (8 x 8 pixels) high, each block flat, coded with
// Huffman tables of its own in which a block's DC difference is 0 or between
// 128 and 255 either way, with a restart marker after every `restartInterval`
// blocks. A difference placed where its eight value bits fill a byte of
// their own as ones (after three blocks of no difference, from a restart)
// makes the coder stuff a zero byte after that 0xFF.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qv::test {

inline QByteArray JpegSegment(std::uint8_t marker, const QByteArray& data) {
    const int length = static_cast<int>(data.size()) + 2;
    QByteArray out;
    out += '\xFF';
    out += static_cast<char>(marker);
    out += static_cast<char>(length >> 8);
    out += static_cast<char>(length & 0xFF);
    return out + data;
}

// A grey JPEG of one row of blocks, one block for each DC difference in
// `differences`: 0 keeps the block above 128 grey as the one before it
// (restarts set it back to 0, 128 grey), d lightens it by d / 8.
inline QByteArray GreyJpeg(const std::vector<int>& differences, int restartInterval = 0) {
    const int blocks = static_cast<int>(differences.size());
    QByteArray out("\xFF\xD8", 2);
    out += JpegSegment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));  // all quantisers 1
    QByteArray frame;
    frame += '\x08';                     // 8-bit samples
    frame += QByteArray("\x00\x08", 2);  // 8 rows
    frame += static_cast<char>((8 * blocks) >> 8);
    frame += static_cast<char>((8 * blocks) & 0xFF);
    frame += QByteArray("\x01\x01\x11\x00", 4);  // one component, 1 x 1, table 0
    out += JpegSegment(0xC0, frame);
    // DC: category 0 coded 0, category 8 coded 10; AC: only the end of block, coded 0.
    QByteArray dc("\x00\x01\x01", 3);
    dc += QByteArray(14, '\0');
    dc += QByteArray("\x00\x08", 2);
    out += JpegSegment(0xC4, dc);
    QByteArray ac("\x10\x01", 2);
    ac += QByteArray(15, '\0');
    ac += '\0';
    out += JpegSegment(0xC4, ac);
    if (restartInterval > 0)
        out += JpegSegment(0xDD, QByteArray(1, static_cast<char>(restartInterval >> 8)) +
                                     static_cast<char>(restartInterval & 0xFF));
    out += JpegSegment(0xDA, QByteArray("\x01\x01\x00\x00\x3F\x00", 6));

    std::uint32_t bits = 0;
    int held = 0;
    auto put = [&](std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            bits = bits << 1 | ((value >> i) & 1u);
            if (++held == 8) {
                out += static_cast<char>(bits);
                if (bits == 0xFF) out += '\0';  // stuffed
                bits = 0;
                held = 0;
            }
        }
    };
    auto padWithOnes = [&] {
        while (held != 0) put(1, 1);
    };
    for (int b = 0; b < blocks; ++b) {
        if (restartInterval > 0 && b > 0 && b % restartInterval == 0) {
            padWithOnes();
            out += '\xFF';
            out += static_cast<char>(0xD0 + (b / restartInterval - 1) % 8);
        }
        const int d = differences[static_cast<size_t>(b)];
        if (d == 0) {
            put(0, 1);
        } else {
            put(0b10, 2);
            put(static_cast<std::uint32_t>(d > 0 ? d : d + 255), 8);
        }
        put(0, 1);  // the end of the block
    }
    padWithOnes();
    out += QByteArray("\xFF\xD9", 2);
    return out;
}

}  // namespace qv::test
