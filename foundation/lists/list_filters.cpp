// The lemma, match and stop passes of TVMBaseLemmaMatchCapableList and its finds of
// rows matching search words.
#include <algorithm>

#include "foundation/lists/lemma_match_capable_list.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"

namespace {
// Runs word lists over the rows of a list and marks, deletes, joins or collects the rows they hit.
// The stop, match and lemma passes sort the list alphabetically before they look words up, and the
// stop and match passes share one matcher that hands each hit row to a callback. The match pass
// can instead take its rows from a search engine run over the text of every row, which is also
// what the two finds use. The chosen match action and settings are kept in members, so they must
// be set before the helpers run.
constexpr int32_t kProgressEvery = 1024;

int32_t percentOf(int32_t i, int32_t n) {
    // The product is taken in 64 bits because i * 100 passes the int32_t range once i exceeds
    // 21474836. An empty list counts as finished, which also avoids dividing by zero.
    return n > 0 ? static_cast<int32_t>(static_cast<int64_t>(i) * 100 / n) : 100;
}

T1LongintList allRows(int32_t n) {
    T1LongintList rows;
    for (int32_t i = 0; i < n; ++i) rows.Add(i);
    return rows;
}
// Whether any of the search words is found in text (tags ignored).
bool anyFoundIn(TWLSearchAndDo& engine, const std::u16string& text, const TSearchWordItems& sw) {
    // The buffer is set once per text and then searched for each word in turn, stopping at the
    // first hit.
    engine.SetBuffer(text + u" ", TWLSearchAndDo::kBufferUnicode);
    for (int32_t k = 0; k < sw.Count(); ++k)
        if (engine.QuickSearchFoundIgnoringTags(sw.Get(k))) return true;
    return false;
}
}  // namespace

namespace Wdef {
int32_t TagToMatchAction(int32_t tag) {
    // A tag outside the four cases marks rows, the action that deletes nothing.
    switch (tag) {
        case 156:
            return kMatchDelete;
        case 157:
            return kMatchKeepOnly;
        case 208:
            return kMatchCopyToSetColumn;
        case 209:
            return kMatchUnmatch;
        default:
            return kMatchMark;
    }
}
}  // namespace Wdef

int32_t TVMBaseLemmaMatchCapableList::findListWord(const TLemMatchStopRelHolder& holder,
                                                   int32_t kind, const std::u16string& w,
                                                   bool case_sensitive) {
    // When the holder has affixes for this kind, the word goes through WordFromString before the
    // lookup. Callers take a negative row as not found.
    if (holder.AffixesCount(kind)) return Find_WordStr(WordFromString(w), case_sensitive);
    return Find_WordStr(w, case_sensitive);
}

template <typename Act>
void TVMBaseLemmaMatchCapableList::matchOneListWord(const TLemMatchStopRelHolder& holder,
                                                    int32_t kind, const std::u16string& w,
                                                    bool case_sensitive, Act&& act) {
    if (w.empty()) return;
    // A plain word is looked up directly and calls act at most once. A word with a star at either
    // end, or with # in front, is tried against every row and may call act many times. Thus "un*"
    // becomes the pattern "un" with only trailingStar set, and "*able*" becomes "able" with both
    // set, while a leading # stays in the pattern.
    const bool leadingStar = w.front() == u'*';
    // The size test makes a lone "*" count as a leading star only, not as both.
    const bool trailingStar = w.size() > 1 && w.back() == u'*';
    const bool number = w.front() == u'#';
    if (!leadingStar && !trailingStar && !number) {
        const int32_t row = findListWord(holder, kind, w, case_sensitive);
        if (row >= 0) act(row);
        return;
    }
    std::u16string pattern = w;
    if (trailingStar) pattern.pop_back();
    if (leadingStar) pattern.erase(0, 1);
    for (int32_t i = 0; i < Count(); ++i)
        if (Find_PosWordStr(pattern, case_sensitive, i, number, !trailingStar, !leadingStar))
            act(i);
}

// ---------------------------------------------------------------- stop list

void TVMBaseLemmaMatchCapableList::CheckStops(const TLemMatchStopRelHolder& holder,
                                              bool case_sensitive) {
    ReportProgressPercent(0);
    DoAlphabeticalAscendingSort();
    // The totals restart here, so they describe this pass alone and not the sum of several.
    stoplist_types_found = 0;
    stoplist_tokens_removed = 0;
    stoplist_word_lengths.fill(0);
    HandleStoplistStops(holder, case_sensitive);
    // Rows are only marked during the pass and removed at the end, because the hit flags and the
    // callback address rows by number and those numbers must hold until the last stop word is
    // done.
    Zap(kZapDeleted);
}

void TVMBaseLemmaMatchCapableList::HandleStoplistStops(const TLemMatchStopRelHolder& holder,
                                                       bool case_sensitive) {
    // A row that several stop words hit (a word and a pattern) is counted once.
    std::vector<bool> hit(static_cast<size_t>(Count()), false);
    for (const std::u16string& w : holder.Words(kStopListKind)) {
        My_kpsmall::MyYieldProcess();
        matchOneListWord(holder, kStopListKind, w, case_sensitive, [&](int32_t row) {
            const TVMBaseListObject* e = Get(row);
            if (!e || hit[static_cast<size_t>(row)]) return;
            hit[static_cast<size_t>(row)] = true;
            ++stoplist_types_found;
            AdjustStopListWordLengths(e);
            // An entry with frequency 0 still counts as one token: hits with frequencies 12 and 0
            // give 2 types and 13 tokens.
            stoplist_tokens_removed += std::max(1, e->MainWordFrequency());
            SetDeleted(row, true);
        });
    }
}

// ---------------------------------------------------------------- match list

int32_t TVMBaseLemmaMatchCapableList::CheckMatches(const TLemMatchStopRelHolder& holder,
                                                   bool case_sensitive, int32_t ATag,
                                                   const TMatchListSettingsRec& matchsettings,
                                                   bool /*aIgnoreTag: the search engine always
                                                          ignores tags*/) {
    // Stored first because the source test below and checkMatchesFromSearchWords read the settings
    // from this member, not from the parameter.
    fmatch_settings = matchsettings;
    ReportProgressPercent(0);
    DoAlphabeticalAscendingSort();
    fmatch_action = Wdef::TagToMatchAction(ATag);
    // Unmatching needs no word source, so it ends here and answers 0 however many rows were
    // unmatched.
    if (fmatch_action == kMatchUnmatch) {
        UnmatchAll();
        return 0;
    }
    switch (Match_settings::Source(fmatch_settings)) {
        case Match_settings::kSourceMatchList:
            return checkMatchesFromMatchList(holder, case_sensitive);
        case Match_settings::kSourceSearchWords:
            return checkMatchesFromSearchWords(case_sensitive);
        default:
            return 0;
    }
}

void TVMBaseLemmaMatchCapableList::applyMatchAction(int32_t row) {
    switch (fmatch_action) {
        case kMatchMark:
            SetMatched(row, true);
            break;
        case kMatchDelete:
            SetDeleted(row, true);
            break;
        case kMatchKeepOnly:
            // Lifts a deletion mark, which keeps only the hits because checkMatchesFromMatchList
            // has marked every row deleted beforehand.
            SetDeleted(row, false);
            break;
        case kMatchCopyToSetColumn:
            CopiedMatchesToSetColumn(T1LongintList{row});
            break;
        default:
            break;
    }
}

int32_t TVMBaseLemmaMatchCapableList::checkMatchesFromMatchList(
    const TLemMatchStopRelHolder& holder, bool case_sensitive) {
    items_matched.Clear();
    StartUndoStep();
    // Keep-only works by exclusion: everything is marked deleted and each hit is then restored.
    // With 5 rows and hits on 1 and 3, all five are marked, 1 and 3 are cleared, the undo step
    // lists rows 0 to 4 and the method returns 2.
    if (fmatch_action == kMatchKeepOnly) {
        for (int32_t i = 0; i < Count(); ++i) {
            SetDeleted(i, true);
            My_kpsmall::MyYieldProcess();
        }
    }
    // A row that several match words hit is one hit.
    std::vector<bool> hit(static_cast<size_t>(Count()), false);
    for (const std::u16string& w : holder.Words(kMatchListKind)) {
        My_kpsmall::MyYieldProcess();
        matchOneListWord(holder, kMatchListKind, w, case_sensitive, [&](int32_t row) {
            // The row is flagged before the action runs, so a second match word cannot copy it to
            // the set column again or list it twice in items_matched.
            if (!Get(row) || hit[static_cast<size_t>(row)]) return;
            hit[static_cast<size_t>(row)] = true;
            items_matched.Add(row);
            applyMatchAction(row);
        });
    }
    // Keeping only the hits changed every row's mark, so the undo step holds them all.
    const T1LongintList undoRows =
        fmatch_action == kMatchKeepOnly ? allRows(Count()) : items_matched;
    AddItemsToUndoList(kUndoMatching, undoRows);
    return items_matched.Count();
}

int32_t TVMBaseLemmaMatchCapableList::checkMatchesFromSearchWords(bool case_sensitive) {
    const TSearchWordItems sw(Match_settings::SearchWords(fmatch_settings), case_sensitive);
    // Rows already deleted are left out of the search, so they are neither acted on nor counted.
    const T1LongintList rows = ItemsWhichMatch(sw, GetLCID(), mainDataColumn(), false);
    switch (fmatch_action) {
        case kMatchMark:
            MatchARange(rows);
            break;
        case kMatchDelete:
        case kMatchKeepOnly:
            // Both actions hand over the same found rows; the flag alone tells deleting them
            // (true) from keeping only them (false).
            DeleteARange(rows, fmatch_action == kMatchDelete);
            break;
        case kMatchCopyToSetColumn:
            // Here the result is the copy's own answer, not the number of rows found.
            return CopiedMatchesToSetColumn(rows);
        default:
            break;
    }
    return rows.Count();
}

int32_t TVMBaseLemmaMatchCapableList::mainDataColumn() { return MainWordColumn(); }

// ---------------------------------------------------------------- lemma list

void TVMBaseLemmaMatchCapableList::CheckLemmas(const TLemMatchStopRelHolder& holder,
                                               TWhileAfterOnRequest stage, bool case_sensitive,
                                               bool /*adjusting_frequencies_and_zapping*/) {
    // The first settings byte of the current tool names the stage at which its lemma pass runs. A
    // call for another stage returns without touching the list, except an on-request call, which
    // runs whatever the byte says.
    const uint8_t toolStage =
        Velbuf::GetLemmaListSettings(My_types_mini::current_tool_var).bytes[0];
    if (stage != kLemmaOnRequest && stage != toolStage) return;
    ReportProgressPercent(0);
    TempLemmaAddList.Clear();
    DoAlphabeticalAscendingSort();
    lemma_variants_found = 0;
    const bool affixes = holder.AffixesCount(kLemmaListKind);
    auto find = [&](const std::u16string& w) {
        return affixes ? Find_WordStr(WordFromString(w), case_sensitive)
                       : Find_WordStr(w, case_sensitive);
    };
    for (const TLemmaPair& pair : holder.LemmaPairs()) {
        My_kpsmall::MyYieldProcess();
        const int32_t variant = find(pair.variant);
        // A pair matters only if its variant is in the list; a missing headword is dealt with
        // below.
        if (variant < 0) continue;
        ++lemma_variants_found;
        const int32_t head = find(pair.headword);
        if (head >= 0) {
            Join(head, variant);
            continue;
        }
        // Variants whose headword is missing are gathered under that headword, so it gets a single
        // new row. If "go" is absent but "went" and "gone" are present, one entry "go" is filed
        // with two rows, and both are joined to it later.
        int32_t filed = TempLemmaAddList.IndexOf(pair.headword);
        if (filed < 0) filed = TempLemmaAddList.Add(pair.headword);
        TempLemmaAddList.List(filed).Add(variant);
    }
    for (int32_t h = 0; h < TempLemmaAddList.Count(); ++h) {
        // New heads are added only after all pairs have been looked up, so no lookup runs on a
        // list that is gaining entries.
        const int32_t head = AddABlankEntryWithMainWord(TempLemmaAddList.Text(h));
        for (int32_t variant : TempLemmaAddList.List(h).Items()) Join(head, variant);
    }
    // Joins and added heads may have upset the alphabetical order. With no variant found nothing
    // was joined or added, so the second sort is skipped.
    if (lemma_variants_found > 0) {
        ReportProgressPercent(0);
        DoAlphabeticalAscendingSort();
    }
}

// ---------------------------------------------------------------- search words

T1LongintList TVMBaseLemmaMatchCapableList::ItemsWhichMatch(const TSearchWordItems& sw,
                                                            int32_t fLCID, int32_t Column,
                                                            bool including_deleted) {
    T1LongintList found;
    // One engine serves all rows, and the row numbers come back in ascending order without
    // duplicates, since each row is added at most once.
    TWLSearchAndDo engine(fLCID);
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        My_kpsmall::MyYieldProcess();
        // Reports at row 0 and then every 1024 rows: a list of 4096 rows reports 0, 25, 50 and 75.
        if (i % kProgressEvery == 0) ReportProgressPercent(percentOf(i, n));
        const TVMBaseListObject* e = Get(i);
        if (!e || (!including_deleted && e->Deleted())) continue;
        if (anyFoundIn(engine, e->GetAWordAsString(i, Column), sw)) found.Add(i);
    }
    return found;
}

T1LongintList TVMBaseLemmaMatchCapableList::ItemsWhichMatchBreakdown(
    const TSearchWordItems& sw, int32_t fLCID, int32_t MainColumn, int32_t BreakdownColumn,
    const std::u16string& BreakdownMustMatch) {
    T1LongintList found;
    TWLSearchAndDo engine(fLCID);
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) {
        My_kpsmall::MyYieldProcess();
        if (i % kProgressEvery == 0) ReportProgressPercent(percentOf(i, n));
        const TVMBaseListObject* e = Get(i);
        if (!e || e->Deleted()) continue;
        // The breakdown text must equal the wanted text exactly, case included. Testing it first
        // spares the word search on rows that cannot qualify.
        if (e->GetAWordAsString(i, BreakdownColumn) != BreakdownMustMatch) continue;
        if (anyFoundIn(engine, e->GetAWordAsString(i, MainColumn), sw)) found.Add(i);
    }
    return found;
}

int32_t TVMBaseLemmaMatchCapableList::FilesStillExisting(bool) { return 0; }

namespace Match_settings {
uint8_t Source(const TMatchListSettingsRec& r) { return r.bytes[0]; }
void SetSource(TMatchListSettingsRec& r, uint8_t source) { r.bytes[0] = source; }
// The read is bounded by kSearchWordsChars, which matters because a text that fills the field has
// no terminating zero.
std::u16string SearchWords(const TMatchListSettingsRec& r) {
    return r.GetWide(kSearchWordsOffset, kSearchWordsChars);
}
// Every unit of the field is written, so a short text also wipes what a longer one left behind:
// "ab" stores two letters and 49 zeros. Words beyond the field's length are cut off.
void SetSearchWords(TMatchListSettingsRec& r, const std::u16string& words) {
    // 51 units fill the field to byte 103; a shorter text is zero-terminated.
    for (size_t i = 0; i < kSearchWordsChars; ++i)
        r.Set<char16_t>(kSearchWordsOffset + 2 * i, i < words.size() ? words[i] : char16_t(0));
}
}  // namespace Match_settings
