/*
 * Exercises the services shared by the tools: accepting, dropping and saving files, talking to the
 * controller, placing and restyling the window, and switching between the data view and the empty
 * view. Dialogs, file choosers, the desktop and the controller link are replaced by recorders or
 * scripted answers, so a test checks what was asked or sent and in which order. Much of the state
 * is global (the main file record, cancel state, closing flag, registered windows), so several
 * tests put it back by a guard or by hand.
 */
#include "shell/core/multi_tool_base.h"

#include <gtest/gtest.h>

#include <fstream>

#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_test_holder.h"
#include "memory_menu_settings.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/vm_log.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/menu_items.h"
#include "shell/core/tms_styles.h"
#include "shell/core/tool_files.h"
#include "support/scratch.h"

namespace {
using namespace Multi_tool_base;

// A file that begins with a check header of the given signature and list kind.
std::u16string suiteFile(const TScratchDir& dir, const std::string& name, int32_t signature,
                         int32_t listType) {
    // The header starts with the signature, lowest byte first, and holds the list kind as a length
    // byte at 16 with its characters from 17. For 0x564D0002 the first four bytes are 02 00 4D 56.
    // The rest stays zero, and the replace keeps the total size because it swaps equal lengths.
    std::string bytes(TCheckSignature::kSize + 8, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = char(uint32_t(signature) >> (8 * i));
    const std::string kind = Wdef::list_signature32(listType);
    bytes[16] = char(kind.size());
    bytes.replace(17, kind.size(), kind);
    std::ofstream(dir.File(name), std::ios::binary) << bytes;
    return Utf8ToU16(dir.File(name));
}
std::u16string plainFile(const TScratchDir& dir, const std::string& name) {
    std::ofstream(dir.File(name)) << "some words\n";
    return Utf8ToU16(dir.File(name));
}
int32_t sig(uint8_t tool) { return My_types::CurrentSignature(tool); }

struct TLogGuard {
    // The log lies inside the scratch directory, so the guard must be declared after it and is
    // thereby destroyed first, before the directory goes.
    explicit TLogGuard(const TScratchDir& dir) : path(dir.File("log.txt")) {
        Vm_log::SetLogFilename(path);
        Vm_log::global_keeping_log = true;
    }
    ~TLogGuard() {
        Vm_log::global_keeping_log = false;
        Vm_log::SetLogFilename("");
    }
    std::string Text() const {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string path;
};

struct TCancelGuard {
    // The cancel state is global; resetting it in a destructor also covers a test that an ASSERT
    // ends early.
    ~TCancelGuard() { My_types_mini::global_cancel_state = 0; }
};
}  // namespace

TEST(MultiToolFiles, CheckFileForToolAcceptsOrRefusesWithOneMessage) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const auto kws = suiteFile(dir, "a.kws", sig(kToolProminor), 1);
    const auto lst = suiteFile(dir, "b.lst", sig(kToolWordlist), 0);
    const auto oldKws = suiteFile(dir, "c.kws", 0x564D0002, 1);
    const auto ownWrongKind = suiteFile(dir, "d.kws", sig(kToolProminor), 0);
    const auto text = plainFile(dir, "e.txt");
    const auto sorted = plainFile(dir, "f.ab_SRT");
    {
        Vm_zip::TZipWriter zip(dir.File("batch.zip"), Vm_zip::TZipWriteMode::CreateNew);
        zip.AddFile("one.kws", U16ToUtf8(kws));
        zip.AddFile("two.kws", U16ToUtf8(kws));
        zip.AddFile("note.txt", U16ToUtf8(text));
        zip.Commit();
    }
    const auto batch = Utf8ToU16(dir.File("batch.zip"));
    struct Case {
        const char* name;
        std::u16string file;
        uint8_t tool;
        bool ok;
        TVelmorianList listType;  // after the check
        const char* message;      // part of the refusal, or nullptr
    };
    // An accepted .kws leaves list type 25 although its header carries kind 1; the drop and
    // command-line tests below show the record ending at 1.
    const Case kCases[] = {
        {"own results file", kws, kToolProminor, true, 25, nullptr},
        {"batch zip", batch, kToolProminor, true, 25, nullptr},
        {"word list in the word-list tool", lst, kToolWordlist, true, 0, nullptr},
        {"text in the text tool", text, 5, true, 22, nullptr},
        {"sorted text in the text tool", sorted, 5, true, 22, nullptr},
        {"older suite file", oldKws, kToolProminor, false, 25, "older version"},
        {"own file of another kind", ownWrongKind, kToolProminor, false, 25, "not a results file"},
        {"another tool's file", lst, kToolProminor, false, 25, "belongs to WordList"},
        {"a text in this tool", text, kToolProminor, false, 25, "belongs to"},
        {"a file of no tool", plainFile(dir, "g.bin"), kToolProminor, false, 25,
         "not a word list or results file"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        env.dialogs.asked.clear();
        TVM_MainFile_rec rec;
        rec.file_name = c.file;
        EXPECT_EQ(CheckFileForTool(rec, c.tool), c.ok);
        EXPECT_EQ(rec.list_type, c.listType);
        if (c.ok) {
            EXPECT_EQ(rec.file_name, c.file);
            EXPECT_TRUE(env.dialogs.asked.empty());
        } else {
            // A refused file must not stay in the record, or a later step could open it by name.
            EXPECT_TRUE(rec.file_name.empty());
            ASSERT_EQ(env.dialogs.asked.size(), 1u);
            EXPECT_NE(U16ToUtf8(env.dialogs.asked[0].text).find(c.message), std::string::npos)
                << U16ToUtf8(env.dialogs.asked[0].text);
        }
    }
    TVM_MainFile_rec rec{batch, 0, 25};
    EXPECT_TRUE(IsMainFileRecForTool(rec, kToolProminor));
    // Two of the three archive entries count: note.txt is left out.
    EXPECT_EQ(rec.entry_count, 2);
}

TEST(MultiToolFiles, DropsOpenOnlyThisToolsFilesOfItsListTypes) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const auto kws = suiteFile(dir, "a.kws", sig(kToolProminor), 1);
    const auto lst = suiteFile(dir, "b.lst", sig(kToolWordlist), 0);
    const auto wrongKind = suiteFile(dir, "c.kws", sig(kToolProminor), 0);
    // A long name is kept whole.
    const std::string longName(300, 'k');
    // Cut to 200, the name with its extension has 204 characters and stays below the usual limit
    // of 255 for one file name.
    std::u16string longKws =
        suiteFile(dir, longName.substr(0, 200) + ".kws", sig(kToolProminor), 1);
    std::vector<std::u16string> opened;
    auto open = [&] {
        // The callback takes no file name, so the main file record must be filled in before it
        // runs.
        opened.push_back(MainFileRec().file_name);
        return true;
    };
    // Another tool's file is passed over silently, while a file with this tool's signature and the
    // wrong kind brings up a message.
    EXPECT_FALSE(HandleDroppedFiles({lst}, nullptr, kToolProminor, open));
    EXPECT_TRUE(env.dialogs.asked.empty());
    EXPECT_FALSE(HandleDroppedFiles({wrongKind}, nullptr, kToolProminor, open));
    ASSERT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_NE(U16ToUtf8(env.dialogs.asked[0].text).find("belongs to WordList"), std::string::npos);
    // The foreign file does not spoil the drop: the other two still open, in the order given.
    EXPECT_TRUE(HandleDroppedFiles({lst, kws, longKws}, nullptr, kToolProminor, open));
    EXPECT_EQ(opened, (std::vector<std::u16string>{kws, longKws}));
    EXPECT_EQ(MainFileRec().list_type, 1);
}

TEST(MultiToolFiles, RecentItemOpensAnExistingFileTheToolAccepts) {
    TEnvironmentGuard env;
    TScratchDir dir;
    const auto kws = suiteFile(dir, "R&D.kws", sig(kToolProminor), 1);
    int opens = 0;
    auto open = [&] { return ++opens, true; };
    std::u16string caption = kws;
    // A menu caption marks its hotkey with & and writes a literal & as &&, so "&R&&D" must lead
    // back to R&D on disk.
    caption.replace(caption.find(u"R&D"), 3, u"&R&&D");
    EXPECT_TRUE(OpenRecentFileItem(caption, nullptr, open));
    EXPECT_EQ(MainFileRec().file_name, kws);
    EXPECT_FALSE(OpenRecentFileItem(Utf8ToU16(dir.File("gone.kws")), nullptr, open));
    EXPECT_EQ(opens, 1);
}

TEST(MultiToolFiles, CommandLineFile) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TLogGuard log(dir);
    const auto kws = suiteFile(dir, "a.kws", sig(kToolProminor), 1);
    // Stale values on purpose: a parameter that leads to no file must clear them.
    TVM_MainFile_rec rec{u"old", 3, 1};
    OpenFileFromCommandLine(u"ab", rec);
    EXPECT_TRUE(rec.file_name.empty());
    EXPECT_EQ(rec.entry_count, 0);
    // Nothing but the parameter itself is logged for "ab"; the missing .kws further down also gets
    // a "cannot find" line.
    EXPECT_EQ(log.Text(), "parameter: \"ab\"\r\n");

    OpenFileFromCommandLine(u" " + kws + u" ", rec);
    EXPECT_EQ(rec.file_name, kws);
    EXPECT_EQ(rec.list_type, 1);
    EXPECT_NE(log.Text().find("file to open: " + U16ToUtf8(kws) + "\n\ttype = VM_KEYWORDS"),
              std::string::npos);

    OpenFileFromCommandLine(Utf8ToU16(dir.File("none.kws")), rec);
    EXPECT_TRUE(rec.file_name.empty());
    EXPECT_NE(log.Text().find("cannot find: " + dir.File("none.kws")), std::string::npos);
}

TEST(MultiToolFiles, OpenForViewingOnlyAllowedLocalFiles) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TRecordingDesktop desktop;
    const auto htm = plainFile(dir, "page.HTM");
    const auto txt = plainFile(dir, "notes.TXT");
    const auto sh = plainFile(dir, "run.sh");
    const auto trick = plainFile(dir, "x.htmlx");
    // One dialog comes up for the web page and none for the text file, so the count stays at 1.
    // Upper-case extensions match as well.
    EXPECT_TRUE(OpenFileInEditorOrBrowser(nullptr, htm, desktop));
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_TRUE(OpenFileInEditorOrBrowser(nullptr, txt, desktop));
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    // Refused in turn: an extension that is not allowed, one that merely begins like an allowed
    // one, a missing file, a bare name without a folder, and a path made by adding .txt to the
    // scratch directory's own name.
    for (const auto& refused : {sh, trick, Utf8ToU16(dir.File("missing.txt")),
                                std::u16string(u"notes.txt"), Utf8ToU16(dir.Path() + ".txt")}) {
        EXPECT_FALSE(OpenFileInEditorOrBrowser(nullptr, refused, desktop)) << U16ToUtf8(refused);
    }
    EXPECT_EQ(desktop.opened, (std::vector<std::u16string>{htm, txt}));
}

TEST(MultiToolFiles, MemoTextReplacesAFileOnlyAfterAsking) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TScriptedFileChooser chooser;
    const std::vector<std::u16string> lines = {u"one", u"two"};
    std::u16string name = plainFile(dir, "source.txt");
    env.dialogs.answers = {TMsgResult::No};
    EXPECT_FALSE(SaveMemoLinesToFile(name, lines, chooser));
    std::ifstream kept(U16ToUtf8(name));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "some words\n");

    // An existing file is replaced after a Yes without going through the chooser, which has no
    // answers yet and would cancel.
    env.dialogs.answers = {TMsgResult::Yes};
    env.dialogs.asked.clear();
    EXPECT_TRUE(SaveMemoLinesToFile(name, lines, chooser));
    std::ifstream in(U16ToUtf8(name), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // UTF-16 with the lowest byte first, after a byte order mark, and a lone line feed after each
    // line, the last included. The length is given because the text holds zero bytes: 2 + 2 * 8 =
    // 18.
    EXPECT_EQ(bytes, std::string("\xFF\xFEo\0n\0e\0\n\0t\0w\0o\0\n\0", 18));

    std::u16string fresh = Utf8ToU16(dir.File("new.txt"));
    EXPECT_FALSE(SaveMemoLinesToFile(fresh, lines, chooser));  // the chooser cancels
    chooser.answers = {Utf8ToU16(dir.File("chosen.txt"))};
    // The chosen path is written back into the name, so the caller goes on with the file really
    // saved.
    EXPECT_TRUE(SaveMemoLinesToFile(fresh, lines, chooser));
    EXPECT_EQ(fresh, Utf8ToU16(dir.File("chosen.txt")));
}

TEST(MultiToolBase, ControllerCodesSetCancelStates) {
    TEnvironmentGuard env;
    TCancelGuard cancel;
    struct Case {
        int code;
        uint8_t state;
        bool terminates;
    };
    // Codes 6120 to 6122 set states 1 to 3; of these only the last also calls the terminate
    // callback.
    const Case kCases[] = {{6120, 1, false}, {6121, 2, false}, {6122, 3, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.code);
        My_types_mini::global_cancel_state = 0;
        int terminated = 0;
        EXPECT_TRUE(HandleCallingProgramMessage(c.code, [&] { ++terminated; }));
        EXPECT_EQ(My_types_mini::global_cancel_state, c.state);
        EXPECT_EQ(terminated, c.terminates ? 1 : 0);
    }
    SetLanguageChangeFlag(true);
    // Code 701 is the controller's confirmation of a language change: it clears the flag that
    // ChangeTextLanguage waits on. The terminate callback is not used for it, so null will do.
    EXPECT_TRUE(HandleCallingProgramMessage(701, nullptr));
    EXPECT_FALSE(LanguageChangeFlag());
    int terminated = 0;
    EXPECT_TRUE(HandleCallingProgramMessage(1350, [&] { ++terminated; }));
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(HandleCallingProgramMessage(6123, nullptr));
}

TEST(MultiToolBase, EscapeQuestion) {
    TEnvironmentGuard env;
    TCancelGuard cancel;
    using R = TMsgResult;
    struct Case {
        uint8_t before;
        std::vector<R> answers;
        size_t questions;
        uint8_t after;
    };
    // From state 0 there are two questions, and the second turns the meaning round: Yes then No
    // stops with state 2, Yes then Yes carries on with 0. Once a state is set there is one
    // question: Yes moves it to 2, and No leaves 1 as it was.
    const Case kCases[] = {
        {0, {R::No}, 1, 0},  {0, {R::Yes, R::Yes}, 2, 0}, {0, {R::Yes, R::No}, 2, 2},
        {1, {R::Yes}, 1, 2}, {1, {R::No}, 1, 1},          {3, {R::Yes}, 1, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << int(c.before) << " " << c.answers.size());
        My_types_mini::global_cancel_state = c.before;
        env.dialogs.asked.clear();
        env.dialogs.answers = c.answers;
        AskEscapeStop();
        EXPECT_EQ(env.dialogs.asked.size(), c.questions);
        EXPECT_EQ(My_types_mini::global_cancel_state, c.after);
    }
}

TEST(MultiToolBase, PlacementOnOneAndTwoScreens) {
    TPlacementInput in;
    in.screens = {{0, 0, 1920, 1080}};
    in.toolsOpen = 1;
    in.toolNumber = 2;
    in.pixelsPerInch = 96;
    in.captionHeight = 30;
    // Index 1 is past the end of a one-screen list, and the first screen is used instead. With the
    // second screen added below, the same index becomes valid and the form moves there.
    in.defaultMonitor = 1;
    // e = 96 / 4 = 24: left e + 3c, top e + 3c, three quarters of the screen.
    TScreenRect r = PlaceToolFormOnMonitor(in);
    EXPECT_EQ(r.left, 24 + 90);
    EXPECT_EQ(r.top, 24 + 90);
    EXPECT_EQ(r.width, 1440);
    EXPECT_EQ(r.height, 810);

    in.screens.push_back({1920, 100, 1280, 1024});
    r = PlaceToolFormOnMonitor(in);
    EXPECT_EQ(r.left, 1920 + 90 + 24);
    EXPECT_EQ(r.top, 100 + 90 + 24);
    in.defaultMonitor = 0;
    EXPECT_EQ(PlaceToolFormOnMonitor(in).left, 24 + 90);

    in.screens = {{0, 0, 800, 600}};
    in.pixelsPerInch = 192;
    r = PlaceToolFormOnMonitor(in);
    // At 192 pixels per inch the scale is 2. Three quarters of 800 is 600, below 640 * 2 = 1280,
    // so the minimum wins even though it is wider than the screen; likewise 920 beats 450 in
    // height.
    EXPECT_EQ(r.width, 1280);  // at least 640 scaled
    EXPECT_EQ(r.height, 920);
}

TEST(MultiToolBase, CaptionAndVisibilityCodes) {
    TRecordingControllerLink link;
    EXPECT_EQ(SetToolCaption(u"", link), u"Prominor");
    EXPECT_EQ(SetToolCaption(u"a.kws (Unicode)", link), u"a.kws (Unicode)");
    TellControllerVisibility(false, link);
    TellControllerVisibility(true, link);
    EXPECT_EQ(link.codes, (std::vector<uint32_t>{4600, 4601, 4600, 4601}));
}

TEST(MultiToolBase, SaveChooserAsksBeforeReplacing) {
    TEnvironmentGuard env;
    TScratchDir dir;
    TScriptedFileChooser chooser;
    const auto existing = plainFile(dir, "old.kws");
    std::u16string name;
    EXPECT_FALSE(SetUpOpenDialog(chooser, kToolProminor, u"results", name));  // cancelled
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].name, u"results");
    EXPECT_NE(chooser.asked[0].filter.find(u"*.kws"), std::u16string::npos);

    // The same existing file is chosen twice; only the answer to the replace question differs. No
    // empties the name, Yes returns the path.
    chooser.answers = {existing, existing};
    env.dialogs.answers = {TMsgResult::No, TMsgResult::Yes};
    name = u"mine.lst";
    EXPECT_FALSE(SetUpOpenDialog(chooser, kToolProminor, u"", name));
    EXPECT_TRUE(name.empty());
    EXPECT_NE(chooser.asked[1].filter.find(u"*.lst"), std::u16string::npos);
    EXPECT_TRUE(SetUpOpenDialog(chooser, kToolProminor, u"", name));
    EXPECT_EQ(name, existing);
}

TEST(MultiToolBase, ActiveWindowsAndWaitingForTheController) {
    TEnvironmentGuard env;
    TRecordingControllerLink link;
    // The code carries an extra high part: 0x10000 + 4601 reaches the controller as 4601, the low
    // 16 bits. The two windows are noted as the active main and child window.
    TellActiveToolWindow(0x10000 + 4601, 11, 12, link);
    EXPECT_EQ(Velbuf::GetActiveMainToolWindow(), 11);
    EXPECT_EQ(Velbuf::GetActiveChildToolWindow(), 12);
    EXPECT_EQ(link.codes, std::vector<uint32_t>{4601});

    int pumps = 0;
    auto pump = [&] {
        // The controller appears during the third pump; the wait must look again after each one
        // and stop there.
        if (++pumps == 3) Velbuf::SetNewWnd(kToolController, 99);
    };
    EXPECT_TRUE(WaitForController(pump));
    EXPECT_EQ(pumps, 3);
    // Must go before the next call, which would otherwise find a controller and return true.
    Velbuf::UnSetWnd(kToolController, 99);
    EXPECT_FALSE(WaitForController(nullptr, 0));
}

TEST(MultiToolBase, OpenDialogFolderChangesOnlyWithItsInputs) {
    TEnvironmentGuard env;
    // The inputs of the last call are remembered between calls, so an earlier caller could make
    // the first call look unchanged.
    ResetOpenDialogState();
    TFileChoice open, save;
    Velbuf::SetLastOpenedFolder(My_types_mini::current_tool_var, u"/data/one");
    EXPECT_TRUE(SetOpenDialogFolder(1, nullptr, open, save));
    EXPECT_EQ(open.folder, u"/data/one");
    EXPECT_EQ(save.folder, u"/data/one");
    EXPECT_NE(open.filter.find(u"*.kws *.kdb *.zip"), std::u16string::npos);
    EXPECT_EQ(MainFileRec().list_type, 1);
    // Same list type and same folder: false, with nothing to set up again. A change in either one,
    // as in the next two steps, gives true.
    EXPECT_FALSE(SetOpenDialogFolder(1, nullptr, open, save));
    EXPECT_TRUE(SetOpenDialogFolder(2, nullptr, open, save));
    Velbuf::SetLastOpenedFolder(My_types_mini::current_tool_var, u"/data/two");
    EXPECT_TRUE(SetOpenDialogFolder(2, nullptr, open, save));
    EXPECT_EQ(open.folder, u"/data/two");
    ResetOpenDialogState();
    MainFileRec() = TVM_MainFile_rec{};
}

TEST(MultiToolBase, ListFileCaptionNamesTheMainFileAndItsFormat) {
    TEnvironmentGuard env;
    TTinyHolder holder;
    holder.MainFile.file_name = u"/data/texts/novel.lst";
    EXPECT_EQ(ListFileCaption(holder, u"/data/texts/novel.lst"), u"novel.lst (Unicode)");
    // The main file's own path gets the short name and the format; another path stays whole with
    // empty brackets.
    EXPECT_EQ(ListFileCaption(holder, u"/data/other.lst"), u"/data/other.lst ()");
    holder.MainFile.list_type = 23;
    EXPECT_EQ(ListFileCaption(holder, u"/data/texts/novel.lst"), u"Index of novel (Unicode)");
    holder.MainFile.list_type = 0;
    holder.list.SetTextFormat(1);
    EXPECT_EQ(ListFileCaption(holder, u"/data/texts/novel.lst"), u"novel.lst (not Unicode)");
    // Back to a format that reads as Unicode, which the caption after saving expects.
    holder.list.SetTextFormat(4);

    std::u16string caption = u"unchanged";
    TScratchDir dir;
    const std::u16string name = Utf8ToU16(dir.File("saved.lst"));
    EXPECT_TRUE(SaveHolderWithNotes(holder, {u"a note"}, name, {500, 700, 96}, caption));
    EXPECT_EQ(holder.MainFile.file_name, name);
    EXPECT_EQ(NoteLines(holder.MainNotes()), std::vector<std::u16string>{u"a note"});
    EXPECT_EQ(caption, u"saved.lst (Unicode)");
    caption = u"unchanged";
    // The folder does not exist, so the save fails, and the caption may change only after a
    // successful one.
    EXPECT_FALSE(SaveHolderWithNotes(holder, {}, Utf8ToU16(dir.File("no/such/x.lst")),
                                     {500, 700, 96}, caption));
    EXPECT_EQ(caption, u"unchanged");
}

TEST(MultiToolBase, ActivationRestylesUnlessClosing) {
    TEnvironmentGuard env;
    TMemoryMenuSettings settings;
    TDataModuleVelmorian module(settings);
    My_tmsstylebase::Global_TMSStyle = TTMSStyle::OfficeBlue;
    std::vector<std::string> steps;
    auto grids = [&] { steps.push_back("grids"); };
    auto changed = [&](int v) { steps.push_back("changed " + std::to_string(v)); };
    SetClosingFlag(true);
    // With the closing flag up neither callback runs and the module's style is not brought into
    // line with the global one.
    ActivateToolForm(changed, &module, grids);
    EXPECT_TRUE(steps.empty());
    EXPECT_NE(module.AppStyler(), TTMSStyle::OfficeBlue);
    SetClosingFlag(false);
    ActivateToolForm(changed, &module, grids);
    EXPECT_EQ(steps, (std::vector<std::string>{"grids", "changed -1"}));
    EXPECT_EQ(module.AppStyler(), TTMSStyle::OfficeBlue);
    My_tmsstylebase::Global_TMSStyle = TTMSStyle::OfficeLightGreyYellow;
}

TEST(MultiToolBase, MatchAndLemmaListChecks) {
    TEnvironmentGuard env;
    TRecordingControllerLink link;
    TMenuItem menu(0, u"");
    // Starts checked and hidden, the opposite of what the calls should leave: an empty list takes
    // the check mark away, a loaded one shows the item.
    TMenuItem& item7 = menu.Add(std::make_unique<TMenuItem>(7, u"Match list"));
    item7.Checked = true;
    item7.Visible = false;
    EXPECT_FALSE(MatchListAvailable([] { return 0; }, menu, link));
    EXPECT_FALSE(item7.Checked);
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
    EXPECT_TRUE(MatchListAvailable([] { return 3; }, menu, link));
    EXPECT_TRUE(item7.Visible);
    EXPECT_FALSE(LemmaListLoaded([] { return 0; }, link));
    EXPECT_TRUE(LemmaListLoaded([] { return 1; }, link));
    EXPECT_EQ(link.codes, (std::vector<uint32_t>{1330, 2795}));
    EXPECT_EQ(env.dialogs.asked.size(), 2u);
}

namespace {
// Writes one entry per call with its argument, so a test can compare the whole order of steps.
// ActivePageTag adds no entry, since it only returns the page the test has set in tag.
class TRecordingDataView : public IToolDataView {
public:
    void SetPageListHasData(bool on) override { add("has data", on); }
    void RestoreDefaultCursor() override { steps.push_back("cursor"); }
    void SetToolbarAndStatusbarVisibility() override { steps.push_back("bars"); }
    void ShowToolbarContainer(bool on) override { add("toolbar", on); }
    void ShowPager(bool on) override { add("pager", on); }
    void ShowEmptyViewPanel(bool on) override { add("panel", on); }
    void ClearStatusBar() override { steps.push_back("clear status"); }
    int ActivePageTag() const override { return tag; }
    void SetPopupMenu(TToolPopup p) override { add("popup", static_cast<int>(p)); }
    void SetToolNameAndVersion(const std::u16string& n, const std::u16string& v) override {
        steps.push_back(U16ToUtf8(n + u" " + v));
    }
    void ClearPageLists() override { steps.push_back("clear lists"); }
    void add(const std::string& what, int v) { steps.push_back(what + " " + std::to_string(v)); }
    int tag = 0;
    std::vector<std::string> steps;
};
}  // namespace

TEST(MultiToolBase, DataViewAndEmptyView) {
    TEnvironmentGuard env;
    TRecordingControllerLink link;
    TRecordingDataView view;
    int pumps = 0;
    auto pump = [&] { ++pumps; };
    const struct {
        int tag;
        TToolPopup popup;
    } kPopups[] = {{26, TToolPopup::Notes}, {27, TToolPopup::SourceText}, {3, TToolPopup::Grid}};
    for (const auto& c : kPopups) {
        view.steps.clear();
        view.tag = c.tag;
        // Raised before each call to show that SetToolHasData lowers it, whichever of these pages
        // is active.
        SetClosingFlag(true);
        SetToolHasData(view, true, u"0.1", link, pump);
        EXPECT_FALSE(ClosingFlag());
        EXPECT_EQ(view.steps.back(), "popup " + std::to_string(static_cast<int>(c.popup)));
    }
    EXPECT_EQ(view.steps, (std::vector<std::string>{"has data 1", "cursor", "bars", "pager 1",
                                                    "panel 0", "popup 3"}));
    EXPECT_TRUE(link.codes.empty());
    view.steps.clear();
    SetToolHasData(view, false, u"0.1", link, pump);
    // Without data the panel is hidden first and shown again only after the toolbar and pager are
    // hidden and the status bar is cleared; the popup is already set to 0 before that.
    EXPECT_EQ(view.steps, (std::vector<std::string>{"has data 0", "cursor", "popup 0", "toolbar 0",
                                                    "pager 0", "panel 0", "clear status", "panel 1",
                                                    "Prominor version 0.1", "clear lists"}));
    EXPECT_EQ(link.codes, std::vector<uint32_t>{4600});
    EXPECT_EQ(pumps, 2);
}

TEST(MultiToolBase, LanguageChangeWaitsForTheController) {
    TEnvironmentGuard env;
    const std::vector<TFavouriteLanguage> favourites = {{u"English", 2057}, {u"Français", 1036}};
    std::vector<int32_t> set;
    int pumps = 0;
    TLanguageChange change;
    change.chooseLanguage = [](const std::vector<TFavouriteLanguage>&, const std::u16string&) {
        // The choice differs from the favourite in case, Ç included, and must still find 1036.
        return std::optional<std::u16string>(u"FRANÇAIS");
    };
    change.setTextSettingsLanguage = [&](int32_t lcid) { set.push_back(lcid); };
    change.pump = [&] {
        // Plays the controller: code 701 arrives on the second pump and clears the flag, which
        // ends the wait with pumps at 2.
        if (++pumps == 2) HandleCallingProgramMessage(701, nullptr);
    };
    // Without a controller nobody confirms: no wait.
    EXPECT_TRUE(ChangeTextLanguage(u"English", favourites, change));
    EXPECT_EQ(set, std::vector<int32_t>{1036});
    EXPECT_EQ(pumps, 0);
    Velbuf::SetShellWnd(31, true);
    set.clear();
    EXPECT_TRUE(ChangeTextLanguage(u"English", favourites, change));
    Velbuf::SetShellWnd(0, false);
    EXPECT_EQ(set, std::vector<int32_t>{1036});
    EXPECT_EQ(pumps, 2);
    EXPECT_FALSE(LanguageChangeFlag());

    change.chooseLanguage = [](const std::vector<TFavouriteLanguage>&, const std::u16string&) {
        return std::optional<std::u16string>();
    };
    // An empty choice means cancelled: false comes back and no language is set, so the list still
    // holds the single entry from before.
    EXPECT_FALSE(ChangeTextLanguage(u"English", favourites, change));
    EXPECT_EQ(set.size(), 1u);
}

TEST(MultiToolBase, BringingWindowsToTheFront) {
    TEnvironmentGuard env;
    Velbuf::SetShellWnd(31, true);
    Wdef_mini::global_own_HWnd = 32;
    // The two calls take their windows from different places: the shell window from Velbuf, the
    // tool's own from global_own_HWnd.
    BringControllerToFront(env.port);
    BringToolToFront(env.port);
    EXPECT_EQ(env.port.broughtToFront, (std::vector<TWindowId>{31, 32}));
    Velbuf::SetShellWnd(0, false);
    Wdef_mini::global_own_HWnd = 0;
}

TEST(MultiToolBase, ChosenTextsComeFromTheToolsFileWhenThereIsOne) {
    TEnvironmentGuard env;
    // Two objects for the same tool: saved writes the tool's file and chosen reads it back, so the
    // text can reach chosen the second time only through that file.
    TVMFileDetails saved(false, nullptr, My_types_mini::current_tool_var);
    const std::string text = env.temp.File("a.txt");
    std::ofstream(text) << "words";
    ASSERT_TRUE(saved.ToolAddAFile(Utf8ToU16(text)));

    TVMFileDetails chosen(false, nullptr, My_types_mini::current_tool_var);
    ASSERT_TRUE(chosen.ToolAddAFile(Utf8ToU16(text)));
    EXPECT_FALSE(LoadChosenTexts(chosen)) << "no chosen-texts file yet";
    EXPECT_EQ(chosen.FileCount(), 0) << "cleared all the same";
    ASSERT_TRUE(saved.SavedToTempFile());
    EXPECT_TRUE(LoadChosenTexts(chosen));
    EXPECT_EQ(chosen.FileCount(), 1);
}
