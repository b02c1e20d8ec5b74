#pragma once

// TIFF files made byte by byte for the intake's tests: uncompressed pages of
// any sample size and kind (unsigned or signed integers, floating point),
// grey or RGB with extra samples (alpha), the samples of a pixel together or
// each in a plane of its own, in one strip a plane or strips of some rows,
// each page's directory before its samples, as microscopes and analysis
// programs write them; several pages make a multi-page file. Little- or
// big-endian, classic or BigTIFF, the per-sample entries of any integer type.
// A page's tables can be damaged on purpose: byte counts changed, offsets or
// sample sizes left out.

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
    int samplesPerPixel = 1;  // 1 grey (black is zero), 3 RGB; extra samples after those
    bool floating = false;    // IEEE floating-point samples, else unsigned integers
    // The samples, row by row, those of a pixel together, each little-endian;
    // filled up with zeros.
    QByteArray samples;
    // The sides the directory declares, when not the page's own (whose
    // samples the file holds).
    int declaredWidth = 0;
    int declaredHeight = 0;
    bool signedSamples = false;  // two's complement integers
    bool separate = false;       // each sample in a plane of its own, one plane after another
    int rowsPerStrip = 0;        // 0: one strip a plane
    int photometric = -1;        // -1: RGB for three samples or more, else grey with black at zero
    std::vector<std::uint16_t> extraSamples;  // ExtraSamples: 0 unspecified, 1 associated alpha, 2 alpha
    // Damage: added to each strip's byte count, strip by strip (plane by
    // plane); the strip offsets and BitsPerSample values the directory gives
    // (-1: all).
    std::vector<std::int64_t> byteCountChange;
    int offsetsGiven = -1;
    int bitsGiven = -1;

    qsizetype Bytes() const {
        return static_cast<qsizetype>(width) * height * samplesPerPixel * (bitsPerSample / 8);
    }
    int RowsPerStrip() const { return rowsPerStrip > 0 ? std::min(rowsPerStrip, height) : height; }
    int Planes() const { return separate ? samplesPerPixel : 1; }
    int StripsPerPlane() const { return (height + RowsPerStrip() - 1) / RowsPerStrip(); }
};

// Samples of 8 or 16 bits, pixel by pixel, each little-endian.
inline QByteArray TiffSamples(const std::vector<std::uint16_t>& values, int bits) {
    QByteArray out;
    for (const std::uint16_t v : values) {
        out.append(static_cast<char>(v & 0xFF));
        if (bits == 16) out.append(static_cast<char>(v >> 8));
    }
    return out;
}

// A page of unsigned samples of 8 or 16 bits whose every pixel is `pixel`, a
// sample each: {v} grey, {r, g, b} RGB.
inline TiffPage FlatTiffPage(int width, int height, int bits, std::vector<std::uint16_t> pixel) {
    TiffPage page;
    page.width = width;
    page.height = height;
    page.bitsPerSample = bits;
    page.samplesPerPixel = static_cast<int>(pixel.size());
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
    TiffPage page;
    page.width = width;
    page.height = height;
    page.bitsPerSample = 32;
    page.samplesPerPixel = samplesPerPixel;
    page.floating = true;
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
        const int sampleSize = page.bitsPerSample / 8;
        const int planes = page.Planes();
        const int perPlane = page.StripsPerPlane();
        const qsizetype planeRow =
            static_cast<qsizetype>(page.width) * sampleSize * (page.separate ? 1 : page.samplesPerPixel);
        // The samples in the file's order (plane by plane) and byte order.
        QByteArray samples = page.samples;
        samples.resize(page.Bytes(), '\0');
        if (page.separate) {
            QByteArray planar(samples.size(), '\0');
            const qsizetype pixels = static_cast<qsizetype>(page.width) * page.height;
            for (qsizetype i = 0; i < pixels; ++i)
                for (int s = 0; s < page.samplesPerPixel; ++s)
                    for (int b = 0; b < sampleSize; ++b)
                        planar[(s * pixels + i) * sampleSize + b] =
                            samples[(i * page.samplesPerPixel + s) * sampleSize + b];
            samples = planar;
        }
        if (layout.bigEndian && sampleSize > 1)
            for (qsizetype at = 0; at + sampleSize <= samples.size(); at += sampleSize)
                std::reverse(samples.begin() + at, samples.begin() + at + sampleSize);
        std::vector<std::uint64_t> stripBytes;
        for (int p = 0; p < planes; ++p)
            for (int s = 0; s < perPlane; ++s)
                stripBytes.push_back(
                    static_cast<std::uint64_t>(std::min(page.RowsPerStrip(), page.height - s * page.RowsPerStrip())) *
                    planeRow);
        struct Entry {
            std::uint16_t tag, type;
            std::vector<std::uint64_t> values;
        };
        const std::uint16_t sampleType = layout.sampleEntryType;
        const std::uint16_t offsetType = layout.bigTiff ? kLong8 : kLong;
        const int width = page.declaredWidth > 0 ? page.declaredWidth : page.width;
        const int height = page.declaredHeight > 0 ? page.declaredHeight : page.height;
        const std::uint64_t format = page.floating ? 3 : page.signedSamples ? 2 : 1;
        const std::uint64_t photometric =
            page.photometric >= 0 ? static_cast<std::uint64_t>(page.photometric) : spp >= 3 ? 2u : 1u;
        std::vector<std::uint64_t> counts = stripBytes;
        for (std::size_t i = 0; i < page.byteCountChange.size() && i < counts.size(); ++i)
            counts[i] = static_cast<std::uint64_t>(static_cast<std::int64_t>(counts[i]) + page.byteCountChange[i]);
        const std::size_t offsetsGiven =
            page.offsetsGiven >= 0 ? static_cast<std::size_t>(page.offsetsGiven) : counts.size();
        const std::size_t bitsGiven = page.bitsGiven >= 0 ? static_cast<std::size_t>(page.bitsGiven) : spp;
        std::vector<Entry> entries = {
            {256, kLong, {static_cast<std::uint64_t>(width)}},
            {257, kLong, {static_cast<std::uint64_t>(height)}},
            {258, sampleType, std::vector<std::uint64_t>(bitsGiven, static_cast<std::uint64_t>(page.bitsPerSample))},
            {259, kShort, {1}},  // no compression
            {262, kShort, {photometric}},
            {273, offsetType, std::vector<std::uint64_t>(offsetsGiven, 0)},  // filled in below
            {277, kShort, {spp}},
            {278, kLong, {static_cast<std::uint64_t>(page.RowsPerStrip())}},
            {279, offsetType, counts},
            {284, kShort, {page.separate ? 2u : 1u}},
        };
        if (!page.extraSamples.empty())
            entries.push_back({338, kShort, {page.extraSamples.begin(), page.extraSamples.end()}});
        entries.push_back({339, sampleType, std::vector<std::uint64_t>(spp, format)});
        const auto entryCount = static_cast<int>(entries.size());
        // The directory, then the values too long for their entries, then the strips.
        const auto directory = static_cast<std::uint64_t>(out.size());
        put(link, directory, offsetSize);
        std::uint64_t next = directory + countSize + static_cast<std::uint64_t>(entrySize) * entryCount + offsetSize;
        std::vector<std::uint64_t> valuesAt(entries.size());
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const std::uint64_t size = TiffTypeSize(entries[e].type) * entries[e].values.size();
            if (size > static_cast<std::uint64_t>(offsetSize)) {
                valuesAt[e] = next;
                next += size;
            }
        }
        const std::uint64_t firstStrip = next;
        std::vector<std::uint64_t> stripAt;
        for (const std::uint64_t b : stripBytes) {
            stripAt.push_back(next);
            next += b;
        }
        for (Entry& e : entries)
            if (e.tag == 273)
                for (std::size_t i = 0; i < e.values.size(); ++i) e.values[i] = i < stripAt.size() ? stripAt[i] : 0;
        out.resize(static_cast<qsizetype>(firstStrip), '\0');
        put(static_cast<qsizetype>(directory), static_cast<std::uint64_t>(entryCount), countSize);
        for (int i = 0; i < entryCount; ++i) {
            const Entry& e = entries[static_cast<std::size_t>(i)];
            const auto at = static_cast<qsizetype>(directory + countSize + static_cast<std::uint64_t>(entrySize) * i);
            const int valueSize = TiffTypeSize(e.type);
            put(at, e.tag, 2);
            put(at + 2, e.type, 2);
            put(at + 4, e.values.size(), offsetSize);
            const qsizetype field = at + 4 + offsetSize;
            // The values in the entry itself (from its first byte) when they all fit there.
            const qsizetype valuesStart = valuesAt[static_cast<std::size_t>(i)] ? static_cast<qsizetype>(valuesAt[static_cast<std::size_t>(i)]) : field;
            if (valuesAt[static_cast<std::size_t>(i)]) put(field, valuesAt[static_cast<std::size_t>(i)], offsetSize);
            for (std::size_t v = 0; v < e.values.size(); ++v)
                put(valuesStart + valueSize * static_cast<qsizetype>(v), e.values[v], valueSize);
        }
        out += samples;
        if (out.size() % 2) out += '\0';  // the next directory starts on a word
        link = static_cast<qsizetype>(directory + countSize + static_cast<std::uint64_t>(entrySize) * entryCount);
    }
    return out;
}

}  // namespace qv::test
