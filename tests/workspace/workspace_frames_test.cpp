/*
 * Drives the workspace window through frame lists made of TIFF files written to a temporary folder
 * and dropped on the image well. The tests check the slider, counter, arrows and Flatten button,
 * stepping between frames, the ROI carried from frame to frame, the Flatten sum, and the messages,
 * beeps and drags that fake_ records. FramesTest gives each file pixel colours chosen so that the
 * frame and the position can be read back from one pixel. The window's fields are checked directly
 * after each action.
 */
#include <gtest/gtest.h>

#include <QImageWriter>
#include <QTemporaryDir>
#include <vector>

#include "platform/core/picture_reader.h"
#include "platform/longpass.h"
#include "support/image_bytes.h"
#include "support/png_bytes.h"
#include "support/tiff_bytes.h"
#include "support/workspace_fixture.h"
#include "workspace/workspace_window.h"

namespace qv {
namespace {

// The colour the ROI outline is drawn in on the canvas backdrop.
constexpr Color kYellow = RGB(255, 255, 0);

class FramesTest : public test::WorkspaceTest {
protected:
    // A TIFF file whose every pixel is `colour(x, y)`.
    template <class F>
    FolderItemPtr Tiff(const QString& name, int width, int height, F colour) {
        // Format_RGB32 with the top byte set gives opaque pixels, so the colour read back after
        // the TIFF round trip is colour(x, y) as given.
        QImage img(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) img.setPixel(x, y, 0xFF000000u | colour(x, y));
        // Files go under the fixture's temporary folder, which goes away with the fixture, so each
        // test starts with no files.
        const QString path = dir.filePath(name);
        QImageWriter writer(path, "tiff");
        EXPECT_TRUE(writer.write(img)) << writer.errorString().toStdString();
        return FolderItem::FromPath(path);
    }
    FolderItemPtr Plain(const QString& name, int width, int height, Color c) {
        return Tiff(name, width, height, [c](int, int) { return c; });
    }
    // A file named like a picture whose bytes are text, so it passes the well's check by name and
    // fails when decoded.
    FolderItemPtr Broken(const QString& name) {
        const FolderItemPtr f = FolderItem::FromPath(dir.filePath(name));
        EXPECT_TRUE(f->WriteBytes("not a picture"));
        return f;
    }
    // Frame i (from 0) of a list: red 20 + 10 i, green 3 + x, blue 7.
    std::vector<FolderItemPtr> Series(int n, int side = 64) {
        std::vector<FolderItemPtr> files;
        // Names are zero-padded to two digits (frame01 to frame12), and the title checks rebuild
        // them with the same arg call. Green follows x so a pixel's column can be read back; red
        // tells the frames apart.
        for (int i = 0; i < n; ++i)
            files.push_back(Tiff(QStringLiteral("frame%1.tif").arg(i + 1, 2, 10, QLatin1Char('0')),
                                 side, side, [i](int x, int) { return RGB(20 + 10 * i, 3 + x, 7); }));
        return files;
    }
    // Goes through the well's drop entry, as a user's drop of these files would.
    void Drop(const std::vector<FolderItemPtr>& files) { w->ImageWell1->DropFiles(files); }
    // The order is slider, counter text, arrows, Flatten button; the tests compare against vectors
    // in this order.
    std::vector<bool> FrameControlsShown() const {
        return {ControlVisible(w->Slider1), ControlVisible(w->StaticText4),
                ControlVisible(w->LittleArrows1), ControlVisible(w->PushButton10)};
    }
    // Returns what HandleMenu reports, and fails the test if the item was not handled at all.
    bool Menu(const char* item) {
        bool handled = false;
        const bool done = w->HandleMenu(QString::fromUtf8(item), &handled);
        EXPECT_TRUE(handled) << item;
        return done;
    }
    static Color At(const PicturePtr& p, int x, int y) { return p->RGBSurface()->Pixel(x, y); }

    QTemporaryDir dir;
};

// Frame i (from 0) has red 20 + 10 i, so frame 3 (i = 2) is red 40, and frame s counted from 1 is
// red 10 + 10 s.
TEST_F(FramesTest, TwelveFramesFollowOneRoiBySliderArrowsAndMenu) {
    Drop(Series(12));
    EXPECT_EQ(FrameControlsShown(), std::vector<bool>(4, true));
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("1/12"));
    EXPECT_EQ(w->Slider1->Maximum(), 12);
    EXPECT_EQ(w->Slider1->Value(), 1);
    // nbilds holds the count less one, the last frame's index. actualframe counts from 0, while
    // the slider and the counter count from 1.
    EXPECT_EQ(w->nbilds, 11);
    EXPECT_EQ(w->actualframe, 0);
    EXPECT_FALSE(w->newstart) << "the load of frame 0 consumed it";
    EXPECT_EQ(w->Title(), QStringLiteral("frame01.tif"));

    // The drag from (10, 10) to (40, 30) leaves an interior of 29 × 19 pixels inside the outline.
    w->colorModemenu->SetListIndex(1);  // "rb": x blue, y red
    test::Drag(w->Canvas1, {10, 10}, {40, 30});
    ASSERT_TRUE(w->poxc);
    // In "rb" mode every interior pixel of frame 1 has blue 7 and red 20, so all 29 × 19 land in
    // one bin. The y index is 255 minus the red value.
    EXPECT_EQ(w->Hits().At(7, 255 - 20), 29u * 19u) << "the interior of the box, frame 1";

    // Setting the slider alone loads frame 3 and applies the same ROI to it, with no new drag.
    w->Slider1->SetValue(3);
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("3/12"));
    EXPECT_EQ(w->actualframe, 2);
    EXPECT_EQ(w->Title(), QStringLiteral("frame03.tif"));
    EXPECT_EQ(At(w->pix, 0, 0), RGB(40, 3, 7));
    EXPECT_EQ(At(w->Canvas1->Backdrop(), 10, 20), kYellow) << "the same ROI drawn on frame 3";
    EXPECT_EQ(At(w->poxc, 20, 20), RGB(40, 23, 7)) << "and cropped from it";
    // poxc is white outside the box, and (10, 20) lies on the box edge, so only (20, 20) shows the
    // frame's colour.
    EXPECT_EQ(At(w->poxc, 10, 20), kWhite);
    EXPECT_EQ(w->colormode, QStringLiteral("rb"));
    // The whole count moves to red 40 and the bin of red 20 is empty, so the fluorogram is rebuilt
    // from the new frame rather than added to.
    EXPECT_EQ(w->Hits().At(7, 255 - 40), 29u * 19u) << "the fluorogram of frame 3";
    EXPECT_EQ(w->Hits().At(7, 255 - 20), 0u);

    struct Step {
        const char* how;
        int from, to;
    };
    // Each step sets the slider to from, acts once and expects to. The last four start at an end
    // and must stay there.
    const Step steps[] = {{"arrow up", 3, 4},      {"arrow down", 3, 2},     {"next", 3, 4},
                          {"previous", 3, 2},      {"arrow up", 12, 12},     {"next", 12, 12},
                          {"arrow down", 1, 1},    {"previous", 1, 1}};
    for (const Step& s : steps) {
        w->Slider1->SetValue(s.from);
        const std::string how = s.how;
        if (how == "arrow up") QTest::mouseClick(w->LittleArrows1->UpButton(), Qt::LeftButton);
        if (how == "arrow down") QTest::mouseClick(w->LittleArrows1->DownButton(), Qt::LeftButton);
        if (how == "next") {
            // The stepping menu items report false; the check is only that they were handled.
            EXPECT_FALSE(Menu("FormatNextframe"));
        }
        if (how == "previous") {
            EXPECT_FALSE(Menu("FormatPreviousframe"));
        }
        EXPECT_EQ(w->actualframe, s.to - 1) << s.how << " from " << s.from;
        EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("%1/12").arg(s.to)) << s.how;
        EXPECT_EQ(w->Title(), QStringLiteral("frame%1.tif").arg(s.to, 2, 10, QLatin1Char('0')));
        // Red 10 + 10 s checks that the frame itself was loaded, not only the counter; for
        // example, to = 4 gives red 50.
        EXPECT_EQ(At(w->pix, 0, 0), RGB(10 + 10 * s.to, 3, 7)) << s.how << " from " << s.from;
    }
    // A step clamped at either end must not beep.
    EXPECT_EQ(fake_->beeps, 0) << "steps past either end are clamped silently";

    // One file after the list: the controls go, the old ROI is not drawn on it.
    w->Slider1->SetValue(5);
    // Kept to show that a single picture leaves the crop and the counts untouched.
    const PicturePtr crop = w->poxc;
    const PicturePtr counts = w->pox2;
    Drop({Plain(QStringLiteral("single.tif"), 64, 64, RGB(90, 90, 90))});
    EXPECT_EQ(FrameControlsShown(), std::vector<bool>(4, false));
    EXPECT_EQ(w->Title(), QStringLiteral("single.tif"));
    EXPECT_EQ(At(w->pix, 5, 5), RGB(90, 90, 90));
    EXPECT_EQ(w->poxc, crop);
    EXPECT_EQ(w->pox2, counts);
    // (10, 20) lay on the old outline; plain grey there shows that no ROI is drawn on the single
    // picture.
    EXPECT_EQ(At(w->Canvas1->Backdrop(), 10, 20), RGB(90, 90, 90)) << "no outline";
    EXPECT_EQ(w->Slider1->Maximum(), 1);
    // With one picture the slider holds one position and nbilds falls to 0.
    EXPECT_EQ(w->nbilds, 0);
    EXPECT_EQ(w->actualframe, 0);
}

// The loop runs with the slider first at 1 and then at 3. Either way, the new list must reset to
// its first frame, whichever frame of the old list was shown.
TEST_F(FramesTest, ANewListShowsItsFirstFrameWithTheRoiWhereverTheSliderStood) {
    // Frame i of the second list: red 150 + i, green 3 + x, blue 9.
    std::vector<FolderItemPtr> second;
    // Frame i of this list is red 150 + i, which stays clear of the red values 20 to 130 of the
    // first list.
    for (int i = 0; i < 5; ++i)
        second.push_back(Tiff(QStringLiteral("second%1.tif").arg(i + 1), 64, 64,
                              [i](int x, int) { return RGB(150 + i, 3 + x, 9); }));
    for (int from : {1, 3}) {
        SCOPED_TRACE(from);
        Drop(Series(12));
        test::Drag(w->Canvas1, {10, 10}, {40, 30});
        w->Slider1->SetValue(from);
        // Green 23 is x = 20, a single column of the box. Its 19 interior rows all have red 10 +
        // 10 from, the red of the frame shown.
        ASSERT_EQ(w->Hits().At(23, 255 - (10 + 10 * from)), 19u) << "the ROI on the first list";

        Drop(second);
        EXPECT_EQ(w->Title(), QStringLiteral("second1.tif"));
        EXPECT_EQ(w->actualframe, 0);
        EXPECT_EQ(w->Slider1->Value(), 1);
        EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("1/5"));
        EXPECT_FALSE(w->newstart);
        // The ROI from the first list is kept and drawn on the new list's frame 0. The crop, the
        // thumbnail and the fluorogram all come from frame 0 (red 150).
        EXPECT_EQ(At(w->Canvas1->Backdrop(), 10, 20), kYellow) << "the ROI drawn on frame 0";
        EXPECT_EQ(At(w->poxc, 20, 20), RGB(150, 23, 9)) << "and cropped from it";
        EXPECT_EQ(At(w->Canvas2->Backdrop(), 20, 20), RGB(150, 23, 9)) << "the thumbnail";
        EXPECT_EQ(w->Hits().At(23, 255 - 150), 19u) << "the fluorogram of frame 0";
        // Nothing remains in the bin of the old frame's red.
        EXPECT_EQ(w->Hits().At(23, 255 - (10 + 10 * from)), 0u);
    }
}

// 83 files, f0 to f82, with file i coloured red i + 1; the last one taken, f80, reads red 81.
TEST_F(FramesTest, AListKeepsItsFirst81FilesAndSaysSo) {
    std::vector<FolderItemPtr> files;
    for (int i = 0; i < 83; ++i)
        files.push_back(Plain(QStringLiteral("f%1.tif").arg(i), 4, 4, RGB(i + 1, 0, 0)));
    QString titleAtMessage;
    // Records the title at the moment the message is shown, to check that the limit message comes
    // once frame 0 is on screen.
    fake_->onMessage = [&](const QString&) { titleAtMessage = w->Title(); };
    Drop(files);
    EXPECT_EQ(fake_->messages, QStringList{"Only the first 81 of the 83 frames were taken: a frame "
                                           "list holds at most 81 frames."});
    EXPECT_EQ(titleAtMessage, QStringLiteral("f0.tif")) << "told once frame 0 is shown";
    EXPECT_EQ(fake_->beeps, 0);
    // 81 are taken: nbilds is 80 and fola keeps exactly 81 entries.
    EXPECT_EQ(w->nbilds, 80);
    EXPECT_EQ(w->fola.size(), 81u);
    EXPECT_EQ(w->fola[80]->Name(), QStringLiteral("f80.tif"));
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("1/81"));
    EXPECT_EQ(w->Slider1->Maximum(), 81);
    w->Slider1->SetValue(81);
    EXPECT_EQ(At(w->pix, 0, 0), RGB(81, 0, 0));

    fake_->messages.clear();
    // Exactly 81 files is at the limit, so there is no message.
    files.resize(81);
    Drop(files);
    EXPECT_TRUE(fake_->messages.isEmpty()) << "81 files fit";
    EXPECT_EQ(w->nbilds, 80);
}

// TakeFrameList takes a rule. alwaysShown shows the slider, counter and arrows even for one file.
// Without withFlatten the Flatten button keeps the visibility it had before, as the flattenBefore
// cases show.
TEST_F(FramesTest, AFrameListShowsItsControlsByTheRuleItIsTakenWith) {
    using Rule = Window1::FrameControlsRule;
    const Rule drop{.alwaysShown = false, .withFlatten = true};
    const Rule saved{.alwaysShown = true, .withFlatten = false};
    struct Case {
        const char* what;
        Rule rule;
        int files;
        bool flattenBefore;
        std::vector<bool> shown;  // slider, counter, arrows, "Flatten"
    };
    const Case cases[] = {
        {"dropped, one file", drop, 1, true, {false, false, false, false}},
        {"dropped, three files", drop, 3, false, {true, true, true, true}},
        {"saved frames, one", saved, 1, false, {true, true, true, false}},
        {"saved frames, one, Flatten shown before", saved, 1, true, {true, true, true, true}},
        {"saved frames, three", saved, 3, false, {true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The three frame controls are hidden and Flatten is set as the case needs before each
        // take, so every case starts from a known state.
        for (QWidget* control : {static_cast<QWidget*>(w->Slider1), static_cast<QWidget*>(w->StaticText4),
                                 static_cast<QWidget*>(w->LittleArrows1)})
            control->setVisible(false);
        w->PushButton10->setVisible(c.flattenBefore);
        w->TakeFrameList(Series(c.files), c.rule);
        EXPECT_EQ(FrameControlsShown(), c.shown);
        EXPECT_EQ(w->nbilds, c.files - 1);
        EXPECT_EQ(w->actualframe, 0);
        EXPECT_EQ(w->Slider1->Maximum(), c.files);
        EXPECT_EQ(w->Title(), QStringLiteral("frame01.tif"));
        EXPECT_FALSE(w->newstart) << "the load of frame 0 took it";
        // The counter text is checked only when the counter is shown.
        if (c.shown[0]) {
            EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("1/%1").arg(c.files));
        }
    }
}

// Three 4 × 4 frames of RGB(100, 50, 0): their sum is (300, 150, 0), with red clamped to 255.
TEST_F(FramesTest, FlattenAddsTheFramesAndReCropsTheRoi) {
    Drop({Plain(QStringLiteral("a.tif"), 4, 4, RGB(100, 50, 0)),
          Plain(QStringLiteral("b.tif"), 4, 4, RGB(100, 50, 0)),
          Plain(QStringLiteral("c.tif"), 4, 4, RGB(100, 50, 0))});
    const PicturePtr original = w->originalpix;
    // Select all makes a ROI, so poxc exists and Flatten must crop it again from the sum.
    w->PushButton1->click();  // Select all
    ASSERT_TRUE(w->poxc);
    w->PushButton10->click();
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(w->pix->Width(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(At(w->pix, x, y), RGB(255, 150, 0)) << x << "," << y;
    EXPECT_EQ(w->originalpix, original);
    // originalpix keeps frame 0 as it was loaded, so Revert returns to it rather than to the sum.
    EXPECT_EQ(At(w->originalpix, 1, 1), RGB(100, 50, 0)) << "Revert still returns to the frame";
    EXPECT_EQ(At(w->poxc, 1, 1), RGB(255, 150, 0)) << "the ROI cropped from the sum";
    // After the merge rensa is 0 and the status line is back at its prompt.
    EXPECT_EQ(w->rensa, 0);
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("Draw a ROI or choose Background handling"));
    EXPECT_EQ(w->Title(), QStringLiteral("a.tif"));
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("1/3"));
    EXPECT_TRUE(fake_->messages.isEmpty());

    // Cancelled at the first poll: column 0 of the second frame is in, nothing more.
    w->Slider1->SetValue(2);
    // Stepping to frame 2 and back reloads frame 1 and drops the earlier sum, so the next Flatten
    // starts from (100, 50, 0).
    w->Slider1->SetValue(1);
    // The cancel at the first poll comes after column 0 of the second frame is added. That column
    // sums to (200, 100, 0), and the rest stays as frame 1.
    SimulateCancelAtPoll(1);
    w->PushButton10->click();
    for (int y = 0; y < 4; ++y) {
        EXPECT_EQ(At(w->pix, 0, y), RGB(200, 100, 0));
        for (int x = 1; x < 4; ++x) EXPECT_EQ(At(w->pix, x, y), RGB(100, 50, 0));
    }
    EXPECT_TRUE(fake_->messages.isEmpty()) << "a cancel says nothing";
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("Draw a ROI or choose Background handling"));
}

TEST_F(FramesTest, FlattenStaysInsideTheSquareSkipsBadFramesAndShowsACopy) {
    // 6 wide, 9 high: the working area is 6 x 6; pix is the 6 x 9 frame until the merge.
    auto frame = [](int x, int y) { return RGB(10 * x + 1, 10 * y + 1, 5); };
    // The frames are 6 wide and 9 high, with two broken files among them; only t1 and t2 decode.
    Drop({Broken(QStringLiteral("bad1.tif")), Tiff(QStringLiteral("t1.tif"), 6, 9, frame),
          Broken(QStringLiteral("bad2.tif")), Tiff(QStringLiteral("t2.tif"), 6, 9, frame)});
    // The list still takes all four files. Frame 1 is broken, so nothing is shown until the slider
    // reaches t1.
    ASSERT_FALSE(w->pix) << "the first frame does not decode";
    w->Slider1->SetValue(2);
    ASSERT_TRUE(w->pix);
    // imgsize is the width, 6, so the working square is 6 × 6, while pix stays 6 × 9 until
    // Flatten.
    EXPECT_EQ(w->imgsize, 6);
    EXPECT_EQ(w->pix->Height(), 9);
    const PicturePtr original = w->originalpix;

    w->PushButton10->click();
    ASSERT_EQ(w->pix->Width(), 6);
    ASSERT_EQ(w->pix->Height(), 6);
    // Two frames of (10x + 1, 10y + 1, 5) sum to (20x + 2, 20y + 2, 10); for example, (2, 2) gives
    // (42, 42, 10). Rows 6 to 8 fall outside the square.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(At(w->pix, x, y), RGB(20 * x + 2, 20 * y + 2, 10)) << x << "," << y;
    EXPECT_EQ(w->originalpix, original);
    EXPECT_EQ(original->Height(), 9);

    // The canvas backdrop is a separate picture, so drawing on it, as the next lines do, must not
    // reach pix.
    const PicturePtr shown = w->Canvas1->Backdrop();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, w->pix);
    shown->RGBSurface()->SetPixel(2, 2, kBlack);
    EXPECT_EQ(At(w->pix, 2, 2), RGB(42, 42, 10)) << "drawing on the canvas leaves pix";

    // None of the frames decoding by the time Flatten reads them: nothing changes.
    const FolderItemPtr gone1 = Plain(QStringLiteral("gone1.tif"), 6, 6, RGB(1, 2, 3));
    const FolderItemPtr gone2 = Plain(QStringLiteral("gone2.tif"), 6, 6, RGB(1, 2, 3));
    Drop({gone1, gone2});
    ASSERT_EQ(w->Title(), QStringLiteral("gone1.tif"));
    // Both files become unreadable after the drop, so only Flatten meets them.
    ASSERT_TRUE(gone1->WriteBytes("not a picture any more"));
    ASSERT_TRUE(gone2->WriteBytes("not a picture any more"));
    const PicturePtr before = w->pix;
    const QString status = w->StaticText3->Text();
    fake_->messages.clear();
    w->PushButton10->click();
    // When no frame decodes, Flatten keeps pix and the status line and names every frame as left
    // out.
    EXPECT_EQ(w->pix, before);
    EXPECT_EQ(w->StaticText3->Text(), status);
    EXPECT_EQ(fake_->messages,
              QStringList{"Flatten left out 2 of the 2 frames, which could not be read as "
                          "pictures:\ngone1.tif, gone2.tif: it is not a picture in a format this "
                          "program reads."});
}

// A frame whose header claims more pixels than the program holds is refused
// with a message where it is dropped and where Flatten meets it; Flatten adds
// the others and says so once.
TEST_F(FramesTest, AFrameTooLargeToHoldIsNamedWhenDroppedAndWhenFlattened) {
    // The well takes the image types by name; the reader tells PNG by content.
    const FolderItemPtr huge = FolderItem::FromPath(dir.filePath(QStringLiteral("huge.tif")));
    // A PNG header claiming 70000 × 70000 under a .tif name: the well takes it by its name, and
    // the reader sees PNG by content and refuses it by size.
    ASSERT_TRUE(huge->WriteBytes(test::ClaimingPng(70000, 70000)));
    const QString tooLarge = PictureTooLarge(QStringLiteral("huge.tif"), QSize(70000, 70000));
    Drop({huge});
    EXPECT_EQ(fake_->messages, QStringList{tooLarge});
    EXPECT_FALSE(w->pix);
    // A lone refused drop is not taken, so the title does not become huge.tif.
    EXPECT_NE(w->Title(), QStringLiteral("huge.tif"));

    fake_->messages.clear();
    // The same file dropped twice counts as two frames and is named twice in the reason line.
    Drop({Plain(QStringLiteral("a.tif"), 8, 8, RGB(10, 20, 30)), huge, huge,
          Plain(QStringLiteral("b.tif"), 8, 8, RGB(1, 2, 3))});
    ASSERT_TRUE(w->pix);
    const QString reason =
        "huge.tif, huge.tif: it is a picture of 70000 x 70000 pixels, more than this program can "
        "hold (at most 268435456 pixels, such as 16384 x 16384).";
    EXPECT_EQ(fake_->messages,
              QStringList{"Of the 4 frames, 2 could not be read as pictures: stepping to them "
                          "leaves the picture shown as it is, and Flatten leaves them out.\n" +
                          reason});
    fake_->messages.clear();
    w->PushButton10->click();
    EXPECT_EQ(fake_->messages,
              QStringList{"Flatten left out 2 of the 4 frames, which could not be read as "
                          "pictures:\n" + reason})
        << "one message for the merge";
    // Flatten adds only a (10, 20, 30) and b (1, 2, 3), giving (11, 22, 33) at every pixel, here
    // (4, 4).
    EXPECT_EQ(At(w->pix, 4, 4), RGB(11, 22, 33));
}

// Frames of a drop that cannot be read are named once, in one message with
// the frames whose pages are left out; stepping to them leaves the picture
// shown and tells nothing again, Flatten names those it leaves out, and a
// drop of which nothing can be read leaves the list as it was.
TEST_F(FramesTest, FramesThatCannotBeReadAreNamedOnceAndSkipped) {
    using test::FlatTiffPage;
    // Writes raw bytes under a chosen name, for files that are not valid pictures or are built by
    // the TIFF helpers.
    auto file = [&](const QString& name, const QByteArray& bytes) {
        const FolderItemPtr f = FolderItem::FromPath(dir.filePath(name));
        EXPECT_TRUE(f->WriteBytes(bytes));
        return f;
    };
    const FolderItemPtr a = Plain(QStringLiteral("a.tif"), 8, 8, RGB(10, 20, 30));
    const FolderItemPtr notes = file(QStringLiteral("notes.tif"), "notes on the cells\n");
    const FolderItemPtr f32 =
        file(QStringLiteral("float.tif"), test::TiffBytes({test::FloatTiffPage(8, 8, 0.5f)}));
    const FolderItemPtr notes2 = file(QStringLiteral("notes2.tif"), "more notes\n");
    const FolderItemPtr stack = file(
        QStringLiteral("stack.tif"),
        test::TiffBytes({FlatTiffPage(8, 8, 8, {40}), FlatTiffPage(8, 8, 8, {80})}));
    const FolderItemPtr b = Plain(QStringLiteral("b.tif"), 8, 8, RGB(1, 2, 3));
    // Six frames: a, a text file, a 32-bit float TIFF, another text file, a two-page stack and b.
    // Three are refused, and the stack is read with a note of its pages.
    Drop({a, notes, f32, notes2, stack, b});
    const QString told =
        "Of the 6 frames, 3 could not be read as pictures: stepping to them leaves the picture "
        "shown as it is, and Flatten leaves them out.\n"
        "notes.tif, notes2.tif: it is not a picture in a format this program reads.\n"
        "float.tif: its samples are 32-bit floating point, which this program does not read.\n"
        "\n"
        "Of the 6 frames, 1 holds several pages, of which only the first was read: stack.tif "
        "(2 pages). The other pages are neither shown nor measured.";
    EXPECT_EQ(fake_->messages, QStringList{told});
    // Refused frames stay in the list, so all six count.
    EXPECT_EQ(w->nbilds, 5) << "every frame is in the list";
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("1/6"));
    EXPECT_EQ(w->Title(), QStringLiteral("a.tif"));

    // Through every frame and back: nothing is told again.
    for (const int k : {2, 3, 4, 5, 6, 5, 4, 3, 2, 1}) w->Slider1->SetValue(k);
    // Stepping over every frame, the bad ones included, must add nothing to the one message given
    // at the drop.
    EXPECT_EQ(fake_->messages.size(), 1);
    w->Slider1->SetValue(3);
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("3/6"));
    // At frame 3 (float.tif) the picture of frame 1 stays: the title, pix and colour are a's.
    EXPECT_EQ(w->Title(), QStringLiteral("a.tif")) << "the picture shown stays";
    EXPECT_EQ(At(w->pix, 0, 0), RGB(10, 20, 30));
    w->Slider1->SetValue(5);
    EXPECT_EQ(w->Title(), QStringLiteral("stack.tif"));
    // The stack's first page is grey 40 and its second grey 80, so grey 40 shows the first page
    // was read.
    EXPECT_EQ(At(w->pix, 7, 7), RGB(40, 40, 40)) << "its first page";
    EXPECT_EQ(fake_->messages.size(), 1);

    // Flatten names what it leaves out of the sum.
    w->PushButton10->click();
    EXPECT_EQ(fake_->messages.value(1),
              "Flatten left out 3 of the 6 frames, which could not be read as pictures:\n"
              "notes.tif, notes2.tif: it is not a picture in a format this program reads.\n"
              "float.tif: its samples are 32-bit floating point, which this program does not "
              "read.");
    // a (10, 20, 30) plus the stack's first page (40, 40, 40) plus b (1, 2, 3) gives (51, 62, 73).
    EXPECT_EQ(At(w->pix, 0, 0), RGB(51, 62, 73)) << "a, the first page of stack, b";

    // A frame that no longer reads is told of when stepped to, once.
    ASSERT_TRUE(b->WriteBytes(QByteArray()));
    fake_->messages.clear();
    // b was emptied after the list was taken, so its refusal is found only when it is stepped to.
    // The slider goes to 6, away and back to 6, and the message is expected just once.
    w->Slider1->SetValue(6);
    w->Slider1->SetValue(1);
    w->Slider1->SetValue(6);
    EXPECT_EQ(fake_->messages,
              QStringList{"\"b.tif\" could not be read as a picture: the file is empty. It was "
                          "not opened."});
    // Frame 6 failed, so a.tif from frame 1 stays shown though actualframe is 5.
    EXPECT_EQ(w->Title(), QStringLiteral("a.tif")) << "frame 1 stays shown at frame 6";

    // A drop of which nothing can be read: the list and the picture stay.
    const PicturePtr shown = w->pix;
    fake_->messages.clear();
    // Both dropped files are refused, so the list of six, its place at frame 6, the controls and
    // the picture all stay.
    Drop({notes, f32});
    EXPECT_EQ(fake_->messages,
              QStringList{"None of the 2 files could be read as a picture, so they were not "
                          "taken: the picture and the frames stay as they were.\n"
                          "notes.tif: it is not a picture in a format this program reads.\n"
                          "float.tif: its samples are 32-bit floating point, which this "
                          "program does not read."});
    EXPECT_EQ(w->nbilds, 5);
    EXPECT_EQ(w->fola[5], b);
    EXPECT_EQ(w->actualframe, 5);
    EXPECT_EQ(w->StaticText4->Text(), QStringLiteral("6/6"));
    EXPECT_EQ(FrameControlsShown(), std::vector<bool>(4, true));
    EXPECT_EQ(w->pix, shown);
    EXPECT_EQ(w->Title(), QStringLiteral("a.tif"));
}

// A JPEG or BMP cut short, which its decoder would show with the rows it
// never read grey or black, is a frame that cannot be read: named by its
// reason when dropped, passed over when stepped to, left out of Flatten.
TEST_F(FramesTest, JpegAndBmpFramesCutShortAreNamedAndLeftOut) {
    auto file = [&](const QString& name, const QByteArray& bytes) {
        const FolderItemPtr f = FolderItem::FromPath(dir.filePath(name));
        EXPECT_TRUE(f->WriteBytes(bytes));
        return f;
    };
    // Noise gives a picture with no flat area. Both copies are cut at 0.6 of their bytes.
    const QImage noise = test::Noise(64, 48);
    const FolderItemPtr cutJpeg =
        file(QStringLiteral("cut.jpg"), test::CutAt(test::Written(noise, "jpeg"), 0.6));
    const FolderItemPtr cutBmp =
        file(QStringLiteral("cut.bmp"), test::CutAt(test::Written(noise, "bmp"), 0.6));
    Drop({Plain(QStringLiteral("a.tif"), 8, 8, RGB(10, 20, 30)), cutJpeg, cutBmp,
          Plain(QStringLiteral("b.tif"), 8, 8, RGB(1, 2, 3))});
    const QString reasons =
        "cut.jpg: it is damaged or cut short, or holds JPEG data this program does not read.\n"
        "cut.bmp: it is damaged or cut short, or holds BMP data this program does not read.";
    EXPECT_EQ(fake_->messages,
              QStringList{"Of the 4 frames, 2 could not be read as pictures: stepping to them "
                          "leaves the picture shown as it is, and Flatten leaves them out.\n" +
                          reasons});
    // Stepping to either cut file leaves a.tif shown.
    for (const int k : {2, 3}) {
        w->Slider1->SetValue(k);
        EXPECT_EQ(w->Title(), QStringLiteral("a.tif"));
        EXPECT_EQ(At(w->pix, 7, 7), RGB(10, 20, 30));
    }
    EXPECT_EQ(fake_->messages.size(), 1);
    w->PushButton10->click();
    EXPECT_EQ(fake_->messages.value(1),
              "Flatten left out 2 of the 4 frames, which could not be read as pictures:\n" +
                  reasons);
    // (10, 20, 30) plus (1, 2, 3): the cut files add nothing.
    EXPECT_EQ(At(w->pix, 7, 7), RGB(11, 22, 33)) << "a and b only";

    // Dropped by themselves, they are not taken.
    fake_->messages.clear();
    Drop({cutJpeg, cutBmp});
    EXPECT_EQ(fake_->messages,
              QStringList{"None of the 2 files could be read as a picture, so they were not "
                          "taken: the picture and the frames stay as they were.\n" +
                          reasons});
    // The earlier list of four stays, so nbilds is still 3.
    EXPECT_EQ(w->nbilds, 3);
    EXPECT_EQ(At(w->pix, 7, 7), RGB(11, 22, 33));
}

// Calls the Flatten handler directly with no picture loaded: no picture is made and nothing is
// told.
TEST_F(FramesTest, FlattenWithoutAPictureDoesNothing) {
    w->PushButton10_Action();
    EXPECT_FALSE(w->pix);
    EXPECT_TRUE(fake_->messages.isEmpty());
}

// Before there is any crop, a press on the thumbnail starts no drag. fake_ records each drag with
// its source, outline and picture.
TEST_F(FramesTest, TheOvalRoiBoxIsDraggedOutOfTheThumbnail) {
    QTest::mousePress(w->Canvas2, Qt::LeftButton, {}, {5, 5});
    EXPECT_TRUE(fake_->drags.empty()) << "no crop yet";

    // A 100 × 100 picture coloured (x + 3, y + 3, 7).
    Drop({Tiff(QStringLiteral("g.tif"), 100, 100, [](int x, int y) { return RGB(x + 3, y + 3, 7); })});
    w->OvalRoi_RB->SetValue(true);
    test::Drag(w->Canvas1, {10, 20}, {60, 50});
    // The drag from (10, 20) to (60, 50) gives a 50 × 30 box at (10, 20), which is the outline
    // expected in the drag.
    ASSERT_EQ(w->msupx - w->msdownx, 50);
    // A press and release on the thumbnail starts one drag of the cropped ROI.
    QTest::mousePress(w->Canvas2, Qt::LeftButton, {}, {70, 80});
    QTest::mouseRelease(w->Canvas2, Qt::LeftButton, {}, {70, 80});
    ASSERT_EQ(fake_->drags.size(), 1u);
    const auto& drag = fake_->drags[0];
    EXPECT_EQ(drag.source, w->Canvas2);
    // The outline is the ROI box in picture coordinates, not the point pressed on the thumbnail.
    EXPECT_EQ(drag.outline, QRect(10, 20, 50, 30));
    ASSERT_TRUE(drag.picture);
    ASSERT_EQ(drag.picture->Width(), 50);
    ASSERT_EQ(drag.picture->Height(), 30);
    // The dragged picture is the box cut out of poxc: its pixel (x, y) is poxc's (x + 10, y + 20).
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(At(drag.picture, x, y), At(w->poxc, x + 10, y + 20)) << x << "," << y;
    EXPECT_EQ(At(drag.picture, 0, 0), kWhite) << "outside the oval";
    // (25, 15) is the box centre, picture point (35, 35), coloured (38, 38, 7). The corner (0, 0)
    // lies outside the oval and is white.
    EXPECT_EQ(At(drag.picture, 25, 15), RGB(38, 38, 7));

    // A click makes a box without width: nothing to drag.
    QTest::mouseClick(w->Canvas1, Qt::LeftButton, {}, {30, 30});
    // A click leaves msupx equal to msdownx, a box with no width.
    ASSERT_EQ(w->msupx, w->msdownx);
    QTest::mousePress(w->Canvas2, Qt::LeftButton, {}, {5, 5});
    // The count stays at 1: a box with no width starts no drag.
    EXPECT_EQ(fake_->drags.size(), 1u);
}

}  // namespace
}  // namespace qv
