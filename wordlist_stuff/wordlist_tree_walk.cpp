// TWordlistTree: the in-order walk from the tree into the rows of the word list, with
// the frequency and text limits and the user filter.
#include <algorithm>
#include <climits>
#include <span>

#include "platform/runtime/globals.h"
#include "platform/runtime/maths_routines.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_filter.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_stuff/wordlist_tree.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

namespace {
// A word of the tree as the list holds it: UTF-16, or one unit per byte of an 8-bit list.
std::u16string listString(const TTreeString& s) {
    if (s.IsWide()) return std::u16string(s.W());
    const std::string_view a = s.A();
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes U+00E9, where a
    // signed char would be extended to 0xFFE9.
    return std::u16string(reinterpret_cast<const unsigned char*>(a.data()),
                          reinterpret_cast<const unsigned char*>(a.data()) + a.size());
}

std::u16string rowKey(const std::u16string& w, const std::u16string& prefix,
                      const std::u16string& suffix) {
    // The NULs keep the parts apart: word "ab" with prefix "c" and word "a" with prefix "bc" would
    // otherwise give the same key.
    std::u16string key = w;
    key.push_back(u'\0');
    key += prefix;
    key.push_back(u'\0');
    key += suffix;
    return key;
}
}  // namespace

// Moves the tree's types into EldestSister and leaves the tree empty. The limits, the filter's
// buffers and the row map travel in fWalk, which exists only during the walk. The two early
// returns come before any of this, with fRowsMade at 0 and the tree untouched.
TWordlistWalkResult TWordlistTree::WalkIntoWordList() {
    fRowsMade = 0;
    if (fCancelled || My_types_mini::global_cancel_state > 0) return TWordlistWalkResult::Cancelled;
    if (fTextsRead == 0 && fTextsFailed > 0) return TWordlistWalkResult::NoTextRead;
    const TWordlistSettingsRec& ws = WLH->WordlistSettings();
    fWalk = std::make_unique<TWalk>();
    fWalk->minFreq = Wordlist_settings::MinFrequency(ws);
    // A stored maximum of 0 or less means no limit of its own, so fWalk keeps its initial bound.
    if (Wordlist_settings::MaxFrequency(ws) > 0)
        fWalk->maxFreq = Wordlist_settings::MaxFrequency(ws);
    fWalk->minTexts = Wordlist_settings::MinTexts(ws);
    fWalk->maxTexts = Wordlist_tree_settings::MaxTexts(WLH->TextSettings());
    // The filter can turn a word into one the list already holds, so existing rows are entered
    // first and later matches add to them.
    if (fUserFilter) {
        for (int32_t i = 0; i < EldestSister->Count(); ++i) {
            if (const TWordlistEntry* e = EldestSister->WordlistEntry(i)) {
                fWalk->rows.emplace(
                    rowKey(e->data.w.Str(), e->data.prefixo.Str(), e->data.suffixo.Str()), i);
            }
        }
    }
    // The counters of indexed types live in the index slots, so they must go back to the records
    // before the index is cleared and the walk reads them. Clearing also drops the record pointers
    // before the walk releases the records.
    returnIndexCounts();
    fIndex.Clear();
    // Seeds have frequency 0 and make no row, so they are subtracted. The result is an upper
    // bound, as limits and the filter can leave fewer rows.
    EldestSister->SetCapacity(EldestSister->Count() + Count() - SeedCount());
    try {
        Traverse();
    } catch (...) {
        // Some nodes have already given up their records by now, so the rest of the tree is
        // cleared too before the exception goes on.
        fWalk.reset();
        Clear();
        throw;
    }
    fRowsMade = fWalk->made;
    fWalk.reset();
    Clear();
    fIndexStale = false;
    fIndex.Clear();
    return TWordlistWalkResult::Made;
}

void TWordlistTree::Do_In_Order(anything* node) {
    if (!fWalk) return;
    // Take hands over ownership, so the record is released on whichever return is reached, whether
    // or not it made a row.
    const std::unique_ptr<Wordlist_tree_rec> r = node->Take<Wordlist_tree_rec>();
    if (!r || r->f <= 0) return;
    TWalk& walk = *fWalk;
    // The limits apply to the type's own counts, before the filter can merge it with another row.
    if (r->f < walk.minFreq || r->f > walk.maxFreq || r->n_files < walk.minTexts ||
        r->n_files > walk.maxTexts) {
        return;
    }
    std::u16string w = listString(r->w);
    const std::u16string prefix = listString(r->prefixo_or_tag);
    const std::u16string suffix = listString(r->suffixo);
    std::u16string key;
    if (fUserFilter) {
        TWordlistUserFilter::TOutcome o;
        if (r->w.IsWide()) {
            o = fUserFilter->ChangeWord(r->w.W(), fLCID, &walk.changed16);
            if (o == TWordlistUserFilter::TOutcome::Changed) w = walk.changed16;
        } else {
            o = fUserFilter->ChangeWord(r->w.A(), fLCID, &walk.changed8);
            if (o == TWordlistUserFilter::TOutcome::Changed) {
                w.assign(reinterpret_cast<const unsigned char*>(walk.changed8.data()),
                         reinterpret_cast<const unsigned char*>(walk.changed8.data()) +
                             walk.changed8.size());
            }
        }
        if (o == TWordlistUserFilter::TOutcome::Drop) return;
        key = rowKey(w, prefix, suffix);
        const auto found = walk.rows.find(key);
        if (found != walk.rows.end()) {
            if (TWordlistEntry* e = EldestSister->WordlistEntry(found->second)) {
                // The sum is made in 64 bits and capped: 2,000,000,000 + 500,000,000 is stored as
                // 2,147,483,647 and does not wrap to a negative.
                e->data.freq = static_cast<int32_t>(
                    std::min<int64_t>(int64_t(e->data.freq) + r->f, INT32_MAX));
                EldestSister->NoteFrequency(e->data.freq);
            }
            return;
        }
    }
    const float dispersion = Maths_routines::DispersionValue(std::span<const int32_t>(
        r->Divisions(fDivisionCount), static_cast<size_t>(fDivisionCount)));
    const int32_t row = EldestSister->AddWord(w, r->f, r->n_files, dispersion, prefix, suffix);
    // Entering the new row lets a later type that the filter changes to the same key find it.
    if (fUserFilter) walk.rows.emplace(std::move(key), row);
    if (r->tag_number_1Based != 0 && r->tag_number_1Based != 65535) {
        const TTagDisplay& d = tagDisplay(r->tag_number_1Based);
        if (d.known) {
            EldestSister->SetACategoryAndColour(row, TVMWordList::kColSet, d.wide, d.colour);
        }
    }
    // Counts new rows only; a type merged into an existing row has returned above.
    ++walk.made;
}
