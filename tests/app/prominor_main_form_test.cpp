// The key-words window's data: opening key-word files through the menus, the command
// line and the recent files, what the pages then show, and closing the data.
#include "app/prominor_main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <fstream>

#include "platform/runtime/idle_steps.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "prominor_stuff/kwdb_testlib.h"
#include "prominor_stuff/prominor_holder_testlib.h"
#include "shell/core/controller_link.h"
#include "shell/core/multi_tool_base.h"
#include "shell/core/tool_window_list.h"
#include "shell/qt/list_grid_model.h"
#include "shell/qt/vm_grid.h"
#include "support/scratch.h"

namespace {
using Prominor_holder_testlib::Fill;
using Prominor_holder_testlib::NewHolder;

// Gives each test a started and shown window whose file chooser and controller are scripted. The
// tests drive it through Command() as the menus would, then look at the holder behind Form() and
// at the grids found by name.
class MainFormTest : public ::testing::Test {
protected:
    // The chooser is in place before Start(), so an open never gets to a real file dialog. The two
    // nulls beside the controller leave out the event pump and the desktop, and the last one the
    // message port.
    MainFormTest() : window({&controller, nullptr, nullptr}, nullptr) {
        window.SetFileChooser(&chooser);
        window.Start();
        window.show();
    }
    ~MainFormTest() override {
        // The window member is still alive in this body, so it is closed first and the shared
        // state reset after. The closing flag, the main-file record and the yield pump belong to
        // the process, and what one test leaves in them would be seen by the next.
        window.close();
        Multi_tool_base::SetClosingFlag(false);
        Multi_tool_base::MainFileRec() = TVM_MainFile_rec{};
        My_kpsmall::SetYieldPump(nullptr);
    }
    // A key-word results file of three key words, with two note lines.
    std::u16string KwsFile(const std::string& name) {
        auto h = NewHolder();
        Fill(*h);
        const std::u16string file = Utf8ToU16(env.temp.File(name));
        // A failed save is reported but does not stop the helper: the path is returned all the
        // same, and the open that follows fails as well.
        EXPECT_TRUE(h->SaveToFile(file, 0, 0, 96)) << h->LastError();
        // The holder has to go before the flag is cleared, because its going is what leaves the
        // flag set. A window refuses to close while global_busy is on, so a flag left set would
        // spoil the later closes.
        h.reset();
        My_types_mini::global_busy = false;  // a holder going leaves the switch on
        return file;
    }
    // The item lives only for this call. The caption can be left out except where the command
    // reads it, as tag 161 does to get its file path.
    void Command(int tag, const std::u16string& caption = u"") {
        TMenuItem item(tag, caption);
        window.MenuCommand(item);
    }
    TVM_Grid* Grid(const char* name) { return window.findChild<TVM_Grid*>(name); }
    // The row is a model row, where 0 is the first entry, and not a grid row, which counts the
    // heading too. The layout translates the list's own column number into the place where the
    // grid shows it.
    QString WordAt(TVM_Grid* g, int row) {
        return g->Model()
            .data(g->Model().index(row, g->Layout().GridColumnOfTrue(Keyword_columns::kWord)))
            .toString();
    }
    TMainToolsForm& Form() { return window.ToolForm(); }

    // Members are built from the top down and destroyed in reverse. The window comes last because
    // it holds pointers to the controller and the chooser, which must outlive it.
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TScriptedFileChooser chooser;
    TFormProminorWindow window;
};

TEST_F(MainFormTest, OpenShowsTheKeyWordsAndCloseAsksBeforeModifiedDataGoes) {
    const std::u16string file = KwsFile("moby.kws");
    chooser.answers.push_back(file);
    Command(3, u"Open...");
    ASSERT_EQ(chooser.asked.size(), 1u);
    ASSERT_NE(Form().Data(), nullptr);
    EXPECT_TRUE(env.dialogs.asked.empty());

    TVM_Grid* kws = Grid("VMGridKWs");
    EXPECT_TRUE(window.Pages()->isVisible());
    EXPECT_EQ(window.Pages()->currentIndex(), 0);
    // Compares pointers: the grid shows the holder's own list, which is why it has to let go of it
    // when the data is closed.
    EXPECT_EQ(kws->List(), Form().Data()->EldestSister());
    EXPECT_FALSE(WordAt(kws, 0).isEmpty());
    EXPECT_EQ(Tool_window_list::Instance().CurrentGrid(), kws);
    EXPECT_TRUE(window.Pages()->isTabVisible(1)) << "plot";
    EXPECT_FALSE(window.Pages()->isTabVisible(4)) << "the database tab waits for a database";
    EXPECT_TRUE(window.windowTitle().contains("moby.kws"));
    auto* notes = window.findChild<QPlainTextEdit*>("PromMemoNotes");
    EXPECT_TRUE(notes->toPlainText().contains("key words of a.txt"));
    EXPECT_EQ(Velbuf::GetLastMainToolFileName(), file);

    // Edited notes are modified data: Cancel keeps everything, No lets it go.
    notes->document()->setModified(true);
    // Marking the document modified is enough to bring up the question, with the text unchanged.
    // The dialogs asked are counted before the second close, so the 1 belongs to the cancelled
    // one.
    env.dialogs.answers = {TMsgResult::Cancel};
    Command(26, u"Close");
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(Form().Data(), nullptr);
    EXPECT_FALSE(Multi_tool_base::ClosingFlag()) << "a cancelled close is no closing";
    env.dialogs.answers = {TMsgResult::No};
    Command(26, u"Close");
    EXPECT_EQ(Form().Data(), nullptr);
    EXPECT_EQ(kws->List(), nullptr) << "no grid keeps a list that is gone";
    EXPECT_FALSE(window.Pages()->isVisible());
    EXPECT_EQ(window.windowTitle(), "Prominor");
}

TEST_F(MainFormTest, TheJoinButtonShowsOnlyOnPagesWhoseListsJoin) {
    // Returns 1 when the Join rows button (tag 19) is visible and 0 when it is hidden. The inner
    // check that exactly one such action exists keeps a missing button from passing as a hidden
    // one.
    const auto joinButtons = [&] {
        int there = 0, shown = 0;
        for (QAction* a : window.ToolbarWidget()->actions()) {
            if (a->data().toInt() != 19) continue;
            ++there;
            shown += a->isVisible();
        }
        EXPECT_EQ(there, 1) << "Join rows is a toolbar button";
        return shown;
    };
    EXPECT_EQ(joinButtons(), 0);  // no data
    chooser.answers.push_back(KwsFile("moby.kws"));
    Command(3, u"Open...");
    ASSERT_NE(Form().Data(), nullptr);
    EXPECT_EQ(Tool_window_list::Instance().CurrentGrid()->ListType(), kListTypeKeyWords);
    EXPECT_EQ(joinButtons(), 1);
    window.Pages()->setCurrentIndex(1);  // the plot: its rows do not join
    EXPECT_EQ(Tool_window_list::Instance().CurrentGrid()->ListType(), kListTypePlot);
    EXPECT_EQ(joinButtons(), 0);
    window.Pages()->setCurrentIndex(0);
    EXPECT_EQ(joinButtons(), 1);
    env.dialogs.answers = {TMsgResult::No};
    Command(26, u"Close");
    // A QAction's visible flag is its own and says nothing about the toolbar around it. After the
    // close, either a hidden toolbar or a hidden button will do, and the button is looked at only
    // if the toolbar still shows.
    EXPECT_FALSE(window.ToolbarWidget()->isVisible() && joinButtons() > 0);
}

TEST_F(MainFormTest, YesToTheSaveQuestionSavesTheNotesBeforeTheDataGoes) {
    const std::u16string file = KwsFile("moby.kws");
    chooser.answers.push_back(file);
    Command(3);
    auto* notes = window.findChild<QPlainTextEdit*>("PromMemoNotes");
    // Setting the text leaves the document unmodified, so the mark has to be set after it for the
    // save question to come up.
    notes->setPlainText("my own note");
    notes->document()->setModified(true);
    // Answers are taken in order: Yes is for the save question, and OK stands ready for a dialog
    // after it.
    env.dialogs.answers = {TMsgResult::Yes, TMsgResult::OK};
    Command(26);
    EXPECT_EQ(Form().Data(), nullptr);

    // Reads the file into a fresh holder, so the note is shown to be on disk and not just in the
    // window's memory. The count is asserted before Text(0) is read.
    auto back = NewHolder();
    ASSERT_TRUE(back->ReadWholeFromFile(file, kToolProminor).read_ok) << back->LastError();
    ASSERT_GE(back->MainNotes().Count(), 1);
    EXPECT_EQ(back->MainNotes().Text(0), u"my own note");
    back.reset();
    My_types_mini::global_busy = false;
}

TEST_F(MainFormTest, FilesTheWindowCannotShowAreRefusedAndTheDataStays) {
    const std::u16string good = KwsFile("good.kws");
    chooser.answers.push_back(good);
    Command(3);
    ASSERT_NE(Form().Data(), nullptr);
    TVelmorianholder* before = Form().Data();

    // A word list is the word-list tool's; a missing file and a damaged one.
    const std::string lst = env.temp.File("text.lst");
    // Only the signature is filled in, lowest byte first: 0x04030201 would be stored as 01 02 03
    // 04. The rest of the 64 bytes stay zero.
    std::string bytes(64, '\0');
    const uint32_t sig = static_cast<uint32_t>(My_types::CurrentSignature(kToolWordlist));
    for (int i = 0; i < 4; ++i) bytes[i] = char(sig >> (8 * i));
    std::ofstream(lst, std::ios::binary) << bytes;
    const std::string damaged = env.temp.File("damaged.kws");
    std::filesystem::copy_file(U16ToUtf8(good), damaged);
    // Cutting the copy to half its size, 500 bytes for a file of 1001, keeps its start intact, so
    // the damage lies further in.
    std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);

    chooser.answers.push_back(Utf8ToU16(lst));
    Command(3);
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(env.dialogs.asked[0].text.find(u"text.lst"), std::u16string::npos);
    EXPECT_EQ(Form().Data(), before) << "a refused file drops nothing";

    // The record of dialogs is emptied before each case so that each can expect exactly one. This
    // case calls OpenMainFile() directly, to see its result, which a menu command does not return.
    env.dialogs.asked.clear();
    EXPECT_FALSE(Form().OpenMainFile(Utf8ToU16(env.temp.File("gone.kws"))));
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_EQ(Form().Data(), before);

    env.dialogs.asked.clear();
    // This case comes last because it costs the data: the wrong kind of file and the missing one
    // leave the old holder in place, while a failed read ends with no holder and hidden pages.
    chooser.answers.push_back(Utf8ToU16(damaged));
    Command(3);
    ASSERT_EQ(env.dialogs.asked.size(), 1u) << "failed to read";
    EXPECT_EQ(Form().Data(), nullptr);
    EXPECT_FALSE(window.Pages()->isVisible());
}

TEST_F(MainFormTest, ADatabaseShowsItsPagesAndKeepsThemWhenAnOpenIsCancelled) {
    Kwdb_testlib::SetDatabaseSettings(1);
    std::vector<std::u16string> lists;
    // The number beside "whale" runs 3, 4, 5 over the three lists and "sea" keeps 4, so none is
    // below the min_freq of 3. Each list is saved, as the database is computed from file names.
    for (int i = 0; i < 3; ++i) {
        auto h = NewHolder();
        h->SetKWsToThis(Kwdb_testlib::KeyWords(Utf8ToU16("/texts/t" + std::to_string(i)),
                                               {{u"whale", i + 3}, {u"sea", 4}}));
        h->KWList()->KWSettings.min_freq = 3;
        lists.push_back(Utf8ToU16(env.temp.File("t" + std::to_string(i) + ".kws")));
        ASSERT_TRUE(h->SaveToFile(lists.back(), 0, 0, 96)) << h->LastError();
    }
    auto db = NewHolder();
    ASSERT_TRUE(db->ComputeKWDatabase(lists));
    const std::u16string kdb = Utf8ToU16(env.temp.File("db.kdb"));
    ASSERT_TRUE(db->SaveToFile(kdb, 0, 0, 96)) << db->LastError();
    db.reset();
    // Cleared once for all four holders, the three of the loop and the database's, now that the
    // last of them is gone.
    My_types_mini::global_busy = false;

    // The first Open gets the database file; the second gets nullopt, which is how the scripted
    // chooser cancels.
    chooser.answers = {kdb, std::nullopt};
    Command(3);
    ASSERT_NE(Form().Data(), nullptr);
    QTabWidget* tabs = window.Pages();
    EXPECT_EQ(tabs->currentIndex(), 4) << "KW database";
    EXPECT_TRUE(tabs->isTabVisible(4));
    EXPECT_FALSE(tabs->isTabVisible(0)) << "no key-word list page for a database";
    // Data() gives the general holder type, and the database list is reached only through the
    // key-words holder, hence the cast.
    auto* holder = dynamic_cast<T_WholeProminorHolder*>(Form().Data());
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->KWDBList(), nullptr);
    EXPECT_EQ(Grid("VMGridKWDB")->List(), holder->KWDBList());
    Command(3);  // cancelled in the chooser
    EXPECT_NE(Form().Data(), nullptr);
    EXPECT_TRUE(tabs->isTabVisible(4)) << "the database keeps its page";
}

TEST_F(MainFormTest, CommandsNoHandlerTakesGoToTheCurrentGrid) {
    chooser.answers.push_back(KwsFile("moby.kws"));
    Command(3);
    // Drops whatever opening the file has posted, so that the one message counted below is the
    // Copy.
    env.port.posted.clear();
    // The grid takes menu commands as message 6024 with 5000 added to the tag, so Copy, tag 22,
    // arrives as 5022. The port records the post, which lets the test read the message itself.
    Command(22, u"Copy");
    ASSERT_EQ(env.port.posted.size(), 1u);
    EXPECT_EQ(env.port.posted[0].to, Grid("VMGridKWs")->Handle());
    EXPECT_EQ(env.port.posted[0].msg, 6024u);
    EXPECT_EQ(env.port.posted[0].wParam, 5022u);
    // The settings commands open the window's own editor: nothing reaches the grid.
    controller.codes.clear();
    Command(145);
    EXPECT_EQ(controller.codes, std::vector<uint32_t>{951});
    EXPECT_EQ(env.port.posted.size(), 1u);
}

TEST(MainFormStartUp, TheCommandLineFileOpensAtTheSecondIdleStep) {
    TEnvironmentGuard env;
    auto h = NewHolder();
    Fill(*h);
    const std::u16string file = Utf8ToU16(env.temp.File("start.kws"));
    ASSERT_TRUE(h->SaveToFile(file, 0, 0, 96)) << h->LastError();
    h.reset();
    My_types_mini::global_busy = false;
    TRecordingControllerLink controller;
    {
        TFormProminorWindow window({&controller, nullptr, nullptr}, nullptr);
        // Leaves only the steps that Start() queues, so that the count from RunAll() is exact.
        // Start() itself opens nothing: the holder is still null until the steps run.
        Vm_idle::Steps().Clear();
        window.Start({U16ToUtf8(file)});
        EXPECT_EQ(window.ToolForm().Data(), nullptr);
        EXPECT_EQ(Vm_idle::Steps().RunAll(), 2u) << "the start-up steps, each once";
        ASSERT_NE(window.ToolForm().Data(), nullptr);
        EXPECT_EQ(window.findChild<TVM_Grid*>("VMGridKWs")->List(),
                  window.ToolForm().Data()->EldestSister());
        EXPECT_EQ(window.ToolForm().PendingActions(), 0u) << "the third step cleared them";
        EXPECT_EQ(Vm_idle::Steps().RunAll(), 0u);
    }
    // The window has gone with the block above, so nothing it does on its way out can set this
    // state again.
    Multi_tool_base::SetClosingFlag(false);
    Multi_tool_base::MainFileRec() = TVM_MainFile_rec{};
    My_kpsmall::SetYieldPump(nullptr);
}

TEST_F(MainFormTest, StatusPanelsMoveThroughTheListAndSetTheTypingMode) {
    chooser.answers.push_back(KwsFile("moby.kws"));
    Command(3);
    TVM_Grid* kws = Grid("VMGridKWs");
    TPanelStatusBar& bar = Form().AdvOfficeStatusBar1();
    // Grid rows count the heading as row 0, so the second entry is row 2. Panel 7 moves down and
    // panel 6 back up; with three entries in the file neither click meets the end of the list.
    bar.Click(7);
    bar.Click(7);
    EXPECT_EQ(kws->CurrentGridRow(), 2) << "the second entry";
    bar.Click(6);
    EXPECT_EQ(kws->CurrentGridRow(), 1);
    // A grid starts in TypeIn, so SetCategories is chosen first to make the return to TypeIn a
    // real change.
    bar.Click(5);
    EXPECT_EQ(kws->TypingMode(), TGridTypingMode::SetCategories);
    bar.Click(4);
    EXPECT_EQ(kws->TypingMode(), TGridTypingMode::TypeIn);
}

TEST_F(MainFormTest, AutosaveRunsOnlyWithDataAndMinutesAboveZero) {
    // Set before the file is opened, as the timer is looked at straight after. Two minutes make an
    // interval of 120000 ms.
    Velbuf::SetIntValue("AutosaveMinutes", 2);
    chooser.answers.push_back(KwsFile("moby.kws"));
    Command(3);
    ASSERT_NE(Form().Data(), nullptr);
    EXPECT_TRUE(window.AutosaveTimer()->isActive());
    EXPECT_EQ(window.AutosaveTimer()->interval(), 2 * 60 * 1000);
    // A copy of the name, so the comparison after the autosave is with the old value. The handler
    // is called directly instead of waiting for the timer, and writes to the main name with
    // ".autosave" added.
    const std::u16string main = Form().Data()->MainFile.file_name;
    Form().TimerAutoSavingTimer();
    EXPECT_TRUE(std::filesystem::exists(U16ToUtf8(main + u".autosave")));
    EXPECT_EQ(Form().Data()->MainFile.file_name, main) << "the main file stays the main file";
    Command(26);
    EXPECT_FALSE(window.AutosaveTimer()->isActive());
    Velbuf::SetIntValue("AutosaveMinutes", 0);
}

TEST_F(MainFormTest, RecentFileItemsOpenTheirFile) {
    const std::u16string file = KwsFile("recent.kws");
    // The caption of such an item is the path itself. No chooser answer is scripted, since the
    // file is opened without asking for a name.
    Command(161, file);  // a recent-file item
    ASSERT_NE(Form().Data(), nullptr);
    EXPECT_EQ(Form().Data()->MainFile.file_name, file);
}
}  // namespace
