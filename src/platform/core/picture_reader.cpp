#include "platform/core/picture_reader.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <optional>

#include "platform/core/bmp_reader.h"
#include "platform/core/picture_format_checks.h"
#include "platform/core/tiff_reader.h"

namespace qv {

namespace {

QString Sides(QSize size) {
    return QStringLiteral("%1 x %2").arg(size.width()).arg(size.height());
}

// "a picture of W x H pixels, more than this program can hold (...)"
QString BeyondTheLimit(QSize size) {
    return QStringLiteral(
               "a picture of %1 pixels, more than this program can hold (at most %2 pixels, "
               "such as 16384 x 16384)")
        .arg(Sides(size))
        .arg(kMaxPicturePixels);
}

QString TooLargeReason(QSize size) { return QStringLiteral("it is ") + BeyondTheLimit(size); }

QString FloatingPointReason(int bits) {
    const QString kind = bits > 0 ? QStringLiteral("%1-bit floating point").arg(bits)
                                  : QStringLiteral("floating point");
    return QStringLiteral("its samples are %1, which this program does not read").arg(kind);
}

// Why a file of the format `format` did not decode, or is cut short.
QString DamagedReason(const QByteArray& format) {
    return QStringLiteral("it is damaged or cut short, or holds %1 data this program does not read")
        .arg(QString::fromLatin1(format).toUpper());
}

// Why a reader that was given some bytes decoded nothing; `format` is the
// format it took them for (none when it knew none).
QString NotDecodedReason(const QImageReader& reader, const QByteArray& format) {
    if (format.isEmpty() || reader.error() == QImageReader::UnsupportedFormatError)
        return QStringLiteral("it is not a picture in a format this program reads");
    return DamagedReason(format);
}

QString OutOfMemoryReason() { return QStringLiteral("there is not enough memory to hold it"); }

QString NotFoundReason() { return QStringLiteral("the file cannot be found"); }

// Why the file behind a reader could not be opened.
QString UnopenedReason(const QImageReader& reader, const QIODevice& device) {
    if (!reader.fileName().isEmpty() && !QFileInfo::exists(reader.fileName()))
        return NotFoundReason();
    return QStringLiteral("the file cannot be opened (%1)").arg(device.errorString());
}

// Decodes what the reader holds. A file of floating-point samples is refused
// and the sides the file declares are checked before anything is decoded; the
// sides decoded are checked again for a file that declares none.
QImage Decode(QImageReader& reader, const QString& name, PictureNote* note) {
    PictureNote told;
    told.name = name;
    auto refuse = [&](const QString& reason, const QString& message = QString()) {
        told.reason = reason;
        told.message = message.isEmpty() ? PictureNotRead(name, reason) : message;
        if (note) *note = told;
        return QImage();
    };
    QImageReader::setAllocationLimit(kPictureReaderLimitMB);
    QuietTiffLibrary();
    reader.setDecideFormatFromContent(true);
    // Both readers made here have a device: a file not yet opened, or a buffer.
    QIODevice* device = reader.device();
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return refuse(UnopenedReason(reader, *device));
    if (device->size() == 0) return refuse(QStringLiteral("the file is empty"));
    if (const std::optional<int> bits = TiffFloatSampleBits(*device))
        return refuse(FloatingPointReason(*bits));
    // Walked before a decoder reads from the device; a picture too large to
    // hold is told as such first.
    std::optional<QByteArray> cutShort = CutShortFormat(*device);
    // Counted first: once the TIFF reader has read a header, it counts wrong.
    told.pages = std::max(reader.imageCount(), 1);
    const QByteArray format = reader.format();
    // An XBM file has no signature: it is known by the decoder's word.
    if (!cutShort && format == "xbm" && XbmCutShort(*device)) cutShort = format;
    const QSize declared = reader.size();
    if (declared.isValid() && !PictureFits(declared))
        return refuse(TooLargeReason(declared), PictureTooLarge(name, declared));
    if (cutShort) return refuse(DamagedReason(*cutShort));
    QImage image;
    if (format == "bmp") {
        // Read by the program itself: the image library shows memory for
        // pixels a BMP file skips or lacks.
        BmpPicture bmp = ReadBmp(*device);
        switch (bmp.outcome) {
            case BmpPicture::Outcome::Damaged:
                return refuse(DamagedReason(format));
            case BmpPicture::Outcome::TooLarge:
                return refuse(TooLargeReason(bmp.size), PictureTooLarge(name, bmp.size));
            case BmpPicture::Outcome::OutOfMemory:
                return refuse(OutOfMemoryReason(), PictureOutOfMemory(name, bmp.size));
            case BmpPicture::Outcome::Read:
                image = std::move(bmp.image);
                break;
        }
    } else if (format == "tiff") {
        // Its tables are checked here first, whoever decodes it; grey and RGB
        // pages are read here too: the image library shows memory for planes
        // of 16-bit samples and multiplies colours by an alpha that is not.
        TiffPicture tiff = ReadTiff(*device);
        switch (tiff.outcome) {
            case TiffPicture::Outcome::Damaged:
                return refuse(DamagedReason(format));
            case TiffPicture::Outcome::NotRead:
                return refuse(tiff.reason);
            case TiffPicture::Outcome::TooLarge:
                return refuse(TooLargeReason(tiff.size), PictureTooLarge(name, tiff.size));
            case TiffPicture::Outcome::OutOfMemory:
                return refuse(OutOfMemoryReason(), PictureOutOfMemory(name, tiff.size));
            case TiffPicture::Outcome::Read:
                image = std::move(tiff.image);
                break;
            case TiffPicture::Outcome::LeftToLibrary:
                image = reader.read();
                break;
        }
    } else {
        image = reader.read();
    }
    if (image.isNull()) return refuse(NotDecodedReason(reader, format));
    if (!PictureFits(image.size()))
        return refuse(TooLargeReason(image.size()), PictureTooLarge(name, image.size()));
    if (told.pages > 1) told.message = PicturePagesLeftOut(name, told.pages);
    if (note) *note = told;
    return image;
}

// The decoded image becomes the picture: its pixels are handed over, not
// copied, when the decoder gave 32-bit RGB, so a read holds one picture.
PicturePtr Held(QImage image, const QString& name, PictureNote* note) {
    if (image.isNull()) return nullptr;
    const QSize size = image.size();
    PicturePtr p = PictureFromImage(std::move(image));
    // Decoded, but its 32-bit form could not be made: memory is short.
    if (!p && note) {
        note->reason = OutOfMemoryReason();
        note->message = PictureOutOfMemory(name, size);
    }
    return p;
}

}  // namespace

bool PictureFits(QSize size) {
    return size.width() > 0 && size.height() > 0 &&
           static_cast<std::int64_t>(size.width()) * size.height() <= kMaxPicturePixels;
}

QString PictureTooLarge(const QString& name, QSize size) {
    return QStringLiteral("\"%1\" is %2. It was not opened.").arg(name, BeyondTheLimit(size));
}

QString PictureOutOfMemory(const QString& name, QSize size) {
    return QStringLiteral(
               "\"%1\" (a picture of %2 pixels) could not be opened: there is not "
               "enough memory to hold it.")
        .arg(name, Sides(size));
}

QString PictureNotRead(const QString& name, const QString& reason) {
    return QStringLiteral("\"%1\" could not be read as a picture: %2. It was not opened.")
        .arg(name, reason);
}

QString PictureNotFound(const QString& name) { return PictureNotRead(name, NotFoundReason()); }

QString PicturePagesLeftOut(const QString& name, int pages) {
    return QStringLiteral(
               "\"%1\" holds %2 pages, and only the first page was read: the other pages "
               "(further channels, sections or time points) are neither shown nor measured.")
        .arg(name, QString::number(pages));
}

PicturePtr ReadPicture(const QString& path, const QString& name, PictureNote* note) {
    QImageReader reader(path);
    return Held(Decode(reader, name, note), name, note);
}

PicturePtr ReadPictureBytes(const QByteArray& bytes, const QString& name, PictureNote* note) {
    return Held(ReadImageBytes(bytes, name, note), name, note);
}

QImage ReadImageBytes(const QByteArray& bytes, const QString& name, PictureNote* note) {
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly)) return QImage();
    QImageReader reader(&buffer);
    return Decode(reader, name, note);
}

}  // namespace qv
