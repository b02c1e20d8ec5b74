#pragma once

#include <QByteArray>
#include <QIODevice>
#include <cstring>

namespace qv {

// A device read from its start in blocks, for walking the structure of a
// file without holding it whole.
class ByteWalk {
public:
    explicit ByteWalk(QIODevice& device) : device_(device) { device_.seek(0); }

    // The next byte; -1 at the end.
    int Next() {
        if (at_ == block_.size() && !Fill()) return -1;
        return static_cast<quint8>(block_[at_++]);
    }
    // Passes over `count` bytes; false when the file ends first.
    bool Skip(qint64 count) {
        const qint64 left = block_.size() - at_;
        if (count <= left) {
            at_ += static_cast<qsizetype>(count);
            return true;
        }
        const qint64 to = device_.pos() + count - left;
        block_.clear();
        at_ = 0;
        return to <= device_.size() && device_.seek(to);
    }
    // Reads up to and with the next byte 0xFF; false when the file ends first.
    bool PastNextFF() {
        for (;;) {
            const char* from = block_.constData() + at_;
            const auto left = static_cast<size_t>(block_.size() - at_);
            if (const void* ff = std::memchr(from, 0xFF, left)) {
                at_ += static_cast<const char*>(ff) - from + 1;
                return true;
            }
            if (!Fill()) return false;
        }
    }

private:
    bool Fill() {
        block_ = device_.read(64 * 1024);
        at_ = 0;
        return !block_.isEmpty();
    }

    QIODevice& device_;
    QByteArray block_;
    qsizetype at_ = 0;
};

}  // namespace qv
