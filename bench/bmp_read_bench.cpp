// BMP files read through the picture reader as File > Open reads them, from
// the file's bytes to the 32-bit picture the workspace holds: 8-bit palette,
// 1-bit, run-length (RLE8) and 24-bit pixels. Each is read against
// BM_ScanBaseline/1024 of the same run.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "platform/core/picture_reader.h"
#include "support/bmp_bytes.h"

namespace {

using namespace qv;

// A cell-like index picture: a dark background, and in every 64 pixels of a
// row a stretch of 24 whose values change from pixel to pixel.
int CellIndex(int x, int y) {
    const int at = (x + 7 * (y / 32)) % 64;
    return at < 40 ? 3 : (x * 13 + y * 7 + (x * y >> 9)) & 0xFF;
}

std::vector<std::uint32_t> Greys() {
    std::vector<std::uint32_t> out;
    for (std::uint32_t i = 0; i < 256; ++i) out.push_back(0x010101u * i);
    return out;
}

// The rows of `index` coded in RLE8 as writers code them: three or more equal
// pixels as a run, the rest as pixels as they stand (a stretch of at least
// three, padded to a 16-bit word), each line ended and the picture ended.
QByteArray Rle8(int width, int height, int (*index)(int, int)) {
    QByteArray out;
    std::vector<int> row(static_cast<size_t>(width));
    for (int stored = 0; stored < height; ++stored) {
        const int y = height - 1 - stored;
        for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = index(x, y);
        int x = 0;
        while (x < width) {
            int same = 1;
            while (x + same < width && same < 255 && row[x + same] == row[x]) ++same;
            if (same >= 3) {
                out += static_cast<char>(same);
                out += static_cast<char>(row[x]);
                x += same;
                continue;
            }
            // Pixels as they stand, up to the next run of three.
            int end = x;
            while (end < width && end - x < 255 &&
                   !(end + 2 < width && row[end] == row[end + 1] && row[end] == row[end + 2]))
                ++end;
            const int count = end - x;
            if (count < 3) {
                for (; x < end; ++x) out += '\x01', out += static_cast<char>(row[x]);
                continue;
            }
            out += '\0';
            out += static_cast<char>(count);
            for (; x < end; ++x) out += static_cast<char>(row[x]);
            if (count % 2 != 0) out += '\0';
        }
        out += QByteArray(stored + 1 < height ? "\x00\x00" : "\x00\x01", 2);
    }
    return out;
}

enum class Kind { Palette8, Bits1, Rle8, Bits24 };

QByteArray File(Kind kind, int side) {
    using test::BmpBytes;
    using test::BmpRows;
    switch (kind) {
        case Kind::Palette8:
            return BmpBytes({.width = side, .height = side, .bits = 8, .palette = Greys(),
                             .pixels = BmpRows(side, side, 8, CellIndex)});
        case Kind::Bits1:
            return BmpBytes({.width = side, .height = side, .bits = 1,
                             .palette = {0x000000, 0x40FF40},
                             .pixels = BmpRows(side, side, 1, [](int x, int y) {
                                 return CellIndex(x, y) > 128;
                             })});
        case Kind::Rle8:
            return BmpBytes({.width = side, .height = side, .bits = 8, .compression = 1,
                             .palette = Greys(), .pixels = Rle8(side, side, CellIndex)});
        case Kind::Bits24:
            return BmpBytes({.width = side, .height = side,
                             .pixels = BmpRows(side, side, 24, [](int x, int y) {
                                 return CellIndex(x, y) << 16 | CellIndex(y, x) << 8 |
                                        ((x ^ y) & 0xFF);
                             })});
    }
    return {};
}

// The file is read whole each time, and its picture released before the
// next read, as a workspace replaces its picture.
void BM_ReadBmp(benchmark::State& state, Kind kind) {
    const int side = static_cast<int>(state.range(0));
    const QByteArray bytes = File(kind, side);
    for (auto _ : state) {
        PicturePtr p = ReadPictureBytes(bytes, QStringLiteral("cells.bmp"));
        if (!p) {
            state.SkipWithError("the file was not read");
            break;
        }
        benchmark::DoNotOptimize(p.get());
    }
    state.SetItemsProcessed(state.iterations() * side * side);
    state.SetLabel(QByteArray::number(bytes.size()).toStdString() + " bytes");
}

BENCHMARK_CAPTURE(BM_ReadBmp, palette8, Kind::Palette8)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBmp, bits1, Kind::Bits1)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBmp, rle8, Kind::Rle8)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadBmp, bits24, Kind::Bits24)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
