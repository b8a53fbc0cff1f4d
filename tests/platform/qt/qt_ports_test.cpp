/*
 * Drives the Qt-backed ports through a real event loop: messages, idle steps, printing, clipboard,
 * web links and the suite lock. Posting merely queues work, so the tests first check that nothing
 * has happened, then pump the loop for a few milliseconds and look at what arrived.
 * TEnvironmentGuard records the dialogs that a failing handler causes.
 */
#include "platform/qt/qt_ports.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

#include "platform/qt/qt_idle_driver.h"
#include "platform/qt/qt_message_port.h"
#include "platform/qt/suite_lock.h"
#include "platform/runtime/idle_steps.h"
#include "support/scratch.h"

namespace {
void pumpFor(int ms) {
    // Loops for the full time even when the queue is already empty, because events may still be
    // queued by handlers that run late in the interval.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}
}  // namespace

TEST(QtMessagePort, PostedMessagesArriveLaterAndGuarded) {
    TEnvironmentGuard env;
    TQtMessagePort port;
    std::vector<TPostedMessage> got;
    port.Register(42, [&](const TPostedMessage& m) {
        got.push_back(m);
        if (m.msg == 2) throw std::runtime_error("handler failed");
    });
    port.Post({42, 1, 7, 8});
    port.Post({42, 2, 0, 0});
    port.Post({43, 1, 0, 0});  // nobody there: dropped
    EXPECT_TRUE(got.empty()) << "posted, not sent";
    pumpFor(50);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (TPostedMessage{42, 1, 7, 8}));
    ASSERT_EQ(env.dialogs.asked.size(), 1u) << "the handler's exception is reported";
    EXPECT_EQ(env.dialogs.asked[0].text, u"posted message: handler failed");

    port.Post({42, 3, 0, 0});
    // Message 3 was queued while 42 still had a receiver, so this shows that the receiver is
    // looked up at delivery and not at posting.
    port.Unregister(42);
    pumpFor(30);
    EXPECT_EQ(got.size(), 2u) << "nothing reaches a receiver that left";
}

TEST(QtIdleDriver, StepsRunOneByOneFromTheEventLoop) {
    TIdleSteps steps;
    TQtIdleDriver driver(steps);
    std::string ran;
    steps.Post([&] {
        ran += "a";
        // Posted while "a" runs, so it queues behind "b", which was already waiting: the order is
        // a, b, c.
        steps.Post([&] { ran += "c"; });
    });
    steps.Post([&] { ran += "b"; });
    EXPECT_EQ(ran, "");
    pumpFor(50);
    EXPECT_EQ(ran, "abc");
    EXPECT_EQ(steps.Pending(), 0u);
}

TEST(QtPorts, PrinterWritesAPdfAndTheClipboardKeepsText) {
    TScratchDir dir;
    const QString pdf = QString::fromStdString(dir.File("page.pdf"));
    TQtPrinter printer(nullptr, pdf);
    EXPECT_TRUE(printer.PrintText(u"Key words", u"the\t12\nof\t9"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    TQtClipboard clipboard;
    clipboard.SetText(u"stürmisch");
    EXPECT_EQ(clipboard.Text(), u"stürmisch");
    TQtDesktop desktop;
    EXPECT_FALSE(desktop.OpenUrl(u"file:///etc/passwd")) << "only web addresses open as URLs";
}

TEST(SuiteLock, HeldByOneAtATime) {
    TScratchDir dir;
    const QString path = QString::fromStdString(dir.File("suite.lock"));
    TSuiteLock first(path);
    ASSERT_TRUE(first.TryLock());
    // A second object on the same path plays the rival holder, even within one process.
    TSuiteLock second(path);
    EXPECT_FALSE(second.TryLock());
    EXPECT_TRUE(first.TryLock()) << "asking again keeps the lock";
}
