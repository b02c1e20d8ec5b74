#pragma once

// The program's own reading of TIFF files. Before any decoder reads a page,
// the first page's strip or tile tables are checked as the file states them
// (libtiff would repair a table that looks wrong, reading bytes that are not
// pixels): a page with fewer offsets or byte counts than it has strips or
// tiles (for each plane), a byte count of 0, a strip or tile reaching past
// the file's end, an uncompressed one shorter than its rows need, or samples
// too few for its colours (an RGB page of two samples) is damaged.
//
// Grey and RGB pages of 8 or 16 bits a sample, unsigned or signed, are read
// here, whatever their planes (samples together or each in a plane of its
// own), strips or tiles, compression (any libtiff decodes) and byte order:
// 16 bits become 8 as (value + 128) / 257, which the image library does for
// 16-bit pixels too; a signed sample is first shifted by half its range
// (-32768 black, 0 mid-grey, 32767 white); an alpha or other extra sample
// is not read, so every colour shows as the file stores it. Other layouts
// (palettes, YCbCr, CMYK, fewer than 8 bits a sample) are the image library's.

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

namespace qv {

struct TiffPicture {
    enum class Outcome {
        Read,           // `image` holds the picture
        LeftToLibrary,  // a whole file of a layout the image library reads
        Damaged,        // its tables or data are damaged or cut short
        NotRead,        // samples this program does not read, `reason` says which
        TooLarge,       // `size` is more pixels than the program holds
        OutOfMemory,    // `size` fits, but the memory to hold it could not be had
    };
    Outcome outcome = Outcome::Damaged;
    QString reason;
    QSize size;    // the sides the first page declares, once known
    QImage image;  // 32-bit RGB, every pixel opaque
};

// Keeps libtiff's own words about damaged files, from this reader and from
// the image library's TIFF decoder alike, off standard error: a file that
// is refused is told with its reason.
void QuietTiffLibrary();

// Reads the first page of the TIFF file on `device`, which is open for
// reading; leaves the device at its start.
TiffPicture ReadTiff(QIODevice& device);

}  // namespace qv
