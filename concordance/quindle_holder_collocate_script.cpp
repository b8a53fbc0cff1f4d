// The collocate script: the collocates of every word of a word list, one file per word.
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <filesystem>
#include <set>

#include "concordance/quindle_holder.h"
#include "foundation/lists/stats_list.h"
#include "platform/runtime/search_engines.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist.h"

namespace {
// Counted in UTF-16 units, before the extension is added.
constexpr size_t kLongestName = 200;
// Serves both as the main sort column and, less kColFirstStatistic, as the index of the statistic
// tested against min_relationship.
constexpr int32_t kSortStatisticColumn = 7;

// Uses ICU's full case folding, which may change the length, so "straße" equals "STRASSE".
bool sameWordIgnoringCase(const std::u16string& a, const std::u16string& b) {
    icu::UnicodeString x(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()));
    icu::UnicodeString y(reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()));
    return x.caseCompare(y, U_FOLD_CASE_DEFAULT) == 0;
}

// Turns an exception into false, so that one file that cannot be written does not end the whole
// run.
bool writeUtf16(const std::u16string& name, const std::u16string& text) {
    try {
        WriteUtf16TextFileAtomically(U16ToUtf8(name), text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The collocates of the fresh holder's list as a table, heading row first.
std::u16string collocateTable(TCollocateList& list, const std::u16string& word,
                              const TCollocateScriptSettings& s) {
    std::u16string text;
    const TGridHeaderList& h = list.GridHeadings();
    bool first = true;
    for (const TGridHeading& g : h.Items()) {
        if (!g.visible) continue;
        text += (first ? u"" : u"\t") + g.caption;
        first = false;
    }
    text += u"\r\n";
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TCollocateEntry* e = list.Row(i);
        // The word itself is among its own collocates, as the node, and is left out of its table.
        if (!e || sameWordIgnoringCase(e->word, word)) continue;
        // The minima are inclusive: with a minimum frequency of 5, a total of 5 stays and 4 goes.
        if (e->data.total < s.min_collocate_frequency || e->data.n_texts < s.min_collocate_texts ||
            e->data.relationships[kSortStatisticColumn - TCollocateList::kColFirstStatistic] <
                s.min_relationship)
            continue;
        text += list.ALineAsTextOnly(i) + u"\r\n";
    }
    return text;
}
}  // namespace

// Builds the path from the word: slashes, backslashes and control characters become underscores,
// so "and/or" gives "and_or.txt". The name never comes out empty, and the result always ends in
// ".txt", which the caller relies on when it numbers duplicates.
std::u16string T_WholeQuindleHolder::CollocateScriptFilename(const std::u16string& folder,
                                                             const std::u16string& word) {
    std::u16string name;
    for (char16_t c : word) name.push_back(c == u'/' || c == u'\\' || c < 0x20 ? u'_' : c);
    if (name.size() > kLongestName) name.resize(kLongestName);
    // A leading dot would make a hidden file on Unix-like systems; ".net" becomes "_net".
    if (!name.empty() && name[0] == u'.') name[0] = u'_';
    if (name.empty()) name = u"_";
    std::u16string path = folder;
    if (!path.empty() && path.back() != u'/') path += u'/';
    return path + name + u".txt";
}

// For each word within the frequency limits, builds a concordance of all the texts in a separate
// holder, computes its collocates and writes them to one file in SaveFolder. This holder's own
// concordance is not used. Returns the number of files written; after a cancel, those already
// saved stay and are counted.
int32_t T_WholeQuindleHolder::ComputeAndSaveCollocatesForWholeWordList(
    const std::u16string& SaveFolder, const TVMWordList& aWordList,
    const TVMStatsList& aStatsList) {
    const TCollocateScriptSettings& s = collocate_script;
    // Collected once, since each word is sought in the same texts.
    std::vector<TChosenFileDetailsFullRec> texts;
    for (int32_t t = 0; t < aStatsList.Count(); ++t)
        if (const TVMBaseStatsEntry* e = aStatsList.Entry(t))
            texts.push_back(e->DataAsChosenFileRec());
    std::set<std::u16string> written;
    int32_t saved = 0;
    for (int32_t w = 0; w < aWordList.Count() && My_types_mini::global_cancel_state < 2; ++w) {
        const TVMBaseListObject* row = aWordList.Get(w);
        if (!row) continue;
        const int32_t freq = row->MainWordFrequency();
        const std::u16string word = row->MainWordOnly();
        if (word.empty() || freq < s.min_word_frequency || freq > s.max_word_frequency) continue;

        // Made anew for each word, so no lines or collocates carry over. It takes this holder's
        // settings and KeepCase so that it counts in the same way.
        T_WholeQuindleHolder fresh(OnGetCentreOfMainForm(), nullptr, TextTagHandler,
                                   TextTranslateTagHandler);
        fresh.fSettings = fSettings;
        fresh.KeepCase = KeepCase;
        fresh.fSWs = std::make_unique<TSearchWordItems>(word);
        fresh.fConcordanceList->SetSearchWordsToSeek(fresh.fSWs->Count());
        TSearchAndDoEngine engine;
        for (size_t t = 0; t < texts.size(); ++t)
            fresh.MadeOneFileConcordance(static_cast<int32_t>(t),
                                         static_cast<int32_t>(texts.size()), -1, false, texts[t],
                                         nullptr, &engine, fresh.fSWs.get(), nullptr, nullptr,
                                         nullptr, 0, kListTypeConcordance);
        // False means no concordance lines or no collocates, and such a word gets no file.
        if (!fresh.ComputeCollocates()) continue;
        TCollocateList& list = *fresh.fCollocateList;
        // This counts the whole list, before collocateTable drops rows. A list that passes with 10
        // collocates may still give a table of 3.
        if (list.Count() < s.min_collocates || list.Count() > s.max_collocates) continue;
        // Must precede the sort, whose main column is one of the statistics computed here.
        if (!ReferenceCorpusWordlistFilename.empty())
            fresh.REComputeCollocateAssociation(ReferenceCorpusWordlistFilename, u"",
                                                TCollocateList::kColTotal, false, false, nullptr);
        list.Set3Sorts(kSortStatisticColumn, TCollocateList::kColWord, -1);
        list.SetSortAscending(0, false);
        list.SortThem(0, list.Count() - 1);

        // Two words may make one name ("a/b", "a_b"): the later gets a number.
        const std::u16string base = CollocateScriptFilename(SaveFolder, word);
        std::u16string name = base;
        for (int32_t n = 2; written.count(name); ++n)
            name = base.substr(0, base.size() - 4) + u"_" + Utf8ToU16(std::to_string(n)) + u".txt";
        // A failed write is neither counted nor entered in written, so its name stays free for a
        // later word.
        if (!writeUtf16(name, collocateTable(list, word, s))) continue;
        written.insert(name);
        ++saved;
        fCollocateList->ReportProgressShortMessage(
            Utf8ToU16(Vm_format::Format(Collocate_texts::_VMXSavedOK, name)));
    }
    return saved;
}
