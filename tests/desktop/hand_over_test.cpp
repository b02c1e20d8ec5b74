// Windows that reach the workspace after it was replaced or closed, in a
// program started with a document: the fresh workspace loads the document as
// it opens, takes what the user handed over, and the ROI analysis keeps the
// ROI the user measured until a ROI is drawn in the new workspace.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include "app/globals.h"
#include "biorad/biorad_import.h"
#include "biorad/pic_fixtures.h"
#include "desktop/desktop_fixture.h"
#include "support/roi_analysis_counts.h"
#include "support/workspace_fixture.h"
#include "tools/area_analyzer.h"
#include "tools/roi_analysis.h"
#include "workspace/workspace_window.h"

namespace qv::desktop {
namespace {

// A program started with p1024.tif, a 1024-pixel gradient saved in `dir`:
// every workspace window that opens loads it. Returns the picture.
PicturePtr StartedWithADocument(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("p1024.tif"));
    const PicturePtr document = test::Gradient(1024);
    EXPECT_TRUE(document->Image().save(path));
    Module1::startfol = FolderItem::FromPath(path);
    return document;
}

TEST_F(DesktopTest, ApplyAndUndoReachAFreshWorkspaceThatLoadedTheLaunchDocument) {
    QTemporaryDir dir;
    const PicturePtr document = StartedWithADocument(dir);

    Window1* w = Window1::instance();
    w->Show();
    Settle();
    ASSERT_TRUE(w->pix) << "the launch document came in";
    test::Drag(w->Canvas1, {100, 100}, {300, 300});
    w->_ToolsAnalyzeROI_Action();
    Settle();
    Window11* roi = Window11::existing();
    ASSERT_TRUE(roi);
    ASSERT_EQ(roi->vidd, 200);

    CloseWithCloseBox(w);
    ASSERT_TRUE(WaitUntil([] { return !Window1::existing(); })) << "closed by its close box";
    Settle();

    QTest::mouseClick(roi->BevelButton2, Qt::LeftButton);  // "Auto contrast"
    ASSERT_EQ(roi->BevelButton2->Caption(), QStringLiteral("Apply"));
    const PicturePtr stretched = roi->pic[1];
    const QStringList counts = test::RoiAnalysisCounts(roi);
    const QSize size(roi->Width(), roi->Height());
    const int starts = roi->starts;

    QTest::mouseClick(roi->BevelButton2, Qt::LeftButton);  // "Apply"
    Settle();
    Window1* fresh = Window1::existing();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->Title(), QStringLiteral("p1024.tif"));
    ASSERT_TRUE(fresh->pix);
    EXPECT_EQ(fresh->imgsize, 200) << "the stretch's working size";
    PicturePtr square = NewPicture(200, 200);
    square->Graphics().DrawPicture(stretched, 0, 0, 200, 200, 0, 0, 200, 200);
    EXPECT_EQ(fresh->pix->Image(), square->Image()) << "the stretched picture, not white";
    EXPECT_EQ(roi->starts, starts) << "the ROI analysis kept its own crop";
    EXPECT_EQ(test::RoiAnalysisCounts(roi), counts);
    EXPECT_EQ(QSize(roi->Width(), roi->Height()), size);
    EXPECT_EQ(roi->BevelButton2->Caption(), QStringLiteral("Undo"));
    EXPECT_TRUE(InsideScreen(fresh));
    EXPECT_TRUE(InsideScreen(roi));

    QTest::mouseClick(roi->BevelButton2, Qt::LeftButton);  // "Undo"
    Settle();
    EXPECT_EQ(Window1::existing(), fresh);
    ASSERT_TRUE(fresh->pix);
    EXPECT_EQ(fresh->pix->Width(), 1024) << "the document the fresh workspace had opened";
    for (const QPoint p : {QPoint(0, 0), QPoint(150, 40), QPoint(199, 199), QPoint(60, 180)})
        EXPECT_EQ(fresh->Canvas1->Backdrop()->RGBSurface()->Pixel(p.x(), p.y()),
                  document->RGBSurface()->Pixel(p.x(), p.y()))
            << p.x() << "," << p.y();
    EXPECT_EQ(roi->BevelButton2->Caption(), QStringLiteral("Auto contrast"));
    EXPECT_EQ(roi->starts, starts);
    EXPECT_EQ(test::RoiAnalysisCounts(roi), counts);
    EXPECT_EQ(QSize(roi->Width(), roi->Height()), size);
    Module1::startfol = nullptr;
}

// The ROI analysis follows the ROIs drawn, not the launch document that
// each fresh workspace takes in before any ROI is drawn there.
TEST_F(DesktopTest, TheRoiAnalysisKeepsItsRoiThroughEveryFreshWorkspace) {
    QTemporaryDir dir;
    const PicturePtr document = StartedWithADocument(dir);
    const auto stack = FolderItem::FromPath(dir.filePath(QStringLiteral("s.pic")));
    ASSERT_TRUE(stack->WriteBytes(testing::Stack433()));

    Window1* w = Window1::instance();
    w->Show();
    Settle();
    ASSERT_TRUE(w->pix) << "the launch document came in";
    test::Drag(w->Canvas1, {100, 100}, {300, 300});
    w->_ToolsAnalyzeROI_Action();
    w->_ToolsAreas_Action();
    Settle();
    Window11* roi = Window11::existing();
    Window9* areas = Window9::existing();
    ASSERT_TRUE(roi && areas);

    // The analysis' copy of the ROI and its width, as each step leaves them.
    struct Measured {
        PicturePtr copy;
        int vidd, width;
        QStringList counts;
    };
    const auto measured = [&] {
        return Measured{roi->pix, roi->vidd, roi->Width(), test::RoiAnalysisCounts(roi)};
    };
    const auto kept = [&](const Measured& m, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(Window11::existing(), roi);
        EXPECT_EQ(roi->pix, m.copy) << "recut";
        EXPECT_EQ(roi->vidd, m.vidd);
        EXPECT_EQ(roi->Width(), m.width);
        EXPECT_EQ(test::RoiAnalysisCounts(roi), m.counts);
        EXPECT_TRUE(InsideScreen(roi));
    };
    // A fresh workspace, once the one before has gone.
    const auto freshAfter = [&](const QPointer<Window1>& old) {
        EXPECT_TRUE(WaitUntil([&] {
            Window1* now = Window1::existing();
            return !old && now && now->isVisible();
        })) << "a fresh workspace";
        Settle();
        return Window1::existing();
    };
    const auto closeWorkspace = [&] {
        CloseWithCloseBox(w);
        ASSERT_TRUE(WaitUntil([] { return !Window1::existing(); })) << "closed by its close box";
        Settle();
    };

    ASSERT_EQ(roi->vidd, 200);
    ASSERT_EQ(roi->hojd, 200);
    EXPECT_EQ(roi->Width(), 623);
    const Measured first = measured();
    EXPECT_EQ(first.counts[0], QStringLiteral("39601")) << "199 x 199 interior";
    const QStringList areaValues = {areas->EditField1->Text(), areas->EditField10->Text()};

    // File > New window (Ctrl+N) with the workspace in front.
    w->raise();
    w->activateWindow();
    ASSERT_TRUE(WaitUntil([&] { return QApplication::activeWindow() == w; }))
        << "the workspace is in front";
    const QPointer<Window1> replaced(w);
    QTest::keyClick(w, Qt::Key_N, Qt::ControlModifier);
    w = freshAfter(replaced);
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->pix);
    EXPECT_EQ(w->Title(), QStringLiteral("p1024.tif"));
    kept(first, "File > New window");
    EXPECT_EQ(areas->EditField1->Text(), areaValues[0]) << "the area analyzer keeps its values";
    EXPECT_EQ(areas->EditField10->Text(), areaValues[1]);

    // A 100-pixel ROI drawn in the new workspace: the analysis follows it.
    test::Drag(w->Canvas1, {200, 150}, {300, 250});
    Settle();
    EXPECT_EQ(roi->vidd, 100);
    EXPECT_EQ(roi->hojd, 100);
    EXPECT_EQ(roi->Width(), 523);
    EXPECT_EQ(roi->pix->RGBSurface()->Pixel(10, 10), document->RGBSurface()->Pixel(210, 160));
    EXPECT_TRUE(InsideScreen(roi));
    const Measured second = measured();

    // The workspace closed, then the area analyzer's Save > As Excel file.
    closeWorkspace();
    fake_->saveItems.push_back(FolderItem::FromPath(dir.filePath(QStringLiteral("a.xls"))));
    areas->BevelButton1->ChooseRow(
        static_cast<int>(areas->BevelButton1->Rows().indexOf(QStringLiteral("As Excel file"))));
    w = freshAfter({});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Title(), QStringLiteral("p1024.tif"));
    kept(second, "the area analyzer's Save");

    // A PIC file opened in the import window (Ctrl+I > Open), the workspace
    // closed, then "Done".
    w->_FileImportBioradPIC_Action();
    Window4* import = Window4::existing();
    ASSERT_TRUE(import);
    fake_->openItems.push_back(stack);
    QTest::mouseClick(import->PushButton3, Qt::LeftButton);  // "Open"
    ASSERT_EQ(import->nx, 4) << "the stack came in";
    Settle();
    closeWorkspace();
    QTest::mouseClick(import->PushButton1, Qt::LeftButton);  // "Done"
    w = freshAfter({});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Title(), QStringLiteral("s.pic"));
    EXPECT_EQ(w->imgsize, 4) << "the merged stack taken in";
    kept(second, "the import window's Done");
    Module1::startfol = nullptr;
}

}  // namespace
}  // namespace qv::desktop
