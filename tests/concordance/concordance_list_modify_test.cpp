// Set texts and phrase markers written into the source texts: asked first, only into
// texts unchanged since, with a backup, and the lines' byte positions moved after.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>

#include "concordance/quindle_holder.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/dialogs.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/julian_dates.h"
#include "platform/text/utf.h"
#include "quindle_holder_fixture.h"
#include "support/scratch.h"

namespace {

std::string fileText(const std::string& path) {
    const std::vector<uint8_t> b = ReadWholeFile(path);
    return std::string(b.begin(), b.end());
}

class ModifySourceTexts : public ::testing::Test {
protected:
    ModifySourceTexts() : handler(1033, 1252) {
        Quindle_test::NoAllowedGap();
        holder = Quindle_test::NewHolder(handler);
        // With quiet mode off, the questions reach the scripted dialogs, which answer from a list
        // and record what was asked.
        Vm_dialogs::SetQuietMode(false);
        Vm_dialogs::SetDialogs(&dialogs);
    }
    ~ModifySourceTexts() override {
        // The dialog setting is shared by the whole program and points to a member of this
        // fixture. It is cleared here, before the members are destroyed, so that later tests are
        // not left with a dangling pointer.
        Vm_dialogs::SetDialogs(nullptr);
        Vm_dialogs::SetQuietMode(true);
    }
    // Concordances the text (written to path) for the words.
    void concordance(const std::string& text, const std::u16string& words) {
        // The temporary stream closes at the end of the statement, so the time read by stat is
        // that of the finished file.
        std::ofstream(path, std::ios::binary) << text;
        struct stat st {};
        ::stat(path.c_str(), &st);
        holder->fSWs = std::make_unique<TSearchWordItems>(words);
        // The list is told the number of words after the new items are made; a string such as "in
        // spite of/it" holds two.
        list().SetSearchWordsToSeek(holder->fSWs->Count());
        TChosenFileDetailsFullRec details;
        details.folder = Utf8ToU16(dir.File(""));
        details.filename = u"text.txt";
        // The file's own modification time is recorded with the text, so that it counts as
        // unchanged when its texts are modified later.
        details.date = Juliandateroutines::JulianDateOfUnixTime(st.st_mtime);
        ASSERT_TRUE(holder->MadeOneFileConcordance(0, 1, 555, false, details, nullptr, &engine,
                                                   holder->fSWs.get(), nullptr, nullptr, nullptr, 0,
                                                   kListTypeConcordance));
    }
    TConcordanceList& list() { return *holder->fConcordanceList; }
    void setText(int32_t row, const std::u16string& t) {
        list().Line(row)->SetAWordAsString(row, Conc_columns::kSet, t);
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    // The initialiser uses dir, so dir has to stay declared above it.
    std::string path = dir.File("text.txt");
    TTextTagHandler handler;
    TSearchAndDoEngine engine;
    TScriptedDialogs dialogs;
    std::unique_ptr<T_WholeQuindleHolder> holder;
};

TEST_F(ModifySourceTexts, SetTextsGoInBeforeEachHitWithABackup) {
    const std::string original = "the cat sat on the cat mat";
    concordance(original, u"cat");
    ASSERT_EQ(list().Count(), 2);
    setText(0, u"<n>");
    setText(1, u"<v>");

    // Declined: nothing is written.
    dialogs.answers = {TMsgResult::No};
    // Kind 1 writes the set texts. The marker is passed as well but does not show up in the
    // result; kind 2, used for phrases below, is the one that writes it.
    EXPECT_TRUE(list().ModifySourceTexts(1, u'|', u"", false).asked_and_declined);
    EXPECT_EQ(fileText(path), original);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    // The question names the text by its full path, so the user can see which file would be
    // changed.
    EXPECT_NE(dialogs.asked[0].text.find(Utf8ToU16(path)), std::u16string::npos);

    dialogs.answers = {TMsgResult::Yes};
    const TConcordanceList::TModifyResult r = list().ModifySourceTexts(1, u'|', u"JS", true);
    EXPECT_EQ(r.texts_changed, 1);
    // Two insertions in one text: the first count is per hit, the other per file.
    EXPECT_EQ(r.insertions, 2);
    EXPECT_EQ(fileText(path), "the <n> tid=\"JS\"cat sat on the <v> tid=\"JS\"cat mat");
    EXPECT_EQ(fileText(path + ".bak"), original);
    // The second line moved by the first insertion; the first keeps its place.
    EXPECT_EQ(list().Line(0)->fData.byte_position, 4);
    EXPECT_EQ(list().Line(1)->fData.byte_position, 19 + 12);  // "<n> tid=\"JS\"" is 12 bytes

    // The text's entry was brought up to date: a second change goes ahead and keeps a
    // second backup.
    dialogs.answers = {TMsgResult::Yes};
    EXPECT_EQ(list().ModifySourceTexts(1, u'|', u"", false).texts_changed, 1);
    // The second backup has its own name and holds the text as the first change left it, so the
    // first backup is not overwritten.
    EXPECT_EQ(fileText(path + ".bak2"), "the <n> tid=\"JS\"cat sat on the <v> tid=\"JS\"cat mat");
}

TEST_F(ModifySourceTexts, ATextChangedSinceIsLeftAlone) {
    concordance("a cat sat", u"cat");
    setText(0, u"<n>");
    // Makes the file longer than it was when concordanced, behind the list's back.
    std::ofstream(path, std::ios::binary | std::ios::app) << " more";
    // The answer is Yes, so it is the check of the text and not the user that stops the change.
    dialogs.answers = {TMsgResult::Yes};
    const TConcordanceList::TModifyResult r = list().ModifySourceTexts(1, u'|', u"", false);
    EXPECT_EQ(r.texts_changed, 0);
    ASSERT_EQ(r.texts_changed_since.size(), 1u);
    EXPECT_EQ(fileText(path), "a cat sat more");
    struct stat st {};
    // A result other than 0 means that the file does not exist: a text that is left alone gets no
    // backup either.
    EXPECT_NE(::stat((path + ".bak").c_str(), &st), 0);
}

TEST_F(ModifySourceTexts, PhrasesMarkedAroundTheirHits) {
    // The slash separates two search words, which gives three hits: the phrase twice and "it"
    // once.
    concordance("in spite of it, in spite of all", u"in spite of/it");
    dialogs.answers = {TMsgResult::Yes};
    const TConcordanceList::TModifyResult r = list().ModifySourceTexts(2, u'|', u"", false);
    EXPECT_EQ(r.texts_changed, 1);
    // "it" holds no space: it is not marked.
    EXPECT_EQ(fileText(path), "|in spite of| it, |in spite of| all");
}

}  // namespace
