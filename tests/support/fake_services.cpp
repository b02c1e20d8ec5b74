/*
 * Installs the fake desktop for a test's scope and gives tests ways to pump Qt's event queue,
 * including deferred deletions.
 */
#include "support/fake_services.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace qv::test {

ScopedFakeServices::ScopedFakeServices() {
    auto fake = std::make_unique<FakeServices>();
    // Keep a raw pointer before handing ownership over, so the test can script the fake while it
    // is installed.
    fake_ = fake.get();
    InstallServices(std::move(fake));
}

ScopedFakeServices::~ScopedFakeServices() { InstallServices(nullptr); }

void RunModalLoop() {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

void DrainEvents() {
    // Three passes, since handling events or deletions can post more; deferred deletions are sent
    // explicitly because processEvents alone may leave them queued.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void DesktopResizes(QWidget* window, QSize size) {
    if (QWindow* native = window->windowHandle()) native->resize(size);
}

}  // namespace qv::test
