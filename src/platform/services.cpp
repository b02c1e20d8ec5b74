/*
 * Connects the program to the desktop through Qt: message boxes, file dialogs, the clipboard,
 * screens, drags, TIFF options and the window manager's frame extents. DesktopServices implements
 * Services, and Platform returns it unless InstallServices has put other services in its place.
 * The free functions route calls through Platform. MsgBox first hands its text to the innermost
 * MessageHold if there is one; otherwise it counts an open dialog, as ExportPicture does around
 * its save dialog. Pictures are encoded in memory and handed to WriteFileWhole, so a failed write
 * leaves any earlier file as it was.
 */
#include "platform/services.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDrag>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QUrl>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/core/filetypes.h"
#include "platform/core/whole_file_writer.h"

namespace qv {

bool WindowManagerDrawsFrames() {
    // Offscreen the plugin's margins are no frame anyone sees.
    const QString platform = QGuiApplication::platformName();
    // Both the "offscreen" and "minimal" platforms count as having no window manager.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

namespace {

// Where a native window keeps the frame extents read last.
constexpr char kFrameExtentsKept[] = "qvFrameExtents";

// Null when the application does not run on the xcb platform, so every X call below is skipped.
xcb_connection_t* XConnection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The extents the window manager last set in the window's _NET_FRAME_EXTENTS
// (left, right, top, bottom), read off the X connection; none while it has
// set none. Read anew once the property changes (ForgetFrameExtents).
std::optional<QMargins> FrameExtentsOnX(QWindow* handle) {
    // A stored value is returned without asking X again; ForgetFrameExtents clears it.
    const QVariant kept = handle->property(kFrameExtentsKept);
    if (kept.isValid()) return kept.value<QMargins>();
    xcb_connection_t* c = XConnection();
    const xcb_atom_t extents = FrameExtentsAtom();
    // Without an X connection or the interned atom there is nothing to read, so the result is "not
    // reported" rather than zero margins.
    if (!c || extents == XCB_ATOM_NONE) return std::nullopt;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, static_cast<xcb_window_t>(handle->winId()), extents,
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    std::optional<QMargins> m;
    // Only a reply of four 32-bit values (4 × 4 = 16 bytes) is taken; a missing, short or
    // differently formatted property leaves `m` empty.
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
        // bottom. For example, v = {2, 2, 30, 2} gives left 2, top 30, right 2, bottom 2.
        m = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                     static_cast<int>(v[3]));
        // Only a successful read is stored; an empty result is asked for again on the next call.
        handle->setProperty(kFrameExtentsKept, QVariant::fromValue(*m));
    }
    // The reply is allocated by xcb and freed here on every path; free of a null reply does
    // nothing.
    std::free(r);
    return m;
}

}  // namespace

uint32_t FrameExtentsAtom() {
    // The lambda runs once, on the first call. If that call happens before an X connection exists,
    // the static holds XCB_ATOM_NONE from then on.
    static const uint32_t atom = [] {
        xcb_connection_t* c = XConnection();
        if (!c) return uint32_t{XCB_ATOM_NONE};
        const char* name = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const uint32_t got = reply ? reply->atom : uint32_t{XCB_ATOM_NONE};
        std::free(reply);
        return got;
    }();
    return atom;
}

// A null handle is ignored. The stored margins are cleared by setting an invalid QVariant, which
// FrameExtentsOnX treats as nothing stored.
void ForgetFrameExtents(QWindow* handle) {
    if (handle) handle->setProperty(kFrameExtentsKept, QVariant());
}

std::optional<QMargins> ReportedFrameExtents(const QWidget* window) {
    if (!WindowManagerDrawsFrames()) return std::nullopt;
    QWindow* handle = window ? window->windowHandle() : nullptr;
    // A window that is not yet created or not shown has no extents to report.
    if (!handle || !handle->isVisible()) return std::nullopt;
    // On X the property itself: a window drawn without a frame has extents
    // of 0, which Qt's margins do not tell from none reported yet.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return FrameExtentsOnX(handle);
    // Off X, Qt's frame margins are used, and all-zero margins are read as not reported yet.
    const QMargins m = handle->frameMargins();
    if (m.isNull()) return std::nullopt;
    return m;
}

// Plain text makes markup-like characters in `text` show literally. The title is the application's
// name.
std::unique_ptr<QMessageBox> NewMessageBox(const QString& text, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon,
                                             QCoreApplication::applicationName(), text,
                                             QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

std::unique_ptr<QMessageBox> NewQuestion(const QString& text, const QString& yes,
                                         QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question,
                                             QCoreApplication::applicationName(), text,
                                             QMessageBox::Cancel, parent);
    box->setTextFormat(Qt::PlainText);
    box->addButton(yes, QMessageBox::AcceptRole);
    // Cancel is the default button, so Enter without a choice declines.
    box->setDefaultButton(QMessageBox::Cancel);
    return box;
}

namespace {

// Qt's own file dialogs ask their questions ("... already exists. Do you want
// to replace it?", "... File not found.") in message boxes of their own, which
// would read a file's name that looks like markup as markup. Installed on a
// dialog, this has each message box the dialog opens show its text as written.
class MessagesAsWritten final : public QObject {
public:
    // The filter is parented to the dialog, so it is destroyed with the dialog and needs no owner
    // of its own.
    explicit MessagesAsWritten(QObject* dialog) : QObject(dialog) {
        dialog->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A child is polished as it is first shown, once it is whole.
        if (event->type() == QEvent::ChildPolished)
            if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
                box->setTextFormat(Qt::PlainText);
        // The base filter returns false, so the event still reaches the dialog after the text
        // format is set.
        return QObject::eventFilter(watched, event);
    }
};

// Runs a file dialog; the file chosen, or "" when it was cancelled.
QString ChosenFile(QFileDialog& dialog) {
    // Ownership passes to the dialog through its QObject parent; the filter lives only as long as
    // this one dialog.
    new MessagesAsWritten(&dialog);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// Produces a Qt name filter from the registry's patterns. For patterns "*.a" and "*.b" it reads
// "<fileTypes> (*.a *.b)". An empty string means no filter at all.
QString DialogFilter(const QString& fileTypes) {
    const QStringList patterns = FileTypeRegistry::Patterns(fileTypes);
    if (patterns.isEmpty()) return QString();
    return QStringLiteral("%1 (%2)").arg(fileTypes, patterns.join(QLatin1Char(' ')));
}

// The extension a name filter such as "PNG (*.png)" stands for.
QString FilterSuffix(const QString& filter) {
    const int star = filter.indexOf(QStringLiteral("*."));
    const int close = filter.indexOf(QLatin1Char(')'), star);
    // For "PNG (*.png)": star = 5, close = 10, so the result is mid(7, 3) = "png". It is empty
    // when either "*." or a following ")" is missing.
    return star < 0 || close < 0 ? QString() : filter.mid(star + 2, close - star - 2);
}

class DesktopServices final : public Services {
public:
    // This runs on the first Platform() call, because `desktop` is built then even if other
    // services are installed.
    DesktopServices() {
        // Nothing is kept between runs: Qt's file dialogs would keep their
        // history and last folder in the user's QtProject settings file. The
        // user settings point under a device, where no file can be made.
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    // The box has only OK, so the answer is always 1.
    int MsgBox(const QString& text) override {
        NewMessageBox(text, QApplication::activeWindow())->exec();
        return 1;
    }
    bool Confirm(const QString& text, const QString& yes) override {
        const std::unique_ptr<QMessageBox> box =
            NewQuestion(text, yes, QApplication::activeWindow());
        box->exec();
        // clickedButton is null when the box closes without a button, for instance through the
        // window's close control; that counts as declining.
        return box->clickedButton() && box->buttonRole(box->clickedButton()) ==
                                           QMessageBox::AcceptRole;
    }
    void Beep() override { QApplication::beep(); }
    // ChosenFile's empty string on cancel is handed to FolderItem::FromPath as it is.
    FolderItemPtr GetOpenFolderItem(const QString& fileTypes) override {
        QFileDialog dialog(QApplication::activeWindow(), QString(), QString(),
                           DialogFilter(fileTypes));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return FolderItem::FromPath(ChosenFile(dialog));
    }
    FolderItemPtr GetSaveFolderItem(const QString& fileTypes, const QString& name) override {
        QFileDialog dialog(QApplication::activeWindow(), QString(), name, DialogFilter(fileTypes));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        return FolderItem::FromPath(ChosenFile(dialog));
    }
    // One filter per format Qt can write, such as "PNG (*.png)". The dialog's initial suffix
    // follows the selected filter, so a name typed without an extension gets that filter's
    // extension.
    QString GetPictureSavePath() override {
        QStringList filters;
        for (const QByteArray& f : QImageWriter::supportedImageFormats())
            filters << QStringLiteral("%1 (*.%2)").arg(QString::fromLatin1(f).toUpper(),
                                                      QString::fromLatin1(f));
        // Qt's own dialog: it adds the extension of the format picked to a
        // name given without one before it asks whether to replace a file, so
        // the question names the file that is written.
        QFileDialog dialog(QApplication::activeWindow());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(QStringLiteral("PNG (*.png)"));
        dialog.setDefaultSuffix(FilterSuffix(dialog.selectedNameFilter()));
        // Keeps the default suffix in step each time the user picks another format.
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& filter) { dialog.setDefaultSuffix(FilterSuffix(filter)); });
        return ChosenFile(dialog);
    }
    bool ShowURL(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
    QString ClipboardText() override { return QGuiApplication::clipboard()->text(); }
    void SetClipboardText(const QString& text) override {
        QGuiApplication::clipboard()->setText(text);
    }
    PicturePtr ClipboardPicture() override {
        return PictureFromImage(QGuiApplication::clipboard()->image());
    }
    void SetClipboardPicture(const PicturePtr& p) override {
        if (p) QGuiApplication::clipboard()->setImage(p->Image().copy());
    }
    // Without any screen the sizes fall back to 1024 × 768.
    int ScreenWidth() override {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().width() : 1024;
    }
    int ScreenHeight() override {
        QScreen* s = QGuiApplication::primaryScreen();
        return s ? s->geometry().height() : 768;
    }
    QRect AvailableArea(const QRect& window) override {
        QScreen* s = QGuiApplication::screenAt(window.center());
        if (!s) s = QGuiApplication::primaryScreen();
        // Falls back to the screen under the window's centre, then the primary screen, then the
        // base class's full-screen rectangle.
        return s ? s->availableGeometry() : Services::AvailableArea(window);
    }
    std::optional<QMargins> FrameExtents(const QWidget* window) override {
        return ReportedFrameExtents(window);
    }
    bool ShiftKey() override {
        return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    }
    void DragPicture(QWidget* source, const QRect& outline, const PicturePtr& picture,
                     const QString& text) override {
        // Nothing is dragged for a null source or picture, or for an empty outline.
        if (!source || !picture || outline.isEmpty()) return;
        auto* data = new QMimeData;
        // A copy of the image goes into the mime data, which the drag takes over.
        data->setImageData(picture->Image().copy());
        if (!text.isEmpty()) data->setText(text);
        // The drag shows the outline at its place under the pointer.
        QPixmap frame(outline.size());
        frame.fill(Qt::transparent);
        {
            QPainter p(&frame);
            p.setPen(Qt::black);
            // Drawing to width − 1 and height − 1 keeps the one-pixel border inside the pixmap; a
            // 100 × 50 outline is drawn from (0,0) to (99,49).
            p.drawRect(0, 0, outline.width() - 1, outline.height() - 1);
        }
        auto* drag = new QDrag(source);
        drag->setMimeData(data);
        drag->setPixmap(frame);
        // The hot spot is the pointer's offset into the outline, so the outline stays where it was
        // under the pointer. With an outline at (10,20) and the pointer at (15,30) in the source,
        // the hot spot is (5,10).
        drag->setHotSpot(source->mapFromGlobal(QCursor::pos()) - outline.topLeft());
        // Blocks in its own event loop until the drop or cancel.
        drag->exec(Qt::CopyAction);
    }
    TiffSettings RequestTiffSettings(const TiffSettings& current) override {
        QDialog dialog(QApplication::activeWindow());
        dialog.setWindowTitle(QStringLiteral("TIFF settings"));
        auto* compression = new QComboBox(&dialog);
        compression->addItems({QStringLiteral("None"), QStringLiteral("LZW")});
        // Index 0 is None and index 1 is LZW; the read-back below uses the same mapping.
        compression->setCurrentIndex(current.compression == TiffSettings::Compression::Lzw ? 1 : 0);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                             &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        auto* form = new QFormLayout(&dialog);
        form->addRow(QStringLiteral("Compression:"), compression);
        form->addRow(buttons);
        // The combo box is owned by the dialog, which is still alive here, so its index can be
        // read after exec.
        if (dialog.exec() != QDialog::Accepted) return current;
        TiffSettings chosen;
        chosen.compression = compression->currentIndex() == 1 ? TiffSettings::Compression::Lzw
                                                              : TiffSettings::Compression::None;
        return chosen;
    }
    bool WriteTiff(const PicturePtr& p, const FolderItemPtr& file,
                   const TiffSettings& settings) override {
        return WriteTiffFile(p, file, settings);
    }
};

// Incremented by each live OpenDialog and decremented when it is destroyed, so nested dialogs
// count up and down.
int openDialogs = 0;

std::unique_ptr<Services>& Installed() {
    // Empty until InstallServices is called; Platform then uses the desktop services.
    static std::unique_ptr<Services> installed;
    return installed;
}

}  // namespace

Services& Platform() {
    static DesktopServices desktop;
    auto& installed = Installed();
    return installed ? *installed : static_cast<Services&>(desktop);
}

// Passing nullptr empties the slot, so Platform falls back to the desktop services. The caller
// owns the returned previous services.
std::unique_ptr<Services> InstallServices(std::unique_ptr<Services> services) {
    auto previous = std::move(Installed());
    Installed() = std::move(services);
    return previous;
}

namespace {
MessageHold* g_messageHold = nullptr;
}  // namespace

// Holds form a stack: each new hold remembers the one it covers and becomes the current one.
MessageHold::MessageHold(std::function<void(const QString&)> hold)
    : hold_(std::move(hold)), outer_(g_messageHold) {
    g_messageHold = this;
}

// Restores the covered hold, which is correct only when holds end in the reverse order of their
// creation, as scoped objects do.
MessageHold::~MessageHold() { g_messageHold = outer_; }

int MsgBox(const QString& text) {
    // A held message opens no box, so it is not counted as an open dialog.
    if (MessageHold* hold = g_messageHold) {
        hold->hold_(text);
        return 1;
    }
    const OpenDialog open;
    return Platform().MsgBox(text);
}

OpenDialog::OpenDialog() { ++openDialogs; }

OpenDialog::~OpenDialog() { --openDialogs; }

bool DialogOpen() { return openDialogs > 0; }

void ShowURL(const QString& url) {
    if (Platform().ShowURL(url)) return;
    QString address = url;
    // "mailto:" is seven characters. The rest is percent-decoded, so "mailto:a%40b" is shown as
    // "a@b".
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        address = QUrl::fromPercentEncoding(address.mid(7).toUtf8());
    MsgBox(QStringLiteral("No web browser or mail program could be started. The address is:\n%1")
               .arg(address));
}

namespace {

// Encodes the picture in memory (TIFF's writer seeks) and writes the bytes as
// one whole file; `compression` -1 keeps the format's default.
bool WriteEncoded(const PicturePtr& p, const QString& path, const QByteArray& format,
                  int compression, QString* error) {
    // Puts the reason in `error` when one was given, and yields false for the early returns.
    auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    if (!p) return fail(QStringLiteral("there is no picture"));
    if (path.isEmpty()) return fail(QStringLiteral("no file was named"));
    // The whole encoding goes into `bytes` first, so nothing touches the file until encoding has
    // succeeded.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return fail(buffer.errorString());
    QImageWriter writer(&buffer, format);
    // Negative values leave the writer's own default compression.
    if (compression >= 0) writer.setCompression(compression);
    if (!writer.write(p->Image())) return fail(writer.errorString());
    buffer.close();
    // The file is written only now, in one piece, by WriteFileWhole.
    return WriteFileWhole(path, bytes, error);
}

}  // namespace

bool WritePicture(const PicturePtr& p, const QString& path, QString* error) {
    // The format is the lower-cased extension, so "Photo.JPG" is written as "jpg".
    return WriteEncoded(p, path, QFileInfo(path).suffix().toLower().toLatin1(), -1, error);
}

bool WriteTiffFile(const PicturePtr& p, const FolderItemPtr& file, const TiffSettings& settings,
                   QString* error) {
    // Qt's TIFF writer: 0 no compression, 1 LZW.
    const int compression = settings.compression == TiffSettings::Compression::Lzw ? 1 : 0;
    // A null file becomes an empty path, which WriteEncoded refuses with "no file was named".
    return WriteEncoded(p, file ? file->AbsolutePath() : QString(), "tiff", compression, error);
}

bool ExportPicture(const PicturePtr& p) {
    if (!p) return false;
    QString path;
    {
        // Only the dialog is counted, and the count ends at the closing brace. A failure message
        // below is counted by MsgBox itself.
        const OpenDialog open;
        path = Platform().GetPictureSavePath();
    }
    // An empty path means the dialog was cancelled, which returns false without any message.
    if (path.isEmpty()) return false;
    QString reason;
    if (!WritePicture(p, path, &reason)) {
        MsgBox(CouldNotWriteMessage(QStringLiteral("picture"), QFileInfo(path).fileName(), reason));
        return false;
    }
    return true;
}

}  // namespace qv
