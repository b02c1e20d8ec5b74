/*
 * Tests the splash window Window8, the About window Window3, the version check against an update
 * server and the ways each window leads on to the workspace Window1. SplashTest points the update
 * check at a port where nothing listens unless a test starts a PageServer, a one-answer HTTP
 * server on the loopback address, and it closes every window afterwards. ReadVersionReply and
 * OwnVersionText are checked directly on fixed texts. LeadOnTest pairs every button, key and click
 * that leaves a window with documents that bring a message. Through a modal fake it checks that
 * the workspace shows, and the old window is gone, before the single message appears.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "app/addresses.h"
#include "app/update_alert.h"
#include "app/application_object.h"
#include "app/globals.h"
#include "app/resources.h"
#include "app/version.h"
#include "app/about_window.h"
#include "app/splash.h"
#include "biorad/biorad_import.h"
#include "biorad/core/pic_reader.h"
#include "platform/menus.h"
#include "support/bmp_bytes.h"
#include "support/plain_text.h"
#include "support/session_fixture.h"
#include "workspace/workspace_window.h"

namespace qv {
namespace {

using test::DrainEvents;

// Serves one fixed HTTP answer to every request on 127.0.0.1.
class PageServer {
public:
    // Port 0 lets the system pick a free port; Base reads the chosen one back, so tests never
    // clash over a fixed port.
    PageServer(int status, const QByteArray& body) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this, status, body] {
            // All pending connections are taken in one signal, since several may queue before the
            // handler runs.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [s, status, body] {
                    const QByteArray request = s->readAll();
                    // Only the request target is kept: for "GET /QV/qvcurrentversion.txt HTTP/1.1"
                    // the next space is at 28, so mid(4, 24) gives the 24-character path.
                    if (request.startsWith("GET ")) path = request.mid(4, request.indexOf(' ', 4) - 4);
                    // The reply carries the fixed status with a placeholder reason, an exact
                    // Content-Length and Connection: close; the socket then disconnects so the
                    // client sees where the body ends.
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                             QByteArray::number(body.size()) +
                             "\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    // Static, so it is shared by all PageServer objects and holds the last GET target any of them
    // saw.
    static inline QByteArray path;

private:
    QTcpServer server_;
};

class SplashTest : public test::SessionTest {
protected:
    void SetUp() override {
        test::SessionTest::SetUp();
        SetUpdateServer(QStringLiteral("http://127.0.0.1:1"));  // nothing listens there
    }
    void TearDown() override {
        // Counting down from the last index keeps the remaining indices valid if Close drops a
        // window from the list.
        for (int i = WindowCount() - 1; i >= 0; --i) WindowAt(i)->Close();
        SetUpdateServer(QString());
        // Reset so a test that pointed resources at an empty folder does not affect the next one.
        ResourceFile::SetRoot(QString());
        test::SessionTest::TearDown();
    }
    Window8* OpenSplash() {
        // The wait, up to 20 s, ends once Timer1 leaves mode 0, which the first test shows as mode
        // 1 once Play has started.
        App()->Event_Open();
        Window8* s = Window8::existing();
        EXPECT_TRUE(QTest::qWaitFor([s] { return s->Timer1->Mode() != 0; }, 20000))
            << "the logo movie plays";
        return s;
    }
};

TEST_F(SplashTest, StartBecomesTheDefaultButtonOnlyAfterTheMoviePlays) {
    // The version parts are set before opening, so the splash shows them joined with dots as
    // 2.1.3.
    App()->MajorVersion = 2;
    App()->MinorVersion = 1;
    App()->BugVersion = 3;
    Window8* s = OpenSplash();
    EXPECT_EQ(s->StaticText2->Text(), QStringLiteral("2.1.3"));
    EXPECT_EQ(s->MoviePlayer1->height(), 276);
    ASSERT_TRUE(s->MoviePlayer1->CurrentFrame()) << "the logo movie shows";
    EXPECT_EQ(s->Timer1->Mode(), 1) << "Play started the 2500 ms countdown";
    EXPECT_FALSE(ControlVisible(s->StaticText5));
    EXPECT_EQ(s->PushButton1->Caption(), QStringLiteral("Loading..."));
    EXPECT_FALSE(s->PushButton1->isEnabled());

    // Fire runs the countdown's action at once instead of after 2500 ms; only then does the button
    // read Start, become enabled and become the default.
    s->Timer1->Fire();
    EXPECT_EQ(s->PushButton1->Caption(), QStringLiteral("Start"));
    EXPECT_TRUE(s->PushButton1->isEnabled());
    EXPECT_EQ(s->DefaultButton(), s->PushButton1);
    // Return goes to the default button, which closes the splash and shows the workspace.
    QTest::keyClick(s, Qt::Key_Return);
    DrainEvents();
    EXPECT_FALSE(Window8::existing());
    ASSERT_TRUE(Window1::existing());
    EXPECT_TRUE(Window1::existing()->isVisible());
}

TEST_F(SplashTest, WithoutAPlayableMovieTheButtonStaysLoading) {
    QTemporaryDir empty;
    // An empty resource root leaves no movie to play; releasing resources loaded earlier keeps
    // them from being reused.
    ResourceFile::SetRoot(empty.path());
    ReleaseResources();
    App()->Event_Open();
    Window8* s = Window8::existing();
    // A short fixed wait is used because a timer that never starts gives nothing to wait for; its
    // mode stays 0 and StaticText5 appears.
    QTest::qWait(50);
    EXPECT_EQ(s->Timer1->Mode(), 0);
    EXPECT_TRUE(ControlVisible(s->StaticText5));
    EXPECT_EQ(s->StaticText5->Text(),
              QStringLiteral("If you cannot see a moving logo you need to install QuickTime! "));
    EXPECT_FALSE(s->PushButton1->isEnabled());
    EXPECT_EQ(s->PushButton1->Caption(), QStringLiteral("Loading..."));
}

TEST_F(SplashTest, AClickOnTheWindowLeadsOnButHotSpotLabelsAndPlayerDoNot) {
    Window8* s = OpenSplash();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
    // Maps a control's centre into window coordinates, so the clicks go through the window as real
    // ones do.
    auto at = [s](QWidget* c) { return c->mapTo(s, c->rect().center()); };
    // None of these three clicks, on Canvas1, StaticText1 and the player, leads on; one of them
    // sets the player to small().
    QTest::mouseClick(s->windowHandle(), Qt::LeftButton, {}, at(s->Canvas1));
    QTest::mouseClick(s->windowHandle(), Qt::LeftButton, {}, at(s->StaticText1));
    QTest::mouseClick(s->windowHandle(), Qt::LeftButton, {}, at(s->MoviePlayer1));
    DrainEvents();
    ASSERT_EQ(Window8::existing(), s);
    EXPECT_EQ(s->MoviePlayer1->Movie(), small()) << "the hot spot plays the other movie";
    EXPECT_FALSE(Window1::existing());

    // the window background, before Start is enabled
    QTest::mouseClick(s->windowHandle(), Qt::LeftButton, {}, s->Content()->mapTo(s, QPoint(20, 400)));
    // A click on the bare background at (20, 400) leads on even though Start is still disabled.
    DrainEvents();
    EXPECT_FALSE(Window8::existing());
    EXPECT_TRUE(Window1::existing());
}

TEST_F(SplashTest, TheCloseBoxOpensNoWorkspace) {
    Window8* s = OpenSplash();
    // Closing the splash itself is taken as not starting: no workspace opens and okuser stays
    // false.
    s->Close();
    DrainEvents();
    EXPECT_FALSE(Window1::existing());
    EXPECT_FALSE(Module1::okuser);
}

TEST(VersionTest, ServerTextsAgainstOwnVersion) {
    struct Case {
        const char* content;
        const char* own;
        bool newer;
        const char* details;
    };
    // Replies are split at '*': the second field is the server's version, compared as a number
    // with own, and the third is the details. "*300*three" is not newer than "2100" because 300 <
    // 2100, even though "300" sorts after "2100" as text. "abc" is never newer, and a missing
    // third field gives empty details.
    for (const Case& c : {Case{"x*210*Faster fluorograms", "200", true, "Faster fluorograms"},
                          Case{"x*200*Same", "200", false, "Same"},
                          Case{"x*199*Older", "200", false, "Older"},
                          Case{"no separator at all", "200", false, ""},
                          Case{"x**empty field", "200", false, "empty field"},
                          Case{"x*abc*word", "200", false, "word"},
                          Case{"x*210", "200", true, ""},
                          Case{"*300*three", "2100", false, "three"},
                          Case{"", "200", false, ""}}) {
        const VersionReply r = ReadVersionReply(QString::fromUtf8(c.content), QString::fromUtf8(c.own));
        EXPECT_EQ(r.newer, c.newer) << c.content;
        EXPECT_EQ(r.details, QString::fromUtf8(c.details)) << c.content;
    }
    // The three parts are written one after another: 2, 10, 0 gives "2100" and 2, 0, 0 gives
    // "200".
    EXPECT_EQ(OwnVersionText(2, 10, 0), QStringLiteral("2100"));
    EXPECT_EQ(OwnVersionText(2, 0, 0), QStringLiteral("200"));
}

TEST_F(SplashTest, ANewerVersionOnALocalServerBeepsAndOpensTheAlert) {
    // The reply names version 210; own version 2.0.0 gives "200", so 210 is newer. The two lines
    // of details are split by a carriage return.
    PageServer server(200, "Quorvane*210*Line one\rLine two");
    SetUpdateServer(server.Base());
    App()->MajorVersion = 2;
    App()->MinorVersion = 0;
    App()->BugVersion = 0;
    App()->Event_Open();
    ASSERT_TRUE(QTest::qWaitFor([] { return alertDownloadWin::existing() != nullptr; }, 20000));
    // The check asks for this fixed path under the server's base.
    EXPECT_EQ(PageServer::path, QByteArray("/QV/qvcurrentversion.txt"));
    // A newer version beeps exactly once and opens the alert.
    EXPECT_EQ(fake_->beeps, 1);
    alertDownloadWin* alert = alertDownloadWin::existing();
    EXPECT_EQ(alert->Title(), QStringLiteral("Version Update"));
    // The details keep the \r between their lines.
    EXPECT_EQ(alert->StaticText2->Text(), QStringLiteral("Line one\rLine two"));
    EXPECT_EQ(alert->PushButton3->Caption(), QStringLiteral("Not now "));
    EXPECT_EQ(alert->DefaultButton(), alert->PushButton1);
    // PushButton1, the default button, asks to open the home page once and closes the alert.
    alert->PushButton1->click();
    EXPECT_EQ(fake_->urls, QStringList{HomePage()});
    EXPECT_FALSE(alertDownloadWin::existing());
}

// The update server's text shows in the alert as written, markup or not.
TEST_F(SplashTest, TheUpdateAlertShowsTheServersTextAsWritten) {
    // Markup and entities are included so that rendering them would show up as a difference.
    Module1::versionDetails = QStringLiteral("<h1>Version 2.1</h1>\r<u>Faster</u> &amp; <b>more");
    alertDownloadWin* alert = alertDownloadWin::instance();
    alert->Show();
    DrainEvents();
    EXPECT_EQ(alert->StaticText2->Text(), Module1::versionDetails);
    // The label's own text has the \r turned into \n, while Text() keeps the stored form.
    EXPECT_EQ(alert->StaticText2->text(),
              QStringLiteral("<h1>Version 2.1</h1>\n<u>Faster</u> &amp; <b>more"));
    EXPECT_TRUE(test::ShowsItsTextAsWritten(alert->StaticText2));
}

TEST_F(SplashTest, AnErrorPageIsReadAllTheSameAndALateReplyIsHarmless) {
    PageServer server(404, "<html>Not Found</html>");
    SetUpdateServer(server.Base());
    // Set beforehand so that its change to empty proves the reply was parsed.
    Module1::versionDetails = QStringLiteral("old");
    Window8* s = OpenSplash();
    s->Close();  // the splash goes before the reply arrives
    // The 404 body is parsed like any reply; "<html>Not Found</html>" has no '*', so the details
    // become empty and nothing counts as newer.
    EXPECT_TRUE(QTest::qWaitFor([] { return Module1::versionDetails.isEmpty(); }, 20000))
        << "the 404 page was read: no field 3";
    EXPECT_FALSE(alertDownloadWin::existing());
    // There is no alert and no beep, even though the reply comes after the splash has closed.
    EXPECT_EQ(fake_->beeps, 0);
}

TEST_F(SplashTest, NoServerShowsNothing) {
    // With the default port 1 nothing answers, so the preset details survive the 200 ms wait.
    Module1::versionDetails = QStringLiteral("kept");
    OpenSplash();
    QTest::qWait(200);
    EXPECT_EQ(Module1::versionDetails, QStringLiteral("kept"));
    EXPECT_FALSE(alertDownloadWin::existing());
}

// Documents that the workspace tells of as it opens them: a stack of two
// pages, a picture file cut short, and a Bio-Rad file too short to read, which
// the import window tells of. Each is written into `dir`; `message` is what
// the user is told.
struct ToldDocument {
    const char* what;
    QString path;
    QString message;
};

// Each expected message comes from opening the file the way the workspace does, so the test
// follows that wording; the PIC message comes from PicProblem with an empty header and a size of
// 4.
std::vector<ToldDocument> ToldDocuments(const QTemporaryDir& dir) {
    std::vector<ToldDocument> documents;
    auto write = [&dir](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return path;
    };
    auto told = [](const QString& path) {
        PictureNote note;
        FolderItem::FromPath(path)->OpenAsPicture(&note);
        return note.message;
    };
    // The two-page fixture is copied into dir so that every document lives in the same temporary
    // folder.
    QFile stack(QStringLiteral(QV_TEST_FIXTURES "/two_pages.tif"));
    EXPECT_TRUE(stack.open(QIODevice::ReadOnly));
    const QString pages = write(QStringLiteral("stack.tif"), stack.readAll());
    documents.push_back({"two pages", pages, told(pages)});
    // The first 30 bytes of an 8-bit BMP of 4 x 4 pixels.
    const QByteArray bmp = test::BmpHead(40, 4, 4, 8, 0, 16, 14 + 40 + 1024, 14 + 40 + 1024 + 16);
    // Only the first 30 bytes are written, so the BMP is cut short.
    const QString cut = write(QStringLiteral("cut.bmp"), bmp.left(30));
    documents.push_back({"refused", cut, told(cut)});
    // Four zero bytes, too short for a PIC header.
    const QString pic = write(QStringLiteral("short.pic"), QByteArray(4, '\0'));
    documents.push_back({"short PIC", pic, PicProblem(QStringLiteral("short.pic"), PicHeader{}, 4)});
    // Every document must bring a message; otherwise the lead-on checks below would prove nothing.
    for (const ToldDocument& d : documents) EXPECT_FALSE(d.message.isEmpty()) << d.what;
    return documents;
}

// A window that closes itself and opens the workspace, whose launch document
// brings a message, while every message box runs its own event loop as a
// modal box does: whatever button or key led on, the program goes on, the
// window that closed is gone, and the workspace shows, then tells its message
// once.
class LeadOnTest : public SplashTest {
protected:
    void SetUp() override {
        SplashTest::SetUp();
        // With modal set, each message box runs its own event loop, so events queued behind it run
        // while it shows.
        fake_->modal = true;
        // Records, at the moment each message appears, whether the workspace is visible and in
        // front and whether the closing window has closed; a null closing counts as closed.
        fake_->onMessage = [this](const QString&) {
            // What stands as the message shows.
            const Window1* w = Window1::existing();
            shownBeforeMessage << (w && w->isVisible() && FrontWindow() == w);
            leftBeforeMessage << (!closing || closing->Closed());
        };
    }
    void CloseAll() {
        // Windows are closed from the last index down, then the records are cleared for the next
        // round.
        for (int i = WindowCount() - 1; i >= 0; --i) WindowAt(i)->Close();
        DrainEvents();
        fake_->messages.clear();
        shownBeforeMessage.clear();
        leftBeforeMessage.clear();
    }
    // After a way on from the window `closing`, with `document` handed to the program.
    void ExpectLedOn(const ToldDocument& document) {
        DrainEvents();
        // closing is a QPointer, so it reads null once the window object has been deleted.
        EXPECT_FALSE(closing) << "the window that closed is gone";
        ASSERT_TRUE(Window1::existing());
        EXPECT_TRUE(Window1::existing()->isVisible());
        EXPECT_EQ(fake_->messages, QStringList{document.message}) << "told once";
        // A single entry in each list means one message came, and both conditions held when it
        // did.
        EXPECT_EQ(shownBeforeMessage, QList<bool>{true}) << "the workspace shows first";
        EXPECT_EQ(leftBeforeMessage, QList<bool>{true}) << "the window that led on closed first";
    }
    QPointer<Window> closing;  // the window that closes and opens the workspace
    QList<bool> shownBeforeMessage;
    QList<bool> leftBeforeMessage;
};

TEST_F(LeadOnTest, EveryPressAndKeyOnTheSplash) {
    QTemporaryDir dir;
    enum class Target { Background, Start, Loading, ReturnKey, EnterKey };
    struct Way {
        const char* what;
        Target target;
        Qt::MouseButton button;
    };
    // Each mouse button on the background, on Start and on the greyed Loading... button, plus both
    // the Return and Enter keys.
    const Way ways[] = {
        {"background, right", Target::Background, Qt::RightButton},
        {"background, left", Target::Background, Qt::LeftButton},
        {"background, middle", Target::Background, Qt::MiddleButton},
        {"Start, right", Target::Start, Qt::RightButton},
        {"Start, left", Target::Start, Qt::LeftButton},
        {"Start, middle", Target::Start, Qt::MiddleButton},
        {"Loading..., right", Target::Loading, Qt::RightButton},
        {"Loading..., left", Target::Loading, Qt::LeftButton},
        {"Loading..., middle", Target::Loading, Qt::MiddleButton},
        {"Return", Target::ReturnKey, Qt::NoButton},
        {"Enter", Target::EnterKey, Qt::NoButton},
    };
    // Three documents, two ways in and eleven ways on give 66 rounds, each ending with CloseAll.
    for (const ToldDocument& document : ToldDocuments(dir)) {
        for (const bool handedOver : {false, true}) {
            for (const Way& way : ways) {
                SCOPED_TRACE(QStringLiteral("%1, %2, %3")
                                 .arg(QString::fromUtf8(document.what),
                                      handedOver ? QStringLiteral("handed over by a second start")
                                                 : QStringLiteral("named at start"),
                                      QString::fromUtf8(way.what))
                                 .toStdString());
                Module1::startfol.reset();
                // Named at start, the document arrives before the splash opens; handed over, it
                // arrives afterwards through the session.
                if (!handedOver) App()->Event_OpenDocument(FolderItem::FromPath(document.path));
                App()->Event_Open();
                Window8* s = Window8::existing();
                ASSERT_TRUE(s);
                ASSERT_TRUE(QTest::qWaitForWindowExposed(s));
                // Timer1_Action enables Start, except in the Loading cases, where the button must
                // stay greyed.
                if (way.target != Target::Loading) s->Timer1_Action();
                if (handedOver) session_->TakeHandedDocuments({document.path});
                ASSERT_EQ(s->PushButton1->isEnabled(), way.target != Target::Loading);
                closing = s;
                QWidget* button = s->PushButton1;
                // Background presses go to (20, 400) in the content; the others go to the button's
                // centre.
                const QPoint at = way.target == Target::Background
                                      ? s->Content()->mapTo(s, QPoint(20, 400))
                                      : button->mapTo(s, button->rect().center());
                if (way.target == Target::ReturnKey)
                    QTest::keyClick(s->windowHandle(), Qt::Key_Return);
                else if (way.target == Target::EnterKey)
                    QTest::keyClick(s->windowHandle(), Qt::Key_Enter);
                else
                    QTest::mouseClick(s->windowHandle(), way.button, {}, at);
                if (way.target == Target::Loading) {
                    // A greyed button takes no press: the splash stays, and
                    // a press on its background leads on from there.
                    DrainEvents();
                    ASSERT_TRUE(closing && !closing->Closed());
                    EXPECT_FALSE(Window1::existing());
                    EXPECT_TRUE(fake_->messages.isEmpty());
                    QTest::mouseClick(s->windowHandle(), way.button, {},
                                      s->Content()->mapTo(s, QPoint(20, 400)));
                }
                ExpectLedOn(document);
                CloseAll();
            }
        }
    }
}

// The About window's key, click and close box, after the workspace was
// closed: each builds a fresh workspace, which loads the launch document.
TEST_F(LeadOnTest, EveryWayOutOfTheAboutWindowToAFreshWorkspace) {
    QTemporaryDir dir;
    enum class Way { Key, RightClick, LeftClick, CloseBox };
    for (const ToldDocument& document : ToldDocuments(dir)) {
        for (const Way way : {Way::Key, Way::RightClick, Way::LeftClick, Way::CloseBox}) {
            SCOPED_TRACE(QStringLiteral("%1, way %2")
                             .arg(QString::fromUtf8(document.what))
                             .arg(static_cast<int>(way))
                             .toStdString());
            // The launch document is named first, then About is shown with no workspace open.
            App()->Event_OpenDocument(FolderItem::FromPath(document.path));
            Window3* about = Window3::instance();
            about->Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
            ASSERT_FALSE(Window1::existing());
            closing = about;
            // A point inside the About window's content, used for both clicks.
            const QPoint inside(5, 290);
            switch (way) {
                case Way::Key:
                    // Any key leads on; A is used here.
                    QTest::keyClick(about->windowHandle(), Qt::Key_A);
                    break;
                case Way::RightClick:
                    QTest::mouseClick(about->windowHandle(), Qt::RightButton, {}, inside);
                    break;
                case Way::LeftClick:
                    QTest::mouseClick(about->windowHandle(), Qt::LeftButton, {}, inside);
                    break;
                case Way::CloseBox: {
                    // As the desktop closes it: the close event reaches its window.
                    QCloseEvent close;
                    // The close event goes to the QWindow rather than the widget, following the
                    // path a desktop close takes.
                    QCoreApplication::sendEvent(about->windowHandle(), &close);
                    break;
                }
            }
            ExpectLedOn(document);
            CloseAll();
        }
    }
}

// File > New window in the workspace closes it and opens a fresh one, which
// loads the launch document again and tells of it again.
TEST_F(LeadOnTest, NewWindowReplacesTheWorkspace) {
    QTemporaryDir dir;
    for (const ToldDocument& document : ToldDocuments(dir)) {
        SCOPED_TRACE(document.what);
        App()->Event_OpenDocument(FolderItem::FromPath(document.path));
        Window1* first = Window1::instance();
        first->Show();
        DrainEvents();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first));
        fake_->messages.clear();
        shownBeforeMessage.clear();
        leftBeforeMessage.clear();
        closing = first;
        // New window closes this workspace and builds another, which loads the document and tells
        // of it again.
        DispatchMenuCommand(QStringLiteral("FileNewwindow"), first);
        ExpectLedOn(document);
        // Not counting Window4 when it exists, the new workspace is the only window left.
        EXPECT_EQ(WindowCount() - (Window4::existing() ? 1 : 0), 1);
        CloseAll();
    }
}

class AboutTest : public test::SessionTest {};

TEST_F(AboutTest, FixedVersionAndEveryWayOutBringsTheWorkspaceBack) {
    // MajorVersion is set to 7, yet the text below still reads Version 2.0.0: that line does not
    // follow the version fields.
    App()->MajorVersion = 7;
    Window1::instance()->Show();
    Window3* about = Window3::instance();
    about->Show();
    EXPECT_EQ(about->StaticText2->Text(), QStringLiteral("Version 2.0.0"));
    EXPECT_TRUE(about->StaticText3->Text().endsWith(QStringLiteral("et c. \rClick window to start.")));
    ASSERT_TRUE(about->Canvas1->Backdrop());
    EXPECT_EQ(about->Canvas1->Backdrop()->Width(), 128);
    // A key closes About, and the workspace comes back to the front.
    QTest::keyClick(about, Qt::Key_A);
    DrainEvents();
    EXPECT_FALSE(Window3::existing());
    EXPECT_EQ(FrontWindow(), Window1::existing());

    // A click anywhere on it, on the logo and the texts too.
    for (const char* where : {"", "Canvas1", "StaticText1", "StaticText2", "StaticText3"}) {
        SCOPED_TRACE(where);
        Window3* shown = Window3::instance();
        shown->Show();
        DrainEvents();
        const QWidget* target =
            *where ? shown->ControlNamed<QWidget>(QString::fromUtf8(where)) : shown->Content();
        ASSERT_TRUE(target);
        const QPoint inside =
            *where ? QPoint(target->width() / 2, target->height() / 2) : QPoint(5, 290);
        // Through the window, as a click on the screen comes.
        QTest::mouseClick(shown->windowHandle(), Qt::LeftButton, {}, target->mapTo(shown, inside));
        DrainEvents();
        EXPECT_FALSE(Window3::existing());
        EXPECT_EQ(FrontWindow(), Window1::existing());
    }

    // closing it after the workspace was closed opens a fresh workspace
    Window1::existing()->Close();
    Window3::instance()->Show();
    Window3::existing()->Close();
    DrainEvents();
    ASSERT_TRUE(Window1::existing());
    EXPECT_TRUE(Window1::existing()->isVisible());
    Window1::existing()->Close();
}

}  // namespace
}  // namespace qv
