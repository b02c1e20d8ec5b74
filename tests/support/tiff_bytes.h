#pragma once

// TIFF files made byte by byte for the intake's tests: uncompressed pages of
// any sample size and kind (unsigned integers or floating point), one strip a
// page, each page's directory before its samples, as microscopes and analysis
// programs write them; several pages make a multi-page file. Little- or
// big-endian, classic or BigTIFF, the per-sample entries of any integer type.

#include <QByteArray>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv::test {

struct TiffPage {
    int width = 1;
    int height = 1;
    int bitsPerSample = 8;    // of each sample
    int samplesPerPixel = 1;  // 1 grey (black is zero), 3 RGB
    bool floating = false;    // IEEE floating-point samples, else unsigned integers
    // The samples, row by row, each little-endian; filled up with zeros.
    QByteArray samples;
    // The sides the directory declares, when not the page's own (whose
    // samples the file holds).
    int declaredWidth = 0;
    int declaredHeight = 0;

    qsizetype Bytes() const {
        return static_cast<qsizetype>(width) * height * samplesPerPixel * (bitsPerSample / 8);
    }
};

// A page of unsigned samples of 8 or 16 bits whose every pixel is `pixel`, a
// sample each: {v} grey, {r, g, b} RGB.
inline TiffPage FlatTiffPage(int width, int height, int bits, std::vector<std::uint16_t> pixel) {
    TiffPage page{width, height, bits, static_cast<int>(pixel.size()), false, {}};
    for (qsizetype i = 0; i < static_cast<qsizetype>(width) * height; ++i) {
        for (const std::uint16_t value : pixel) {
            page.samples.append(static_cast<char>(value & 0xFF));
            if (bits == 16) page.samples.append(static_cast<char>(value >> 8));
        }
    }
    return page;
}

// A page of 32-bit floating-point samples, every sample `value`.
inline TiffPage FloatTiffPage(int width, int height, float value, int samplesPerPixel = 1) {
    TiffPage page{width, height, 32, samplesPerPixel, true, {}};
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    char bytes[4];
    qToLittleEndian(bits, bytes);
    const qsizetype count = static_cast<qsizetype>(width) * height * samplesPerPixel;
    for (qsizetype i = 0; i < count; ++i) page.samples.append(bytes, 4);
    return page;
}

struct TiffLayout {
    bool bigEndian = false;  // "MM" rather than "II"
    bool bigTiff = false;    // 64-bit offsets
    // The field type of the per-sample BitsPerSample and SampleFormat
    // entries: any of the integer types, SHORT as most writers have it.
    std::uint16_t sampleEntryType = 3;
};

// The bytes a value of an integer field type takes.
inline int TiffTypeSize(std::uint16_t type) {
    switch (type) {
        case 1:  // BYTE
        case 6:  // SBYTE
            return 1;
        case 3:  // SHORT
        case 8:  // SSHORT
            return 2;
        case 16:  // LONG8
        case 17:  // SLONG8
        case 18:  // IFD8
            return 8;
        default:  // LONG, SLONG, IFD
            return 4;
    }
}

// A TIFF holding the pages in order.
inline QByteArray TiffBytes(const std::vector<TiffPage>& pages, TiffLayout layout = {}) {
    constexpr std::uint16_t kShort = 3, kLong = 4, kLong8 = 16;
    constexpr int kEntries = 11;
    const int offsetSize = layout.bigTiff ? 8 : 4;
    const int entrySize = layout.bigTiff ? 20 : 12;
    const int countSize = layout.bigTiff ? 8 : 2;
    QByteArray out;
    // An unsigned number of `size` bytes at `at`, in the file's byte order.
    auto put = [&](qsizetype at, std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            const int shift = 8 * (layout.bigEndian ? size - 1 - i : i);
            out[at + i] = static_cast<char>((value >> shift) & 0xFF);
        }
    };
    out.resize(layout.bigTiff ? 16 : 8, '\0');
    out[0] = out[1] = layout.bigEndian ? 'M' : 'I';
    put(2, layout.bigTiff ? 43 : 42, 2);
    if (layout.bigTiff) put(4, 8, 2);  // the size of an offset, then two zero bytes
    qsizetype link = layout.bigTiff ? 8 : 4;  // where the next directory's offset goes
    for (const TiffPage& page : pages) {
        const auto spp = static_cast<std::uint64_t>(page.samplesPerPixel);
        // The directory, then the per-sample values too long for it, then the samples.
        const auto directory = static_cast<std::uint64_t>(out.size());
        const std::uint16_t sampleType = layout.sampleEntryType;
        const int valueSize = TiffTypeSize(sampleType);
        const std::uint64_t valuesSize = valueSize * spp;
        const bool inLine = valuesSize <= static_cast<std::uint64_t>(offsetSize);
        const std::uint64_t bitsAt = directory + countSize + entrySize * kEntries + offsetSize;
        const std::uint64_t formatsAt = bitsAt + (inLine ? 0 : valuesSize);
        const std::uint64_t strip = formatsAt + (inLine ? 0 : valuesSize);
        const int width = page.declaredWidth > 0 ? page.declaredWidth : page.width;
        const int height = page.declaredHeight > 0 ? page.declaredHeight : page.height;
        const auto bits = static_cast<std::uint16_t>(page.bitsPerSample);
        const std::uint16_t format = page.floating ? 3 : 1;
        const std::uint16_t offsetType = layout.bigTiff ? kLong8 : kLong;
        struct Entry {
            std::uint16_t tag, type;
            std::uint64_t count, value;  // a value, or where the values are
        };
        const Entry entries[kEntries] = {
            {256, kLong, 1, static_cast<std::uint64_t>(width)},
            {257, kLong, 1, static_cast<std::uint64_t>(height)},
            {258, sampleType, spp, inLine ? bits : bitsAt},
            {259, kShort, 1, 1},                   // no compression
            {262, kShort, 1, spp >= 3 ? 2u : 1u},  // RGB, or grey with black at zero
            {273, offsetType, 1, strip},
            {277, kShort, 1, spp},
            {278, kLong, 1, static_cast<std::uint64_t>(height)},  // one strip
            {279, offsetType, 1, static_cast<std::uint64_t>(page.Bytes())},
            {284, kShort, 1, 1},  // the samples of a pixel together
            {339, sampleType, spp, inLine ? format : formatsAt},
        };
        put(link, directory, offsetSize);
        out.resize(static_cast<qsizetype>(strip), '\0');
        put(static_cast<qsizetype>(directory), kEntries, countSize);
        for (int i = 0; i < kEntries; ++i) {
            const Entry& e = entries[i];
            const auto at = static_cast<qsizetype>(directory + countSize + entrySize * i);
            put(at, e.tag, 2);
            put(at + 2, e.type, 2);
            put(at + 4, e.count, layout.bigTiff ? 8 : 4);
            const qsizetype field = at + 4 + (layout.bigTiff ? 8 : 4);
            if (e.tag == 258 || e.tag == 339) {
                // The per-sample values, in the entry itself (from its first
                // byte) when they all fit there.
                for (std::uint64_t s = 0; inLine && s < e.count; ++s)
                    put(field + valueSize * static_cast<qsizetype>(s), e.value, valueSize);
                if (!inLine) put(field, e.value, offsetSize);
            } else if (e.type == kShort) {
                put(field, e.value, 2);
            } else {
                put(field, e.value, e.type == kLong ? 4 : offsetSize);
            }
        }
        for (std::uint64_t s = 0; !inLine && s < spp; ++s) {
            put(static_cast<qsizetype>(bitsAt + valueSize * s), bits, valueSize);
            put(static_cast<qsizetype>(formatsAt + valueSize * s), format, valueSize);
        }
        QByteArray samples = page.samples;
        samples.resize(page.Bytes(), '\0');
        // Each sample in the file's byte order.
        const int sampleSize = page.bitsPerSample / 8;
        if (layout.bigEndian && sampleSize > 1)
            for (qsizetype at = 0; at + sampleSize <= samples.size(); at += sampleSize)
                std::reverse(samples.begin() + at, samples.begin() + at + sampleSize);
        out += samples;
        if (out.size() % 2) out += '\0';  // the next directory starts on a word
        link = static_cast<qsizetype>(directory + countSize + entrySize * kEntries);
    }
    return out;
}

}  // namespace qv::test
