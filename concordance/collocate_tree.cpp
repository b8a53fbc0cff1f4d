/*
 * Collocates pass through a sorted tree on their way to the list. The caller sets temp_counter and
 * temp_textnum and then calls AddRecord; compare decides whether the record is new or falls on an
 * existing one, in which case Do_Found_Match counts it there. WalkIntoList comes last: it visits
 * the records in compare's order, and Do_In_Order filters them and adds the rows in that order.
 */
#include "concordance/collocate_tree.h"

#include <algorithm>

#include "concordance/quindle_holder.h"

namespace {
int sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }
constexpr size_t kSeedPositions = 101;
}  // namespace

TCollocateTree::TCollocateTree(T_WholeQuindleHolder* APatrao)
    : fpatrao(APatrao), fList(APatrao->fCollocateList.get()) {
    SetTreeInUnicode(true);
}

TCollocateTree::~TCollocateTree() { FreeNodes(); }

int32_t TCollocateTree::compare(const void* a, const void* b) {
    const auto& x = *static_cast<const TCollocTreeRec*>(a);
    const auto& y = *static_cast<const TCollocTreeRec*>(b);
    if (int c = x.wd.compare(y.wd)) return sign(c);
    if (int c = x.prefix_or_tag.compare(y.prefix_or_tag)) return sign(c);
    if (int c = x.suffix.compare(y.suffix)) return sign(c);
    // Merging stops the comparison here, so one word met near two search words shares a record.
    // The flag must not change while the tree holds records, or their order no longer fits.
    if (merge_sws_for_collocs) return 0;
    if (x.s_w_number != y.s_w_number) return x.s_w_number < y.s_w_number ? -1 : 1;
    return sign(x.search_w.compare(y.search_w));
}

int32_t TCollocateTree::Seed_Tree(uint32_t TheLCID) {
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto rec = std::make_unique<TCollocTreeRec>();
        rec->wd = GetASeedW(i, TheLCID);
        rec->freqs.assign(kSeedPositions, 0);
        rec->s_w_number = -1;
        if (Add_Seed(rec.release())) ++added;
    }
    return added;
}

void TCollocateTree::AddRecord(std::unique_ptr<TCollocTreeRec> rec) {
    if (!rec->search_w.empty() &&
        std::find(sws_found.begin(), sws_found.end(), rec->search_w) == sws_found.end())
        sws_found.push_back(rec->search_w);
    // rec must arrive with its own first count and text number, since Do_Found_Match adds them
    // only on a match.
    if (Add_One(rec.get())) rec.release();  // the tree keeps it; a match leaves it here
}

void TCollocateTree::Do_Found_Match(anything* node) {
    TCollocTreeRec& r = *node->As<TCollocTreeRec>();
    // A position outside freqs is not counted, but the text is still noted.
    if (temp_counter >= 0 && static_cast<size_t>(temp_counter) < r.freqs.size())
        ++r.freqs[static_cast<size_t>(temp_counter)];
    if (std::find(r.textnumbers.begin(), r.textnumbers.end(), temp_textnum) == r.textnumbers.end())
        r.textnumbers.push_back(temp_textnum);
}

void TCollocateTree::Do_Deleting(anything* node) { node->Take<TCollocTreeRec>(); }

void TCollocateTree::WalkIntoList() {
    Traverse([this](anything* node) { Do_In_Order(node); });
    fList->merged_search_words = sws_found;
}

void TCollocateTree::Do_In_Order(anything* node) {
    const TCollocTreeRec* r = node->As<TCollocTreeRec>();
    if (!r) return;
    auto e = std::make_unique<TCollocateEntry>(fList);
    e->freqs = r->freqs;
    // Totals come first because the minimum frequency is tested against them.
    e->ComputeTotals(colloc_left_span);
    const int32_t texts = static_cast<int32_t>(r->textnumbers.size());
    const int32_t length = static_cast<int32_t>(r->wd.size());
    // Stop words are dropped even when lemmatised; the minimums below are waived for lemmatised
    // records.
    if (using_stop_list && fpatrao->InStoplist(r->wd)) return;
    if (!r->is_lemmatised && (texts < fminimum_colloc_texts || e->data.total < fminimum_frequency ||
                              length < fMinimum_length))
        return;
    e->word = r->wd;
    e->prefix = r->prefix_or_tag;
    e->suffix = r->suffix;
    e->search_word = r->search_w;
    e->data.sw_number = r->s_w_number;
    e->data.n_texts = texts;
    e->ignore_freq = r->ignore_freq;
    const int32_t row = fList->Add(std::move(e));
    const int32_t tag = r->tag_number_1Based;
    const TarrayOfSavedTags& tags = fpatrao->fArrayOfSavedTags;
    // Tag 1 is tags[0]; 0 means the record has no tag.
    if (tag > 0 && tag <= static_cast<int32_t>(tags.size())) {
        const TStoredTagRec& t = tags[static_cast<size_t>(tag - 1)].tag;
        fList->SetACategoryAndColour(row, TCollocateList::kColSet,
                                     t.description.empty() ? t.tag : t.description,
                                     static_cast<uint32_t>(t.foreground_colour));
    }
}
