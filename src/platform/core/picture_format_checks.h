#pragma once

// Looks into a picture file before it is decoded, for what the image library
// would read wrong without a word: floating-point TIFF samples, and JPEG, GIF
// and XBM files cut short, which it decodes with the rows it never read
// filled grey or black.

#include <QByteArray>
#include <QIODevice>
#include <optional>

namespace qv {

// The sample size in bits when the first page of a TIFF file (classic or
// BigTIFF) holds floating-point samples, 0 when the file does not say; none
// for integer samples, for any other format and for a header too damaged to
// tell. Reads the header and the first directory only, and leaves the device
// at its start.
std::optional<int> TiffFloatSampleBits(QIODevice& device);

// The format of a JPEG or GIF file that is cut short, in the reader's name
// for it; none for a whole file, any other format, or one whose headers do
// not tell. Such files decode without an error, the rows never read filled
// grey or black, so their structure is checked before they are decoded. A
// GIF whose first image's data, whole, give fewer pixels than its sides
// declare counts as cut short too. Leaves the device at its start.
std::optional<QByteArray> CutShortFormat(QIODevice& device);

// Whether an XBM file holds fewer byte values than its sides declare: a row
// of `width` pixels takes (width + 7) / 8 of them, each written 0x.. after the
// header's #define lines. The decoder, which finds the format by reading the
// file whole, fills what it never read with black. False where the header
// does not give both sides, which leaves the file to the decoder.
bool XbmCutShort(QIODevice& device);

}  // namespace qv
