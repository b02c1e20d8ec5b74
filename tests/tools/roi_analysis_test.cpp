#include "tools/roi_analysis.h"

#include <gtest/gtest.h>

#include <QImageWriter>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>

#include "app/globals.h"
#include "app/resources.h"
#include "biorad/biorad_import.h"
#include "biorad/pic_fixtures.h"
#include "montage/montage_setup.h"
#include "support/roi_analysis_counts.h"
#include "support/workspace_fixture.h"
#include "tools/area_analyzer.h"
#include "tools/coefficient_window.h"
#include "tools/core/roi_views.h"
#include "workspace/core/roi_crop.h"
#include "workspace/workspace_window.h"

namespace qv {
namespace {

using test::DrainEvents;

Color At(const PicturePtr& p, int x, int y) {
    return p->RGBSurface()->Pixel(x, y);
}

class RoiAnalysisTest : public test::WorkspaceTest {
  protected:
    void SetUp() override {
        test::WorkspaceTest::SetUp();
        fake_->screenHeight = 1024;
    }
    void TearDown() override {
        for (int i = WindowCount() - 1; i >= 0; --i) WindowAt(i)->Close();
        test::WorkspaceTest::TearDown();
    }
    // The workspace's crop and ROI as a rectangle drawn around (x1, y1)-(x2, y2) of pix.
    void Roi(const PicturePtr& pix, int x1, int y1, int x2, int y2) {
        w->poxc = CropRectangle(pix, pix->Width(), {x1, y1, x2, y2});
        w->msdownx = x1, w->msdowny = y1, w->msupx = x2, w->msupy = y2;
        w->roiDrawn = true;
    }
    QStringList Counts() const { return test::RoiAnalysisCounts(r); }
    // Opens a picture file in the workspace as File > Open does.
    void OpenImage(int width, int height) {
        QImage img(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) img.setPixel(x, y, qRgb(x % 200, 30 + y % 100, 5));
        const QString path = dir.filePath(QStringLiteral("cells.png"));
        ASSERT_TRUE(QImageWriter(path, "png").write(img));
        fake_->openItems.push_back(FolderItem::FromPath(path));
        w->_FileOpen_Action();
        ASSERT_TRUE(w->pix);
    }

    // A 300 x 200 picture opened, a 100 x 60 rectangle ROI drawn at (20, 30)
    // and the ROI analysis opened on it as Tools > "Analyze ROI" does.
    void AnalyseDrawnRoi() {
        ASSERT_NO_FATAL_FAILURE(OpenImage(300, 200));
        test::Drag(w->Canvas1, {20, 30}, {120, 90});
        w->_ToolsAnalyzeROI_Action();
        r = Window11::existing();
        ASSERT_TRUE(r);
    }

    Window11* r = nullptr;
    QTemporaryDir dir;
};

TEST_F(RoiAnalysisTest, StartCutsTheRoiAndCountsItsInterior) {
    PicturePtr pix = NewPicture(40, 40);
    const Color inside[] = {RGB(255, 255, 255), RGB(255, 0, 0),  RGB(5, 255, 0),
                            RGB(0, 0, 255),     RGB(10, 20, 30), RGB(0, 0, 0)};
    int i = 0;
    for (int x = 11; x <= 13; ++x)
        for (int y = 21; y <= 22; ++y) pix->RGBSurface()->SetPixel(x, y, inside[i++]);
    Roi(pix, 10, 20, 14, 23);
    w->_ToolsAnalyzeROI_Action();
    r = Window11::existing();
    ASSERT_TRUE(r);
    EXPECT_TRUE(w->roianalysisongoing);
    EXPECT_EQ(r->vidd, 4);
    EXPECT_EQ(r->hojd, 3);
    EXPECT_EQ(r->Width(), 427);
    EXPECT_EQ(r->Height(), 180);
    EXPECT_EQ(r->Canvas1->width(), 4);
    EXPECT_EQ(r->Canvas1->height(), 3);
    EXPECT_EQ(Counts(), (QStringList{"4", "3", "3", "5", "2", "2", "2", "4"}));
    for (const PicturePtr& p : r->pic) EXPECT_EQ(p, r->pix) << "every slot is the one copy";
    EXPECT_EQ(r->Canvas1->Backdrop(), r->pix);
    EXPECT_EQ(r->visas, 0);
    // Controls locked to the right edge keep their distance from it.
    EXPECT_EQ(ControlLeft(r->RadioButton1), 364 - 150);
    EXPECT_EQ(ControlLeft(r->BevelButton3), 480 - 150);
    EXPECT_EQ(ControlLeft(r->Canvas1), 26);

    // A larger ROI of the live workspace: the window follows.
    PicturePtr big = NewPicture(400, 400);
    Roi(big, 50, 60, 350, 260);
    w->pix = big;
    w->imgsize = 400;
    w->ritacan(50, 60, 350, 260);
    EXPECT_EQ(r->starts, 2);
    EXPECT_EQ(r->Width(), 723);
    EXPECT_EQ(r->Height(), 228);
    EXPECT_EQ(Counts()[0], QStringLiteral("59501")) << "299 x 199 white interior";

    // A ROI one pixel wide has no interior.
    Roi(big, 50, 60, 51, 200);
    r->start();
    EXPECT_EQ(Counts(), (QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(RoiAnalysisTest, WithoutACropTheLogoIsCut) {
    r = Window11::instance();
    EXPECT_EQ(r->vidd, 128) << "a zero-size ROI takes the logo's size";
    EXPECT_EQ(r->hojd, 128);
    EXPECT_EQ(At(r->pix, 5, 7), At(QVlogga128(), 5, 7));
    EXPECT_EQ(r->Width(), 551);
    EXPECT_EQ(r->Height(), 180);
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Auto contrast"));
    EXPECT_TRUE(r->RadioButton5->Value());
    EXPECT_FALSE(ControlVisible(r->Canvas2));
    EXPECT_FALSE(r->originalpix);
    ASSERT_TRUE(r->rainbow);
    EXPECT_EQ(r->Canvas2->Backdrop(), r->rainbow);
    EXPECT_EQ(r->ControlCount(), 28);
}

TEST_F(RoiAnalysisTest, ViewsShowTheirOwnPicturesAndNeverDrawIntoOthers) {
    PicturePtr pix = NewPicture(10, 10);
    pix->RGBSurface()->SetPixel(2, 2, RGB(255, 200, 0));
    pix->RGBSurface()->SetPixel(3, 2, RGB(254, 255, 0));
    Roi(pix, 1, 1, 6, 6);
    r = Window11::instance();
    const PicturePtr copy = r->pix;
    const Color before = At(copy, 1, 1);

    r->RadioButton1->SetValue(true);
    EXPECT_EQ(r->visas, 2);
    EXPECT_EQ(r->Canvas1->Backdrop(), r->pic[2]);
    EXPECT_EQ(At(r->pic[2], 1, 1), kWhite);
    EXPECT_EQ(At(r->pic[2], 2, 1), RGB(254, 255, 0));
    r->RadioButton4->SetValue(true);
    EXPECT_FALSE(r->RadioButton1->Value());
    EXPECT_EQ(r->visas, 5);
    EXPECT_EQ(At(r->pic[5], 2, 1), kWhite);

    r->BevelButton2->click();  // Auto contrast
    EXPECT_EQ(r->visas, 1);
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Apply"));
    EXPECT_EQ(r->Canvas1->Backdrop(), r->pic[1]);

    r->BevelButton1->click();  // Revert
    EXPECT_EQ(r->visas, 0);
    EXPECT_EQ(r->Canvas1->Backdrop(), copy) << "the plain copy is shown again";
    for (RadioButton* b : {r->RadioButton1, r->RadioButton2, r->RadioButton3, r->RadioButton4})
        EXPECT_FALSE(b->Value());
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Auto contrast"));
    EXPECT_EQ(r->pix, copy);
    EXPECT_EQ(At(copy, 1, 1), before);
    EXPECT_EQ(At(copy, 2, 1), RGB(254, 255, 0)) << "the copy is never painted";
}

TEST_F(RoiAnalysisTest, ScaleColoursTheChosenChannelAndShowsTheBar) {
    PicturePtr pix = NewPicture(10, 10);
    pix->RGBSurface()->SetPixel(2, 2, RGB(0, 255, 0));
    pix->RGBSurface()->SetPixel(3, 2, RGB(0, 1, 0));
    pix->RGBSurface()->SetPixel(2, 3, RGB(0, 0, 0));
    Roi(pix, 1, 1, 6, 6);
    r = Window11::instance();
    r->BevelButton2->click();  // a stretch first: Scale colours the copy, not the stretch
    r->RadioButton6->SetValue(true);
    r->BevelButton3->click();
    EXPECT_TRUE(ControlVisible(r->Canvas2));
    EXPECT_EQ(r->visas, 1);
    EXPECT_EQ(r->Canvas1->Backdrop(), r->pic[1]);
    EXPECT_EQ(At(r->pic[1], 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(At(r->pic[1], 2, 1), RGB(3, 0, 6));
    EXPECT_EQ(At(r->pic[1], 1, 2), kBlack);
    EXPECT_EQ(At(r->pic[1], 0, 0), kWhite);
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Apply")) << "Scale leaves the caption";
    EXPECT_EQ(At(r->rainbow, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(At(r->rainbow, 16, 169), RGB(4, 0, 8));
}

TEST_F(RoiAnalysisTest, ApplyThenUndoGivesTheWorkspaceBackItsPicture) {
    OpenImage(300, 200);
    const Window1::WorkingImage before = w->workingImage();
    EXPECT_EQ(before.imgsize, 300);
    test::Drag(w->Canvas1, {20, 30}, {120, 90});
    EXPECT_NE(At(w->Canvas1->Backdrop(), 20, 50), At(before.pix, 20, 50)) << "ROI A is outlined";
    const int width = w->Width(), height = w->Height();
    w->_ToolsAnalyzeROI_Action();
    r = Window11::existing();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->vidd, 100);

    r->BevelButton2->click();  // Auto contrast
    const PicturePtr stretched = r->pic[1];
    r->BevelButton2->click();  // Apply
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Undo"));
    EXPECT_EQ(r->originalpix, before.pix);
    EXPECT_EQ(w->originalpix, stretched) << "the stretch itself is handed over";
    EXPECT_EQ(w->imgsize, 100) << "the workspace takes the 100-pixel stretch";
    EXPECT_NE(w->pix, before.pix);
    // ROI B on the stretch: the window follows it.
    test::Drag(w->Canvas1, {10, 15}, {60, 45});
    EXPECT_EQ(r->vidd, 50);
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("Draw a Section or Quadrant"));

    r->BevelButton2->click();  // Undo
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Auto contrast"));
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("Draw a ROI or choose Background handling"));
    // The earlier picture is shown as taken in: neither A's outline nor B's.
    const PicturePtr shown = w->Canvas1->Backdrop();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Width(), 300);
    for (const QPoint p : {QPoint(20, 50), QPoint(70, 30), QPoint(120, 60), QPoint(70, 90),
                           QPoint(10, 30), QPoint(35, 15), QPoint(60, 30), QPoint(35, 45)})
        EXPECT_EQ(At(shown, p.x(), p.y()), At(before.pix, p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(At(shown, 5, 250), kWhite) << "below the picture the working area is white";
    EXPECT_EQ(w->pix, before.pix) << "the very picture, not a square redraw";
    EXPECT_EQ(w->pix->Width(), 300);
    EXPECT_EQ(w->pix->Height(), 200);
    EXPECT_EQ(w->originalpix, before.originalpix);
    EXPECT_EQ(w->imgsize, 300);
    EXPECT_EQ(w->can2size, before.can2size);
    EXPECT_EQ(w->Canvas1->width(), 300);
    EXPECT_EQ(w->Width(), width);
    EXPECT_EQ(w->Height(), height);

    // Apply, then Revert: the workspace keeps the stretch and no Undo is offered.
    r->BevelButton2->click();
    r->BevelButton2->click();
    const PicturePtr applied = w->pix;
    r->BevelButton1->click();
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Auto contrast"));
    EXPECT_EQ(w->pix, applied);
}

TEST_F(RoiAnalysisTest, UndoAfterApplyIntoAFreshWorkspaceLeavesItsPicture) {
    w->Close();
    DrainEvents();
    r = Window11::instance();  // the logo's crop, and a fresh workspace without a picture
    w = Window1::existing();
    ASSERT_TRUE(w);
    ASSERT_FALSE(w->pix);
    r->BevelButton2->click();  // Auto contrast
    r->BevelButton2->click();  // Apply
    ASSERT_TRUE(w->pix);
    const PicturePtr applied = w->pix;
    const PicturePtr shown = w->Canvas1->Backdrop();
    const int side = w->imgsize;

    r->BevelButton2->click();  // Undo: there is no earlier picture to take back
    EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Auto contrast"));
    EXPECT_EQ(w->pix, applied);
    EXPECT_EQ(w->originalpix, r->pic[1]);
    EXPECT_EQ(w->Canvas1->Backdrop(), shown);
    EXPECT_EQ(w->imgsize, side);
}

// Apply and Undo reaching a workspace that the hand-over itself brings up,
// the earlier one closed before Apply or between Apply and Undo: the fresh
// workspace loads the launch document as it opens, with or without one, and
// the window's own pictures, counts and size stay through it.
TEST_F(RoiAnalysisTest, ApplyAndUndoIntoAFreshWorkspaceWhateverItLoadsAsItOpens) {
    QImage doc(240, 240, QImage::Format_RGB32);
    doc.fill(qRgb(40, 90, 160));
    const QString path = dir.filePath(QStringLiteral("p240.png"));
    ASSERT_TRUE(QImageWriter(path, "png").write(doc));
    struct Case {
        const char* what;
        bool launched;
        bool closedBeforeApply;  // else between Apply and Undo
    };
    const Case cases[] = {
        {"with a document, closed before Apply", true, true},
        {"without one, closed before Apply", false, true},
        {"with a document, closed between Apply and Undo", true, false},
        {"without one, closed between Apply and Undo", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::startfol = c.launched ? FolderItem::FromPath(path) : nullptr;
        ASSERT_NO_FATAL_FAILURE(AnalyseDrawnRoi());
        const PicturePtr opened = w->pix;
        r->BevelButton2->click();  // Auto contrast
        const PicturePtr stretched = r->pic[1];
        const QStringList counts = Counts();
        const QSize size(r->Width(), r->Height());
        const int starts = r->starts;
        const auto closeWorkspace = [&] {
            w->Close();
            DrainEvents();
            ASSERT_FALSE(Window1::existing());
        };
        // The window as it was measured, through whatever workspace it reaches.
        const auto unchanged = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(r->starts, starts) << "no workspace intake recuts the window";
            EXPECT_EQ(r->pic[1], stretched);
            EXPECT_EQ(r->visas, 1);
            EXPECT_EQ(Counts(), counts);
            EXPECT_EQ(QSize(r->Width(), r->Height()), size);
        };

        if (c.closedBeforeApply) closeWorkspace();
        r->BevelButton2->click();  // Apply
        w = Window1::existing();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->roianalysisongoing) << "the open window follows the workspace";
        EXPECT_EQ(w->originalpix, stretched);
        ASSERT_TRUE(w->pix);
        EXPECT_EQ(w->imgsize, 100);
        PicturePtr square = NewPicture(100, 100);
        square->Graphics().DrawPicture(stretched, 0, 0, 100, 100, 0, 0, 100, 60);
        EXPECT_EQ(w->pix->Image(), square->Image()) << "the stretch, not the document";
        EXPECT_EQ(w->Canvas1->Backdrop()->Image(), square->Image());
        EXPECT_EQ(w->StaticText3->Text(),
                  QStringLiteral("Draw a ROI or choose Background handling"));
        EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Undo"));
        unchanged("after Apply");

        if (!c.closedBeforeApply) closeWorkspace();
        r->BevelButton2->click();  // Undo
        w = Window1::existing();
        ASSERT_TRUE(w);
        EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Auto contrast"));
        ASSERT_TRUE(w->pix);
        if (!c.closedBeforeApply) {
            // The picture Apply replaced, kept by this window, goes to the fresh one.
            EXPECT_EQ(w->pix, opened);
            EXPECT_EQ(w->imgsize, 300);
        } else if (c.launched) {
            // The picture the fresh workspace had before Apply: the document.
            EXPECT_EQ(w->imgsize, 240);
            EXPECT_EQ(At(w->pix, 50, 30), RGB(40, 90, 160));
            EXPECT_EQ(At(w->Canvas1->Backdrop(), 50, 30), RGB(40, 90, 160));
        } else {
            EXPECT_EQ(w->originalpix, stretched) << "no earlier picture: nothing to take back";
        }
        unchanged("after Undo");
        r->Close();
        DrainEvents();
        Module1::startfol = nullptr;
    }
}

// The window follows the ROIs the user draws. An intake that re-applies the
// ROI of a workspace where none was drawn (a fresh workspace taking in the
// launch document, whatever window built it; frames and pictures that come
// in later) leaves its copy, counts, view, size, caption and the picture kept
// for Undo as they are; the first ROI drawn there recuts it.
TEST_F(RoiAnalysisTest, AnIntakeOfTheNeverDrawnRoiLeavesTheWindowAsItIs) {
    fake_->screenHeight = 1200;
    const auto saved = [&](const QString& name, int side, QRgb colour) {
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(QImageWriter(path, "png").write(img));
        return FolderItem::FromPath(path);
    };
    const FolderItemPtr document = saved(QStringLiteral("p240.png"), 240, qRgb(40, 90, 160));
    const FolderItemPtr frame1 = saved(QStringLiteral("f1.png"), 240, qRgb(10, 20, 30));
    const FolderItemPtr frame2 = saved(QStringLiteral("f2.png"), 240, qRgb(50, 60, 70));
    const auto pic = FolderItem::FromPath(dir.filePath(QStringLiteral("s.pic")));
    ASSERT_TRUE(pic->WriteBytes(testing::Stack433()));

    // Each case opens one tool window while the workspace stands, then
    // builds a fresh workspace with it (or with File > New window).
    struct Case {
        const char* what;
        bool launched;
        std::function<void()> open;   // with the first workspace standing
        std::function<void()> build;  // a fresh workspace
    };
    const auto closeThen = [&](std::function<void()> reach) {
        return [&, reach] {
            w->Close();
            DrainEvents();
            ASSERT_FALSE(Window1::existing());
            reach();
        };
    };
    const auto nothing = [] {};
    const auto newWindow = [&] { test::NewWindow(w); };
    const Case cases[] = {
        {"File > New window, started with a document", true, nothing, newWindow},
        {"File > New window, started without one", false, nothing, newWindow},
        {"the area analyzer's Save > As Excel file", true, [] { Window9::instance(); },
         closeThen([&] {
             Window9* a = Window9::existing();
             fake_->saveItems.push_back(FolderItem::FromPath(dir.filePath("areas.xls")));
             a->BevelButton1->ChooseRow(
                 static_cast<int>(a->BevelButton1->Rows().indexOf("As Excel file")));
         })},
        {"the montage setup's Update", true, [] { Window10::instance(); },
         closeThen([] {
             QTest::mouseClick(Window10::existing()->ControlNamed<BevelButton>("BevelButton2"),
                               Qt::LeftButton);
         })},
        {"the coefficient window's Quadrant mask", true, [] { Window6::instance(); },
         closeThen([] { Window6::existing()->CheckBox2->SetValue(true); })},
        {"the import window's Done", true,
         [&] { Window4::instance()->Droppedonettan(pic); },
         closeThen([] { Window4::existing()->PushButton1_Action(); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Module1::startfol = c.launched ? document : nullptr;
        ASSERT_NO_FATAL_FAILURE(AnalyseDrawnRoi());
        r->BevelButton2->click();  // Auto contrast
        r->BevelButton2->click();  // Apply
        ASSERT_EQ(r->BevelButton2->Caption(), QStringLiteral("Undo"));
        const PicturePtr copy = r->pix, stretched = r->pic[1], kept = r->originalpix;
        ASSERT_TRUE(kept);
        const QStringList counts = Counts();
        const QSize size(r->Width(), r->Height());
        const int starts = r->starts;
        const auto unchanged = [&](const char* step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(Window11::existing(), r);
            EXPECT_EQ(r->starts, starts) << "recut";
            EXPECT_EQ(r->vidd, 100);
            EXPECT_EQ(r->hojd, 60);
            EXPECT_EQ(r->pix, copy);
            EXPECT_EQ(r->pic[0], copy);
            EXPECT_EQ(r->pic[1], stretched);
            EXPECT_EQ(r->visas, 1);
            EXPECT_EQ(r->Canvas1->Backdrop(), stretched);
            EXPECT_EQ(Counts(), counts);
            EXPECT_EQ(QSize(r->Width(), r->Height()), size);
            EXPECT_EQ(r->BevelButton2->Caption(), QStringLiteral("Undo"));
            EXPECT_EQ(r->originalpix, kept);
        };
        c.open();
        const QPointer<Window1> first(w);
        c.build();
        DrainEvents();
        EXPECT_TRUE(first.isNull()) << "the first workspace is gone";
        w = Window1::existing();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->roianalysisongoing);
        EXPECT_FALSE(w->roiDrawn);
        EXPECT_EQ(bool(w->pix), c.launched) << "the launch document came in";
        unchanged("the fresh workspace");

        // Later intakes into it, still without a ROI drawn.
        w->ImageWell1_DropObject({frame1, frame2});
        ASSERT_EQ(w->StaticText4->Text(), QStringLiteral("1/2"));
        unchanged("two frames dropped");
        w->LittleArrows1_Up();
        ASSERT_EQ(w->actualframe, 1);
        unchanged("the next frame");
        w->PushButton10_Action();  // Flatten
        unchanged("Flatten");
        w->ImageWell1_DropObject({frame1});
        unchanged("one picture dropped");
        OpenImage(300, 200);
        unchanged("a picture opened");

        // The first ROI drawn there: the window follows it.
        test::Drag(w->Canvas1, {50, 40}, {150, 140});
        EXPECT_EQ(r->starts, starts + 1);
        EXPECT_EQ(r->vidd, 100);
        EXPECT_EQ(r->hojd, 100);
        EXPECT_EQ(r->Width(), 523);
        EXPECT_EQ(r->visas, 0);
        EXPECT_EQ(At(r->pix, 10, 10), At(w->pix, 60, 50));
        EXPECT_EQ(r->StaticText10->Text(), QStringLiteral("9801")) << "99 x 99 interior";

        for (int i = WindowCount() - 1; i >= 0; --i)
            if (WindowAt(i) != w) WindowAt(i)->Close();
        DrainEvents();
        Module1::startfol = nullptr;
    }
}

// In a workspace where no ROI was drawn yet, each way the user draws or
// selects one recuts the open window, and so does the next frame, which
// draws that ROI again on its picture.
TEST_F(RoiAnalysisTest, EveryRoiTheUserDrawsAndItsRedrawsRecutTheWindow) {
    fake_->screenHeight = 1200;
    std::vector<FolderItemPtr> frames;
    for (const int k : {1, 2}) {
        QImage img(240, 240, QImage::Format_RGB32);
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 240; ++x) img.setPixel(x, y, qRgb(x, y, 60 * k));
        const QString path = dir.filePath(QStringLiteral("f%1.png").arg(k));
        ASSERT_TRUE(QImageWriter(path, "png").write(img));
        frames.push_back(FolderItem::FromPath(path));
    }
    struct Case {
        const char* what;
        std::function<void()> draw;
        int vidd, hojd;  // of the window's copy
    };
    const Case cases[] = {
        {"a rectangle released", [&] { test::Drag(w->Canvas1, {50, 40}, {150, 100}); }, 100, 60},
        {"Select all", [&] { w->PushButton1->click(); }, 239, 239},
        // The background rectangle and the oval leave the window: the
        // first keeps the crop, the second makes its own. The next frame
        // redraws either as a rectangle crop.
        {"a rectangle released on the Background page",
         [&] {
             w->TabPanel1->SetValue(1);
             w->RadioButton4->SetValue(true);
             test::Drag(w->Canvas1, {10, 20}, {40, 30});
         },
         0, 0},
        {"an oval released",
         [&] {
             w->OvalRoi_RB->SetValue(true);
             test::Drag(w->Canvas1, {50, 40}, {150, 100});
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->ImageWell1_DropObject(frames);
        r = Window11::instance();
        ASSERT_FALSE(w->roiDrawn);
        const int starts = r->starts;
        c.draw();
        EXPECT_TRUE(w->roiDrawn);
        if (c.vidd > 0) {
            EXPECT_EQ(r->starts, starts + 1);
            EXPECT_EQ(r->vidd, c.vidd);
            EXPECT_EQ(r->hojd, c.hojd);
            EXPECT_EQ(r->Width(), c.vidd + 423);
        } else {
            EXPECT_EQ(r->starts, starts);
        }
        const int before = r->starts;
        w->LittleArrows1_Up();  // the second frame, the ROI drawn on it again
        ASSERT_EQ(w->actualframe, 1);
        EXPECT_EQ(r->starts, before + 1);
        EXPECT_EQ(r->vidd, w->msupx - w->msdownx);
        EXPECT_EQ(r->hojd, w->msupy - w->msdowny);
        EXPECT_EQ(At(r->pix, 5, 5), RGB(w->msdownx + 5, w->msdowny + 5, 120))
            << "cut from the second frame";

        r->Close();
        w = test::NewWindow(w);
        ASSERT_TRUE(w);
    }
}

// A background rectangle released on the Background page only outlines: the
// workspace keeps the ROI's crop, and so do the ROI analysis and the live
// coefficients, which would otherwise cut the rectangle out of that crop,
// where only white lies. They follow again as soon as the workspace cuts a
// crop: Quad settings there, or a ROI drawn on another page.
TEST_F(RoiAnalysisTest, ABackgroundRectangleLeavesTheWindowWithTheWorkspacesCrop) {
    fake_->screenHeight = 1200;
    ASSERT_NO_FATAL_FAILURE(AnalyseDrawnRoi());
    w->coefficients();
    Window6* c = Window6::existing();
    ASSERT_TRUE(c);
    c->CheckBox1->SetValue(true);  // live
    ASSERT_TRUE(w->coefflive);
    const auto coefficients = [&] {
        QStringList shown;
        for (size_t i = 0; i < 6; ++i) shown << c->counts[i]->Text() << c->fields[i]->Text();
        return shown;
    };
    const QStringList readings = coefficients();
    const PicturePtr crop = w->poxc, copy = r->pix;
    const QStringList counts = Counts();
    const QSize size(r->Width(), r->Height());
    const int starts = r->starts;

    w->TabPanel1->SetValue(1);
    w->RadioButton4->SetValue(true);
    test::Drag(w->Canvas1, {150, 40}, {280, 120});  // beside the ROI
    ASSERT_EQ(w->msdownx, 150);
    ASSERT_NE(w->pix2, nullptr) << "the background was removed";
    EXPECT_EQ(w->poxc, crop) << "the workspace kept its crop";
    EXPECT_EQ(r->starts, starts) << "not recut";
    EXPECT_EQ(r->pix, copy);
    EXPECT_EQ(r->vidd, 100);
    EXPECT_EQ(r->hojd, 60);
    EXPECT_EQ(Counts(), counts);
    EXPECT_EQ(QSize(r->Width(), r->Height()), size);
    EXPECT_EQ(coefficients(), readings);

    // Quad settings cut the whole area from the picture the removal left.
    w->TabPanel1->SetValue(0);
    w->quad_RB->SetValue(true);
    w->TabPanel1->SetValue(1);
    w->CheckBox4->SetValue(true);
    ASSERT_NE(w->poxc, crop) << "the workspace cut a crop";
    EXPECT_GT(r->starts, starts);
    EXPECT_EQ(r->vidd, w->msupx - w->msdownx);
    EXPECT_EQ(r->hojd, w->msupy - w->msdowny);
    EXPECT_EQ(At(r->pix, 160, 50), At(w->pix, 160, 50));

    // A ROI drawn on the Fluorogram page is followed too.
    w->CheckBox4->SetValue(false);
    w->TabPanel1->SetValue(0);
    const int before = r->starts;
    test::Drag(w->Canvas1, {30, 40}, {130, 120});
    EXPECT_EQ(r->starts, before + 1);
    EXPECT_EQ(r->vidd, 100);
    EXPECT_EQ(r->hojd, 80);
    EXPECT_EQ(At(r->pix, 10, 10), At(w->pix, 40, 50));
    EXPECT_NE(coefficients(), readings) << "the coefficients follow the new crop";
}

TEST_F(RoiAnalysisTest, AfterNewWindowTheWindowFollowsTheNewWorkspace) {
    ASSERT_NO_FATAL_FAILURE(AnalyseDrawnRoi());
    r->BevelButton2->click();  // Auto contrast
    r->BevelButton2->click();  // Apply
    const PicturePtr stretched = w->pix;
    const int starts = r->starts;

    w = test::NewWindow(w);
    ASSERT_TRUE(w);
    EXPECT_EQ(Window11::existing(), r) << "tool windows stay open";
    EXPECT_TRUE(w->roianalysisongoing);
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("1.\rDrop image here"));

    // Undo takes the earlier picture into the new workspace, as import does.
    r->BevelButton2->click();
    EXPECT_EQ(w->StaticText3->Text(), QStringLiteral("Draw a ROI or choose Background handling"));
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(w->imgsize, 300);
    EXPECT_NE(w->pix, stretched);

    // A ROI drawn there recuts the window's copy and recounts.
    test::Drag(w->Canvas1, {50, 60}, {90, 80});
    EXPECT_EQ(r->starts, starts + 1);
    EXPECT_EQ(r->vidd, 40);
    EXPECT_EQ(r->hojd, 20);
    EXPECT_EQ(r->pix, r->pic[0]);
    EXPECT_EQ(At(r->pix, 10, 10), At(w->pix, 60, 70));
    EXPECT_EQ(r->StaticText10->Text(), QStringLiteral("741")) << "39 x 19 interior";

    // Closed, it stops following this workspace too.
    r->_FileClose_Action();
    DrainEvents();
    EXPECT_FALSE(w->roianalysisongoing);
}

TEST_F(RoiAnalysisTest, ClosingStopsTheLiveRefreshThroughTheWorkspacesAccessor) {
    r = Window11::instance();
    QPointer<Window11> old(r);
    EXPECT_EQ(r->starts, 1);
    w->Close();
    DrainEvents();
    r->_FileClose_Action();
    DrainEvents();
    // With the workspace gone, closing brings up a fresh one, its flag false.
    ASSERT_TRUE(Window1::existing());
    EXPECT_FALSE(Window11::existing());

    w = Window1::instance();
    EXPECT_FALSE(w->roianalysisongoing);
    PicturePtr pix = NewPicture(64, 64);
    w->pix = pix;
    w->imgsize = 64;
    w->msdownx = w->msdowny = 1;
    w->msupx = w->msupy = 30;
    w->ritacan(1, 1, 30, 30);
    EXPECT_FALSE(Window11::existing());
    r = Window11::instance();
    EXPECT_NE(r, old.data());
    EXPECT_EQ(r->starts, 1);
    EXPECT_EQ(r->vidd, 29);
}

}  // namespace
}  // namespace qv
