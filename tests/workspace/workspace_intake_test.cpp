/*
 * Covers how single pictures come into the workspace window: afterdrop on frame slot 0, File >
 * Open, import of a picture, the demo image, a Biorad PIC file, a launch document, and a hand-over
 * from a second start. IntakeTest fixes the screen height of fake_ at 1024, so sizes derived from
 * it stay stable. It writes pictures with a red left half and a green right half. The tests read
 * back pix, originalpix, imgsize, the layout, the title and the messages recorded, and a file that
 * cannot be read must leave all of these as they were and be named with its reason.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <optional>

#include "app/globals.h"
#include "app/resources.h"
#include "app/splash.h"
#include "biorad/biorad_import.h"
#include "biorad/pic_fixtures.h"
#include "platform/core/picture_reader.h"
#include "platform/core/whole_file_writer.h"
#include "support/gif_bytes.h"
#include "support/image_bytes.h"
#include "support/named_pipe.h"
#include "support/png_bytes.h"
#include "support/tiff_bytes.h"
#include "support/workspace_fixture.h"
#include "workspace/core/intake_messages.h"
#include "workspace/workspace_window.h"

namespace qv {
namespace {

using test::DrainEvents;

class IntakeTest : public test::WorkspaceTest {
protected:
    // A fixed screen height, since imgsize and the window size depend on it; tests that need
    // another height set it before loading.
    void SetUp() override {
        test::WorkspaceTest::SetUp();
        fake_->screenHeight = 1024;
    }
    // A picture file: red left half, green right half.
    FolderItemPtr Image(const QString& name, int width, int height, const char* format = "tiff") {
        // The left half is 0xC80000 and the right half 0x00C800, so a pixel left of width / 2
        // reads red; a 100-wide picture is red for x < 50.
        QImage img(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                img.setPixel(x, y, x < width / 2 ? 0xFFC80000u : 0xFF00C800u);
        const QString path = dir.filePath(name);
        QImageWriter writer(path, format);
        EXPECT_TRUE(writer.write(img)) << writer.errorString().toStdString();
        return FolderItem::FromPath(path);
    }
    FolderItemPtr Bytes(const QString& name, const QByteArray& bytes) {
        const auto f = FolderItem::FromPath(dir.filePath(name));
        EXPECT_TRUE(f->WriteBytes(bytes));
        return f;
    }
    // Puts the file in slot 0 and makes 0 the current frame before afterdrop, so the file
    // afterdrop loads is this one.
    void Load(FolderItemPtr f) {
        w->fola[0] = std::move(f);
        w->actualframe = 0;
        w->afterdrop();
    }
    Color BackdropPixel(int x, int y) { return w->Canvas1->Backdrop()->RGBSurface()->Pixel(x, y); }

    QTemporaryDir dir;
};

// A 100 × 80 picture through File > Open: openItems supplies the item the open dialog returns, and
// openFilters records the filter asked for.
TEST_F(IntakeTest, FileOpenKeepsTheOpenedPictureAndRaisesNarrowOnesTo256) {
    fake_->openItems.push_back(Image(QStringLiteral("narrow.tif"), 100, 80));
    EXPECT_FALSE(w->_FileOpen_Action());
    EXPECT_EQ(fake_->openFilters, QStringList{"image/any"});
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(w->pix->Width(), 100) << "the opened picture itself, not scaled";
    EXPECT_EQ(w->originalpix, w->pix);
    // imgsize is raised to 256 though the picture stays 100 wide, so the backdrop right of x = 100
    // and below y = 80 is white.
    EXPECT_EQ(w->imgsize, 256);
    EXPECT_EQ(w->can2size, 256);
    EXPECT_EQ(w->Width(), 650);
    EXPECT_EQ(w->Height(), 974);
    EXPECT_EQ(w->Canvas1->width(), 256);
    EXPECT_EQ(BackdropPixel(10, 10), 0xC80000u);
    EXPECT_EQ(BackdropPixel(150, 10), 0xFFFFFFu) << "white right of the picture";
    EXPECT_EQ(BackdropPixel(10, 100), 0xFFFFFFu) << "white below it";
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("Draw a ROI or choose Background handling"));
    // Unlike a load by afterdrop, File > Open leaves the title as it was.
    EXPECT_EQ(w->Title(), QStringLiteral("Colocalization analysis")) << "File > Open keeps the title";
}

TEST_F(IntakeTest, AfterdropKeepsTheWidthAndNamesTheWindow) {
    Load(Image(QStringLiteral("cells.tif"), 100, 80));
    // Loaded by afterdrop, imgsize equals the 100-pixel width and is not raised to 256 as it is
    // through File > Open.
    EXPECT_EQ(w->imgsize, 100);
    EXPECT_EQ(w->can2size, 100);
    EXPECT_EQ(w->pix->Width(), 100);
    EXPECT_EQ(w->originalpix, w->pix);
    EXPECT_EQ(w->Title(), QStringLiteral("cells.tif"));
    EXPECT_EQ(w->Canvas1->Backdrop()->Width(), 100);
}

// A 400 × 200 picture, blue on its left 200 × 200. Import stretches it to a 400 × 400 square, so
// the blue reaches row 390 on the left and x = 300 stays white.
TEST_F(IntakeTest, ImportScalesIntoTheSquareAndKeepsTheSource) {
    PicturePtr p = NewPicture(400, 200);
    p->Graphics().ForeColor = RGB(0, 0, 255);
    p->Graphics().FillRect(0, 0, 200, 200);
    w->import(p);
    // originalpix keeps the picture passed in, and pix is a new, scaled picture.
    EXPECT_EQ(w->originalpix, p);
    ASSERT_TRUE(w->pix);
    EXPECT_NE(w->pix, p);
    EXPECT_EQ(w->imgsize, 400);
    EXPECT_EQ(w->pix->Width(), 400);
    EXPECT_EQ(w->pix->Height(), 400) << "stretched to a square";
    EXPECT_EQ(w->pix->RGBSurface()->Pixel(100, 390), 0x0000FFu);
    EXPECT_EQ(w->pix->RGBSurface()->Pixel(300, 390), 0xFFFFFFu);
    EXPECT_EQ(BackdropPixel(100, 300), 0x0000FFu);
}

TEST_F(IntakeTest, ImportOfNothingLeavesTheOriginalForRevert) {
    PicturePtr p = NewPicture(50, 50);
    w->import(p);
    // Importing nothing keeps the earlier picture as originalpix, so Revert still has it.
    w->import(nullptr);
    EXPECT_EQ(w->originalpix, p);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(IntakeTest, AWideTallPictureShowsItsTopLeftSquareOnly) {
    // 2000 × 1500 on a 1024 screen: imgsize is 939, and the canvas shows the top-left 939 square.
    // (900, 900) is still red, since red runs to x = 999.
    Load(Image(QStringLiteral("big.tif"), 2000, 1500));
    EXPECT_EQ(w->pix->Width(), 2000);
    EXPECT_EQ(w->pix->Height(), 1500);
    EXPECT_EQ(w->imgsize, 939);
    EXPECT_EQ(w->Canvas1->Backdrop()->Width(), 939);
    EXPECT_EQ(BackdropPixel(900, 900), 0xC80000u) << "the left half of a 2000-wide picture";
}

TEST_F(IntakeTest, MakeviewLaysOutTheCanvasesAndLabels) {
    // Screen height 1000 and a 700 square picture give a window 1066 wide; the other positions are
    // checked against that width.
    fake_->screenHeight = 1000;
    Load(Image(QStringLiteral("c.tif"), 700, 700));
    EXPECT_EQ(w->Width(), 1066);
    EXPECT_EQ(w->Height(), 950);
    EXPECT_EQ(w->Canvas2->width(), 225);
    // Canvas2 (225 wide) is centred under the 700-wide canvas that starts at x = 10: 10 + 475 / 2
    // = 247.
    EXPECT_EQ(ControlLeft(w->Canvas2), 10 + (700 - 225) / 2);
    EXPECT_EQ(ControlTop(w->Canvas2), 720);
    // Canvas3 and the labels around it are placed from the right edge, 266 in.
    EXPECT_EQ(ControlLeft(w->Canvas3), 1066 - 266);
    EXPECT_EQ(ControlLeft(w->staticText1), 1066 - 266 - 31);
    EXPECT_EQ(ControlLeft(w->StaticText7), 1066 - 266 - 31);
    EXPECT_EQ(ControlLeft(w->StaticText2), 1066 - 266 + 128);
    EXPECT_EQ(ControlLeft(w->StaticText5), 1066 - 266 + 30);
    // The well keeps a fixed distance of 239 from the right edge.
    EXPECT_EQ(w->Width() - ControlLeft(w->ImageWell1), 705 - 466) << "locked right";
}

// A PIC file goes to Window4. The workspace keeps its picture and size but takes the file's name
// as its title and shows the import on its status line.
TEST_F(IntakeTest, ABioradFileGoesToTheImportWindow) {
    Load(Image(QStringLiteral("first.tif"), 120, 120));
    const PicturePtr before = w->pix;
    w->newstart = true;
    // Sample value 10 y + x, so (3, 2) reads 23, shown as grey (23, 23, 23).
    Load(Bytes(QStringLiteral("stack.PIC"),
               testing::PicBytes(4, 3, 1, [](int, int x, int y) { return 10 * y + x; })));
    ASSERT_TRUE(Window4::existing());
    EXPECT_EQ(Window4::existing()->Title(), QStringLiteral("stack.PIC"));
    ASSERT_TRUE(Window4::existing()->pix);
    EXPECT_EQ(Window4::existing()->pix->RGBSurface()->Pixel(3, 2), RGB(23, 23, 23));
    EXPECT_EQ(w->Title(), QStringLiteral("stack.PIC"));
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("Biorad file import"));
    EXPECT_EQ(w->pix, before);
    EXPECT_EQ(w->imgsize, 120);
    // newstart, set before the load, is still set after a PIC load.
    EXPECT_TRUE(w->newstart);
    // Closed so that Window4 does not carry into later tests.
    Window4::existing()->Close();
}

// A file that cannot be read changes nothing and says why, opened or loaded.
TEST_F(IntakeTest, BadFilesChangeNothingAndSayWhy) {
    Load(Image(QStringLiteral("good.tif"), 120, 120));
    const PicturePtr before = w->pix;
    // A whole JPEG is written and read back, so its first 20 bytes make a JPEG cut short.
    QByteArray jpeg;
    {
        QFile f(Image(QStringLiteral("whole.jpg"), 64, 64, "jpeg")->AbsolutePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        jpeg = f.readAll();
    }
    struct Case {
        FolderItemPtr file;
        QString message;
    };
    const Case bad[] = {
        {Bytes(QStringLiteral("cut.jpg"), jpeg.left(20)),
         "\"cut.jpg\" could not be read as a picture: it is damaged or cut short, or holds JPEG "
         "data this program does not read. It was not opened."},
        {Bytes(QStringLiteral("text.tif"), QByteArray("this is not a picture\n")),
         "\"text.tif\" could not be read as a picture: it is not a picture in a format this "
         "program reads. It was not opened."},
        {Bytes(QStringLiteral("empty.tif"), QByteArray()),
         "\"empty.tif\" could not be read as a picture: the file is empty. It was not opened."},
        {FolderItem::FromPath(dir.filePath(QStringLiteral("vanished.tif"))),
         "\"vanished.tif\" could not be read as a picture: the file cannot be found. It was not "
         "opened."},
    };
    // Each bad file is tried by afterdrop and then by File > Open. Both must give the same
    // message, hence two copies.
    for (const Case& c : bad) {
        const std::string name = c.file->Name().toStdString();
        fake_->messages.clear();
        Load(c.file);
        EXPECT_EQ(w->pix, before) << name;
        EXPECT_EQ(w->imgsize, 120) << name;
        EXPECT_EQ(w->Title(), QStringLiteral("good.tif")) << name;
        fake_->openItems.push_back(c.file);
        w->_FileOpen_Action();
        EXPECT_EQ(w->pix, before) << name;
        EXPECT_EQ(fake_->messages, (QStringList{c.message, c.message})) << name;
    }
    // an empty frame slot does nothing either
    fake_->messages.clear();
    // An empty slot 0 is passed over without a message.
    w->fola[0].reset();
    w->afterdrop();
    EXPECT_EQ(w->pix, before);
    EXPECT_TRUE(fake_->messages.isEmpty());
}

// Pictures past the image reader's default limit of 128 MB open: the working
// area is reduced from them. A picture whose header claims more than the
// program can hold is refused with a message, and nothing changes.
TEST_F(IntakeTest, LargePicturesOpenAndThoseTooLargeToHoldSaySo) {
    // 9000 × 9000 is past the reader's default 128 MB limit and must still open, with imgsize 939
    // as on any 1024 screen.
    Load(Bytes(QStringLiteral("big.png"), test::FlatPng(9000, 9000, 200, 40, 90)));
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(QSize(w->pix->Width(), w->pix->Height()), QSize(9000, 9000));
    EXPECT_EQ(w->Title(), QStringLiteral("big.png"));
    EXPECT_EQ(w->imgsize, 939) << "from the width, fitted to a 1024-pixel screen";
    EXPECT_EQ(BackdropPixel(938, 938), RGB(200, 40, 90));
    EXPECT_TRUE(fake_->messages.isEmpty());

    const PicturePtr before = w->pix;
    // A PNG whose header claims 100000 × 100000 is refused by size, with the text PictureTooLarge
    // builds, by afterdrop and by File > Open.
    const FolderItemPtr huge = Bytes(QStringLiteral("huge.png"), test::ClaimingPng(100000, 100000));
    const QString tooLarge = PictureTooLarge(QStringLiteral("huge.png"), QSize(100000, 100000));
    Load(huge);
    EXPECT_EQ(fake_->messages, QStringList{tooLarge});
    fake_->openItems.push_back(huge);
    w->_FileOpen_Action();
    EXPECT_EQ(fake_->messages, (QStringList{tooLarge, tooLarge}));
    EXPECT_EQ(w->pix, before);
    EXPECT_EQ(w->imgsize, 939);
    EXPECT_EQ(w->Title(), QStringLiteral("big.png"));
}

// Named pipes and a folder named like a picture must be refused with NotARegularFile's message,
// both by File > Open and by a drop, and the picture and title stay.
TEST_F(IntakeTest, WhatIsNotARegularFileIsRefusedWithAMessageBeforeItIsOpened) {
    Load(Image(QStringLiteral("good.tif"), 120, 120));
    const PicturePtr before = w->pix;
    const test::NamedPipe picture(dir.filePath(QStringLiteral("pipe.tif")));
    const test::NamedPipe stack(dir.filePath(QStringLiteral("pipe.pic")));
    ASSERT_TRUE(picture.Made() && stack.Made());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.png")));
    const FolderItemPtr folder = FolderItem::FromPath(dir.filePath(QStringLiteral("folder.png")));

    // Opened, and dropped on the well.
    for (const FolderItemPtr& f : {picture.Item(), folder}) {
        fake_->messages.clear();
        fake_->openItems.push_back(f);
        w->_FileOpen_Action();
        EXPECT_EQ(fake_->messages, QStringList{NotARegularFile(f->Name())});
        fake_->messages.clear();
        w->ImageWell1_DropObject({f});
        EXPECT_EQ(fake_->messages, QStringList{NotARegularFile(f->Name())});
        EXPECT_EQ(w->pix, before);
        EXPECT_EQ(w->Title(), QStringLiteral("good.tif"));
    }
    // A PIC name goes to the import window, which refuses it the same way.
    fake_->messages.clear();
    // A .pic name is routed to the import window, which refuses the pipe with the same message;
    // its nx is expected to stay 0.
    w->ImageWell1_DropObject({stack.Item()});
    EXPECT_EQ(fake_->messages, QStringList{NotARegularFile(QStringLiteral("pipe.pic"))});
    ASSERT_TRUE(Window4::existing());
    EXPECT_EQ(Window4::existing()->nx, 0);
    EXPECT_EQ(w->pix, before);
    EXPECT_EQ(w->Title(), QStringLiteral("good.tif")) << "a refused file names no sample";
    Window4::existing()->Close();
}

// Each stored form (16-bit grey TIFF, palette TIFF, 8-bit grey BMP and JPEG) must arrive as
// Format_RGB32.
TEST_F(IntakeTest, PictureFormatsComeInAsRgb) {
    QImage grey16(40, 30, QImage::Format_Grayscale16);
    grey16.fill(QColor(128, 128, 128));
    QImage indexed(40, 30, QImage::Format_Indexed8);
    indexed.setColorTable({0xFF102030u, 0xFFFFFFFFu});
    indexed.fill(0);
    struct Case {
        QString name;
        QImage image;
        const char* format;
    };
    const Case cases[] = {{"grey16.tif", grey16, "tiff"},
                          {"palette.tif", indexed, "tiff"},
                          {"grey.bmp", grey16.convertToFormat(QImage::Format_Grayscale8), "bmp"},
                          {"grey.jpg", grey16.convertToFormat(QImage::Format_Grayscale8), "jpeg"}};
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        QImageWriter writer(path, c.format);
        // A format that cannot be written here fails that case alone, and the loop goes on with
        // the rest.
        if (!writer.write(c.image)) {
            ADD_FAILURE() << c.name.toStdString() << ": " << writer.errorString().toStdString();
            continue;
        }
        Load(FolderItem::FromPath(path));
        ASSERT_TRUE(w->pix) << c.name.toStdString();
        EXPECT_EQ(w->pix->Image().format(), QImage::Format_RGB32) << c.name.toStdString();
        EXPECT_EQ(w->Title(), c.name);
        const Color px = w->pix->RGBSurface()->Pixel(5, 5);
        // One check serves every case: grey 128 and the palette entry 0x102030 are exact, and
        // 0x7F7F7F is accepted as well.
        EXPECT_TRUE(px == 0x808080u || px == 0x102030u || px == 0x7F7F7Fu)
            << c.name.toStdString() << " " << px;
    }
}

// With screen height 1200 the demo image comes in with imgsize 640 and can2size 1150 - 30 - 640 =
// 480.
TEST_F(IntakeTest, TheDemoImageIsScaledIntoTheSquareAndBecomesFrameZero) {
    fake_->screenHeight = 1200;
    w->_ToolsOpendemoimage_Action();
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(w->imgsize, 640);
    EXPECT_EQ(w->can2size, 1150 - 30 - 640);
    EXPECT_EQ(w->pix->Width(), 640);
    EXPECT_EQ(w->originalpix, w->pix);
    // The demo is written to a file held in slot 0, so reloading frame 0 reloads the demo, as the
    // last line checks.
    ASSERT_TRUE(w->fola[0]);
    EXPECT_TRUE(w->fola[0]->Exists());
    EXPECT_EQ(w->Title(), QStringLiteral("Colocalization analysis")) << "the title stays";
    // reloading frame 0 reloads the demo image
    EXPECT_EQ(w->fola[0]->OpenAsPicture()->Width(), 640);
}

TEST_F(IntakeTest, DemoBytesThatDoNotDecodeChangeNothing) {
    // Points the resource root at a folder holding a non-picture where the demo resource is read
    // from. ReleaseResources drops what was already loaded so the new root is used, and both are
    // undone at the end so later tests see the usual resources.
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("TEXT"));
    ASSERT_TRUE(FolderItem::FromPath(root.filePath(QStringLiteral("TEXT/168")))
                    ->WriteBytes(QByteArray("not an image")));
    ResourceFile::SetRoot(root.path());
    ReleaseResources();
    w->opendemo();
    EXPECT_FALSE(w->pix);
    EXPECT_FALSE(w->fola[0]);
    EXPECT_EQ(w->imgsize, 0);
    ResourceFile::SetRoot(QString());
    ReleaseResources();
}

// A temporary folder that cannot take the demo image's file: the user is told
// why, and nothing changes.
TEST_F(IntakeTest, ADemoImageThatCannotBeWrittenIsReported) {
    // A write failure at open and one after 100 bytes. Each must strike exactly once and leave one
    // message naming the temporary folder with a reason that is not empty, which is what the check
    // against "\": ." guards.
    for (const WriteFault& f : {WriteFault::AtOpen(), WriteFault::AfterBytes(100)}) {
        fake_->messages.clear();
        {
            ScopedWriteFault full(f);
            w->_ToolsOpendemoimage_Action();
            EXPECT_EQ(full.Struck(), 1);
        }
        ASSERT_EQ(fake_->messages.size(), 1);
        const QString& message = fake_->messages.first();
        EXPECT_TRUE(message.startsWith(QStringLiteral(
            "The demo image could not be opened: it could not be written to the temporary "
            "folder \"")))
            << message.toStdString();
        EXPECT_FALSE(message.endsWith(QStringLiteral("\": .")));
        EXPECT_FALSE(w->pix);
        EXPECT_FALSE(w->fola[0]);
        EXPECT_EQ(w->imgsize, 0);
    }
    // Checks the message's form with a fixed folder and reason.
    EXPECT_EQ(DemoNotWritten(QStringLiteral("/tmp/q"), QStringLiteral("No space left on device")),
              QStringLiteral("The demo image could not be opened: it could not be written to the "
                             "temporary folder \"/tmp/q\": No space left on device."));
    // Once the fault's scope has ended the demo opens, and no new message is added.
    w->_ToolsOpendemoimage_Action();
    EXPECT_TRUE(w->pix) << "once the folder takes it";
    EXPECT_EQ(fake_->messages.size(), 1);
}

// QV_TEST_FIXTURES names the folder of fixture files. The two-page TIFF opens its first page with
// one message, and the one-page palette GIF adds none.
TEST_F(IntakeTest, MultiPageTiffOpensItsFirstPageAndGifItsPalette) {
    const QString fixtures = QStringLiteral(QV_TEST_FIXTURES);
    Load(FolderItem::FromPath(fixtures + QStringLiteral("/two_pages.tif")));
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(w->pix->Width(), 6);
    EXPECT_EQ(w->pix->RGBSurface()->Pixel(2, 2), 0xC80000u);
    EXPECT_EQ(fake_->messages,
              QStringList{"\"two_pages.tif\" holds 2 pages, and only the first page was read: the "
                          "other pages (further channels, sections or time points) are neither "
                          "shown nor measured."});
    Load(FolderItem::FromPath(fixtures + QStringLiteral("/palette.gif")));
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(w->pix->Width(), 5);
    EXPECT_EQ(w->pix->RGBSurface()->Pixel(1, 1), 0x102030u);
    EXPECT_EQ(fake_->messages.size(), 1) << "a picture of one page says nothing";
}

// The files a confocal lab has, each taken in at start, by a second start's
// hand-over, by File > Open and by a drop of one file: a picture that cannot
// be read says why and changes nothing, a file of several pages opens its
// first and says that the others were not read, and a plain one opens
// without a word.
TEST_F(IntakeTest, EveryIntakeTellsWhatItCouldNotRead) {
    using test::FlatTiffPage;
    using test::TiffBytes;
    const QString workspace = QStringLiteral("Colocalization analysis");
    struct Case {
        QString name;
        QByteArray bytes;
        QString message;  // none: nothing is said
        std::optional<Color> opened;  // the picture's colour; none: it is not opened
    };
    // Each case gives the bytes, the one message expected (empty for none) and the colour at (63,
    // 47) if the file opens; nullopt means it must not open. For cells16 the expected 8-bit values
    // are the 16-bit ones divided by 257: 65535 gives 255 and 32896 gives 128.
    const Case cases[] = {
        {"float32.tif", TiffBytes({test::FloatTiffPage(64, 48, 0.25f)}),
         "\"float32.tif\" could not be read as a picture: its samples are 32-bit floating point, "
         "which this program does not read. It was not opened.",
         std::nullopt},
        {"cut16.tif", TiffBytes({FlatTiffPage(100, 100, 16, {1000})}).left(3000),
         "\"cut16.tif\" could not be read as a picture: it is damaged or cut short, or holds TIFF "
         "data this program does not read. It was not opened.",
         std::nullopt},
        // Their decoders report a file cut short as read, the rest of it grey or black.
        {"cut.jpg", test::CutAt(test::Written(test::Noise(64, 48), "jpeg"), 0.6),
         "\"cut.jpg\" could not be read as a picture: it is damaged or cut short, or holds JPEG "
         "data this program does not read. It was not opened.",
         std::nullopt},
        {"cut.bmp", test::CutAt(test::Written(test::Noise(64, 48), "bmp"), 0.6),
         "\"cut.bmp\" could not be read as a picture: it is damaged or cut short, or holds BMP "
         "data this program does not read. It was not opened.",
         std::nullopt},
        {"cut.gif",
         test::CutAt(test::IndexedGif(64, 48, [](int x, int y) { return (x + y) % 256; }), 0.6),
         "\"cut.gif\" could not be read as a picture: it is damaged or cut short, or holds GIF "
         "data this program does not read. It was not opened.",
         std::nullopt},
        {"notes.tif", "Cells fixed on Tuesday, imaged at 63x.\n",
         "\"notes.tif\" could not be read as a picture: it is not a picture in a format this "
         "program reads. It was not opened.",
         std::nullopt},
        {"stack.tif",
         TiffBytes({FlatTiffPage(64, 48, 8, {60}), FlatTiffPage(64, 48, 8, {120}),
                    FlatTiffPage(64, 48, 8, {180})}),
         "\"stack.tif\" holds 3 pages, and only the first page was read: the other pages "
         "(further channels, sections or time points) are neither shown nor measured.",
         RGB(60, 60, 60)},
        {"cells.tif", TiffBytes({FlatTiffPage(64, 48, 8, {200, 40, 90})}), QString(),
         RGB(200, 40, 90)},
        {"cells16.tif", TiffBytes({FlatTiffPage(64, 48, 16, {65535, 0, 32896})}), QString(),
         RGB(255, 0, 128)},
    };
    const QStringList before = {QStringLiteral("before1.tif"), QStringLiteral("before2.tif")};
    // A workspace showing a list of two frames with a ROI drawn on the first.
    auto showTwoFrames = [&] {
        // Two 90 × 90 frames with a ROI drawn, then the messages are cleared so only the intake
        // under test is compared.
        w->ImageWell1->DropFiles({Image(before[0], 90, 90), Image(before[1], 90, 90)});
        test::Drag(w->Canvas1, {10, 10}, {40, 30});
        fake_->messages.clear();
    };
    auto freshWorkspace = [&] {
        // Closes and reopens the workspace, draining events so the close and whatever the new
        // window tells as it opens have run before the checks.
        w->Close();
        DrainEvents();
        w = Window1::instance();
        w->Show();
        DrainEvents();  // what it tells of a launch document as it opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const FolderItemPtr f = Bytes(c.name, c.bytes);
        const bool opens = c.opened.has_value();
        const QStringList told = c.message.isEmpty() ? QStringList() : QStringList{c.message};
        // A file that opens must be 64 × 48, come with exactly the expected message, and show its
        // colour at its last pixel both in pix and on the canvas.
        auto expectOpened = [&](const QString& title) {
            EXPECT_EQ(fake_->messages, told);
            EXPECT_EQ(w->Title(), title);
            ASSERT_TRUE(w->pix);
            EXPECT_EQ(QSize(w->pix->Width(), w->pix->Height()), QSize(64, 48));
            EXPECT_EQ(w->pix->RGBSurface()->Pixel(63, 47), *c.opened);
            EXPECT_EQ(BackdropPixel(63, 47), *c.opened) << "and shown";
        };
        // A workspace that opened with the file: named after it, or empty.
        auto expectFreshWorkspace = [&] {
            // A fresh workspace that did not open the file stays empty: the default title, no
            // picture and imgsize 0.
            if (opens) {
                expectOpened(c.name);
                return;
            }
            EXPECT_EQ(fake_->messages, told);
            EXPECT_EQ(w->Title(), workspace);
            EXPECT_FALSE(w->pix);
            EXPECT_EQ(w->imgsize, 0);
        };

        // At start: the launch document, loaded once "Start" opens the workspace.
        {
            SCOPED_TRACE("at start");
            // startfol is cleared so no launch document from an earlier case remains.
            Module1::startfol.reset();
            w->Close();
            DrainEvents();
            // The file is delivered as a launch document while the workspace is closed. The splash
            // appears, its timer handler is run directly, and a click on its button opens the
            // workspace that loads the file.
            session_->DeliverLaunch({f->AbsolutePath()});
            DrainEvents();
            Window8* splash = Window8::existing();
            ASSERT_TRUE(splash);
            splash->Timer1_Action();
            // Cleared just before the click, so only what the workspace tells is compared.
            fake_->messages.clear();
            QTest::mouseClick(splash->PushButton1, Qt::LeftButton);
            DrainEvents();
            w = Window1::existing();
            ASSERT_TRUE(w);
            expectFreshWorkspace();
        }
        // Handed over by a second start: the next workspace window loads it.
        {
            SCOPED_TRACE("handed over");
            freshWorkspace();
            showTwoFrames();
            // A second start only stores the file; nothing is told until a new workspace window is
            // made and loads it.
            session_->TakeHandedDocuments({f->AbsolutePath()});
            EXPECT_TRUE(fake_->messages.isEmpty()) << "only remembered";
            w = test::NewWindow(w);
            ASSERT_TRUE(w);
            expectFreshWorkspace();
            // Cleared so the handed-over file does not reach the next case's windows.
            Module1::startfol.reset();
        }
        // File > Open and a drop of one file, into a workspace with a list of
        // two frames and a ROI: a file not read leaves all of it as it was.
        for (const bool dropped : {false, true}) {
            SCOPED_TRACE(dropped ? "dropped" : "File > Open");
            freshWorkspace();
            showTwoFrames();
            const PicturePtr pix = w->pix;
            const PicturePtr crop = w->poxc;
            // The box is recorded so the test can check that a refused file leaves the ROI exactly
            // as it was.
            const RoiBox roi{w->msdownx, w->msdowny, w->msupx, w->msupy};
            if (dropped) {
                w->ImageWell1->DropFiles({f});
            } else {
                fake_->openItems.push_back(f);
                w->_FileOpen_Action();
            }
            // A dropped file names the window after itself; File > Open keeps the list's title,
            // before1.tif.
            if (opens) {
                // File > Open keeps the title; a drop names the sample.
                expectOpened(dropped ? c.name : before[0]);
                continue;
            }
            EXPECT_EQ(fake_->messages, told);
            EXPECT_EQ(w->Title(), before[0]);
            EXPECT_EQ(w->pix, pix);
            // The canvas still shows the red left half of frame 1.
            EXPECT_EQ(BackdropPixel(20, 20), 0xC80000u);
            EXPECT_EQ(w->poxc, crop);
            EXPECT_EQ((RoiBox{w->msdownx, w->msdowny, w->msupx, w->msupy}), roi);
            // nbilds of 1 and fola[1]: the list of two frames and its counter are untouched.
            EXPECT_EQ(w->nbilds, 1) << "the frame list stays";
            EXPECT_EQ(w->fola[1]->Name(), before[1]);
            EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("1/2"));
            EXPECT_TRUE(ControlVisible(w->Slider1));
        }
    }
}

}  // namespace
}  // namespace qv
