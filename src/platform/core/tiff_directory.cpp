#include "platform/core/tiff_directory.h"

#include <QByteArray>
#include <algorithm>

namespace qv {

namespace {

// The bytes a value of the TIFF field type `type` takes when the type is one
// of integers (BYTE, SHORT, LONG, their signed kinds, BigTIFF's LONG8 and
// SLONG8, and the directory offsets IFD and IFD8); 0 for any other type.
int IntegerSize(quint64 type) {
    switch (type) {
        case 1:  // BYTE
        case 6:  // SBYTE
            return 1;
        case 3:  // SHORT
        case 8:  // SSHORT
            return 2;
        case 4:   // LONG
        case 9:   // SLONG
        case 13:  // IFD
            return 4;
        case 16:  // LONG8
        case 17:  // SLONG8
        case 18:  // IFD8
            return 8;
        default:
            return 0;
    }
}

// An unsigned number of `size` bytes at `at` of `bytes`; 0 past the end.
quint64 Number(const QByteArray& bytes, qsizetype at, int size, bool little) {
    if (at < 0 || at + size > bytes.size()) return 0;
    quint64 value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | static_cast<quint8>(bytes[at + (little ? size - 1 - i : i)]);
    return value;
}

// `size` bytes at `at` of the device; fewer when the file ends first.
QByteArray ReadAt(QIODevice& device, quint64 at, qint64 size) {
    if (at > static_cast<quint64>(device.size()) || !device.seek(static_cast<qint64>(at)))
        return {};
    return device.read(size);
}

}  // namespace

std::optional<TiffDirectory> TiffDirectory::ReadFirst(QIODevice& device) {
    if (!device.seek(0)) return std::nullopt;
    const QByteArray head = device.peek(16);
    const bool little = head.startsWith("II");
    if (!little && !head.startsWith("MM")) return std::nullopt;
    const quint64 version = Number(head, 2, 2, little);
    if (version != 42 && version != 43) return std::nullopt;
    TiffDirectory d(device, little, version == 43);
    const int countSize = d.big_ ? 8 : 2, entrySize = d.big_ ? 20 : 12;
    const int fieldSize = d.big_ ? 8 : 4;
    const quint64 at = d.big_ ? Number(head, 8, 8, little) : Number(head, 4, 4, little);
    const quint64 entries = Number(ReadAt(device, at, countSize), 0, countSize, little);
    if (entries == 0 || entries > 4096) return std::nullopt;
    const auto tableSize = static_cast<qint64>(entries) * entrySize;
    const QByteArray table = ReadAt(device, at + countSize, tableSize);
    if (table.size() != tableSize) return std::nullopt;
    for (qsizetype e = 0; e < table.size(); e += entrySize) {
        Entry entry;
        entry.type = static_cast<quint16>(Number(table, e + 2, 2, little));
        entry.count = Number(table, e + 4, fieldSize, little);
        entry.field = static_cast<qint64>(at + countSize) + e + 4 + fieldSize;
        d.entries_.insert_or_assign(static_cast<quint16>(Number(table, e, 2, little)), entry);
    }
    return d;
}

quint64 TiffDirectory::Count(quint16 tag) const {
    const auto found = entries_.find(tag);
    return found == entries_.end() ? 0 : found->second.count;
}

std::optional<std::vector<quint64>> TiffDirectory::Values(quint16 tag, quint64 most) const {
    const auto found = entries_.find(tag);
    if (found == entries_.end()) return std::nullopt;
    const Entry& e = found->second;
    const int size = IntegerSize(e.type);
    if (size == 0) return std::nullopt;
    const int fieldSize = big_ ? 8 : 4;
    const quint64 count = std::min(e.count, most);
    // The values stand in the entry's field when all of them fit there.
    quint64 at = static_cast<quint64>(e.field);
    if (e.count > static_cast<quint64>(fieldSize / size)) {
        const QByteArray field = ReadAt(*device_, at, fieldSize);
        if (field.size() != fieldSize) return std::nullopt;
        at = Number(field, 0, fieldSize, little_);
    }
    if (count > static_cast<quint64>(fileSize_) / static_cast<quint64>(size)) return std::nullopt;
    const auto bytes = static_cast<qint64>(count) * size;
    const QByteArray values = ReadAt(*device_, at, bytes);
    if (values.size() != bytes) return std::nullopt;
    std::vector<quint64> out(static_cast<std::size_t>(count));
    for (quint64 i = 0; i < count; ++i)
        out[static_cast<std::size_t>(i)] =
            Number(values, static_cast<qsizetype>(i) * size, size, little_);
    return out;
}

quint64 TiffDirectory::First(quint16 tag, quint64 absent) const {
    const std::optional<std::vector<quint64>> values = Values(tag, 1);
    return values && !values->empty() ? values->front() : absent;
}

}  // namespace qv
