// The key-words holder's results file (".kws") and zip entries.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "foundation/holder/holder_list_kinds.h"
#include "platform/runtime/signatures.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "prominor_holder_testlib.h"
#include "support/bytes.h"
#include "support/scratch.h"

namespace {
using namespace Prominor_holder_testlib;
namespace HT = Holder_text_settings;

std::vector<std::u16string> Notes(const T_WholeProminorHolder& h) {
    std::vector<std::u16string> v;
    for (const auto& item : h.MainNotes().Items()) v.push_back(item.text);
    return v;
}

// The bytes after the check header: what a read must leave as it was.
std::vector<uint8_t> Body(T_WholeProminorHolder& h) {
    std::vector<uint8_t> b = KwsBytes(h);
    return std::vector<uint8_t>(b.begin() + TCheckSignature::kSize, b.end());
}

class ProminorHolderFilesTest : public ::testing::Test {
protected:
    TEnvironmentGuard env;
};

TEST_F(ProminorHolderFilesTest, EveryPartRoundTrips) {
    auto h = NewHolder();
    Fill(*h);
    h->KWStats()->DoASimpleSort(1);  // as a read holder has it
    const std::vector<uint8_t> bytes = KwsBytes(*h);

    auto back = NewHolder();
    ASSERT_TRUE(ReadKws(*back, bytes)) << back->LastError();
    EXPECT_EQ(back->MainFile.list_type, kListTypeKeyWords);
    EXPECT_EQ(back->VelmorianHolderMainListCount(), 3);

    // 1 settings: max_wanted comes back positive; the flags follow the lists read.
    const TVM_prominor_settings_type32 s = back->KWSettings();
    EXPECT_FLOAT_EQ(s.max_p_value, 0.001f);
    EXPECT_EQ(s.min_freq, 3);
    EXPECT_EQ(s.max_wanted, 500);
    EXPECT_EQ(s.SourceName(), u"/texts/a.txt");
    EXPECT_EQ(s.ReferenceName(), u"/lists/bnc.lst");
    EXPECT_EQ(s.plots_computed, 1);
    EXPECT_EQ(s.links_computed, 1);
    // 2 colours, 3 notes, 4 text settings.
    EXPECT_EQ(back->VestigialSpare(), h->VestigialSpare());
    EXPECT_EQ(Notes(*back), Notes(*h));
    EXPECT_EQ(HT::LanguageName(back->TextSettings()), u"English");
    EXPECT_EQ(back->TextSettings().TextLimit(), 0x01020304);
    EXPECT_EQ(back->GetLCID(), 1033u);
    EXPECT_EQ(back->KWList()->GetLCID(), 1033);
    // 5 key words and their statistics.
    TKeyWordList& kw = *back->KWList();
    ASSERT_EQ(kw.Count(), 3);
    EXPECT_EQ(kw.GetKWAsString(0), u"whale");
    EXPECT_EQ(kw.KeywordData(2).keyness, -45.0f);
    EXPECT_EQ(kw.KeywordData(1).ref_freq, 10);
    ASSERT_EQ(back->KWStats()->Count(), 1);
    EXPECT_EQ(back->KWStats()->Entry(0)->FullName(), u"/texts/a.txt");
    TOne_text_stats_rec overall;
    back->GetOverall_stats(overall);
    EXPECT_EQ(overall.tokens, 1000);
    // 6 clusters.
    ASSERT_EQ(back->ClusterList()->Count(), 1);
    EXPECT_EQ(back->ClusterList()->ClusterData(0).cluster.Str(), u"whale [..] Ahab");
    EXPECT_EQ(back->ClusterList()->ClusterData(0).freq, 1);
    // 7 plot rows and the overall row.
    TKWPlotList& plots = *back->Plots();
    ASSERT_EQ(plots.Count(), 2);
    EXPECT_EQ(plots.PlotWordAtRow(1), u"Ahab");
    EXPECT_EQ(plots.Row(0)->PlotPositions()->Positions(), (std::vector<int32_t>{10, 200, 700}));
    EXPECT_EQ(plots.Row(1)->data.wd_entry_number, 2);
    EXPECT_EQ(plots.Overall_PlotEntry->PlotPositions()->Positions(), (std::vector<int32_t>{10}));
    EXPECT_TRUE(plots.reliable_Kwlink_numbers);
    // 8 links, with their linked words (the plot's numbers are reliable).
    ASSERT_EQ(back->KWLinks()->Count(), 2);
    EXPECT_EQ(back->KWLinks()->LinkData(0).hits, 3);
    EXPECT_EQ(back->KWLinks()->LinkData(0).linked_words_info,
              (std::vector<TKWLinkEntryLinkedInfoRec>{{2, 1}}));
    EXPECT_EQ(back->KWLinks()->Plots(), back->Plots());
    // 9 the plot's spare word count.
    EXPECT_EQ(plots.spare_words_in_the_file, 1234);

    // The holder read writes the same bytes again.
    EXPECT_EQ(KwsBytes(*back), bytes);
}

int32_t Int32At(const std::vector<uint8_t>& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

TEST_F(ProminorHolderFilesTest, PartsSitWhereTheFormatPageSays) {
    auto h = NewHolder();
    Fill(*h);
    const std::vector<uint8_t> b = KwsBytes(*h);
    // Header (57) and extra block (464 and an empty parent name) come first.
    constexpr size_t kSettings = 57 + 464 + 4;
    EXPECT_EQ(b[kSettings + 2], 1);                 // marked saved
    EXPECT_EQ(Int32At(b, kSettings + 1048), -500);  // max_wanted, negated
    EXPECT_GE(Int32At(b, kSettings + 1592), 7);     // settings_version
    constexpr size_t kColours = kSettings + 2664;
    EXPECT_EQ(b[kColours], 0);
    EXPECT_EQ(b[kColours + 191], 191);
    constexpr size_t kNotes = kColours + 192;
    EXPECT_EQ(Int32At(b, kNotes), 2);  // two note lines
    const size_t textSettings = kNotes + 4 + (4 + 2 * 18) + (4 + 2 * 12);
    EXPECT_EQ(Int32At(b, textSettings + TTextSettingsRec::kTextLimit), 0x01020304);
    EXPECT_EQ(b[textSettings + 3028], 0);       // the key-word list's reserved byte
    EXPECT_EQ(Int32At(b, b.size() - 4), 1234);  // the plot's spare word count, last
}

TEST_F(ProminorHolderFilesTest, SavedFileReadsBackThroughTheBase) {
    TScratchDir dir;
    auto h = NewHolder();
    Fill(*h);
    const std::u16string name = Utf8ToU16(dir.File("moby"));
    ASSERT_TRUE(h->SaveToFile(name, 600, 800, 96)) << h->LastError();
    const std::u16string saved = name + u".kws";
    ASSERT_TRUE(std::filesystem::exists(U16ToUtf8(saved)));

    auto back = NewHolder();
    const TReadWholeResult r = back->ReadWholeFromFile(saved, kToolProminor);
    ASSERT_TRUE(r.read_ok) << back->LastError();
    EXPECT_TRUE(r.has_all_data_fields);
    EXPECT_EQ(back->KWList()->Count(), 3);
    EXPECT_FALSE(back->KWList()->IsChanged());
}

TEST_F(ProminorHolderFilesTest, EmptyLinkAndClusterListsReadBackAsNotComputed) {
    auto h = NewHolder();
    Fill(*h, /*links=*/false);
    ASSERT_EQ(h->KWSettings().links_computed, 1);  // as saved

    auto back = NewHolder();
    ASSERT_TRUE(ReadKws(*back, KwsBytes(*h)));
    EXPECT_EQ(back->KWSettings().links_computed, 0);
    EXPECT_EQ(back->KWSettings().plots_computed, 1);

    // Clusters alone are enough to count as computed; no plot rows clear the plot flag.
    auto clustersOnly = NewHolder();
    clustersOnly->KWList()->KWSettings.plots_computed = 1;
    AddCluster(*clustersOnly->ClusterList(), u"a b", 2);
    ASSERT_TRUE(ReadKws(*back, KwsBytes(*clustersOnly)));
    EXPECT_EQ(back->KWSettings().links_computed, 1);
    EXPECT_EQ(back->KWSettings().plots_computed, 0);
}

TEST_F(ProminorHolderFilesTest, TruncatedFileFailsAtEveryLengthAndChangesNothing) {
    auto source = NewHolder();
    Fill(*source);
    const std::vector<uint8_t> bytes = KwsBytes(*source);

    auto target = NewHolder();
    target->KWList()->SetUnicode(true);
    target->KWList()->AddKeyword(KeywordRec(7, 7, 9.0f, 1.0f), u"kept");
    target->MainNotes().Add(u"the target's note");
    const std::vector<uint8_t> before = Body(*target);
    target->KWList()->SetModifiedFlag(kModifiedRows);  // (saving clears it)
    TKeyWordList* kwBefore = target->KWList();
    TKWPlotList* plotsBefore = target->Plots();

    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        if (ReadKws(*target, cut)) {
            ADD_FAILURE() << "a file cut to " << cut.size() << " of " << bytes.size()
                          << " bytes was read";
            return false;
        }
        if (target->KWList() != kwBefore || target->Plots() != plotsBefore) {
            ADD_FAILURE() << "the lists were replaced";
            return false;
        }
        return true;
    });
    EXPECT_TRUE(target->KWList()->IsChanged());
    EXPECT_EQ(Body(*target), before);
    EXPECT_EQ(target->MainFile.list_type, kListTypeKeyWords);
    EXPECT_FALSE(target->LastError().empty());
}

TEST_F(ProminorHolderFilesTest, DamagedCountsFailCleanly) {
    auto source = NewHolder();
    Fill(*source);
    const std::vector<uint8_t> bytes = KwsBytes(*source);
    auto target = NewHolder();
    const std::vector<uint8_t> before = Body(*target);
    // Bytes of the lists' part (after the fixed blocks) set to 0xFF in turn: counts and
    // lengths become huge or negative. A read either fails and changes nothing, or reads
    // a changed value.
    size_t failed = 0;
    for (size_t i = bytes.size() / 2; i < bytes.size(); i += 5) {
        std::vector<uint8_t> bad = bytes;
        bad[i] = 0xFF;
        if (!ReadKws(*target, bad)) {
            ++failed;
            EXPECT_EQ(Body(*target), before) << "byte " << i;
        } else {
            target = NewHolder();
        }
    }
    EXPECT_GT(failed, 0u);
}

TEST_F(ProminorHolderFilesTest, BytesLeftOverOrAChangedCountFail) {
    auto source = NewHolder();
    Fill(*source);
    const std::vector<uint8_t> bytes = KwsBytes(*source);
    // The link list is the last list: its entry count sits 20 bytes after its mark.
    const std::string text(bytes.begin(), bytes.end());
    const size_t links = text.rfind("VMBL");
    ASSERT_NE(links, std::string::npos);
    std::vector<uint8_t> noLinks = bytes;
    ASSERT_EQ(noLinks[links + 20], 2);
    noLinks[links + 20] = 0;
    std::vector<uint8_t> appended = bytes;
    appended.push_back(0);
    struct Case {
        const char* name;
        const std::vector<uint8_t>& bytes;
    };
    for (const Case& c :
         {Case{"link count 2 made 0", noLinks}, Case{"a byte appended", appended}}) {
        SCOPED_TRACE(c.name);
        auto target = NewHolder();
        const std::vector<uint8_t> before = Body(*target);
        // The window hears of no count from a file that is refused.
        int32_t told = 0;
        target->SetOnMainListEntriesKnown([&](int32_t n) { told += n; });
        EXPECT_FALSE(ReadKws(*target, c.bytes));
        EXPECT_EQ(told, 0);
        EXPECT_NE(target->LastError().find("left over after the key-words part"), std::string::npos)
            << target->LastError();
        EXPECT_EQ(Body(*target), before);
    }
    auto target = NewHolder();
    std::vector<int32_t> told;
    target->SetOnMainListEntriesKnown([&](int32_t n) { told.push_back(n); });
    ASSERT_TRUE(ReadKws(*target, bytes));
    EXPECT_EQ(told, (std::vector<int32_t>{3}));
}

TEST_F(ProminorHolderFilesTest, OtherMainListTypesAreRefused) {
    auto h = NewHolder();
    Fill(*h);
    std::vector<uint8_t> bytes = KwsBytes(*h);
    auto target = NewHolder();
    const std::vector<uint8_t> before = Body(*target);
    struct Case {
        const char* name;
        TVelmorianList type;
    };
    for (const Case& c :
         {Case{"key-words database", kListTypeKWDatabase}, Case{"word list", kListTypeWordlist}}) {
        SCOPED_TRACE(c.name);
        TVMMemoryStream s(bytes);
        TCheckSignature header;
        header.ReadFrom(s);
        header.SetName(Wdef::list_signature32(c.type));
        s.Seek(0);
        header.WriteTo(s);
        EXPECT_FALSE(ReadKws(*target, s.Data()));
        EXPECT_EQ(Body(*target), before);
        EXPECT_EQ(target->MainFile.list_type, kListTypeKeyWords);
    }
    // Saving a holder whose main list is of another kind is refused too.
    h->MainFile.list_type = kListTypeWordlist;
    TVMMemoryStream out;
    EXPECT_FALSE(h->SaveToStream(out));
    EXPECT_FALSE(h->LastError().empty());
}

class ProminorHolderZipTest : public ProminorHolderFilesTest {
protected:
    TScratchDir dir;
    std::u16string zip = Utf8ToU16(dir.File("batch.zip"));

    // The entry's header and the rest read into a new holder, as the batch reader does.
    bool ReadEntry(T_WholeProminorHolder& h, const std::string& entry) {
        Vm_zip::TZipReader r(U16ToUtf8(zip));
        const int32_t i = r.Find(entry);
        if (i < 0) return false;
        const std::vector<uint8_t> bytes = r.ReadEntry(i);
        return ReadKws(h, bytes);
    }
};

TEST_F(ProminorHolderZipTest, EntryReadsBackAsAKeyWordsHolder) {
    auto h = NewHolder();
    Fill(*h);
    h->MainFile.list_type = kListTypeKWDatabase;  // whatever it held before
    h->Check().SetName(Wdef::list_signature32(kListTypeKWDatabase));
    ASSERT_TRUE(h->AddToZipFile(zip, u"a.kws")) << h->LastError();
    EXPECT_EQ(h->MainFile.list_type, kListTypeKeyWords);
    ASSERT_TRUE(h->AddToZipFile(zip, u"b.kws"));  // a second entry joins the first

    Vm_zip::TZipReader r(U16ToUtf8(zip));
    EXPECT_EQ(r.Count(), 2);
    auto back = NewHolder();
    back->MainFile.list_type = kListTypeKWDatabase;
    ASSERT_TRUE(ReadEntry(*back, "b.kws")) << back->LastError();
    EXPECT_EQ(back->MainFile.list_type, kListTypeKeyWords);
    EXPECT_EQ(Wdef::DiskFileType(back->Check()), kListTypeKeyWords);
    EXPECT_EQ(back->Check().rec.signature, My_types::CurrentSignature(kToolProminor));
    EXPECT_EQ(back->KWList()->Count(), 3);
    EXPECT_EQ(back->ClusterList()->Count(), 1);

    // The entry holds the bytes of a ".kws" file of the same holder.
    const std::vector<uint8_t> entry = r.ReadEntry(r.Find("b.kws"));
    const std::vector<uint8_t> file = KwsBytes(*h);
    EXPECT_EQ(std::vector<uint8_t>(entry.begin() + TCheckSignature::kSize, entry.end()),
              std::vector<uint8_t>(file.begin() + TCheckSignature::kSize, file.end()));
}

TEST_F(ProminorHolderZipTest, FalseWhenTheEntryIsNotInTheArchive) {
    auto h = NewHolder();
    Fill(*h);
    // An archive that already has entries: a refused name must not count as added.
    ASSERT_TRUE(h->AddToZipFile(zip, u"a.kws"));
    EXPECT_FALSE(h->AddToZipFile(zip, u"../escape.kws"));
    EXPECT_FALSE(h->AddToZipFile(zip, u"/abs.kws"));
    // A file that is not an archive, and a folder that does not exist.
    const std::string notZip = dir.File("plain.txt");
    std::ofstream(notZip) << "not a zip";
    EXPECT_FALSE(h->AddToZipFile(Utf8ToU16(notZip), u"a.kws"));
    EXPECT_FALSE(h->AddToZipFile(Utf8ToU16(dir.File("missing/x.zip")), u"a.kws"));
    // A holder that cannot save itself adds nothing.
    auto empty = NewHolder();
    std::unique_ptr<TKeyWordList> taken = empty->SetKWsToNil();
    EXPECT_FALSE(empty->AddToZipFile(zip, u"c.kws"));
    Vm_zip::TZipReader r(U16ToUtf8(zip));
    EXPECT_EQ(r.Count(), 1);
}

}  // namespace
