#pragma once

// The first directory of a TIFF file (classic or BigTIFF, either byte order)
// as the file itself holds it: its entries' integer values are read from the
// file as they stand, never repaired or estimated, so that what a page
// declares can be checked against the file before anything is decoded.

#include <QIODevice>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

namespace qv {

class TiffDirectory {
public:
    // The first directory of the TIFF file on `device`; none for a file that
    // is not a TIFF or whose header or first directory lies past its end.
    // The device must stay open while the directory is used.
    static std::optional<TiffDirectory> ReadFirst(QIODevice& device);

    bool Has(quint16 tag) const { return entries_.count(tag) != 0; }
    // How many values the entry of `tag` holds; 0 when it is absent.
    quint64 Count(quint16 tag) const;
    // The entry's values when they are integers (BYTE, SHORT, LONG, their
    // signed kinds, LONG8, SLONG8, IFD, IFD8), the first `most` of them at
    // most; none when the entry is absent, of another type, or its values lie
    // past the file's end.
    std::optional<std::vector<quint64>> Values(quint16 tag, quint64 most) const;
    // The entry's first value, or `absent` when the file gives none.
    quint64 First(quint16 tag, quint64 absent) const;

    qint64 FileSize() const { return fileSize_; }

private:
    struct Entry {
        quint16 type = 0;
        quint64 count = 0;
        qint64 field = 0;  // where its field stands in the file
    };
    TiffDirectory(QIODevice& device, bool little, bool big)
        : device_(&device), little_(little), big_(big), fileSize_(device.size()) {}

    QIODevice* device_;
    bool little_;
    bool big_;  // BigTIFF: 8-byte counts and offsets
    qint64 fileSize_;
    std::map<quint16, Entry> entries_;
};

}  // namespace qv
