/*
 * Wraps an absolute path for file and folder work: naming, type lookup, parent and child paths,
 * opening as a picture, whole-file writing, folder creation and deletion. An item holds only its
 * path, so each query asks the file system afresh. OpenAsPicture turns away anything but a regular
 * file before the shared picture reader sees the path. Temporary items all share one folder, made
 * on the first request.
 */
#include "platform/core/folderitem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include "platform/core/filetypes.h"
#include "platform/core/picture_reader.h"
#include "platform/core/whole_file_writer.h"

namespace qv {

FolderItem::FolderItem(QString absolutePath) : path_(std::move(absolutePath)) {}

FolderItemPtr FolderItem::FromPath(const QString& path) {
    // An empty path gives no item; any other is made absolute against the working folder.
    if (path.isEmpty()) return nullptr;
    return std::make_shared<FolderItem>(QFileInfo(path).absoluteFilePath());
}

QString FolderItem::Name() const { return QFileInfo(path_).fileName(); }

bool FolderItem::Exists() const { return QFileInfo::exists(path_); }

bool FolderItem::Directory() const { return QFileInfo(path_).isDir(); }

bool FolderItem::NotAFile() const {
    const QFileInfo info(path_);
    return info.exists() && !info.isFile();
}

QString NotARegularFile(const QString& name) {
    return QStringLiteral("\"%1\" is not a regular file (it may be a folder, a pipe or a device) "
                          "and cannot be opened.")
        .arg(name);
}

QString FolderItem::Type() const { return FileTypeRegistry::TypeOf(Name()); }

FolderItemPtr FolderItem::Parent() const {
    return std::make_shared<FolderItem>(QFileInfo(path_).absolutePath());
}

FolderItemPtr FolderItem::Child(const QString& name) const {
    return std::make_shared<FolderItem>(QDir(path_).filePath(name));
}

PicturePtr FolderItem::OpenAsPicture(PictureNote* note) const {
    // A pipe would block the reader: nothing but a file is opened.
    if (NotAFile()) {
        if (note) {
            *note = PictureNote{};
            note->name = Name();
            note->reason = QStringLiteral(
                "it is not a regular file (it may be a folder, a pipe or a device)");
            note->message = NotARegularFile(Name());
        }
        return nullptr;
    }
    return ReadPicture(path_, Name(), note);
}

bool FolderItem::WriteBytes(const QByteArray& bytes, QString* error) const {
    return WriteFileWhole(path_, bytes, error);
}

bool FolderItem::CreateAsFolder() const {
    // The link check catches a link whose target is gone, which exists() reports as absent.
    if (QFileInfo(path_).exists() || QFileInfo(path_).isSymLink()) return false;
    return QDir().mkdir(path_);
}

bool FolderItem::Delete() const {
    const QFileInfo info(path_);
    // A link to a folder is removed as a link, leaving the folder it points to alone.
    if (info.isDir() && !info.isSymLink()) return QDir().rmdir(path_);
    return QFile::remove(path_);
}

FolderItemPtr GetTemporaryFolderItem(const QString& suffix) {
    // Made once per run; if that fails, every later call gives no item.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/quorvane-XXXXXX"));
    if (!dir.isValid()) return nullptr;
    // A new UUID per call keeps names apart; the file itself is not created.
    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + suffix;
    return std::make_shared<FolderItem>(dir.filePath(name));
}

}  // namespace qv
