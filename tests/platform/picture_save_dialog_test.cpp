// The picture save dialog itself, driven as a user would: every modal window it
// shows is answered from a timer, so that no test ever waits on one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

#include "platform/services.h"
#include "support/file_bytes.h"
#include "support/plain_text.h"

namespace qv {
namespace {

using test::Put;
using test::Read;

// Takes one step on each modal window that comes to the front, in order. A
// modal that no step is left for, or any modal once the time is up, is
// cancelled and counted. A modal a step is still acting on (the step waits in
// a modal of its own, or has just closed one that the program has yet to
// answer) is not a new one.
class ModalScript {
  public:
    using Step = std::function<void(QWidget* modal)>;
    explicit ModalScript(std::deque<Step> steps) : steps_(std::move(steps)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(20);
        clock_.start();
    }
    bool AllStepsTaken() const { return steps_.empty(); }
    int unexpected = 0;

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || pending_ || std::count(acting_.begin(), acting_.end(), modal)) return;
        if (steps_.empty() || clock_.hasExpired(20000)) {
            ++unexpected;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            return;
        }
        Step step = std::move(steps_.front());
        steps_.pop_front();
        // The step may open a modal of its own and wait in it; the poll goes on.
        pending_ = true;
        QTimer::singleShot(0, modal, [this, step, target = QPointer<QWidget>(modal)] {
            pending_ = false;
            if (!target) return;
            acting_.push_back(target);
            step(target);
            acting_.pop_back();
        });
    }

    std::deque<Step> steps_;
    std::vector<QWidget*> acting_;  // the modals of the steps running, innermost last
    QTimer timer_;
    QElapsedTimer clock_;
    bool pending_ = false;
};

QFileDialog* FileDialog(QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    EXPECT_TRUE(dialog) << "a file dialog";
    return dialog;
}

// In the folder, the user picks the format filter `filter` (none: the one
// offered), types `name` and presses Return.
ModalScript::Step TypeAndSave(const QString& folder, const QString& name,
                              const QString& filter = QString()) {
    return [=](QWidget* modal) {
        QFileDialog* dialog = FileDialog(modal);
        if (!dialog) return;
        dialog->setDirectory(folder);
        if (!filter.isEmpty()) {
            auto* formats = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_TRUE(formats);
            const int index = formats->findText(filter);
            ASSERT_GE(index, 0) << filter.toStdString();
            QTest::keyClick(formats, Qt::Key_Home);
            for (int i = 0; i < index; ++i) QTest::keyClick(formats, Qt::Key_Down);
            EXPECT_EQ(dialog->selectedNameFilter(), filter);
        }
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// In the folder, the user types `name` and the dialog takes it, as it does
// when a file it still lists is gone.
ModalScript::Step TypeAndAccept(const QString& folder, const QString& name) {
    return [=](QWidget* modal) {
        QFileDialog* dialog = FileDialog(modal);
        if (!dialog) return;
        dialog->setDirectory(folder);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, name);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept
    };
}

// Answers a message box with `button`, keeping its text in `text` and, when
// asked, whether it shows that text as written in `asWritten`.
ModalScript::Step Answer(QMessageBox::StandardButton button, QString* text,
                         bool* asWritten = nullptr) {
    return [=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_TRUE(box) << "a question";
        *text = box->text();
        if (asWritten) {
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_TRUE(label);
            *asWritten = label->text() == box->text() && test::ShowsItsTextAsWritten(label);
        }
        ASSERT_TRUE(box->button(button));
        box->button(button)->click();
    };
}

ModalScript::Step Cancel() {
    return [](QWidget* modal) {
        if (QFileDialog* dialog = FileDialog(modal)) dialog->reject();
    };
}

class PictureSaveDialogTest : public ::testing::Test {
  protected:
    // The user's settings folders, so that whatever the dialog keeps can be found.
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            saved_.push_back({name, qgetenv(name)});
            qputenv(name, home_->path().toLocal8Bit());
        }
    }
    static void TearDownTestSuite() {
        for (const auto& [name, value] : saved_) qputenv(name, value);
        saved_.clear();
        delete home_;
    }
    void SetUp() override {
        picture_ = NewPicture(16, 12);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) picture_->RGBSurface()->SetPixel(x, y, RGB(x * 9, y, 200));
    }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QStringList Entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    bool Shows(const QString& path) const {
        return QImage(path).convertToFormat(QImage::Format_RGB32) == picture_->Image();
    }
    // Saves through the dialog with the steps given; whether a file was written.
    bool Save(std::deque<ModalScript::Step> steps) {
        ModalScript script(std::move(steps));
        const bool written = ExportPicture(picture_);
        EXPECT_TRUE(script.AllStepsTaken());
        EXPECT_EQ(script.unexpected, 0);
        return written;
    }

    static QTemporaryDir* home_;
    static std::vector<std::pair<const char*, QByteArray>> saved_;
    QTemporaryDir dir_;
    PicturePtr picture_;
};

QTemporaryDir* PictureSaveDialogTest::home_ = nullptr;
std::vector<std::pair<const char*, QByteArray>> PictureSaveDialogTest::saved_;

// A name typed without an extension gets the format's before the dialog asks
// whether to replace a file: No keeps the old file byte for byte, Yes replaces
// it, and a new name is written without a question.
TEST_F(PictureSaveDialogTest, ANameWithoutAnExtensionIsAskedAboutAsTheFileWritten) {
    const QByteArray old = "old picture bytes";
    Put(Path(QStringLiteral("old.png")), old);
    QString question;
    EXPECT_FALSE(Save({TypeAndSave(dir_.path(), QStringLiteral("old")),
                       Answer(QMessageBox::No, &question), Cancel()}));
    EXPECT_EQ(question, QStringLiteral("old.png already exists.\nDo you want to replace it?"));
    EXPECT_EQ(Read(Path(QStringLiteral("old.png"))), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("old.png")});

    question.clear();
    EXPECT_TRUE(Save(
        {TypeAndSave(dir_.path(), QStringLiteral("old")), Answer(QMessageBox::Yes, &question)}));
    EXPECT_EQ(question, QStringLiteral("old.png already exists.\nDo you want to replace it?"));
    EXPECT_TRUE(Shows(Path(QStringLiteral("old.png"))));

    EXPECT_TRUE(Save({TypeAndSave(dir_.path(), QStringLiteral("fresh"))}));
    EXPECT_TRUE(Shows(Path(QStringLiteral("fresh.png"))));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("fresh.png"), QStringLiteral("old.png")}));
}

// The extension follows the format the user picks: the question and the file
// written are the BMP one, and the PNG of the same name is not touched.
TEST_F(PictureSaveDialogTest, TheFormatPickedGivesTheExtensionAskedAboutAndWritten) {
    const QByteArray png = "an earlier png";
    Put(Path(QStringLiteral("old.png")), png);
    Put(Path(QStringLiteral("old.bmp")), "an earlier bmp");
    QString question;
    EXPECT_FALSE(
        Save({TypeAndSave(dir_.path(), QStringLiteral("old"), QStringLiteral("BMP (*.bmp)")),
              Answer(QMessageBox::No, &question), Cancel()}));
    EXPECT_EQ(question, QStringLiteral("old.bmp already exists.\nDo you want to replace it?"));
    EXPECT_EQ(Read(Path(QStringLiteral("old.bmp"))), QByteArray("an earlier bmp"));

    EXPECT_TRUE(
        Save({TypeAndSave(dir_.path(), QStringLiteral("old"), QStringLiteral("BMP (*.bmp)")),
              Answer(QMessageBox::Yes, &question)}));
    EXPECT_TRUE(Read(Path(QStringLiteral("old.bmp"))).startsWith("BM"));
    EXPECT_TRUE(Shows(Path(QStringLiteral("old.bmp"))));
    EXPECT_EQ(Read(Path(QStringLiteral("old.png"))), png);
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("old.bmp"), QStringLiteral("old.png")}));
}

// The questions and warnings Qt's file dialogs ask of their own name a file
// as written, a name that looks like markup too: the picture save dialog's and
// the table save dialog's question before they replace a file, and the open
// dialog's warning that a file is gone.
TEST_F(PictureSaveDialogTest, TheFileDialogsNameAFileAsWritten) {
    const QString name = test::kMarkupNames.first();
    const QString png = name.chopped(4) + QStringLiteral(".png");
    const QString xls = name.chopped(4) + QStringLiteral(".xls");
    Put(Path(png), "an earlier png");
    Put(Path(xls), "an earlier table");
    const QString replace = QStringLiteral(" already exists.\nDo you want to replace it?");
    struct Case {
        const char* what;
        ModalScript::Step type;
        QMessageBox::StandardButton answer;
        QString told;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"picture save dialog", TypeAndSave(dir_.path(), name.chopped(4)), QMessageBox::No,
         png + replace, [this] { ExportPicture(picture_); }},
        {"table save dialog", TypeAndSave(dir_.path(), xls), QMessageBox::No, xls + replace,
         [] { GetSaveFolderItem(QStringLiteral("application/vnd.ms-excel"), QString()); }},
        {"open dialog", TypeAndAccept(dir_.path(), name), QMessageBox::Ok,
         name + QStringLiteral("\nFile not found.\nPlease verify the correct file name was given."),
         [] { GetOpenFolderItem(QStringLiteral("image/any")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString told;
        bool asWritten = false;
        ModalScript script({c.type, Answer(c.answer, &told, &asWritten), Cancel()});
        c.ask();
        EXPECT_TRUE(script.AllStepsTaken());
        EXPECT_EQ(script.unexpected, 0);
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(asWritten);
    }
    EXPECT_EQ(Read(Path(png)), QByteArray("an earlier png"));
    EXPECT_EQ(Read(Path(xls)), QByteArray("an earlier table"));
}

// Nothing is kept between runs: a save through the dialog leaves no settings
// file of Qt's in the user's folders.
TEST_F(PictureSaveDialogTest, TheDialogKeepsNothingInTheUsersSettings) {
    EXPECT_TRUE(Save({TypeAndSave(dir_.path(), QStringLiteral("kept"))}));
    EXPECT_TRUE(Shows(Path(QStringLiteral("kept.png"))));
    QStringList found;
    QDirIterator all(home_->path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext()) found << all.next();
    EXPECT_FALSE(found.join(QLatin1Char(' ')).contains(QLatin1String("QtProject")))
        << found.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace qv
