#pragma once

// Every picture the program reads, from a file or from bytes, goes through
// one reader set up one way: the format is told from the content, and the
// reader admits every picture the program can hold. A picture it cannot hold,
// or one of floating-point samples, is refused before it is decoded; every
// refusal comes with the reason in words the user can act on.

#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QString>
#include <cstdint>

#include "platform/core/picture.h"

namespace qv {

// The most pixels a picture may have: as a 32-bit picture it then takes at
// most 1 GiB (16384 x 16384, for instance). A picture opened keeps its own
// size in the workspace, so this bounds every picture the program holds.
constexpr std::int64_t kMaxPicturePixels = std::int64_t{1} << 28;

// The reader's own allocation limit, in megabytes: what the widest form a
// decoder may produce (16 bytes a pixel, four 32-bit float channels) of the
// largest picture held takes before it becomes a 32-bit picture.
constexpr int kPictureReaderLimitMB = static_cast<int>(kMaxPicturePixels * 16 / (1024 * 1024));

// Whether a picture of these sides can be held.
bool PictureFits(QSize size);

// What a read has to tell the user of a file beside its picture: why the file
// was not opened, or that it holds pages of which only the first was read.
struct PictureNote {
    QString name;     // the file, as the messages name it
    QString reason;   // why it was not opened, a clause ("the file is empty"); empty when it opened
    QString message;  // what the user is told of this file on its own; empty: nothing to tell
    int pages = 1;    // the pages (images) the file holds; only the first is read

    bool Refused() const { return !reason.isEmpty(); }
};

// The messages for a picture that is refused: it has more pixels than the
// program holds; it fits but the memory to hold it could not be had; it could
// not be read as a picture for `reason`.
QString PictureTooLarge(const QString& name, QSize size);
QString PictureOutOfMemory(const QString& name, QSize size);
QString PictureNotRead(const QString& name, const QString& reason);
// The message for a file named to be opened that does not exist.
QString PictureNotFound(const QString& name);
// The message for a picture read from a file of several pages.
QString PicturePagesLeftOut(const QString& name, int pages);

// Reads the picture in the file at `path` as a 32-bit RGB picture: the first
// page of a multi-page file, its pages counted in `note` (when given). None
// when the program cannot hold it or it cannot be read as a picture, with the
// reason in `note`. `name` names the file in the messages.
PicturePtr ReadPicture(const QString& path, const QString& name, PictureNote* note = nullptr);
// The same for a picture's bytes.
PicturePtr ReadPictureBytes(const QByteArray& bytes, const QString& name,
                            PictureNote* note = nullptr);
// The same, decoded as it comes (not converted), for what needs its own format.
QImage ReadImageBytes(const QByteArray& bytes, const QString& name, PictureNote* note = nullptr);

}  // namespace qv
