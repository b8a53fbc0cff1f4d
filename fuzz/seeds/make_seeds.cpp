// Writes the seed corpora of the fuzz targets with the programs' own writers:
// fuzz_make_seeds FOLDER makes FOLDER/<target>/<seed> for every target.
// The seeds in fuzz/corpus/ were made this way; see fuzz/seeds/README.md.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "concordance/communicate_with_quindle.h"
#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/lists/stats_list.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/tag_swap_lists.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/private_temp_files.h"
#include "fuzz/conc_holders.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/text_index_parts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/zip/vm_zip.h"
#include "prominor_stuff/kwdb_settings.h"
#include "prominor_stuff/prominor_holder.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace fs = std::filesystem;
namespace HT = Holder_text_settings;

namespace {

// The output folder named on the command line. main sets it before it calls a writer, because
// seedPath puts it in front of every path.
std::string gRoot;

// Makes the target's folder before it gives the path, so a caller can write there at once.
// create_directories does nothing where the folder exists, so the function also serves to name a
// seed written earlier, as tags(), preparsed() and archives() do.
std::string seedPath(const std::string& target, const std::string& name) {
    fs::create_directories(gRoot + "/" + target);
    return gRoot + "/" + target + "/" + name;
}

// The string is taken as raw bytes by its length, so the zero bytes in the UTF-16 seeds are kept.
// A plain literal passed here ends at its first NUL, because the conversion to std::string stops
// there.
void writeSeed(const std::string& target, const std::string& name, const std::string& bytes) {
    Fuzz_support::WriteScratchFile(seedPath(target, name),
                                   std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// An existing seed is replaced; without the option copy_file would throw on it. It also throws
// when the source does not exist, so a save that left no file behind ends the run here.
void copySeed(const std::string& from, const std::string& target, const std::string& name) {
    fs::copy_file(from, seedPath(target, name), fs::copy_options::overwrite_existing);
}

// Works on its own copy of the settings, so nothing changes until the caller puts the result back,
// with SetTextSettings or by assignment.
TTextSettingsRec english(TTextSettingsRec ts) {
    HT::SetLCID(ts, 1033);
    HT::SetLanguageName(ts, u"English");
    return ts;
}

void wordLists() {
    auto h = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    // The lambda runs while the argument is being made, so the holder is saved here with no words,
    // notes or statistics added. The same holder is filled below for the second seed, so this call
    // has to stay ahead of the AddWord calls.
    copySeed(
        [&] {
            const std::string p = Fuzz_support::Scratch() + "empty.lst";
            h->SaveToFile(Utf8ToU16(p), 600, 800, 96);
            return p;
        }(),
        "wordlist_file", "empty.lst");
    TVMWordList& w = *h->GetWordList(kListTypeWordlist);
    // The three calls pass five, four and three arguments, which gives entries with and without
    // the optional values. The last word also brings in a character outside ASCII.
    w.AddWord(u"cat", 3, 1, 0.25f, u"<N>");
    w.AddWord(u"the", 10, 2, 0.5f);
    w.AddWord(u"z\u00E8bre", 1, 1);
    // Sorted once the last word is in, so that the order takes in all three.
    w.DoAnyFreqSorting();
    TOne_text_stats_rec r;
    r.filename = u"/corpus/a.txt";
    r.tokens = 8;
    r.types = 3;
    h->StatsList()->AddStats(r);
    // Only the file name changes between the two calls, so the second text repeats the 8 tokens
    // and 3 types of the first. One name has a folder and the other has none.
    r.filename = u"b.txt";
    h->StatsList()->AddStats(r);
    h->MainNotes().Add(u"made for the seeds");
    h->SetTextSettings(english(h->TextSettings()));
    TKeyword_entry_rec k;
    k.freq = 5;
    k.ref_freq = 50;
    k.keyness = 12.5f;
    // A word-list holder has a key-word list as well; one entry keeps that list from being empty
    // in the seed.
    h->ProminorList()->AddKeyword(k, u"cat");
    const std::string p = Fuzz_support::Scratch() + "three.lst";
    if (!h->SaveToFile(Utf8ToU16(p), 600, 800, 96))
        std::fprintf(stderr, "%s\n", h->LastError().c_str());
    copySeed(p, "wordlist_file", "three.lst");
}

void keyWords() {
    auto h = std::make_unique<T_WholeProminorHolder>(nullptr, nullptr, nullptr, nullptr);
    h->SetTextSettings(english(h->TextSettings()));
    h->MainNotes().Add(u"key words of a.txt");
    TKeyWordList& kw = *h->KWList();
    kw.KWSettings.min_freq = 3;
    kw.KWSettings.SetSourceName(u"/texts/a.txt");
    kw.KWSettings.SetReferenceName(u"/lists/ref.lst");
    TKeyword_entry_rec r;
    r.freq = 40;
    r.ref_freq = 90;
    r.keyness = 120.5f;
    r.n_texts = 1;
    kw.AddKeyword(r, u"whale");
    // The record is used again, so "the" keeps the ref_freq of 90 and n_texts of 1 set for
    // "whale". Its keyness is below zero and is_negative is set to match, which gives the list one
    // entry of each sign.
    r.freq = 2;
    r.keyness = -45;
    r.is_negative = 1;
    kw.AddKeyword(r, u"the");
    TOne_text_stats_rec st;
    st.tokens = 1000;
    st.filename = u"/texts/a.txt";
    kw.fKWStats->AddStats(st);
    TKWLink_entry_rec link;
    link.w = u"whale";
    link.hits = 3;
    link.linked_words_info = {{2, 1}};
    // The list takes over the entry through the unique_ptr, and the entry is given the list it
    // belongs to. The record is moved from, so link must be filled again before any further use.
    h->KWLinks()->Add(std::make_unique<TKWLinkEntry>(h->KWLinks(), std::move(link)));
    TKWLinkClusterRec cluster;
    cluster.cluster = u"whale [..] Ahab";
    cluster.freq = 1;
    h->ClusterList()->Add(
        std::make_unique<TKWLinkClusterEntry>(h->ClusterList(), std::move(cluster)));
    const std::string p = Fuzz_support::Scratch() + "a.kws";
    if (!h->SaveToFile(Utf8ToU16(p), 600, 800, 96))
        std::fprintf(stderr, "%s\n", h->LastError().c_str());
    copySeed(p, "kws_file", "a.kws");
    // The shared blocks follow the base part in the same order in every results file.
    copySeed(p, "results_file", "a.kws");
}

// A key-words database of three key-word lists (".kdb").
void database() {
    TKeyWord_Database_settings settings;
    settings.min_texts = 1;
    settings.min_associate_texts = 2;
    settings.max_associates = 20;
    settings.associate_procedure = 4;
    // ComputeKWDatabase is given file names only, so its settings have to be in Velbuf before it
    // is called.
    Velbuf::SetProminorDatabaseSettings(Kwdb_settings::ToBytes(settings));
    std::vector<std::u16string> lists;
    // Each pass saves one key-word list to a file of its own, t1.kws to t3.kws, and keeps the
    // path. The database is then computed from the files, so the holders need not outlive their
    // pass.
    for (int t = 1; t <= 3; ++t) {
        auto h = std::make_unique<T_WholeProminorHolder>(nullptr, nullptr, nullptr, nullptr);
        h->SetTextSettings(english(h->TextSettings()));
        TKeyWordList& kw = *h->KWList();
        kw.KWSettings.min_freq = 3;
        TKeyword_entry_rec r;
        // The frequency of "whale" is 10, 20 and 30 in the three lists.
        r.freq = 10 * t;
        r.keyness = 50.0f;
        r.n_texts = 1;
        kw.AddKeyword(r, u"whale");
        r.freq = 4;
        // The choice gives words of different spread: "whale" is in all three lists, "sea" in the
        // first and third, and "ahab" in the second alone. The counts 3, 2 and 1 thus fall above,
        // on and below the min_associate_texts of 2.
        kw.AddKeyword(r, t == 2 ? u"ahab" : u"sea");
        TOne_text_stats_rec st;
        st.tokens = 1000;
        st.filename = u"/texts/" + NumberText(t) + u".txt";
        kw.fKWStats->AddStats(st);
        const std::string p = Fuzz_support::Scratch() + "t" + std::to_string(t) + ".kws";
        if (!h->SaveToFile(Utf8ToU16(p), 600, 800, 96))
            std::fprintf(stderr, "%s\n", h->LastError().c_str());
        lists.push_back(Utf8ToU16(p));
    }
    auto db = std::make_unique<T_WholeProminorHolder>(nullptr, nullptr, nullptr, nullptr);
    if (!db->ComputeKWDatabase(lists)) std::fprintf(stderr, "no database\n");
    const std::string p = Fuzz_support::Scratch() + "a.kdb";
    if (!db->SaveToFile(Utf8ToU16(p), 600, 800, 96))
        std::fprintf(stderr, "%s\n", db->LastError().c_str());
    copySeed(p, "kdb_file", "a.kdb");
}

void statistics() {
    TVMStatsList l(nullptr, kListTypeStatistics, kGridStatistics, nullptr,
                   My_types::CurrentSignature(kToolProminor));
    TOne_text_stats_rec r;
    r.filename = u"/corpus/a.txt";
    r.tokens = 13;
    // The first two values agree with the token count: 2 times 6.5 is 13.
    r.sentences = {2, 6.5f, 1.0f};
    l.AddStats(r);
    r.filename = u"b.txt";
    l.AddStats(r);
    // The total is set by hand to fit the two texts, 13 tokens each. Change it together with
    // r.tokens.
    l.Overall_stats.tokens = 26;
    const std::string p = Fuzz_support::Scratch() + "a.stats";
    l.SaveToFile(Utf8ToU16(p));
    copySeed(p, "stats_file", "two_texts");
}

void chosenTexts() {
    TVMFileDetails d(false, nullptr, kToolProminor);
    TChosenFile_BaseRec r;
    r.filename = u"emma.txt";
    r.size = 912;
    r.words = 157;
    TJumpPositions jumps = {10, 2000};
    // The record holds a pointer to the local jumps, which must stay alive while the record is in
    // use. It is set back to null for the second file, so the seed has one file with jumps and one
    // without.
    r.jumps = &jumps;
    d.AddedAFile(r, u"/corpus/austen");
    // A file inside an archive is named by the archive, a bar and the entry's path. The size and
    // word count are left over from the first file.
    r.filename = u"texts.zip|sub/pers\u00FCasion.txt";
    r.zip_number = 3;
    r.jumps = nullptr;
    d.AddedAFile(r, u"/corpus/\u00E9crits");
    d.Notes() = {u"note one", u""};
    const std::string p = Fuzz_support::Scratch() + "a.chosen_texts";
    d.SaveAllChosenToFile(Utf8ToU16(p));
    copySeed(p, "chosen_texts", "two_texts");
}

// One line or more for each form a tag file may use: a comment, bare tags, options after a tag, a
// start and end joined by *, two tags with a comma, and entities given as a character, a decimal
// number (#169) or a hexadecimal one (#x20AC). All three tag lists read this same text.
const char* const kTagFile =
    "; tags of the seeds\r\n<b>\r\n</b>\r\n<p> /colour=\"red on yellow\" /description \"para\"\r\n"
    "<sec> /description \"section\" /play media /tagstring_only\r\n<note>*</note> /description "
    "\"notes\"\r\n&eacute; \xC3\xA9\r\n&copy; #169\r\n&euro; #x20AC\r\n<a>,<i>\r\n";

// The order matters: the list is filled from the user's file, then saved to its exchange file, and
// that file is copied as the seed.
template <class L>
void exchange(L& list, const std::string& path, const std::string& name) {
    list.ReadFromUserSpecifiedFile(path);
    list.SavedToTempfile();
    copySeed(Private_temp_files::PathOf(list.TempFilename()), "tag_exchange", name);
}

void tags() {
    writeSeed("tag_file", "utf8.txt", kTagFile);
    std::string wide = "\xFF\xFE";
    // Each UTF-16 unit goes out low byte first, to match the mark FF FE at the start. For example
    // U+00E9 becomes E9 00.
    for (const char16_t c : Utf8ToU16(kTagFile)) {
        wide.push_back(static_cast<char>(c & 0xFF));
        wide.push_back(static_cast<char>(c >> 8));
    }
    writeSeed("tag_file", "utf16.txt", wide);
    // This is the file written at the top of the function, so that writeSeed has to come before
    // the exchanges that read it.
    const std::string path = seedPath("tag_file", "utf8.txt");
    TTagsToKeepList keep(1033, 1252);
    exchange(keep, path, "tags_to_keep.dat");
    TTagsToDeleteList exclude(1033, 1252);
    exchange(exclude, path, "tags_to_exclude.dat");
    TTagsToTranslateList entities(1033, 1252);
    exchange(entities, path, "entity_tags.dat");
}

void settings() {
    const std::string p = Fuzz_support::Scratch() + "settings.dat";
    TSettingsLibrary lib(p);
    // With automatic saving off, the store is written by the one Save call below, after all three
    // settings are in. They differ in kind: a record of bytes, a number and a text.
    lib.SetAutoSave(false);
    std::vector<uint8_t> rec(2664, 0);
    rec[0] = 1;
    lib.SetRecord("ProminorSettings", kToolProminor, rec.data(), rec.size());
    lib.SetInt("HeaderCutCount", 3);
    lib.SetText("ExportHeaderText", u"Velmorian \u00E9");
    lib.Save();
    copySeed(p, "settings_store", "three_settings.dat");
}

void texts() {
    const std::string text =
        "The <b>whale</b> &amp; the sea.\r\nA second line, \xC3\xA9t\xC3\xA9.\n";
    writeSeed("text_decoding", "utf8.txt", text);
    writeSeed("text_decoding", "utf8_bom.txt", "\xEF\xBB\xBF" + text);
    writeSeed("text_decoding", "ascii.txt", "Plain ASCII text.\n<p>Tags and words</p>\n");
    writeSeed("text_decoding", "cp1252.txt", "caf\xE9 na\xEFve \x93quoted\x94\n");
    // The byte 7B is the second half of a two-byte character here, though alone it would be an
    // ASCII brace. A reader that takes the bytes one by one gets this text wrong.
    writeSeed("text_decoding", "shift_jis.txt", "\x93\xFA\x96\x7B\x8C\xEA text \x82\xA0\n");
    // The same text in three layouts. The letter T (U+0054) is 54 00 in le and bare, and 00 54 in
    // be. bare starts without a mark, so its byte order can be told only from the content.
    std::string le = "\xFF\xFE", be = "\xFE\xFF", bare;
    for (const char16_t c : Utf8ToU16(text)) {
        le += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        be += {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
        bare += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    }
    writeSeed("text_decoding", "utf16le_bom.txt", le);
    writeSeed("text_decoding", "utf16be_bom.txt", be);
    writeSeed("text_decoding", "utf16le.txt", bare);
}

// A processor that writes the pre-parsed buffer of its text.
class TChunkSink : public TBufferProcessor {
public:
    // The argument text is the path of the text file, not its content; preparsed() passes the path
    // of a seed.
    TChunkSink(TBufferHolderPart* holder, TTextTagHandler* handler, const std::string& text)
        : TBufferProcessor(holder, true, false, false, 0, nullptr, Utf8ToU16(text), 0, u"", 0,
                           handler, nullptr, nullptr) {}
    // The chunks are not used. The file comes from the base class, as directed by the two members
    // that preparsed() sets before the run.
    bool ProcessAChunkOfFile(int32_t, int32_t, int32_t) override { return true; }
};

void preparsed() {
    // Reads two seeds that texts() has written, so texts() must run first.
    for (const char* name : {"utf8.txt", "utf16le_bom.txt"}) {
        TBufferHolderPart holder;
        holder.ftextsettings = english(holder.ftextsettings);
        TTextTagHandler handler(1033, 1252);
        // The processor is given pointers to the holder and the handler. They are declared before
        // it and so are destroyed after it.
        TChunkSink p(&holder, &handler, seedPath("text_decoding", name));
        p.bufferFilename =
            Utf8ToU16(seedPath("preparsed_buffer", std::string(name) + ".VMpreparsed"));
        p.Saving_Preparsed_Buffer = true;
        p.RunTheText(0);
    }
}

void archives() {
    {
        Vm_zip::TZipWriter z(seedPath("zip_archive", "two_entries.zip"),
                             Vm_zip::TZipWriteMode::CreateNew);
        // The time is a fixed number, so the entries do not change with the clock from run to run.
        z.AddBytes("a.txt", std::vector<uint8_t>{'s', 'h', 'o', 'r', 't'}, 1700000000);
        std::vector<uint8_t> longer(600, 'w');
        // The name is cut in two because a hexadecimal escape takes in every hex digit that
        // follows, and the "a" of "asion" is one.
        z.AddBytes(
            "sub/pers\xC3\xBC"
            "asion.txt",
            longer, 1700000000);
        z.SetComment("Velmor Batch file .kws");
        z.Commit();
    }
    {
        Vm_zip::TZipWriter z(seedPath("zip_archive", "word_list.zip"),
                             Vm_zip::TZipWriteMode::CreateNew);
        // Packs the word list that wordLists() left in the output folder, so that function has to
        // run earlier.
        z.AddFile("three.lst", seedPath("wordlist_file", "three.lst"));
        z.Commit();
    }
}

// A text index of two texts, made as the word-list tool makes one, packed into the
// target's input layout.
void textIndex(const std::string& name, const std::string& first, const std::string& second) {
    const std::string dir = Fuzz_support::Scratch() + "index-" + name + "/";
    fs::create_directories(dir);
    TVMFileDetails files(false, nullptr, kToolProminor);
    for (const auto& [file, body] :
         {std::pair<std::string, std::string>{"a.txt", first}, {"b.txt", second}}) {
        WriteWholeFileAtomically(dir + file, body.data(), body.size());
        files.ToolAddAFile(Utf8ToU16(dir + file));
    }
    auto h = std::make_unique<T_WholeWordlistHolder>(nullptr, nullptr, nullptr, nullptr);
    int32_t converted = 0;
    // The steps depend on each other, and || stops at the first that fails: IndexHandler() is used
    // only once StartAnIndexHandler has succeeded. After a failure no seed is written.
    if (!h->StartAnIndexHandler(Utf8ToU16(dir + "idx"), kIndexCreate) ||
        !h->IndexHandler()->LoadedTheFiles() ||
        !h->MakeWordlist(files, 0, kListTypeIndex, converted)) {
        std::fprintf(stderr, "no index %s\n", name.c_str());
        return;
    }
    // The holder is destroyed before the index files are read, so that its destructor has finished
    // with them.
    h.reset();
    Text_index_parts::TParts parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string path = dir + "idx" + Text_index_parts::kExtensions[i];
        // A file that does not exist leaves its part unset, which Pack writes as the length FF FF
        // FF FF. An empty file is still present and gets the length 0, so the two cases stay
        // apart.
        if (fs::is_regular_file(path)) parts[i] = Fuzz_support::FileBytes(path);
    }
    writeSeed("text_index", name, Text_index_parts::Pack(parts));
}

}  // namespace

// A concordance with its plot (".cnc"), and two requests for the concordancer.
void concordances() {
    std::unique_ptr<T_WholeQuindleHolder> h = Fuzz_conc_holders::Filled();
    const std::string p = Fuzz_support::Scratch() + "a.cnc";
    if (!h->SaveToFile(Utf8ToU16(p), 600, 800, 96))
        std::fprintf(stderr, "%s\n", h->LastError().c_str());
    copySeed(p, "cnc_file", "a.cnc");

    // Declared outside the loop because both requests are given a pointer to it.
    TVMStatsList stats(nullptr, kListTypeStatistics, kGridStatistics,
                       &EntryClassOf<TVMBaseStatsEntry>, My_types::CurrentSignature(kToolProminor));
    TOne_text_stats_rec st;
    st.tokens = 100;
    st.filename = u"/texts/a.txt";
    stats.AddStats(st);
    // Both passes build the same item, and only the three inclusion switches differ. Comparing the
    // two seeds therefore shows what the switches add to a request.
    for (bool full : {false, true}) {
        TTellQuindleList request(kToolProminor, kToolConcordancer);
        request.inclusions.include_stats = full;
        request.inclusions.include_jumps = full;
        request.inclusions.include_context_words = full;
        request.SetSourceTexts(&stats);
        TQuindleInfoRec item;
        item.fixed.instances_to_find = 3;
        item.word_details = {u"", u"whale", u""};
        item.jumplist = std::make_unique<TQuindleJumpToList>();
        item.jumplist->Add({0, 40});
        // The second position is lower than the first, so the jumps are not in ascending order.
        item.jumplist->Add({0, 7});
        item.context_words = std::make_unique<TContextWideStringList>();
        item.context_words->Strings = {u"sea"};
        request.AddItem(std::move(item));
        request.SavedToTempfile();
        copySeed(Private_temp_files::PathOf(request.TempFilename()), "request_file",
                 full ? "full.tell_quindle" : "plain.tell_quindle");
    }
}

// Formulas of computed columns as the tests write them, over the formula target's
// headings (fuzz/formula_fuzzer.cpp), and a few that must be refused.
void formulas() {
    // The last two are malformed: one ends after a plus sign with a bracket still open, the other
    // has a name where cell takes a row number elsewhere. The bytes C3 97 and C3 B7 are the
    // multiplication and division signs in UTF-8.
    const char* texts[] = {
        "1+2*3",
        "[1 + 2] \xC3\x97 3",
        "8 \xC3\xB7 2 - 1",
        "-2*-(3+.5)/4",
        "2*PI + sin(0) + cos(0)",
        "sqrt(16) + sqr[3] + exp(0) + log(1000) + ln(exp(2))",
        "abs(-3) + round(2.5) + int(-2.7)",
        "COL( \"Freq\" ) / col(\"Texts\")",
        "col(\"#2\") * 2 + col(\"Big\")",
        "cell(\"Freq\";1) + cell(\"Texts\"; 3)",
        "col(\"Freq\") / colC(\"Freq\") * 100",
        "cum(col(\"Texts\") * 2) - cum(cum(col(\"#3\")))",
        "col(\"F\") + col(\"G\") + col(\"H\") + col(\"Same\") + col(\"K\")",
        "colC(\"G\") / cell(\"H\";2)",
        "col(\"#7\") + 1",
        "col(\"#6\") * 0 + col(\"Freq\") + colC(\"#9\")",
        "col(\"Freq\") / (col(\"Freq\") - 10)",
        "(col(\"Freq\") +",
        "cell(\"Freq\";x)",
    };
    int n = 0;
    // Seeds are numbered from 1 by their place in the list, so "1+2*3" is f1.txt. A formula put in
    // the middle renames all those after it; add new ones at the end.
    for (const char* t : texts) writeSeed("formula", "f" + std::to_string(++n) + ".txt", t);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds FOLDER\n");
        return 2;
    }
    gRoot = argv[1];
    Fuzz_support::Initialise();
    // Two later steps use seeds made by earlier ones: archives() needs wordLists(), and
    // preparsed() needs texts(). Keep those pairs in this order.
    wordLists();
    keyWords();
    database();
    statistics();
    chosenTexts();
    tags();
    settings();
    texts();
    preparsed();
    archives();
    concordances();
    formulas();
    textIndex("two_texts", "The cat sat on the mat.\nThe end.", "the dog sat");
    // The literals are split after A8 because the "b" that follows would be read as part of the
    // hexadecimal escape.
    textIndex("accented",
              "Caf\xC3\xA9 na\xC3\xAFve, z\xC3\xA8"
              "bre.",
              "z\xC3\xA8"
              "bre caf\xC3\xA9");
    return 0;
}
