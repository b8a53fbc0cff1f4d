/*
 * Tests the helpers for tool windows: reading dropped file names, placing a window on a screen,
 * and building a document to print. Placement is checked by computing the same rectangle from the
 * same input and comparing sizes.
 */
#include "shell/qt/tool_window_qt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include "platform/qt/qt_strings.h"
#include "support/scratch.h"

TEST(ToolWindowQt, DroppedNamesAreWholeLocalFiles) {
    QMimeData data;
    // 309 characters in all; the name has to come back uncut.
    const QString longName = "/tmp/" + QString(300, 'x') + ".kws";
    data.setUrls({QUrl::fromLocalFile("/tmp/a b.kws"), QUrl("https://example.org/c.kws"),
                  QUrl::fromLocalFile(longName)});
    const auto names = Tool_window_qt::DroppedFileNames(data);
    // The web address is left out, and the local files keep their order.
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], u"/tmp/a b.kws");
    EXPECT_EQ(names[1], FromQ(longName));
    EXPECT_TRUE(Tool_window_qt::DroppedFileNames(QMimeData()).empty());
}

TEST(ToolWindowQt, PlacementUsesThePrimaryScreen) {
    QWidget w;
    const auto in = Tool_window_qt::PlacementInputFor(w, 1, 0, 2);
    ASSERT_FALSE(in.screens.empty());
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(in.screens[0].width, g.width());
    Tool_window_qt::PlaceToolFormOnMonitor(w, 1, 0, 2);
    const auto r = Multi_tool_base::PlaceToolFormOnMonitor(in);
    EXPECT_EQ(w.size(), QSize(r.width, r.height));
}

TEST(ToolWindowQt, PrintDocumentTakesPlainOrRichText) {
    TEnvironmentGuard env;
    const QString html = "<b>bold</b> words";
    // The first flag asks for plain text, so the tags stay as characters; with false they are read
    // as HTML and vanish from the text.
    auto plain = Tool_window_qt::PrintDocument(html, true, true);
    EXPECT_EQ(plain->toPlainText(), html);
    EXPECT_GE(plain->defaultFont().pointSize(), 8);
    auto rich = Tool_window_qt::PrintDocument(html, false, true);
    EXPECT_EQ(rich->toPlainText(), "bold words");
}
