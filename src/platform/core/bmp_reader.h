#pragma once

// The program's own reading of BMP files. Every pixel of a picture it gives
// comes from the file: a pixel a run-length file skips is black, a palette
// index past the entries the file holds is black, a bit-field channel keeps
// its top 8 bits however wide its mask, and a file that ends before the last
// pixel it declares is refused as cut short.

#include <QIODevice>
#include <QImage>
#include <QSize>

namespace qv {

struct BmpPicture {
    enum class Outcome {
        Read,         // `image` holds the picture
        Damaged,      // cut short, or headers this program does not read
        TooLarge,     // `size` is more pixels than the program holds
        OutOfMemory,  // `size` fits, but the memory to hold it could not be had
    };
    Outcome outcome = Outcome::Damaged;
    QSize size;    // the sides the headers declare, once known
    QImage image;  // 32-bit RGB
};

// Reads the BMP file on `device`, which is open for reading, from its start.
BmpPicture ReadBmp(QIODevice& device);

}  // namespace qv
