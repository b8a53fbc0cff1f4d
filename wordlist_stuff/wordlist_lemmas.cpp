// TVMWordList: lemmas (the lemma pass, lemma texts, equal words), merging two word
// lists, the import from a string list and joining clusters.
#include <algorithm>
#include <unordered_map>

#include "foundation/tool_link/velmor_minimal.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_stuff/wordlist_texts.h"

namespace {
std::u16string withAffixes(const TVMBaseListObject& e) {
    return e.MainWordPrefix() + e.MainWordOnly() + e.MainWordSuffix();
}

// The sum is made in 64 bits and then limited, so 2000000000 + 500000000 gives 2147483647 instead
// of wrapping. A count that has hit the limit is not restored by subtracting the same amount
// later.
int32_t addClamped(int32_t a, int64_t b) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

// An unchecked cast: the caller must know that the object is a TWordlistEntry, as the rows and
// forms of a word list are here.
TWordlistEntry& asEntry(TVMBaseListObject& e) { return static_cast<TWordlistEntry&>(e); }

// Adds the counts of one row to another.
void addCounts(TWordlistEntry& to, const TWordlistEntry& from) {
    // Both counts are plain sums; n_texts does not look at which texts they were.
    to.data.freq = addClamped(to.data.freq, from.data.freq);
    to.data.n_texts = addClamped(to.data.n_texts, from.data.n_texts);
}

bool sameForm(const TVMBaseListObject& a, const TVMBaseListObject& b, const IWordComparison& cmp,
              bool caseSensitive) {
    // Two forms are the same only when word, prefix and suffix all agree, so one word with
    // different suffixes makes two forms.
    auto same = [&](std::u16string_view x, std::u16string_view y) {
        return caseSensitive ? x == y : cmp.Compare(x, y, false) == 0;
    };
    return same(a.MainWordAsPointer(), b.MainWordAsPointer()) &&
           same(a.MainWordPrefix(), b.MainWordPrefix()) &&
           same(a.MainWordSuffix(), b.MainWordSuffix());
}

// Takes the form at position k out of a head's joined forms (the head owns it).
std::unique_ptr<TVMBaseListObject> takeOwnedForm(TVMBaseListObject& head, size_t k) {
    // k must be a valid position. The result is null for a form that is still a row, because the
    // head then only points to it. Later forms move down one place after the erase.
    auto& joins = head.EnsurePrivateObjExists().joins;
    std::unique_ptr<TVMBaseListObject> form = std::move(joins[k].owned);
    joins.erase(joins.begin() + static_cast<std::ptrdiff_t>(k));
    return form;
}
}  // namespace

// ---------------------------------------------------------------- lemmas

void TVMWordList::CheckLemmas(const TLemMatchStopRelHolder& holder, TWhileAfterOnRequest stage,
                              bool case_sensitive, bool adjusting_frequencies_and_zapping) {
    const uint8_t toolStage =
        Velbuf::GetLemmaListSettings(My_types_mini::current_tool_var).bytes[0];
    // The frequencies are touched only when the pass was asked for directly or the current tool's
    // settings name this stage; the inherited pass is called in either case.
    const bool runs = stage == kLemmaOnRequest || stage == toolStage;
    TVMEldestSister::CheckLemmas(holder, stage, case_sensitive, adjusting_frequencies_and_zapping);
    if (!runs || !adjusting_frequencies_and_zapping) return;
    foldJoinedRowsIntoHeads();
    // The folding has changed the heads' frequencies, so an order by frequency has to be made
    // again.
    DoAnyFreqSorting();
}

// Forms that are still rows go into their heads' frequencies and are handed to the
// heads (Zap(0)); forms a head already held are in its frequency already.
void TVMWordList::foldJoinedRowsIntoHeads() {
    // A head of 10 that holds one form of 3 (already in the 10) and has a joined row of 4 becomes
    // 14. The adding must be finished before Zap, which hands the rows to their heads: from then
    // on they have an owner and would be skipped. For the same reason a second call adds nothing
    // for them.
    for (int32_t i = 0; i < Count(); ++i) {
        TWordlistEntry* e = WordlistEntry(i);
        if (!e || e->JoinedElsewhere()) continue;
        if (const auto* joins = e->OwnJoinlist()) {
            int64_t added = 0;
            for (const TVMJoinedForm& j : *joins)
                if (!j.owned) added += j.form->MainWordFrequency();
            e->data.freq = addClamped(e->data.freq, added);
        }
    }
    Zap(kZapJoinedElsewhere);
}

bool TVMWordList::Join(int32_t target, int32_t source) {
    TWordlistEntry* s = WordlistEntry(source);
    // Read before the inherited Join, which passes the source's forms on to the target. For a
    // source of 12 with held forms worth 5 and a target of 20, the source ends at 7 and the target
    // at 25; the source's own 7 stays with its row until the rows are folded.
    const int64_t held = s ? s->HeldFormsFrequency() : 0;
    if (!TVMEldestSister::Join(target, source)) return false;
    // The forms the source held go on being counted by the head that holds them now.
    s->data.freq = addClamped(s->data.freq, -held);
    TWordlistEntry* t = WordlistEntry(target);
    t->data.freq = addClamped(t->data.freq, held);
    return true;
}

int32_t TVMWordList::UnJoin(int32_t i) {
    // Must come before the inherited UnJoin, while the head still holds the forms. They become
    // rows with counts of their own and would otherwise be counted twice.
    if (TWordlistEntry* e = WordlistEntry(i))
        e->data.freq = addClamped(e->data.freq, -e->HeldFormsFrequency());
    return TVMEldestSister::UnJoin(i);
}

TVMStringList TVMWordList::LemmaListFromThisList() {
    TVMStringList list = TVMEldestSister::LemmaListFromThisList();
    for (int32_t i = 0; i < Count(); ++i) {
        const TWordlistEntry* e = WordlistEntry(i);
        const auto* joins = e ? e->OwnJoinlist() : nullptr;
        if (!joins || e->JoinedElsewhere()) continue;
        // Gives lines such as "go -> goes,went", with the head's row number as the item's object.
        // Rows joined under another head get no line of their own.
        std::u16string line = withAffixes(*e) + u" -> ";
        for (size_t k = 0; k < joins->size(); ++k) {
            if (k > 0) line += u',';
            line += withAffixes(*(*joins)[k].form);
        }
        list.Add(std::move(line), i);
        My_kpsmall::MyYieldProcess();
    }
    return list;
}

void TVMWordList::AddJoinedWordDataToStringlist(int32_t ARow, TVMStringList& aList) {
    TVMEldestSister::AddJoinedWordDataToStringlist(ARow, aList);
    const TWordlistEntry* e = WordlistEntry(ARow);
    const auto* joins = e ? e->OwnJoinlist() : nullptr;
    if (!joins) return;
    // The object stored with each form is its position in the head's join list, not a row number.
    for (size_t k = 0; k < joins->size(); ++k)
        aList.Add(withAffixes(*(*joins)[k].form), static_cast<int64_t>(k));
}

std::vector<TVMWordList::TEqualPair> TVMWordList::CheckForEqualStrings() {
    std::vector<TEqualPair> pairs;
    const IWordComparison& cmp = WordComparison();
    // Only neighbouring rows are compared, so equal words are found only if the list's order puts
    // them side by side. Lists of fewer than two rows give no pairs.
    for (int32_t i = 0; i + 1 < Count(); ++i) {
        const TWordlistEntry* a = WordlistEntry(i);
        const TWordlistEntry* b = WordlistEntry(i + 1);
        if (!a || !b || cmp.Compare(a->data.w.View(), b->data.w.View(), false) != 0) continue;
        // The rarer row comes first, and MergeEqualWords deletes the first: with 9 in row 4 and 2
        // in row 5, first_row is 5 and second_row is 4. On a tie the upper row comes first.
        const bool aFirst = a->data.freq <= b->data.freq;
        TEqualPair p;
        p.first_row = aFirst ? i : i + 1;
        p.second_row = aFirst ? i + 1 : i;
        p.first_word = WordlistEntry(p.first_row)->data.w.Str();
        p.second_word = WordlistEntry(p.second_row)->data.w.Str();
        pairs.push_back(std::move(p));
    }
    return pairs;
}

void TVMWordList::MergeEqualWords(const TEqualPair& pair) {
    // The pair holds row positions, so it must be used before the rows are sorted or removed. The
    // second row takes over the frequency only; its n_texts stays as it was.
    TWordlistEntry* first = WordlistEntry(pair.first_row);
    TWordlistEntry* second = WordlistEntry(pair.second_row);
    if (!first || !second || first == second) return;
    SetModifiedFlag(kModifiedEdit);
    SetDeleted(pair.first_row, true);
    second->data.freq = addClamped(second->data.freq, first->data.freq);
}

// ---------------------------------------------------------------- merging

bool TVMWordList::MergeWith(TVMSister& Another) {
    // Merging uses the other list up: rows new to this list are moved out of it, and rows found
    // here lose their joined forms.
    auto* other = dynamic_cast<TVMWordList*>(&Another);
    if (!other) return TVMEldestSister::MergeWith(Another);
    if (!DonePreMergeChecks(Another)) return false;
    const bool caseSensitive = Wordlist_settings::CaseSensitive(CurrentWordlistSettings());
    // Kept so that the caller's comparison mode can be put back after the last sort. The refusals
    // above return before the mode changes.
    const TVMStringComparisonMode oldMode = DefaultStringComparison();
    if (!caseSensitive) SetDefaultStringComparison(TVMStringComparisonMode::LinguisticIgnoreCase);
    SetGridKind(kAlphabeticalWindow);
    other->SetGridKind(kAlphabeticalWindow);
    // Every form of the other list is held, and counted, by its head from here on.
    other->foldJoinedRowsIntoHeads();
    DoAlphabeticalAscendingSort();
    const IWordComparison& cmp = WordComparison();
    auto findOld = [&](const TVMBaseListObject& e) {
        return Find_WordStr(e.MainWordAsPointer(), e.MainWordPrefix(), e.MainWordSuffix(),
                            caseSensitive);
    };
    // A form leaving row's count: the row (of the other list) no longer counts it.
    auto takeForm = [](TWordlistEntry& row, size_t k) {
        std::unique_ptr<TVMBaseListObject> form = takeOwnedForm(row, k);
        // Keeps the other row's count in step with the forms it still holds; the target's count is
        // not touched here.
        row.data.freq = addClamped(row.data.freq, -int64_t{form->MainWordFrequency()});
        return form;
    };

    struct TMoving {
        std::unique_ptr<TVMBaseListObject> row;
        std::vector<const TVMBaseListObject*> forms;  // its forms, when it headed some
    };
    // New rows wait here until the loop is over, so findOld meets only rows this list had at the
    // start and the positions it returns stay valid.
    std::vector<TMoving> moving;
    for (int32_t i = 0; i < other->Count(); ++i) {
        TWordlistEntry* row = other->WordlistEntry(i);
        if (!row) continue;
        const int32_t found = findOld(*row);
        std::vector<TVMJoinedForm> none;
        auto& forms = row->OwnJoinlist() ? row->EnsurePrivateObjExists().joins : none;
        if (found >= 0) {
            // The row's count holds its forms; each form ends up counted once here.
            TWordlistEntry& target = asEntry(*Get(found));
            // Take a target of 10 and a row of 8 that includes a form of 3: the target becomes 18.
            // If the form is new here or already held by the target, 18 stands. If it is a row of
            // this list, that row gains the 3 and the target drops to 15.
            addCounts(target, *row);
            // takeForm erases from the very vector that forms refers to, so position 0 is the next
            // form each time and the loop ends when none is left.
            while (!forms.empty()) {
                std::unique_ptr<TVMBaseListObject> form = takeForm(*row, 0);
                // Fetched again for each form, because AddPrivateJoinInstance may have created or
                // enlarged the target's list in the previous pass.
                const auto* have = target.OwnJoinlist();
                const TVMJoinedForm* same = nullptr;
                if (have)
                    for (const TVMJoinedForm& j : *have)
                        if (sameForm(*j.form, *form, cmp, caseSensitive)) same = &j;
                if (!same) {
                    target.AddPrivateJoinInstance(std::move(form));
                    continue;
                }
                addCounts(asEntry(*same->form), asEntry(*form));
                // A form that is a row counts for itself, not in the head.
                if (!same->owned)
                    target.data.freq =
                        addClamped(target.data.freq, -int64_t{form->MainWordFrequency()});
            }
            continue;
        }
        // The row moves. Its forms become rows of the other list first (taking their
        // counts out of it) and are merged like any row: added to a row this list has,
        // or moved as new rows, which stay joined under it.
        TMoving m;
        // The pointers must be noted before UnJoin, which takes the forms away from the row.
        for (const TVMJoinedForm& j : forms) m.forms.push_back(j.form);
        other->UnJoin(i);
        m.row = other->Extract(i);
        moving.push_back(std::move(m));
        // Extract has taken row i away, so the same position is looked at again. Count() is read
        // afresh at each pass because UnJoin adds rows and Extract removes them.
        --i;
    }
    other->Pack();
    std::unordered_map<const TVMBaseListObject*, int32_t> movedAt;
    std::vector<int32_t> headAt;
    for (TMoving& m : moving) {
        // The address is taken before the move empties m.row. The object itself stays where it is,
        // so the address still identifies it once the list owns it.
        const TVMBaseListObject* raw = m.row.get();
        headAt.push_back(movedAt[raw] = Add(std::move(m.row)));
    }
    // Joining waits until all rows are added, since a form may stand before or after its head in
    // moving. A form merged into an existing row is missing from movedAt and is passed over; its
    // old pointer serves only as a key and is not followed.
    for (size_t k = 0; k < moving.size(); ++k)
        for (const TVMBaseListObject* form : moving[k].forms)
            if (auto it = movedAt.find(form); it != movedAt.end()) Join(headAt[k], it->second);
    // Must follow the joins, because headAt and movedAt hold row positions that a sort would
    // change.
    DoAlphabeticalAscendingSort();
    SetDefaultStringComparison(oldMode);
    return true;
}

// ---------------------------------------------------------------- import

int64_t TVMWordList::ImportDataFromStringList(const TVMStringList& AVMList,
                                              int64_t aPredefinedTotal) {
    // Each item supplies a word as its text and that word's frequency as its object. The old rows
    // are gone even if nothing is imported.
    ClearButNotGridHeadings();
    const TWordlistSettingsRec settings = CurrentWordlistSettings();
    const int32_t minLen = Wordlist_settings::MinWordLength(settings);
    const int32_t maxLen = Wordlist_settings::MaxWordLength(settings);
    TWordlistImportStats stats;
    int64_t sumFreq = 0;
    double sumLengths = 0;
    for (const TVMStringItem& item : AVMList.Items()) {
        std::u16string w = item.text;
        // Lengths are in UTF-16 units. A word that is too short is left out of the frequency sum
        // and the length statistics as well.
        if (static_cast<int32_t>(w.size()) < minLen) continue;
        if (maxLen > 0 && static_cast<int32_t>(w.size()) > maxLen) {
            // The plus sign takes the last permitted place, so the limit still holds: with a
            // maximum of 5, "reading" becomes "read+". A maximum of 0 means no limit.
            w.resize(static_cast<size_t>(maxLen));
            w.back() = u'+';
        }
        const int32_t freq =
            static_cast<int32_t>(std::clamp<int64_t>(item.object, INT32_MIN, INT32_MAX));
        // Words of 50 or more units share the last slot.
        const size_t len = std::min<size_t>(w.size(), 50);
        stats.words_by_length[len] = addClamped(stats.words_by_length[len], freq);
        sumLengths += static_cast<double>(w.size()) * freq;
        sumFreq += freq;
        AddWord(w, freq, 0);
    }
    // The caller's total counts only when it is larger than the sum, for instance when the list
    // holds just part of a text's words.
    const int64_t total = std::max(sumFreq, aPredefinedTotal);
    // With no words or a zero total, the statistics, the list passes and the sort are all skipped.
    if (total == 0 || Count() == 0) return total;

    IWordlistHolderLink* link = HolderLink();
    // The lengths were weighted by the frequencies, so they are divided by their sum.
    stats.mean_word_length =
        sumFreq > 0 ? static_cast<float>(sumLengths / static_cast<double>(sumFreq)) : 0.f;
    // Types and tokens are noted before the stop list and the lemmas are applied, so they describe
    // the list as imported.
    stats.types = Count();
    stats.tokens = total;
    stats.file_name = U16(Wordlist_texts::_VMimported);
    const TLemMatchStopRelHolder* lists = link ? link->LemMatchStopLists() : nullptr;
    // lists can only be set when link is, so testing it covers both. The stop list goes before the
    // lemmas, and its results are copied after CheckStops has run.
    if (lists && link->UsesStopList()) {
        const uint8_t tool = My_types_mini::current_tool_var;
        CheckStops(*lists, Velmor_minimal::ListLoadFlagForTool(tool, kStopListKind) == 1);
        stats.stoplist_types = stoplist_types_found;
        stats.stoplist_tokens = stoplist_tokens_removed;
        stats.stoplist_lengths = stoplist_word_lengths;
    }
    if (lists && link->UsesLemmaList()) {
        const uint8_t tool = My_types_mini::current_tool_var;
        // The on-request stage makes the pass run whatever stage the tool's settings name, and the
        // last argument has the joined rows folded into their heads.
        CheckLemmas(*lists, kLemmaOnRequest,
                    Velmor_minimal::ListLoadFlagForTool(tool, kLemmaListKind) == 1, true);
    }
    if (link) {
        link->TakeImportedStatistics(stats);
        link->AddNote(
            U16(Vm_format::Format(Wordlist_texts::_VMLanguageUsed, link->LanguageName())));
    }
    SetSortSettingsToDefault(true);
    // The locale comes before the sort by word, which depends on it. Count() is read at that
    // point, since the passes above may have changed the number of rows.
    if (const TVMBaseHolder* h = Patrao()) SetLCID(static_cast<int32_t>(h->GetLCID()));
    DoASort(kColWord, 0, Count() - 1);
    return total;
}

// ---------------------------------------------------------------- clusters

void TVMWordList::JoinClusters(bool small_to_large) {
    // Clears an earlier cancel, which would otherwise end the loop at once. Cancelling during the
    // run keeps the joins already made.
    My_types_mini::global_cancel_state = 0;
    const int32_t n = Count();
    TProgressClass* p = Velmor_minimal_progress::Progress();
    // A blank on both sides, so that only whole words match ("the" is not in "bathe in").
    std::vector<std::u16string> spaced(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (const TWordlistEntry* e = WordlistEntry(i))
            spaced[static_cast<size_t>(i)] = u' ' + e->data.w.Str() + u' ';
    for (int32_t i = 0; i < n && My_types_mini::global_cancel_state == 0; ++i) {
        if (p && i % 64 == 0) {
            if (const TWordlistEntry* e = WordlistEntry(i)) p->ProgressLongMessage(e->data.w.Str());
            p->OverallPercent(static_cast<int32_t>(int64_t{i} * 100 / n));
        }
        My_kpsmall::MyYieldProcess();
        const std::u16string& a = spaced[static_cast<size_t>(i)];
        // Starting after i means each pair is looked at once; the size test below finds out which
        // of the two is the smaller.
        for (int32_t j = i + 1; j < n; ++j) {
            if (p && j % 4096 == 0) p->ThisPercent(static_cast<int32_t>(int64_t{j} * 100 / n));
            const std::u16string& b = spaced[static_cast<size_t>(j)];
            // Two units or fewer means a missing row or an empty word, as the blanks alone take
            // two. An empty string would be found inside every other text.
            if (a.size() <= 2 || b.size() <= 2) continue;
            int32_t small = -1, large = -1;
            // At equal size only identical texts match, and the upper row then counts as the small
            // one.
            if (a.size() <= b.size() && b.find(a) != std::u16string::npos)
                small = i, large = j;
            else if (b.size() < a.size() && a.find(b) != std::u16string::npos)
                small = j, large = i;
            if (small < 0) continue;
            // Join takes the head first. For "the cat" and "the cat sat", small_to_large puts the
            // shorter under "the cat sat"; otherwise the longer goes under "the cat".
            if (small_to_large)
                Join(large, small);
            else
                Join(small, large);
        }
    }
}
