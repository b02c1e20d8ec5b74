/*
 * Startup tests: they drive the application object's open and open-document events, and the
 * session's launch delivery, on a fresh session per test. After DrainEvents runs queued work, they
 * check the Module1 globals, the open windows, the menu state and the messages collected by fake_.
 * The missing-file cases take their expected text from a drop of the same file, and they finish by
 * pressing Start on the splash through PressStart to reach the workspace. A last test builds its
 * own Session in a scope to check that destroying it resets every global and registry.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/application_object.h"
#include "app/file_types.h"
#include "app/globals.h"
#include "app/splash.h"
#include "platform/core/filetypes.h"
#include "platform/core/picture_reader.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "support/plain_text.h"
#include "support/session_fixture.h"
#include "workspace/workspace_window.h"

namespace qv {
namespace {

using test::DrainEvents;
using StartupTest = test::SessionTest;

// Wraps FolderItem::FromPath. The paths given need not exist on disk, as with /data/a.tif below.
FolderItemPtr File(const QString& path) { return FolderItem::FromPath(path); }

// The splash's movie has played for 2500 ms and the user clicks Start.
void PressStart() {
    // Timer1_Action runs before the click so that Start responds at once. The ASSERT here only
    // leaves this void helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test.
    Window8* splash = Window8::existing();
    ASSERT_TRUE(splash);
    splash->Timer1_Action();
    QTest::mouseClick(splash->PushButton1, Qt::LeftButton);
    DrainEvents();
}

TEST_F(StartupTest, GlobalsExistBeforeAnyWindow) {
    // These are the values the session's globals hold before any window opens. The finaliser test
    // below expects them to be emptied afterwards.
    EXPECT_EQ(Module1::iroi, (std::vector<std::int32_t>{0, 0, 0, 0}));
    EXPECT_FALSE(Module1::startfol);
    EXPECT_TRUE(Module1::versionDetails.isEmpty());
    EXPECT_FALSE(Module1::okuser);
    EXPECT_EQ(WindowCount(), 0);
    ASSERT_TRUE(App());
    EXPECT_EQ(App()->MenuBar, TheMenuBar());
    EXPECT_TRUE(FileTypeRegistry::Find(QStringLiteral("image/biorad")));
}

TEST_F(StartupTest, OpenShowsOnlyTheSplash) {
    // The splash appears only once the event loop has run, so events are drained before counting
    // windows.
    App()->Event_Open();
    DrainEvents();
    ASSERT_EQ(WindowCount(), 1);
    EXPECT_EQ(WindowAt(0)->Title(), QStringLiteral("Quorvane beta"));
    EXPECT_TRUE(WindowAt(0)->isVisible());
    EXPECT_EQ(Window1::existing(), nullptr);
}

TEST_F(StartupTest, OnlyTheLastDocumentIsRememberedAndNothingOpens) {
    // Each call replaces startfol: after a.tif then b.tif, b.tif remains, and the later null does
    // not clear it. No call opens a window.
    App()->Event_OpenDocument(File(QStringLiteral("/data/a.tif")));
    App()->Event_OpenDocument(File(QStringLiteral("/data/b.tif")));
    App()->Event_OpenDocument(nullptr);
    ASSERT_TRUE(Module1::startfol);
    EXPECT_EQ(Module1::startfol->AbsolutePath(), QStringLiteral("/data/b.tif"));
    EXPECT_EQ(WindowCount(), 0);
}

TEST_F(StartupTest, LaunchDeliversOpenThenExistingDocumentsOnly) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("cells.tif"));
    QFile f(present);
    // The file is created empty; only its existence matters for launch delivery.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    session_->DeliverLaunch({present, dir.filePath(QStringLiteral("missing.tif"))});
    // DeliverLaunch only queues its events.
    EXPECT_EQ(WindowCount(), 0) << "nothing happens before the event loop runs";
    DrainEvents();
    ASSERT_TRUE(Module1::startfol);
    EXPECT_EQ(Module1::startfol->AbsolutePath(), present);
    // The one window is the splash from the open event.
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(Window1::existing(), nullptr) << "a launch document opens no window by itself";
}

// A file named at start that does not exist (a name mistyped) is told of as
// a missing file dropped on the workspace is; a file named with it that
// exists still opens, whichever comes first.
TEST_F(StartupTest, AFileNamedAtStartThatDoesNotExistIsToldOf) {
    QTemporaryDir dir;
    const QString present = dir.filePath(QStringLiteral("cells.tif"));
    // This is a real 8 x 8 TIFF, so the workspace can read it later and take cells.tif as its
    // title.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(0xFF336699u);
    ASSERT_TRUE(picture.save(present, "TIFF"));
    const QString missing = dir.filePath(QStringLiteral("missing.tif"));
    const QString told = QStringLiteral(
        "\"missing.tif\" could not be read as a picture: the file cannot be found. It was not "
        "opened.");
    // The message a drop of the missing file produces is the exact text the launch must report.
    PictureNote dropped;
    File(missing)->OpenAsPicture(&dropped);
    EXPECT_EQ(dropped.message, told) << "what a drop of it says";
    struct Case {
        const char* what;
        QStringList paths;
        bool opens;  // cells.tif
    };
    // The missing name is tried alone, before and after the readable file. startfol should end as
    // cells.tif whenever that file is also named.
    const Case cases[] = {{"alone", {missing}, false},
                          {"before the file", {missing, present}, true},
                          {"after the file", {present, missing}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so that no case inherits the previous one's launch document or
        // messages.
        Module1::startfol.reset();
        fake_->messages.clear();
        session_->DeliverLaunch(c.paths);
        DrainEvents();
        EXPECT_EQ(fake_->messages, QStringList{told});
        EXPECT_TRUE(Window8::existing()) << "with the splash";
        EXPECT_EQ(Module1::startfol ? Module1::startfol->AbsolutePath() : QString(),
                  c.opens ? present : QString());
    }
    // The workspace opens from the last case's launch document.
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(Window1::existing());
    EXPECT_EQ(Window1::existing()->Title(), QStringLiteral("cells.tif"));
    // Still one message: opening the workspace does not report the missing file again.
    EXPECT_EQ(fake_->messages, QStringList{told}) << "told once";
}

// Files named at start whose names look like markup are named as written:
// the missing one at once, the one of two pages once the workspace has
// opened it, each in a message box that shows its text as written.
TEST_F(StartupTest, FilesNamedAtStartAreNamedAsWritten) {
    QTemporaryDir dir;
    // The names carry HTML tags, escaped entities and a %1 placeholder. Every one must come
    // through untouched, with no substitution or entity decoding.
    const QString name = QStringLiteral("<h1>BIG<u>two.tif");
    const QString present = dir.filePath(name);
    // The two-page fixture triggers the "only the first page was read" message once the workspace
    // loads it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_TEST_FIXTURES "/two_pages.tif"), present));
    const QString missing = dir.filePath(QStringLiteral("&lt;i&gt;%1 <b>gone.tif"));
    const QStringList told = {
        QStringLiteral("\"&lt;i&gt;%1 <b>gone.tif\" could not be read as a picture: the file "
                       "cannot be found. It was not opened."),
        QStringLiteral("\"<h1>BIG<u>two.tif\" holds 2 pages, and only the first page was read: "
                       "the other pages (further channels, sections or time points) are neither "
                       "shown nor measured.")};
    session_->DeliverLaunch({missing, present});
    DrainEvents();
    // Before Start, only the missing file has been reported. The page message arrives when the
    // workspace opens the file.
    EXPECT_EQ(fake_->messages.join(QLatin1Char('|')).toStdString(), told[0].toStdString());
    ASSERT_NO_FATAL_FAILURE(PressStart());
    ASSERT_TRUE(Window1::existing());
    EXPECT_EQ(Window1::existing()->Title(), name);
    EXPECT_EQ(fake_->messages.join(QLatin1Char('|')).toStdString(),
              told.join(QLatin1Char('|')).toStdString());
    for (const QString& message : fake_->messages) {
        // Each collected message is shown in a real QMessageBox. qt_msgbox_label is the object
        // name Qt gives the box's text label.
        const std::unique_ptr<QMessageBox> box = NewMessageBox(message);
        box->show();
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), message);
        EXPECT_TRUE(test::ShowsItsTextAsWritten(label)) << message.toStdString();
    }
}

// okuser becomes true on the first Show and is not reset by Close.
TEST_F(StartupTest, OkuserTurnsTrueWithTheFirstWorkspaceAndStays) {
    EXPECT_FALSE(Module1::okuser);
    Window1::instance()->Show();
    EXPECT_TRUE(Module1::okuser);
    Window1::instance()->Close();
    DrainEvents();
    EXPECT_TRUE(Module1::okuser);
}

TEST_F(StartupTest, NewWindowIsEnabledOnlyOnceAWorkspaceHasOpened) {
    App()->Event_Open();
    DrainEvents();
    // The menu bar is updated before each query so the enabled states reflect the current windows.
    TheMenuBar()->Update();
    EXPECT_FALSE(ItemEnabled(QStringLiteral("FileNewwindow")));
    EXPECT_TRUE(ItemEnabled(QStringLiteral("FileQuit")));

    Window1::instance()->Show();
    Window1::instance()->Close();
    DrainEvents();
    TheMenuBar()->Update();
    EXPECT_TRUE(ItemEnabled(QStringLiteral("FileNewwindow"))) << "stays after the workspace closed";
}

TEST_F(StartupTest, NewWindowAtApplicationLevelShowsTheWorkspace) {
    // The menu dispatch and the direct action both return false here. The first shows a workspace;
    // the second must reuse the open one rather than build another.
    EXPECT_FALSE(DispatchMenuCommand(QStringLiteral("FileNewwindow")));
    ASSERT_TRUE(Window1::existing());
    EXPECT_TRUE(Window1::existing()->isVisible());
    Window1* w = Window1::existing();
    EXPECT_FALSE(App()->_FileNewwindow_Action());
    EXPECT_EQ(Window1::existing(), w) << "an open workspace is only brought forward";
}

TEST_F(StartupTest, EveryWorkspaceTakesTheLaunchDocumentIntoItsFrameList) {
    App()->Event_OpenDocument(File(QStringLiteral("/data/cells.tif")));
    // instance() builds a workspace that puts the launch document in fola[0]. A second one built
    // after Close does the same.
    Window1* w = Window1::instance();
    ASSERT_TRUE(w->fola[0]);
    EXPECT_EQ(w->fola[0], Module1::startfol);
    w->Close();
    DrainEvents();
    Window1* again = Window1::instance();
    EXPECT_EQ(again->fola[0], Module1::startfol) << "startfol is never cleared";
}

TEST_F(StartupTest, StartButtonClickedWithTheMouseOpensTheWorkspace) {
    App()->Event_Open();
    DrainEvents();
    ASSERT_NO_FATAL_FAILURE(PressStart());
    // Start closes the splash, leaving the workspace as the only window and the front one.
    EXPECT_EQ(Window8::existing(), nullptr);
    ASSERT_TRUE(Window1::existing());
    EXPECT_TRUE(Window1::existing()->isVisible());
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(FrontWindow(), Window1::existing());
}

TEST(FinaliserTest, ReleasesEverythingTheSessionMade) {
    // This test uses no fixture, so it supplies its own fake services and a session whose lifetime
    // ends at the closing brace.
    test::ScopedFakeServices fake;
    {
        Session session;
        session.Start();
        Module1::startfol = File(QStringLiteral("/data/a.tif"));
        Module1::versionDetails = QStringLiteral("news");
        Window1::instance();
        ASSERT_TRUE(TheMenuBar());
    }
    // Drained after the session is destroyed, so deferred deletions finish before the checks.
    DrainEvents();
    EXPECT_EQ(Window1::existing(), nullptr);
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(TheMenuBar(), nullptr);
    EXPECT_EQ(App(), nullptr);
    EXPECT_FALSE(FileTypeRegistry::Find(QStringLiteral("image/any")));
    EXPECT_FALSE(FileTypes::pImageAny);
    // iroi ends empty, not as the four zeros it held at start.
    EXPECT_TRUE(Module1::iroi.empty());
    EXPECT_FALSE(Module1::startfol);
    EXPECT_TRUE(Module1::versionDetails.isEmpty());
}

}  // namespace
}  // namespace qv
