/*
 * Checks the window around the key-word pages: its menus, status bar, page switching, closing,
 * messages and file drops. Each test builds its own window after the environment and the recording
 * controller, so these outlive it and can still take what it sends while it is destroyed. Lists
 * and file headers are made in memory or by hand, so no key-word file is read. The window also
 * changes state of the whole process, so the tests that close it, or end it in a block, put the
 * closing flag back afterwards.
 */
#include "app/prominor_main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <QUrl>
#include <fstream>

#include "foundation/tool_link/velmor_minimal.h"
#include "platform/qt/qt_message_port.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/window_ports.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/menu_fitting.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tool_window_list.h"
#include "shell/qt/list_grid_model.h"
#include "shell/qt/panel_status_bar_widget.h"
#include "shell/qt/vm_grid.h"
#include "support/scratch.h"
#include "wordlist_stuff/keyword_list.h"

TEST(ProminorMainWindow, OpensEmptyWithStatusBarAndSettingsMenu) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TCountingEventPump pump;
    TRecordingDesktop desktop;
    {
        TFormProminorWindow window({&controller, &pump, &desktop}, nullptr);
        // Construction alone tells the controller nothing; the codes begin with Start().
        EXPECT_TRUE(controller.codes.empty());
        window.Start();
        window.show();
        // Created (4601), then the caption names no file (4600).
        EXPECT_EQ(controller.codes, (std::vector<uint32_t>{4601, 4600}));
        EXPECT_EQ(window.findChild<QLabel*>("ElLabelTool")->text(), "Prominor");
        ASSERT_NE(window.StatusBarWidget(), nullptr);
        // With 11 panels the last index is 10, which is why that widget is looked up next.
        EXPECT_EQ(window.Form().AdvOfficeStatusBar1().PanelCount(), 11);
        EXPECT_NE(window.StatusBarWidget()->PanelWidget(10), nullptr);

        QStringList settings;
        for (QAction* menu : window.menuBar()->actions()) {
            // The ampersand marks the shortcut letter and is part of the text Qt returns, so it
            // has to be in the comparison.
            if (menu->text() != "&Settings") continue;
            for (QAction* item : menu->menu()->actions()) settings << item->text();
        }
        EXPECT_TRUE(settings.contains("Key words..."));
        EXPECT_TRUE(settings.contains("Text..."));
        EXPECT_TRUE(settings.contains("St&yle"));
    }
    // The third code, a second 4600, is sent when the window is destroyed at the end of the block,
    // so it can be checked only out here.
    EXPECT_EQ(controller.codes, (std::vector<uint32_t>{4601, 4600, 4600}));
    Multi_tool_base::SetClosingFlag(false);
    My_kpsmall::SetYieldPump(nullptr);
}

TEST(ProminorMainWindow, MenusPopupAndToolbarAreBuiltFromTheMenuData) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TFormProminorWindow window({&controller, nullptr, nullptr}, nullptr);
    window.Start();
    window.show();
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Edit", "&View", "&Compute", "&Settings", "&Windows",
                                  "&Help"}));
    // With no list the File menu offers New, Open, Exit and Fast Exit; each action carries
    // its tag, and Edit has nothing to offer.
    QList<int> file;
    for (QAction* a : window.menuBar()->actions()[0]->menu()->actions()) {
        // Hidden actions and separators are left out, and the expected list also fixes the order
        // of the items that remain.
        if (a->isVisible() && !a->isSeparator()) file << a->data().toInt();
    }
    EXPECT_EQ(file, (QList<int>{8, 3, 91, 224}));
    EXPECT_FALSE(window.menuBar()->actions()[1]->isVisible());
    QAction* open = nullptr;
    for (QAction* a : window.menuBar()->actions()[0]->menu()->actions()) {
        if (a->data().toInt() == 3) open = a;
    }
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->shortcut(), QKeySequence("Ctrl+O"));

    // The toolbar's buttons and the popup's items follow the fit.
    QList<int> buttons;
    for (QAction* a : window.ToolbarWidget()->actions()) {
        if (a->isVisible()) buttons << a->data().toInt();
    }
    EXPECT_EQ(buttons, (QList<int>{3, 144}));
    int popupVisible = 0;
    for (QAction* a : window.GridPopupWidget()->actions()) {
        // Qt treats a shortcut claimed by two active actions as ambiguous and triggers neither, so
        // a popup item with the same keys as its menu twin would disable both.
        EXPECT_TRUE(a->shortcut().isEmpty()) << "the popup claims no window short-cut";
        popupVisible += a->isVisible();
    }
    EXPECT_EQ(popupVisible, 2);
    // Fits the menus directly for a list type, with no list loaded, to show that the fit alone
    // brings out the Edit menu and the Copy button (tag 22). The callback is the way a chosen item
    // gets back to the window.
    window.MenuFitting().FitMenuToListType(
        &window.DataModule().MainMenuDModule(), [&](TMenuItem& e) { window.MenuCommand(e); }, 1,
        11);
    EXPECT_TRUE(window.menuBar()->actions()[1]->isVisible());
    buttons.clear();
    for (QAction* a : window.ToolbarWidget()->actions()) {
        if (a->isVisible()) buttons << a->data().toInt();
    }
    EXPECT_TRUE(buttons.contains(22));

    // "Status bar" is checked at start and hides the status bar when clicked.
    QAction* statusBar = nullptr;
    for (QAction* a : window.menuBar()->actions()[2]->menu()->actions()) {
        if (a->data().toInt() == 80) statusBar = a;
    }
    ASSERT_NE(statusBar, nullptr);
    EXPECT_TRUE(statusBar->isChecked());
    // trigger() acts like a click: it flips the check mark and runs the command. The window is
    // shown, so an invisible bar afterwards means that the bar itself was hidden.
    statusBar->trigger();
    EXPECT_FALSE(statusBar->isChecked());
    EXPECT_FALSE(window.StatusBarWidget()->isVisible());
    window.close();
    Multi_tool_base::SetClosingFlag(false);
}

TEST(ProminorMainWindow, RefusesToCloseWhileComputing) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TFormProminorWindow window({&controller, nullptr, nullptr}, nullptr);
    window.Start();
    window.show();
    // Stands in for a running computation. close() returns false when the window ignores the close
    // event, and the user is told once.
    My_types_mini::global_busy = true;
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    // Has to be off before the second close, which would be refused like the first.
    My_types_mini::global_busy = false;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(controller.codes.back(), 4600u) << "a closed window says goodbye";
    Multi_tool_base::SetClosingFlag(false);
}

TEST(ProminorMainWindow, ShowsAKeyWordListOnTheKWsPage) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    // Declared outside the window's block because the grid only points to the list and does not
    // own it: the list must last longer than the window.
    TKeyWordList list(nullptr, nullptr, My_types::CurrentSignature(kToolProminor));
    TKeyword_entry_rec r;
    r.freq = 12;
    list.AddKeyword(r, u"captain");
    {
        TFormProminorWindow window({&controller, nullptr, nullptr}, nullptr);
        window.Start();
        window.show();
        TOneToolWindowList& pages = Tool_window_list::Instance();
        ASSERT_EQ(pages.Count(), 11);  // the main screen, eight grids, source text, notes
        EXPECT_EQ(pages.Entry(9).datatype, TTool_window_type::tw_Richedit);
        EXPECT_EQ(pages.Entry(10).datatype, TTool_window_type::tw_Memo);
        EXPECT_FALSE(window.Pages()->isVisible());
        window.ShowKeyWordList(&list);
        auto* grid = window.findChild<TVM_Grid*>("VMGridKWs");
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(pages.CurrentGrid(), grid);
        EXPECT_EQ(grid->List(), &list);
        EXPECT_TRUE(grid->isVisible());
        // Model row 0 is the first entry, as the model does not count the heading. The column goes
        // through the layout because the grid's order of columns need not be the list's.
        const QModelIndex word =
            grid->Model().index(0, grid->Layout().GridColumnOfTrue(Keyword_columns::kWord));
        EXPECT_EQ(grid->Model().data(word).toString(), "captain");
        // Switching the page is enough to change the current grid, with no click in the grid
        // itself.
        window.Pages()->setCurrentIndex(1);
        EXPECT_EQ(pages.CurrentGrid(), window.findChild<TVM_Grid*>("VMGridPlot"));
        // Page 9 is the notes page and matches entry 10 of the window list, because the main
        // screen takes entry 0 and has no page.
        window.Pages()->setCurrentIndex(9);
        EXPECT_EQ(pages.Current()->datatype, TTool_window_type::tw_Memo);
        window.ShowKeyWordList(nullptr);
        EXPECT_EQ(grid->List(), nullptr);
        EXPECT_FALSE(window.Pages()->isVisible());
    }
    // The window list is a single object that outlives the window. Entries or a current grid left
    // in it would point to destroyed widgets.
    EXPECT_EQ(Tool_window_list::Instance().Count(), 0);
    EXPECT_EQ(Tool_window_list::Instance().GeneralCellHandler().CurrentGrid(), nullptr);
    Multi_tool_base::SetClosingFlag(false);
    My_kpsmall::SetYieldPump(nullptr);
}

TEST(ProminorMainWindow, SharedCommandsAndControllerCodesReachTheWindow) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    // A real Qt port, unlike the null in the other tests, because this one needs a posted message
    // to arrive. It is declared before the window so that it is destroyed after it.
    TQtMessagePort messages;
    TFormProminorWindow window({&controller, nullptr, nullptr}, &messages);
    window.Start();
    TMenuItem about(145, u"About and Memory");
    TMenuItem tile(110, u"Tile Vertically");
    // Drops the codes sent by Start(), leaving those of the two commands: tag 145 is sent as 951,
    // while tag 110 goes out as it is.
    controller.codes.clear();
    window.MenuCommand(about);
    window.MenuCommand(tile);
    EXPECT_EQ(controller.codes, (std::vector<uint32_t>{951, 110}));

    My_types_mini::global_cancel_state = 0;
    messages.Post({Wdef_mini::global_own_HWnd, Velmor_minimal::kMsgCommand,
                   Velmor_minimal::PackedCommand(6121, kToolProminor), 0});
    // Posting returns before delivery, so events are processed until the state changes. The limit
    // of ten rounds makes a lost message fail the check below instead of hanging the test.
    for (int i = 0; i < 10 && My_types_mini::global_cancel_state == 0; ++i) {
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(My_types_mini::global_cancel_state, 2);
    // The cancel state is shared by the process; left at 2 it would still be there for later
    // tests.
    My_types_mini::global_cancel_state = 0;
}

TEST(ProminorMainWindow, DroppedFilesOfThisToolAreOpened) {
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TFormProminorWindow window({&controller, nullptr, nullptr}, nullptr);
    window.Start();
    // A key-words file: this program's signature and the list kind of key words.
    std::string bytes(64, '\0');
    // The signature goes into bytes 0 to 3, lowest first. Byte 16 holds the length of the list
    // kind and bytes 17 to 27 its 11 letters, so the replacement is of equal length and the header
    // stays at 64 bytes.
    const uint32_t sig = static_cast<uint32_t>(My_types::CurrentSignature(kToolProminor));
    for (int i = 0; i < 4; ++i) bytes[i] = char(sig >> (8 * i));
    bytes[16] = 11;
    bytes.replace(17, 11, "VM_KEYWORDS");
    const std::string path = env.temp.File("dropped.kws");
    std::ofstream(path, std::ios::binary) << bytes;
    std::vector<std::u16string> opened;
    // Takes the place of the real opening and reports success. It reads the name from the shared
    // record, so the window must have filled that in before calling.
    window.onOpenMainFile = [&] {
        opened.push_back(Multi_tool_base::MainFileRec().file_name);
        return true;
    };
    QMimeData data;
    // The second file is never created. It has to be passed over without a dialog and without
    // keeping the first from opening.
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path)),
                  QUrl::fromLocalFile(QString::fromStdString(env.temp.File("none.lst")))});
    // The event keeps only a pointer to the data, which must therefore outlive it. The event is
    // delivered through QObject, where event() is public, while QWidget makes it protected.
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window: the application routes drops to the target of a running drag.
    static_cast<QObject&>(window).event(&drop);
    EXPECT_EQ(opened, std::vector<std::u16string>{Utf8ToU16(path)});
    EXPECT_TRUE(env.dialogs.asked.empty());
}
