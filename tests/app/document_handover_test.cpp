/*
 * Tests how document paths from a second start of the program reach a copy that is already
 * running, through a local socket named by DocumentHandover's server. The running side calls
 * Listen with a callback that receives each list of paths. The second side calls HandOver and
 * learns whether the paths were taken. SecondStart runs HandOver on a worker thread while the test
 * thread keeps processing events, so both ends can live in one process. Other tests cover a
 * leftover socket file, a name already in use, what the session does with handed documents, the
 * second start's message and the per-display server name.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <atomic>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "app/globals.h"
#include "app/session.h"
#include "platform/document_handover.h"
#include "platform/menus.h"
#include "support/session_fixture.h"
#include "workspace/workspace_window.h"

namespace qv {
namespace {

using test::DrainEvents;

// A second start, run beside the event loop of the running program.
bool SecondStart(const QString& server, const QStringList& paths) {
    // done is atomic because the worker sets it while this thread polls it; taken is read only
    // after join, once the worker has finished writing it.
    std::atomic<bool> done = false;
    bool taken = false;
    std::thread start([&] {
        taken = DocumentHandover(server).HandOver(paths);
        done = true;
    });
    // Events are processed in 20 ms slices so the listening side, which answers from this thread's
    // event loop, can accept and read the connection while HandOver waits.
    const QDeadlineTimer deadline(10000);
    while (!done && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // join waits for the worker even when the 10 s deadline has passed, so the lambda's references
    // to these locals never outlive this frame.
    start.join();
    // Events still queued when the worker ends are handled before the caller checks what the
    // callback recorded.
    DrainEvents();
    return taken;
}

class HandoverTest : public test::SessionTest {
protected:
    void SetUp() override {
        test::SessionTest::SetUp();
        // Each test has a server of its own, unknown to any other process.
        server = dir.filePath(QStringLiteral("documents"));
    }
    // A small picture file.
    QString Touch(const QString& name) {
        // Writes an 8 x 8 TIFF into the test's temporary folder and returns its full path;
        // EXPECT_TRUE is used because gtest's ASSERT macros only work in functions returning void.
        const QString path = dir.filePath(name);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(0xFF336699u);
        EXPECT_TRUE(picture.save(path, "TIFF"));
        return path;
    }
    // dir is removed with its contents when the fixture ends, so the socket file and the pictures
    // go with it.
    QTemporaryDir dir;
    QString server;
};

TEST_F(HandoverTest, DocumentsOfASecondStartOpenInTheRunningProgram) {
    // Two second starts each reach the callback as a separate list, in arrival order; the session
    // keeps b, the last existing path, as startfol.
    DocumentHandover running(server);
    std::vector<QStringList> lists;
    ASSERT_TRUE(running.Listen([&](const QStringList& paths) {
        lists.push_back(paths);
        session_->DeliverDocuments(paths);
    }));
    Window1::instance()->Show();
    DrainEvents();

    const QString a = Touch(QStringLiteral("a.tif")), b = Touch(QStringLiteral("b.tif"));
    EXPECT_TRUE(SecondStart(server, {a, b}));
    // A list whose only file does not exist still counts as taken: HandOver returns true because
    // the running side received it.
    EXPECT_TRUE(SecondStart(server, {dir.filePath(QStringLiteral("gone.tif"))}));
    ASSERT_EQ(lists.size(), 2u) << "each start's list, in the order they came";
    EXPECT_EQ(lists[0], (QStringList{a, b}));
    ASSERT_TRUE(Module1::startfol);
    EXPECT_EQ(Module1::startfol->AbsolutePath(), b)
        << "handled as OpenDocument events: the last existing one is kept";

    // the next workspace opens it
    DispatchMenuCommand(QStringLiteral("FileNewwindow"), Window1::existing());
    DrainEvents();
    ASSERT_TRUE(Window1::existing());
    // The new workspace is titled after the kept document, b.tif.
    EXPECT_EQ(Window1::existing()->Title(), QStringLiteral("b.tif"));
}

TEST_F(HandoverTest, WithNoProgramRunningTheStartGoesOnAsUsual) {
    // Nothing listens on this fresh name, so HandOver returns false and the caller goes on as a
    // program of its own.
    EXPECT_FALSE(DocumentHandover(server).HandOver({Touch(QStringLiteral("a.tif"))}, 500));
}

TEST_F(HandoverTest, ASocketLeftByACrashIsReplaced) {
    // a socket bound and never closed, as a crashed program leaves it
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(server);
    // The path must be strictly shorter than sun_path, so that the zeroed byte after it ends the
    // string that bind reads.
    ASSERT_LT(static_cast<size_t>(path.size()), sizeof(address.sun_path));
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    // Closing without unlinking leaves the socket file on disk with nothing listening behind it.
    ASSERT_TRUE(QFile::exists(server));

    DocumentHandover running(server);
    QStringList got;
    // Listen succeeding here shows the stale file did not stop it, and the handed path arrives
    // through the new listener.
    ASSERT_TRUE(running.Listen([&](const QStringList& paths) { got = paths; }));
    const QString a = Touch(QStringLiteral("a.tif"));
    EXPECT_TRUE(SecondStart(server, {a}));
    EXPECT_EQ(got, QStringList{a});
}

TEST_F(HandoverTest, ARunningProgramKeepsItsName) {
    DocumentHandover first(server);
    ASSERT_TRUE(first.Listen([](const QStringList&) {}));
    DocumentHandover second(server);
    // A second Listen on a name whose owner still answers fails, and the first keeps listening.
    EXPECT_FALSE(second.Listen([](const QStringList&) {})) << "a live server is not replaced";
    EXPECT_TRUE(first.Listening());
}

TEST_F(HandoverTest, TheRunningProgramBringsItsFrontWindowForward) {
    Window1* w = Window1::instance();
    w->Show();
    DrainEvents();
    QWidget other;  // another program's window, in front and active
    other.setWindowTitle(QStringLiteral("another program"));
    other.show();
    other.activateWindow();
    DrainEvents();
    ASSERT_EQ(QApplication::activeWindow(), &other);

    // Handing documents raises the workspace above the other program's active window.
    session_->TakeHandedDocuments({Touch(QStringLiteral("a.tif"))});
    DrainEvents();
    EXPECT_EQ(QApplication::activeWindow(), w);
    ASSERT_TRUE(Module1::startfol) << "and the documents are taken as before";
    EXPECT_EQ(Module1::startfol->Name(), QStringLiteral("a.tif"));

    // A minimized workspace is restored too, not only activated.
    w->showMinimized();
    DrainEvents();
    session_->TakeHandedDocuments({Touch(QStringLiteral("b.tif"))});
    DrainEvents();
    EXPECT_FALSE(w->isMinimized());
}

// A file handed over that does not exist is told of by the running program
// as a missing file dropped is, once its event loop runs again (a message
// box's own loop is not run from within the hand-over's read); the file
// named with it that exists is taken at once.
TEST_F(HandoverTest, AHandedFileThatDoesNotExistIsToldOf) {
    Window1::instance()->Show();
    DrainEvents();
    const QString a = Touch(QStringLiteral("a.tif"));
    // Both orders are tried, so it makes no difference whether the missing file comes first or
    // last.
    for (const QStringList& paths : {QStringList{a, dir.filePath(QStringLiteral("gone.tif"))},
                                     QStringList{dir.filePath(QStringLiteral("gone.tif")), a}}) {
        // Cleared each round so the checks below see only this round's result.
        Module1::startfol.reset();
        fake_->messages.clear();
        session_->TakeHandedDocuments(paths);
        ASSERT_TRUE(Module1::startfol);
        EXPECT_EQ(Module1::startfol->AbsolutePath(), a);
        // Nothing is told yet: the message waits for the event loop, while the existing file has
        // already been taken.
        EXPECT_TRUE(fake_->messages.isEmpty());
        DrainEvents();
        // Once the loop runs, exactly one message names the missing file by its file name only.
        EXPECT_EQ(fake_->messages,
                  QStringList{"\"gone.tif\" could not be read as a picture: the file cannot be "
                              "found. It was not opened."});
        EXPECT_EQ(Module1::startfol->AbsolutePath(), a);
    }
}

TEST_F(HandoverTest, TheSecondStartSaysWhatTheNextWorkspaceOpens) {
    const QString a = Touch(QStringLiteral("a.tif")), b = Touch(QStringLiteral("b.tif"));
    const QString gone = dir.filePath(QStringLiteral("gone.tif"));
    const QString took = QStringLiteral(
        "Quorvane is already running on this display and took the files. Its next workspace "
        "window opens %1 (File > New window opens one now).");
    // With two existing files the message names the last one, b.tif.
    EXPECT_EQ(HandedOverMessage({a, b}), took.arg(QStringLiteral("b.tif")));
    EXPECT_EQ(HandedOverMessage({a, gone}), took.arg(QStringLiteral("a.tif")))
        << "the last that exists";
    EXPECT_EQ(HandedOverMessage({gone}),
              QStringLiteral("Quorvane is already running on this display and was handed the "
                             "files, but none of them exists: it has nothing to open."));
}

TEST_F(HandoverTest, ASecondStartOfTheProgramHandsOverAndSaysSoOnStandardError) {
    // the program itself, started as a user starts it, with a runtime folder of its own
    QTemporaryDir runtime;
    // The runtime folder gets owner-only read, write and search rights, the mode a runtime
    // directory has.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner));
    // XDG_RUNTIME_DIR is changed only long enough to build the name and start listening, then
    // restored or unset as it was, so later tests see the original environment.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString name = DocumentHandover::DefaultServerName();
    DocumentHandover running(name);
    QStringList got;
    const bool listening = running.Listen([&](const QStringList& paths) { got = paths; });
    if (saved.isNull()) qunsetenv("XDG_RUNTIME_DIR");
    else qputenv("XDG_RUNTIME_DIR", saved);
    ASSERT_TRUE(listening);
    // The name lies inside the temporary runtime folder, so a child given the same variable finds
    // it.
    EXPECT_TRUE(name.startsWith(runtime.path()));

    const QString b = Touch(QStringLiteral("b.tif"));
    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // The child gets the same Qt platform because the server name ends with a key built from the
    // platform name, as the last test shows.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    start.setProcessEnvironment(env);
    start.start(QStringLiteral(QV_PROGRAM), {b});
    const QDeadlineTimer deadline(20000);
    while (start.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The state is read once into ended so the kill below cannot change the verdict; killing
    // before the assert means no child outlives a failed test.
    const bool ended = start.state() == QProcess::NotRunning;
    if (!ended) {  // it did not find the running program and went on as a program of its own
        start.kill();
        start.waitForFinished();
    }
    ASSERT_TRUE(ended);
    // The second start ends normally and prints the hand-over message on standard error.
    EXPECT_EQ(start.exitCode(), 0);
    EXPECT_EQ(got, QStringList{b});
    EXPECT_TRUE(QString::fromLocal8Bit(start.readAllStandardError())
                    .contains(HandedOverMessage({b})));
}

TEST(HandoverNameTest, EachDisplayHasAProgramOfItsOwn) {
    // Wraps DisplayKey for C strings; the Wayland name defaults to empty for the X cases.
    auto key = [](const char* platform, const char* x11, const char* wayland = "") {
        return DocumentHandover::DisplayKey(QString::fromLatin1(platform), QString::fromLatin1(x11),
                                            QString::fromLatin1(wayland));
    };
    // the screens of one X display are one desktop; a local host is no other display
    EXPECT_EQ(key("xcb", ":57"), key("xcb", ":57.0"));
    // A screen number and the unix host prefix both give the same key as ":57".
    EXPECT_EQ(key("xcb", ":57"), key("xcb", "unix:57.1"));
    EXPECT_NE(key("xcb", ":57"), key("xcb", ":58"));
    EXPECT_NE(key("xcb", ":0"), key("xcb", "otherhost:0"));
    EXPECT_NE(key("wayland", "", "wayland-0"), key("wayland", "", "wayland-1"));
    // An empty Wayland name gives the same key as wayland-0.
    EXPECT_EQ(key("wayland", "", ""), key("wayland", "", "wayland-0"));
    // The platform is part of the key, so the same DISPLAY under another platform gives a
    // different key.
    EXPECT_NE(key("xcb", ":0"), key("wayland", ":0", "wayland-0"));
    // The key ends the server's file name, so slashes from a host or a relative Wayland name must
    // not survive into it.
    for (const QString& k : {key("xcb", "host/a:0"), key("wayland", "", "../w")})
        EXPECT_FALSE(k.contains(QLatin1Char('/'))) << k.toStdString();
    // the program's own name carries the display it shows on
    EXPECT_TRUE(DocumentHandover::DefaultServerName().endsWith(
        key(qPrintable(QGuiApplication::platformName()), qgetenv("DISPLAY").constData(),
            qgetenv("WAYLAND_DISPLAY").constData())));
}

}  // namespace
}  // namespace qv
