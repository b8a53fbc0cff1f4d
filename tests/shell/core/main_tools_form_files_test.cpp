// The opening and closing half of the tool form: choosing, the tool window's step of
// an open, reporting a read, closing the data, and the tag handlers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fake_form_view.h"
#include "foundation/holder/holder_test_holder.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/window_ports.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "shell/core/controller_link.h"
#include "shell/core/main_tools_form.h"
#include "shell/core/multi_tool_base.h"
#include "support/scratch.h"

namespace {
// Runs the real opening and closing code of the base and logs the hooks below in steps, so a test
// can compare their order as one vector.
class TOpeningForm : public TMainToolsForm {
public:
    using TMainToolsForm::TMainToolsForm;
    // The base version still runs, but its result is dropped and a TTinyHolder is returned in its
    // place. The log entry carries the list kind, as in "holder 1".
    std::unique_ptr<TVelmorianholder> CreateDataHolder(TVelmorianList kind) override {
        TMainToolsForm::CreateDataHolder(kind);
        steps.push_back("holder " + std::to_string(kind));
        return std::make_unique<TTinyHolder>();
    }
    void SetUpPagesAndGrids() override { steps.push_back("set up pages"); }
    std::vector<std::string> steps;
    std::vector<std::u16string> captions;

protected:
    void ShowCaption(const std::u16string& c) override { captions.push_back(c); }
    void ForgetPageLists() override { steps.push_back("forget lists"); }
    void ClearSourceText() override { steps.push_back("clear source"); }
};

struct OpeningFixture : ::testing::Test {
    OpeningFixture() {
        // The chooser is handed over by address. It is declared before form, so it is destroyed
        // after it.
        form.SetFileChooser(&chooser);
        // The main-file record is global. It is emptied here and again in the destructor, so a
        // file name set by one test cannot satisfy a check in another.
        Multi_tool_base::MainFileRec() = TVM_MainFile_rec{};
    }
    ~OpeningFixture() override {
        Multi_tool_base::MainFileRec() = TVM_MainFile_rec{};
        My_types_mini::global_cancel_state = 0;
    }
    // A file that begins with a check header of the tool and list kind.
    std::u16string SuiteFile(const std::string& name, uint8_t tool, const std::string& kind) {
        std::string bytes(64, '\0');
        const uint32_t sig = static_cast<uint32_t>(My_types::CurrentSignature(tool));
        // The signature goes in at offset 0, lowest byte first, whatever the byte order of the
        // machine.
        for (int i = 0; i < 4; ++i) bytes[i] = char(sig >> (8 * i));
        // Offset 16 holds the length of the kind and its text starts at 17: "VM_KEYWORDS" stores
        // 11 and fills bytes 17 to 27. The rest of the 64 bytes stay zero.
        bytes[16] = static_cast<char>(kind.size());
        bytes.replace(17, kind.size(), kind);
        const std::string path = env.temp.File(name);
        // The stream is a temporary that is destroyed at the end of this statement, so the file is
        // flushed and closed before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return Utf8ToU16(path);
    }
    TEnvironmentGuard env;
    TRecordingControllerLink controller;
    TScriptedFileChooser chooser;
    TFakeFormView view;
    // Must come after view and controller: members are built in order of declaration, and the form
    // takes the addresses of both.
    TOpeningForm form{&view, u"FormMain", {&controller, nullptr, nullptr}};
};
}  // namespace

TEST_F(OpeningFixture, TheChooserAcceptsOnlyTheToolsFiles) {
    Velbuf::SetLastMainToolFileName(u"/home/u/last.kws");
    // No answer has been scripted yet, which the chooser treats as a cancel. The last file name
    // must still have been offered as the suggestion.
    EXPECT_FALSE(form.ChooseFileToOpen()) << "cancelled";
    ASSERT_EQ(chooser.asked.size(), 1u);
    EXPECT_EQ(chooser.asked[0].name, u"/home/u/last.kws");

    const std::u16string lst = SuiteFile("a.lst", kToolWordlist, "x");
    chooser.answers = {lst};
    EXPECT_FALSE(form.ChooseFileToOpen());
    EXPECT_EQ(env.dialogs.asked.size(), 1u) << "the wrong tool, told once";
    EXPECT_EQ(form.captions.back(), lst) << "the caption names the refused file";
    // The caption changes for a refused file, but the shared record must stay empty, or later code
    // would take the file as opened.
    EXPECT_TRUE(Multi_tool_base::MainFileRec().file_name.empty());

    const std::u16string kws = SuiteFile("b.kws", kToolProminor, "VM_KEYWORDS");
    chooser.answers = {kws};
    EXPECT_TRUE(form.ChooseFileToOpen());
    EXPECT_EQ(Multi_tool_base::MainFileRec().file_name, kws);
    EXPECT_EQ(Multi_tool_base::MainFileRec().list_type, 1);
    EXPECT_EQ(Velbuf::GetLastOpenedFolder(My_types_mini::current_tool_var),
              Utf8ToU16(env.temp.Path() + "/"));
    // Still the one message from the refused file: accepting b.kws adds none.
    EXPECT_EQ(env.dialogs.asked.size(), 1u);
}

TEST_F(OpeningFixture, OpeningReplacesTheDataOnlyForAFileThatExists) {
    form.SetData(std::make_unique<TTinyHolder>());
    // Kept only to compare addresses: a failed open must leave the very same holder in place, not
    // an equal new one.
    TVelmorianholder* old = form.Data();
    EXPECT_FALSE(form.OpenMainFile(Utf8ToU16(env.temp.File("gone.kws"))));
    EXPECT_EQ(env.dialogs.asked.size(), 1u) << "failed to find";
    EXPECT_EQ(form.Data(), old);
    EXPECT_TRUE(form.steps.empty());

    const std::u16string kws = SuiteFile("b.kws", kToolProminor, "VM_KEYWORDS");
    ASSERT_TRUE(form.OpenMainFile(kws));
    // The window side is cleared and set up again before the new holder is made. "clear source"
    // comes twice, and the 1 is the list kind passed to CreateDataHolder.
    EXPECT_EQ(form.steps, (std::vector<std::string>{"clear source", "forget lists", "set up pages",
                                                    "clear source", "holder 1"}));
    ASSERT_NE(form.Data(), nullptr);
    EXPECT_EQ(form.Data()->MainFile.file_name, kws);
    EXPECT_EQ(form.Data()->MainFile.list_type, 1);
}

TEST_F(OpeningFixture, AReadIsReportedAndClosingResetsTheCaption) {
    const std::u16string kws = SuiteFile("b.kws", kToolProminor, "VM_KEYWORDS");
    ASSERT_TRUE(form.OpenMainFile(kws));
    // A note in the holder must not turn a good read into a message: the dialog list is still
    // expected to be empty below.
    form.Data()->MainNotes().Add(u"a note");
    form.ReportOpenResult(true);
    EXPECT_EQ(Velbuf::GetLastMainToolFileName(), kws);
    EXPECT_EQ(controller.codes.back(), 615u);
    EXPECT_TRUE(env.dialogs.asked.empty());

    // A failed read, and one the user stopped: each told its own way; no main file left.
    struct Case {
        int cancel;
        TMsgIcon icon;
    };
    // Cancel state 0 means the read failed by itself and gives an error icon; 2 gives an
    // information icon. The file name is filled in again each round because reporting a failure
    // empties it.
    for (const Case c : {Case{0, TMsgIcon::Error}, Case{2, TMsgIcon::Information}}) {
        form.Data()->MainFile.file_name = kws;
        env.dialogs.asked.clear();
        My_types_mini::global_cancel_state = static_cast<uint8_t>(c.cancel);
        form.ReportOpenResult(false);
        ASSERT_EQ(env.dialogs.asked.size(), 1u);
        EXPECT_EQ(env.dialogs.asked[0].icon, c.icon);
        EXPECT_TRUE(form.Data()->MainFile.file_name.empty());
    }

    // Sets up what CloseData has to undo: a name in the shared record and a running autosave
    // interval. The captions are emptied so that exactly one new caption can be counted.
    Multi_tool_base::MainFileRec().file_name = kws;
    form.captions.clear();
    form.autosaveIntervalMs = 60000;
    form.CloseData(true);
    EXPECT_EQ(form.Data(), nullptr);
    EXPECT_EQ(form.autosaveIntervalMs, 0);
    EXPECT_TRUE(Multi_tool_base::MainFileRec().file_name.empty());
    ASSERT_EQ(form.captions.size(), 1u);
    EXPECT_EQ(controller.codes.back(), 4600u) << "a caption for no file";
    EXPECT_FALSE(My_types_mini::global_busy) << "no holder, nothing to hide";
}

TEST_F(OpeningFixture, TagHandlersComeFromTheTextSettings) {
    form.Create();
    EXPECT_EQ(form.TextTagHandler(), nullptr);
    // Clears the dialog state first, so the list type 1 found below can only come from
    // CreateTagHandlers.
    Multi_tool_base::ResetOpenDialogState();
    // Drops codes sent while the form was created; the comparison below expects 4600 and nothing
    // else.
    controller.codes.clear();
    form.CreateTagHandlers(kToolProminor, 1);
    EXPECT_NE(form.TextTagHandler(), nullptr);
    EXPECT_NE(form.TagsToTranslateList(), nullptr);
    EXPECT_EQ(Multi_tool_base::MainFileRec().list_type, 1) << "the dialog filters' list type";
    EXPECT_EQ(My_types_mini::current_tool_var, kToolProminor);
    EXPECT_EQ(controller.codes, std::vector<uint32_t>{4600});
    form.Destroy();
    EXPECT_EQ(form.TextTagHandler(), nullptr);
}
