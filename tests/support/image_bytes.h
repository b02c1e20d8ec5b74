#pragma once

// Pictures written by the image library's own writers, for the intake's
// tests of the formats it does not write byte by byte here.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <cstdint>

namespace qv::test {

// A picture of noise, the same each time: its JPEG data are long, fill most
// of the file and hold stuffed bytes.
inline QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

// `image` written in `format`, progressively where the format allows it;
// empty when the writer fails.
inline QByteArray Written(const QImage& image, const char* format, bool progressive = false) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? buffer.data() : QByteArray();
}

// The first `part` of `bytes`.
inline QByteArray CutAt(const QByteArray& bytes, double part) {
    return bytes.left(static_cast<qsizetype>(static_cast<double>(bytes.size()) * part));
}

}  // namespace qv::test
