// The text index's four files (input layout: text_index_parts.h), opened as a user opens
// an index: T_WholeWordlistHolder::OpenAnIndexAndLoadWords. A failed open leaves the
// holder and the settings library as they were and no index open; an index that opens
// answers queries, saves (read mode rewrites its statistics, section starts and the
// type file's headings and notes), opens again from what was saved and saves the same
// four files.
#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/holder/holder_settings.h"
#include "foundation/lists/stats_list.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/holder_checks.h"
#include "fuzz/text_index_parts.h"
#include "fuzz/wordlist_holders.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_indexer.h"

namespace fs = std::filesystem;
namespace Parts = Text_index_parts;

namespace {

using THolder = Fuzz_wordlist_holders::THolder;
using Fuzz_wordlist_holders::Empty;

// A holder showing a word list and an index list, so that a failed open has something
// to spoil.
std::unique_ptr<THolder> filled() {
    std::unique_ptr<THolder> h = Fuzz_wordlist_holders::Filled();
    h->GetWordList(kListTypeIndex)->AddWord(u"kept", 1, 1);
    return h;
}

std::string folder(const char* name) {
    const std::string dir = Fuzz_support::Scratch() + name + "/";
    fs::create_directories(dir);
    return dir + "idx";
}

void writeParts(const std::string& base, const Parts::TParts& parts) {
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string path = base + Parts::kExtensions[i];
        std::error_code ec;
        fs::remove(path, ec);
        if (parts[i]) Fuzz_support::WriteScratchFile(path, *parts[i]);
    }
}

Parts::TParts readParts(const std::string& base) {
    Parts::TParts parts;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string path = base + Parts::kExtensions[i];
        std::error_code ec;
        if (fs::is_regular_file(path, ec)) parts[i] = Fuzz_support::FileBytes(path);
    }
    return parts;
}

TWordlistIndexSettingsRec librarySettings() {
    TWordlistIndexSettingsRec r;
    Velbuf::GetWordlistIndexSettings(r);
    return r;
}

// The queries a user's index answers: every shown word's contexts, its number, the
// phrase of the first two words and an export that walks the token records.
void queries(THolder& h) {
    TIndexHandler& index = *h.IndexHandler();
    const TVMWordList& words = *h.GetWordList(kListTypeIndex);
    const int32_t n = std::min(words.Count(), 16);
    std::u16string phrase;
    for (int32_t i = 0; i < n; ++i) {
        const std::u16string w = words.WordlistEntry(i)->MainWordOnly();
        index.AllContextsOf(w);
        index.WordNumberFromWord(w);
        if (i < 2) phrase += (i ? u" " : u"") + w;
    }
    if (!phrase.empty()) index.AllContextsOf(phrase);
    bool valid = false;
    index.TypeRecArrayToString({0, 1, 0x0FFFFFFF}, valid);
    const std::u16string first = n > 0 ? words.WordlistEntry(0)->MainWordOnly() : u"";
    index.ExportData(Utf8ToU16(Fuzz_support::Scratch() + "export.txt"), 1, first);
}

// A token chain that leads outside the records is refused with an exception ("Index
// Seek problem"), which the program's entry points catch.
void query(THolder& h) {
    try {
        queries(h);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_support::Initialise();
    static const std::string base = folder("in");
    static const std::string backBase = folder("back");
    // Kept while opens fail, as they must leave it as it was.
    static std::unique_ptr<THolder> h;
    static std::vector<uint8_t> before;
    if (!h) {
        h = filled();
        before = Fuzz_support::SavedBytes(*h);
        FUZZ_CHECK(!before.empty(), "the filled holder does not save");
    }
    writeParts(base, Parts::Split(data, size));
    const TWordlistIndexSettingsRec settings = librarySettings();
    if (!h->OpenAnIndexAndLoadWords(Utf8ToU16(base + ".types"))) {
        FUZZ_CHECK(h->IndexHandler() == nullptr, "a failed open leaves an index open");
        FUZZ_CHECK(h->OpenedFilename.empty(), "a failed open names a file as opened");
        FUZZ_CHECK(Fuzz_support::SavedBytes(*h) == before, "a failed open changed the holder");
        FUZZ_CHECK(librarySettings().bytes == settings.bytes,
                   "a failed open changed the index settings");
        return 0;
    }
    const std::unique_ptr<THolder> read = std::move(h);
    query(*read);
    FUZZ_CHECK(read->SaveToFile(Utf8ToU16(base + ".types"), 600, 800, 96),
               "an index that opened does not save: " + read->LastError());
    const Parts::TParts saved = readParts(base);
    writeParts(backBase, saved);
    const std::unique_ptr<THolder> back = Empty();
    FUZZ_CHECK(back->OpenAnIndexAndLoadWords(Utf8ToU16(backBase + ".types")),
               "a saved index does not open: " + back->LastError());
    FUZZ_CHECK(
        back->GetWordList(kListTypeIndex)->Count() == read->GetWordList(kListTypeIndex)->Count(),
        "a saved index opens with other words");
    FUZZ_CHECK(back->SaveToFile(Utf8ToU16(backBase + ".types"), 600, 800, 96),
               "a saved index does not save again: " + back->LastError());
    FUZZ_CHECK(readParts(backBase) == saved, "a saved index saves different files");
    return 0;
}
