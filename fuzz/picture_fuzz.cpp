// libFuzzer target: the picture reader over any bytes, with the checks it
// makes of a file's own structure before a decoder reads it (TIFF sample
// formats and strip and tile tables, JPEG markers, GIF blocks) and its own
// reading of BMP files and of grey and RGB TIFF pages.
// Besides the sanitizers it checks that a picture comes back exactly when no
// refusal is told, and that what comes back fits the program's limit and
// makes an opaque picture.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImageReader>
#include <cstdint>
#include <cstdlib>

#include "platform/core/picture_reader.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

constexpr std::int64_t kMostPixels = 4096 * 4096;
constexpr std::int64_t kMostWordsLookedAt = 1024 * 1024;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // The image formats beyond Qt's own are plug-ins, found through the application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    // The decoders' warnings about every damaged input would drown the report.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Sides the program holds but the fuzzer's memory limit does not are left
    // out: the decoders take memory by the sides before they read a row.
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize declared = QImageReader(&buffer).size();
        if (declared.isValid() && qv::PictureFits(declared) &&
            static_cast<std::int64_t>(declared.width()) * declared.height() > kMostPixels)
            return 0;
    }
    qv::PictureNote note;
    const QImage image = qv::ReadImageBytes(bytes, QStringLiteral("fuzz"), &note);
    Require(image.isNull() == note.Refused());
    if (note.Refused())
        Require(!note.message.isEmpty());
    else
        Require(note.message.isEmpty() == (note.pages == 1));
    if (!image.isNull()) {
        Require(qv::PictureFits(image.size()));
        // Every picture is opaque; looked at in pictures small enough to look
        // at every word within the fuzzer's time for an input.
        if (static_cast<std::int64_t>(image.width()) * image.height() > kMostWordsLookedAt) return 0;
        const qv::PicturePtr p = qv::PictureFromImage(image);
        Require(p != nullptr);
        for (int y = 0; y < p->Height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(p->Image().constScanLine(y));
            for (int x = 0; x < p->Width(); ++x) Require(row[x] >> 24 == 0xFF);
        }
    }
    return 0;
}
