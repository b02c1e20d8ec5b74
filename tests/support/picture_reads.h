#pragma once

// A picture file read both ways the program reads one: from its bytes, and
// from a file of them.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "platform/core/folderitem.h"
#include "platform/core/picture_reader.h"

namespace qv::test {

// Reads `bytes` as `name`, from the bytes and from a file of them in `dir`.
// When `cutShort` names a format, each read is refused as a file of it that
// is damaged or cut short, with the message that says so; otherwise each
// opens without a word and `opened` checks the picture.
inline void ExpectReadBothWays(const QTemporaryDir& dir, const QString& name,
                               const QByteArray& bytes, const char* cutShort,
                               const std::function<void(const PicturePtr&)>& opened) {
    const FolderItemPtr f = FolderItem::FromPath(dir.filePath(name));
    ASSERT_TRUE(f->WriteBytes(bytes));
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "from a file" : "from bytes");
        PictureNote note;
        const PicturePtr p =
            fromFile ? f->OpenAsPicture(&note) : ReadPictureBytes(bytes, name, &note);
        if (cutShort) {
            EXPECT_FALSE(p);
            const QString reason =
                QStringLiteral(
                    "it is damaged or cut short, or holds %1 data this program does not read")
                    .arg(QString::fromLatin1(cutShort));
            EXPECT_EQ(note.reason, reason);
            EXPECT_EQ(note.message, "\"" + name + "\" could not be read as a picture: " + reason +
                                        ". It was not opened.");
            continue;
        }
        EXPECT_TRUE(p) << note.message.toStdString();
        if (!p) continue;
        EXPECT_TRUE(note.message.isEmpty()) << note.message.toStdString();
        opened(p);
    }
}

}  // namespace qv::test
