// Word-list files of T_WholeWordlistHolder: round trips by main list type, a list read
// from a zip entry, the reference list that outlives its holder, cut files, files of
// other tools, and the saves that are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/holder/holder_settings.h"
#include "platform/runtime/signatures.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "support/bytes.h"
#include "support/scratch.h"
#include "wordlist_stuff/wordlist_holder.h"

namespace HT = Holder_text_settings;

namespace {

using THolder = std::unique_ptr<T_WholeWordlistHolder>;

THolder newHolder() {
    return std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
}

TOne_text_stats_rec textStats(const char16_t* name, int32_t tokens, int32_t types) {
    TOne_text_stats_rec r;
    r.filename = name;
    r.tokens = tokens;
    r.types = types;
    // The token count goes into the counted words and one length slot as well, so that the record
    // agrees with itself.
    r.words_counted = tokens;
    r.word_lengths[3] = tokens;
    return r;
}

// A holder with something in every part a word-list file keeps.
THolder filledHolder() {
    THolder h = newHolder();
    TVMWordList& w = *h->GetWordList(kListTypeWordlist);
    // The words go in alphabetically, which fixes the row numbers the tests use: cat is row 0, the
    // is row 1 and zebra is row 2.
    w.AddWord(u"cat", 3, 1, 0.25f, u"<N>");
    w.AddWord(u"the", 10, 2, 0.5f);
    w.AddWord(u"zebra", 1, 1);
    w.DoAnyFreqSorting();  // as a finished list has it
    TVMStatsList& s = *h->StatsList();
    s.AddStats(textStats(u"/corpus/a.txt", 8, 3));
    s.AddStats(textStats(u"/corpus/b.txt", 6, 2));
    // The totals fit the lists above: 8 + 6 tokens in the texts equal 3 + 10 + 1 in the words.
    // Types do not add up across texts: 3 and 2 in the texts, but 3 different words overall.
    s.Overall_stats.tokens = 14;
    s.Overall_stats.types = 3;
    h->MainNotes().Add(u"made for the test");
    TTextSettingsRec ts = h->TextSettings();
    HT::SetLCID(ts, 1033);
    HT::SetLanguageName(ts, u"English");
    ts.SetWordListTagTreatment(1);
    // The language and the tag treatment were set in a copy; without this call the holder would
    // keep its old settings.
    h->SetTextSettings(ts);
    // These are the first and the last of the 24 settings bytes, so a block that is cut short or
    // read out of place shows in the summary.
    h->StoredWordlistSettings()[0] = 100;
    h->StoredWordlistSettings()[23] = 7;
    TKeyword_entry_rec k;
    k.freq = 5;
    k.ref_freq = 50;
    k.keyness = 12.5f;
    h->ProminorList()->AddKeyword(k, u"cat");
    h->ProminorList()->KWSettings.min_freq = 3;
    h->ProminorList()->KWSettings.SetSourceName(u"texts");
    return h;
}

// What a reader must give back, as text.
std::vector<std::string> summary(T_WholeWordlistHolder& h) {
    // Every value is turned into a line of text, so a single comparison covers all the parts and a
    // failure prints the line that differs. A part added to the file is tested only once it has a
    // line here.
    std::vector<std::string> v;
    TVMWordList& w = *h.GetWordList(kListTypeWordlist);
    for (int32_t i = 0; i < w.Count(); ++i) {
        const TWordlistEntry* e = w.WordlistEntry(i);
        // The prefix and the word are stored apart and joined here, so losing either one changes
        // the row.
        v.push_back("row " + U16ToUtf8(e->MainWordPrefix() + e->MainWordOnly()) + " " +
                    std::to_string(e->MainWordFrequency()) + " " + std::to_string(e->MainNTexts()) +
                    " " + std::to_string(e->GetDispersion()));
    }
    TVMStatsList& s = *h.StatsList();
    for (int32_t i = 0; i < s.Count(); ++i) {
        v.push_back("text " + U16ToUtf8(s.Entry(i)->FullName()) + " " +
                    std::to_string(s.Entry(i)->fdata.tokens));
    }
    v.push_back("overall " + std::to_string(s.Overall_stats.tokens) + " " +
                std::to_string(s.Overall_stats.types));
    for (const auto& n : h.MainNotes().Items()) v.push_back("note " + U16ToUtf8(n.text));
    v.push_back("language " + std::to_string(HT::LCID(h.TextSettings())) + " " +
                U16ToUtf8(HT::LanguageName(h.TextSettings())) + " " +
                std::to_string(h.TextSettings_WordListTagTreatment()));
    v.push_back("settings " + std::to_string(h.StoredWordlistSettings()[0]) + " " +
                std::to_string(h.StoredWordlistSettings()[23]));
    TKeyWordList& k = *h.ProminorList();
    for (int32_t i = 0; i < k.Count(); ++i) {
        v.push_back("key " + U16ToUtf8(k.GetKWAsString(i)) + " " +
                    std::to_string(k.KeywordData(i).freq) + " " +
                    std::to_string(k.KeywordData(i).keyness));
    }
    v.push_back("kw settings " + std::to_string(k.KWSettings.min_freq) + " " +
                U16ToUtf8(k.KWSettings.SourceName()));
    return v;
}

class WordlistHolderFiles : public ::testing::Test {
protected:
    // env.dialogs records the messages that are put to the user; the test of refused files reads
    // them there.
    TEnvironmentGuard env;
    TScratchDir dir;
    std::u16string file(const std::string& name) const { return Utf8ToU16(dir.File(name)); }
};

TEST_F(WordlistHolderFiles, LstRoundTripKeepsEveryPart) {
    THolder saved = filledHolder();
    const std::vector<std::string> expected = summary(*saved);
    ASSERT_TRUE(saved->SaveToFile(file("list.lst"), 600, 800, 96)) << saved->LastError();

    // This program is tool 2; the file still carries the word-list tool's signature.
    const std::vector<uint8_t> bytes = FileBytes(dir.File("list.lst"));
    // The header alone takes 57 bytes. The check has to stop the test, since byte 56 is read
    // below.
    ASSERT_GT(bytes.size(), 57u);
    EXPECT_EQ(Int32At(bytes, 0), My_types::CurrentSignature(kToolWordlist));
    EXPECT_EQ(bytes[56], TCheckSignature::kExtraBlockMark);

    // A second holder is used so that what matches can only have come from the file.
    THolder read = newHolder();
    const TReadWholeResult r = read->ReadWholeFromFile(file("list.lst"), 0);
    ASSERT_TRUE(r.read_ok) << read->LastError();
    EXPECT_EQ(summary(*read), expected);
    EXPECT_EQ(read->MainListType(), kListTypeWordlist);
    // The count is that of the word rows: cat, the and zebra.
    EXPECT_EQ(read->VelmorianHolderMainListCount(), 3);
    EXPECT_EQ(read->OpenedFilename, file("list.lst"));
    EXPECT_EQ(read->LastReadFailure(), TWordlistReadFailure::None);
    // The statistics list is sorted on its file-name column; the lists are unmodified.
    EXPECT_EQ(read->StatsList()->Entry(0)->FullName(), u"/corpus/a.txt");
    EXPECT_FALSE(read->GetWordList(0)->IsChanged());
    // Two texts: the number of texts is not taken as known from one file.
    EXPECT_FALSE(read->GetWordList(0)->StoredListInfo().NTextsChecked());
}

TEST_F(WordlistHolderFiles, ZipEntryReadsLikeItsFile) {
    THolder saved = filledHolder();
    ASSERT_TRUE(saved->SaveToFile(file("ref.lst"), 0, 0, 0));
    {
        Vm_zip::TZipWriter zip(dir.File("lists.zip"), Vm_zip::TZipWriteMode::CreateNew);
        // The entry is named with its folder, and the reader has to be given that same full name.
        zip.AddFile("sub/ref.lst", dir.File("ref.lst"));
        zip.Commit();
    }
    THolder fromFile = newHolder();
    ASSERT_TRUE(fromFile->ReadWholeFromFile(file("ref.lst"), 0).read_ok);
    THolder fromZip = newHolder();
    ASSERT_TRUE(fromZip->ReadWholeFromZipEntry(file("lists.zip"), u"sub/ref.lst"))
        << fromZip->LastError();
    EXPECT_EQ(summary(*fromZip), summary(*fromFile));
    // A list from an archive is known by the archive's path, a bar and the entry's name.
    EXPECT_EQ(fromZip->OpenedFilename, file("lists.zip") + u"|sub/ref.lst");

    struct Case {
        const char* name;
        std::u16string archive, entry;
        int64_t cap;
        TWordlistReadFailure why;
    };
    // The cap is measured against the size of the entry's unpacked content, which is that of the
    // file put in.
    const int64_t size = static_cast<int64_t>(FileBytes(dir.File("ref.lst")).size());
    // Only the first case goes over the cap, by a single byte. The others get a cap that is large
    // enough, so each fails for its own reason: a missing archive or entry is NotFound, while a
    // file that is no archive is Damaged.
    const Case cases[] = {
        {"entry larger than the cap", file("lists.zip"), u"sub/ref.lst", size - 1,
         TWordlistReadFailure::Damaged},
        {"no such entry", file("lists.zip"), u"other.lst", size, TWordlistReadFailure::NotFound},
        {"no such archive", file("none.zip"), u"sub/ref.lst", size, TWordlistReadFailure::NotFound},
        {"not an archive", file("ref.lst"), u"sub/ref.lst", size, TWordlistReadFailure::Damaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same holder, still full from the good read, is used for each case, so anything a
        // failed read changed would show in the summary below.
        EXPECT_FALSE(fromZip->ReadWholeFromZipEntry(c.archive, c.entry, c.cap));
        EXPECT_EQ(fromZip->LastReadFailure(), c.why);
        EXPECT_EQ(summary(*fromZip), summary(*fromFile));  // the holder is left as it was
    }
}

TEST_F(WordlistHolderFiles, DetachedReferenceListOutlivesItsHolder) {
    THolder saved = filledHolder();
    ASSERT_TRUE(saved->SaveToFile(file("ref.lst"), 0, 0, 0));
    // Both pointers are declared outside the block, so the lists live on after the holder is
    // destroyed at its end.
    std::unique_ptr<TVMWordList> words;
    std::unique_ptr<TVMStatsList> stats;
    {
        THolder h = newHolder();
        ASSERT_TRUE(h->ReadWholeFromFile(file("ref.lst"), 0).read_ok);
        words = h->DetachWordList(0);
        stats = h->DetachStatsList();
        // Fresh empty lists take their places in the holder.
        EXPECT_EQ(h->GetWordList(0)->Count(), 0);
        EXPECT_EQ(h->StatsList()->Count(), 0);
        // The holder must point to the new list here; a link to the detached one would dangle once
        // its new owner frees it.
        EXPECT_EQ(h->EldestSister(), h->GetWordList(0));
    }
    ASSERT_EQ(words->Count(), 3);
    // Detaching has to clear the links back to the holder, which no longer exists at this point.
    EXPECT_EQ(words->Patrao(), nullptr);
    EXPECT_EQ(words->HolderLink(), nullptr);
    EXPECT_EQ(words->WordlistEntry(1)->MainWordOnly(), u"the");
    // The frequency order starts with row 1, the most frequent word (10 against 3 and 1), so it
    // came along with the list.
    EXPECT_EQ(words->FreqNums().front(), 1);
    // Questions the list asks its holder get the defaults now.
    EXPECT_FALSE(words->BasedOnOneTextFile());
    // The result is not compared: the point is that drawing a percentage, which needs a total,
    // gets by without a holder.
    words->DrawgridDataRec(TVMWordList::kColPercent, 0);
    ASSERT_EQ(stats->Count(), 2);
    EXPECT_EQ(stats->Overall_stats.tokens, 14);
    EXPECT_EQ(stats->Entry(1)->FullName(), u"/corpus/b.txt");
}

TEST_F(WordlistHolderFiles, CutFileFailsCleanlyAtEveryLength) {
    THolder saved = newHolder();
    // One word, one text and one key word give each part some content while the file stays short,
    // which matters because the read is repeated for each cut.
    saved->GetWordList(0)->AddWord(u"a", 2, 1);
    saved->StatsList()->AddStats(textStats(u"/t/a.txt", 2, 1));
    saved->ProminorList()->AddKeyword(TKeyword_entry_rec{}, u"a");
    ASSERT_TRUE(saved->SaveToFile(file("small.lst"), 0, 0, 0));
    const std::vector<uint8_t> bytes = FileBytes(dir.File("small.lst"));

    // One filled holder takes all the failed reads, and its summary is compared once after them,
    // so a change made by any cut is still caught.
    THolder h = filledHolder();
    const std::vector<std::string> before = summary(*h);
    ForEachTruncation(bytes, [&](const std::vector<uint8_t>& cut) {
        EXPECT_FALSE(h->ReadWholeFromBytes(cut.data(), cut.size(), u"small.lst"));
        EXPECT_NE(h->LastReadFailure(), TWordlistReadFailure::None);
        EXPECT_FALSE(h->LastError().empty());
        // The result turns false as soon as an expectation has failed, so one fault need not be
        // reported again for each further length.
        return !::testing::Test::HasFailure();
    });
    EXPECT_EQ(summary(*h), before);
    // The uncut bytes are accepted by the same holder, which shows that the cuts were the reason
    // for the failures and that the holder still works after them.
    EXPECT_TRUE(h->ReadWholeFromBytes(bytes.data(), bytes.size(), u"small.lst")) << h->LastError();

    // Through a file too, at a few lengths across the parts.
    for (size_t len :
         {size_t{0}, size_t{30}, size_t{57}, size_t{600}, bytes.size() / 2, bytes.size() - 1}) {
        SCOPED_TRACE(len);
        WriteBytes(dir.File("cut.lst"),
                   std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(len)));
        THolder g = filledHolder();
        EXPECT_FALSE(g->ReadWholeFromFile(file("cut.lst"), 0).read_ok);
        // A failed read must not leave the file's name behind, as if its list were open.
        EXPECT_TRUE(g->OpenedFilename.empty());
        EXPECT_EQ(summary(*g), before);
    }
}

TEST_F(WordlistHolderFiles, BytesLeftOverOrAStringLengthOutOfPlaceFail) {
    THolder saved = newHolder();
    saved->GetWordList(0)->AddWord(u"a", 2, 1);
    saved->StatsList()->AddStats(textStats(u"/t/a.txt", 2, 1));
    ASSERT_TRUE(saved->SaveToFile(file("small.lst"), 0, 0, 0));
    const std::vector<uint8_t> bytes = FileBytes(dir.File("small.lst"));
    // The text's name "a.txt" (5 units) in the statistics, one bit off in its length:
    // every later field is read two bytes out of place.
    const std::u16string name = u"a.txt";
    // The name is searched for as raw bytes, two for each unit, so the needle is 10 bytes long.
    const std::string needle(reinterpret_cast<const char*>(name.data()), name.size() * 2);
    const size_t at = std::string(bytes.begin(), bytes.end()).find(needle);
    ASSERT_NE(at, std::string::npos);
    // The four bytes in front of the name hold its length in units. This check proves that the
    // match is the name on its own, not the end of the longer "/t/a.txt", before a byte is
    // changed.
    ASSERT_EQ(Int32At(bytes, at - 4), 5);
    std::vector<uint8_t> shorter = bytes;
    // Flipping the lowest bit turns 5 into 4, so the reader takes "a.tx" and leaves the two bytes
    // of the last "t" for the next field.
    shorter[at - 4] ^= 1;
    std::vector<uint8_t> appended = bytes;
    // All the parts are intact here; the file fails only because a reader has to end exactly at
    // the last byte.
    appended.insert(appended.end(), {1, 2, 3});
    for (const std::vector<uint8_t>* bad : {&shorter, &appended}) {
        THolder h = filledHolder();
        const std::vector<std::string> before = summary(*h);
        EXPECT_FALSE(h->ReadWholeFromBytes(bad->data(), bad->size(), u"small.lst"));
        EXPECT_EQ(h->LastReadFailure(), TWordlistReadFailure::Damaged);
        EXPECT_EQ(summary(*h), before);
    }
    THolder h = newHolder();
    ASSERT_FALSE(h->ReadWholeFromBytes(appended.data(), appended.size(), u"small.lst"));
    // The message gives the number of bytes left, 3 here, and the part after which they were
    // found.
    EXPECT_NE(h->LastError().find("3 bytes left over after the word-list part"), std::string::npos)
        << h->LastError();
    WriteBytes(dir.File("long.lst"), appended);
    EXPECT_FALSE(h->ReadWholeFromFile(file("long.lst"), 0).read_ok);
}

TEST_F(WordlistHolderFiles, OtherFilesAreRefusedWithTheFittingMessage) {
    THolder saved = filledHolder();
    ASSERT_TRUE(saved->SaveToFile(file("good.lst"), 0, 0, 0));
    std::vector<uint8_t> other = FileBytes(dir.File("good.lst"));
    const int32_t prominor = My_types::CurrentSignature(kToolProminor);
    // Only the tool signature in the first four bytes changes; the rest is still a good word list,
    // so the refusal rests on the signature alone.
    std::memcpy(other.data(), &prominor, 4);
    WriteBytes(dir.File("prominor.lst"), other);
    // With 200 bytes there is enough for a whole header, so this file is refused for its content,
    // not for being too short.
    WriteBytes(dir.File("text.lst"), std::vector<uint8_t>(200, 'x'));
    std::vector<uint8_t> concordance = FileBytes(dir.File("good.lst"));
    TCheckSignature c;
    // The 57 header bytes are changed in a record and copied back. The word-list tool's signature
    // stays, so this file gets past the tool check and is refused for the list type it names.
    std::memcpy(&c.rec, concordance.data(), 57);
    c.SetName(Wdef::list_signature32(kListTypeConcordance));
    c.SetExtraBlockMark(true);
    std::memcpy(concordance.data(), &c.rec, 57);
    WriteBytes(dir.File("conc.lst"), concordance);

    struct Case {
        const char* name;
        TWordlistReadFailure why;
        std::u16string message;
    };
    // Three of these share one failure kind, yet the message for prominor.lst names the tool it
    // belongs to. Each message is only a piece of the full text, which is why it is searched for.
    const Case cases[] = {
        {"prominor.lst", TWordlistReadFailure::NotAWordlist, u"belongs to Prominor"},
        {"text.lst", TWordlistReadFailure::NotAWordlist, u"is not a word list or results file"},
        {"missing.lst", TWordlistReadFailure::NotFound, u"Could not find"},
        {"conc.lst", TWordlistReadFailure::NotAWordlist, u"is not a word list or results file"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        THolder h = newHolder();
        EXPECT_FALSE(h->ReadWholeFromFile(file(k.name), 0).read_ok);
        EXPECT_EQ(h->LastReadFailure(), k.why);
        // Clearing the record first makes the count below that of this one report.
        env.dialogs.asked.clear();
        h->ReportLastReadFailure(nullptr, file(k.name));
        ASSERT_EQ(env.dialogs.asked.size(), 1u);
        EXPECT_NE(env.dialogs.asked[0].text.find(k.message), std::u16string::npos)
            << U16ToUtf8(env.dialogs.asked[0].text);
    }
    // The stream reader checks the header a caller filled in as well.
    THolder h = newHolder();
    TVMMemoryStream s(other);
    TCheckSignature header;
    // Reading the header moves the stream past it; the holder is then given the header separately
    // and goes on from there.
    header.ReadFrom(s);
    h->SetCheck(header);
    EXPECT_FALSE(h->ReadWholeFromStream(s));
    EXPECT_EQ(h->LastRefusedTool(), kToolProminor);
}

TEST_F(WordlistHolderFiles, EverySavedMainListTypeReadsBack) {
    // Key words (type 1): the key-word list is written, and read back.
    THolder kw = filledHolder();
    // The main list type decides the extension and which list the holder counts as its main one:
    // one key word here, not three words.
    kw->SetMainListType(kListTypeKeyWords);
    ASSERT_TRUE(kw->SaveToFile(file("compared"), 0, 0, 0)) << kw->LastError();
    THolder kwRead = newHolder();
    ASSERT_TRUE(kwRead->ReadWholeFromFile(file("compared.kws"), 0).read_ok) << kwRead->LastError();
    EXPECT_EQ(kwRead->MainListType(), kListTypeKeyWords);
    EXPECT_EQ(kwRead->VelmorianHolderMainListCount(), 1);
    // The summaries match as a whole, so the words, texts and notes are written along with the key
    // words.
    EXPECT_EQ(summary(*kwRead), summary(*kw));

    // Detailed consistency (type 4): its list and the statistics, nothing after them.
    THolder dc = filledHolder();
    dc->SetMainListType(T_WholeWordlistHolder::kDetailedConsistency);
    ASSERT_TRUE(dc->SaveToFile(file("dc"), 0, 0, 0)) << dc->LastError();
    THolder dcRead = newHolder();
    ASSERT_TRUE(dcRead->ReadWholeFromFile(file("dc.dcl"), 0).read_ok) << dcRead->LastError();
    EXPECT_EQ(dcRead->StatsList()->Count(), 2);
    // The saved holder had three words. None of them comes back, as this type does not write the
    // word list.
    EXPECT_EQ(dcRead->GetWordList(0)->Count(), 0);

    // Relationships (type 28) go with an open index; the index file is the parent.
    THolder rel = newHolder();
    // The index has to be started before the save, because relationships without one are refused.
    rel->StartAnIndexHandler(u"/corpus/my.index", kIndexRead);
    rel->SetMainListType(T_WholeWordlistHolder::kRelationships);
    ASSERT_TRUE(rel->SaveToFile(file("r"), 0, 0, 0)) << rel->LastError();
    THolder relRead = newHolder();
    // The first read fails for want of an index; the same holder reads the same file once an index
    // has been started.
    EXPECT_FALSE(relRead->ReadWholeFromFile(file("r.relationships"), 0).read_ok);
    relRead->StartAnIndexHandler(u"/corpus/my.index", kIndexRead);
    ASSERT_TRUE(relRead->ReadWholeFromFile(file("r.relationships"), 0).read_ok)
        << relRead->LastError();
    EXPECT_EQ(relRead->ExtraStuffParentFilename(), u"/corpus/my.index");
}

TEST_F(WordlistHolderFiles, AFailedWriteGivesItsReason) {
    // A disk that takes only so many bytes: wherever the save stops, the reason is the
    // stream's, with its offset.
    struct TFullDisk : TVMMemoryStream {
        // The limit in bytes, counted from the start of the stream.
        size_t room = 0;
        void WriteBytes(const void* buf, size_t n) override {
            // The end of the write is tested before any of it is stored, and a write ending
            // exactly at room still passes: with room 61 and position 57, 4 bytes fit and 5 do
            // not.
            if (static_cast<size_t>(Position()) + n > room) Fail("write failed: File too large");
            TVMMemoryStream::WriteBytes(buf, n);
        }
    };
    THolder h = filledHolder();
    TVMMemoryStream whole;
    // A save without a limit comes first: it proves that the holder can be saved and gives the
    // bytes whose lengths are tried below.
    ASSERT_TRUE(h->StartSaveToFile(whole, u"big.lst", 0, 0, 0));
    ASSERT_TRUE(h->SaveToStream(whole)) << h->LastError();
    // The cut bytes themselves are not used; only their length matters, as the room on the disk.
    ForEachTruncation(whole.Data(), {TCheckSignature::kSize, 61}, [&](const auto&, size_t room) {
        TFullDisk disk;
        // The stream puts its name in front of the error, so without this the text looked for
        // below would be missing.
        disk.fName = "big.lst";
        disk.room = room;
        // Starting the save has to succeed however little room there is, so the failure comes from
        // SaveToStream.
        ASSERT_TRUE(h->StartSaveToFile(disk, u"big.lst", 0, 0, 0));
        EXPECT_FALSE(h->SaveToStream(disk));
        EXPECT_NE(h->LastError().find("big.lst: offset "), std::string::npos) << h->LastError();
        EXPECT_NE(h->LastError().find("write failed: File too large"), std::string::npos)
            << h->LastError();
    });
}

TEST_F(WordlistHolderFiles, SavesThatCouldNotBeReadAreRefused) {
    struct Case {
        const char* name;
        TVelmorianList type;
        bool index;
    };
    // Whether an index is open matters by type: the index word list is refused either way,
    // relationships only without one, and key words, which save well otherwise, with one.
    const Case cases[] = {
        {"index word list", kListTypeIndex, false},
        {"index word list with an index", kListTypeIndex, true},
        {"relationships without an index", T_WholeWordlistHolder::kRelationships, false},
        {"statistics", kListTypeStatistics, false},
        {"key words with an index", kListTypeKeyWords, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder is filled, so a save cannot be refused merely for having nothing to write.
        THolder h = filledHolder();
        if (c.index) h->StartAnIndexHandler(u"/corpus/my.index", kIndexRead);
        h->SetMainListType(c.type);
        EXPECT_FALSE(h->SaveToFile(file("refused.dat"), 0, 0, 0));
        // A refusal must leave no file behind, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(dir.File("refused.dat")));
    }
}

TEST_F(WordlistHolderFiles, WordListOfVersionZeroHasNoKeyWordPart) {
    // A file whose word list (empty, so its rows' layout does not matter) is of version 0
    // ends after the statistics.
    THolder h = newHolder();
    h->StatsList()->AddStats(textStats(u"/t/only.txt", 4, 2));
    ASSERT_TRUE(h->SaveToFile(file("v0.lst"), 0, 0, 0));
    std::vector<uint8_t> bytes = FileBytes(dir.File("v0.lst"));
    // An empty key-word list is written by itself just to learn its size, as the holder saved
    // above has no key words either.
    TKeyWordList emptyKeys(nullptr, nullptr, 0);
    TVMMemoryStream keys;
    ASSERT_TRUE(emptyKeys.SaveToStream(keys));
    // What follows the statistics is the key-word list, its settings record and 192 spare bytes.
    // All three are cut off, since the file must end right after the statistics.
    const size_t tail = keys.Data().size() + sizeof(TVM_prominor_settings_type32) + 192;
    bytes.resize(bytes.size() - tail);
    // The word list's base part begins after its spare byte, count and (empty) order.
    const size_t words = 57 + 464 + 4 + 2 * h->ExtraStuffParentFilename().size() + 24 +
                         4 /* no notes */ + TTextSettingsRec::kSize;
    // One spare byte and a four-byte count make the 5. If any size above were wrong, the test
    // would stop here instead of overwriting some other field.
    ASSERT_EQ(std::memcmp(bytes.data() + words + 5, "VMBL", 4), 0);
    // The version follows the four letters of the mark, hence 5 + 4 = 9.
    std::memset(bytes.data() + words + 9, 0, 4);  // version 0

    // The holder starts with a key word of its own, so one that is not emptied by this read would
    // show below.
    THolder read = filledHolder();
    ASSERT_TRUE(read->ReadWholeFromBytes(bytes.data(), bytes.size(), u"v0.lst"))
        << read->LastError();
    EXPECT_EQ(read->StatsList()->Count(), 1);
    EXPECT_EQ(read->ProminorList()->Count(), 0);  // no key words left from before
    // One text: the number of texts counts as known.
    EXPECT_TRUE(read->GetWordList(0)->StoredListInfo().NTextsChecked());
}

TEST_F(WordlistHolderFiles, MergeJoinsListsStatisticsAndNotes) {
    THolder a = filledHolder();
    THolder b = newHolder();
    // The word dog is not in the first list, so it adds a row: 3 + 1 = 4. The text is new as well,
    // which makes 2 + 1 = 3.
    b->GetWordList(0)->AddWord(u"dog", 4, 1);
    b->StatsList()->AddStats(textStats(u"/corpus/c.txt", 4, 1));
    b->MainNotes().Add(u"second list");
    b->WordlistCounts = {4, 1, 1};
    // The counts are set by hand on both sides and are added place by place: 14 + 4, 3 + 1 and 3 +
    // 1.
    a->WordlistCounts = {14, 3, 3};
    ASSERT_TRUE(a->MergeWith(*b, u"b.lst"));
    EXPECT_EQ(a->GetWordList(0)->Count(), 4);
    EXPECT_EQ(a->StatsList()->Count(), 3);
    EXPECT_EQ(a->WordlistCounts, (std::array<int32_t, 3>{18, 4, 4}));
    EXPECT_EQ(a->MainNotes().Items().back().text, u"second list");
    // A holder cannot be merged with itself.
    EXPECT_FALSE(a->MergeWith(*a, u"a.lst"));
}

}  // namespace

namespace {

// Gives the bytes one list writes by itself, so that they can be compared with its stretch of the
// whole file.
std::vector<uint8_t> streamOf(TVMBaseLemmaMatchCapableList& list) {
    TVMMemoryStream s;
    EXPECT_TRUE(list.SaveToStream(s));
    return s.Data();
}

TEST_F(WordlistHolderFiles, FileIsItsPartsInOrder) {
    // An empty word list with no notes and no parent file name, as the format page's
    // example shows it.
    THolder h = newHolder();
    h->StoredWordlistSettings()[0] = 0x64;  // token limit 100
    h->ProminorList()->KWSettings.min_freq = 3;
    ASSERT_TRUE(h->SaveToFile(file("empty.lst"), 600, 800, 96));
    const std::vector<uint8_t> b = FileBytes(dir.File("empty.lst"));

    // The header is copied from the file itself, so the comparison at the end says nothing about
    // it; its fields are checked one by one here.
    std::vector<uint8_t> expected(b.begin(), b.begin() + 57);
    EXPECT_EQ(Int32At(b, 0), 0x564D0100);
    // The 96 passed as the last argument of the save is stored negated.
    EXPECT_EQ(Int32At(b, 4), -96);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 17, 11), "VM_WORDLIST");
    // The length of the name stands right before it: 11 for VM_WORDLIST, which starts at byte 17.
    EXPECT_EQ(b[16], 11);
    EXPECT_EQ(b[56], 9);
    TVMMemoryStream extra;
    // This and the parts below are taken from the holder after the save, so whatever saving set in
    // them is matched too.
    h->ExtraStuff().SaveToStream(extra);
    expected.insert(expected.end(), extra.Data().begin(), extra.Data().end());
    EXPECT_EQ(Int32At(b, 57), 19);                // holder version
    // The last 4 bytes belong to the parent file name, which would add two more for each of its
    // units.
    EXPECT_EQ(expected.size(), 57u + 464u + 4u);  // no parent file name
    expected.insert(expected.end(), h->StoredWordlistSettings().begin(),
                    h->StoredWordlistSettings().end());
    expected.insert(expected.end(), {0, 0, 0, 0});  // no notes
    const TTextSettingsRec& ts = h->TextSettings();
    expected.insert(expected.end(), ts.bytes.begin(), ts.bytes.end());
    EXPECT_TRUE(ts.Saved());
    // The order is part of the format: words, statistics, key words. The casts give the three
    // lists one common type, which the loop needs.
    for (TVMBaseLemmaMatchCapableList* list :
         {static_cast<TVMBaseLemmaMatchCapableList*>(h->GetWordList(0)),
          static_cast<TVMBaseLemmaMatchCapableList*>(h->StatsList()),
          static_cast<TVMBaseLemmaMatchCapableList*>(h->ProminorList())}) {
        const std::vector<uint8_t> part = streamOf(*list);
        expected.insert(expected.end(), part.begin(), part.end());
    }
    // AsWritten gives the settings in the form the file holds, and that record goes in byte for
    // byte.
    const TVM_prominor_settings_type32 kw = h->ProminorList()->KWSettings.AsWritten();
    const auto* kwBytes = reinterpret_cast<const uint8_t*>(&kw);
    expected.insert(expected.end(), kwBytes, kwBytes + sizeof kw);
    expected.insert(expected.end(), h->VestigialSpare().begin(), h->VestigialSpare().end());
    // The vectors must also be equally long, so a byte too many or too few anywhere fails here.
    EXPECT_EQ(b, expected);
}

}  // namespace
