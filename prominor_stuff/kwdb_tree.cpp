/*
 * Collects each word's texts and frequencies in an ordered tree and turns them into database rows.
 * The caller sets current_KWDB_filenum and current_KW_freq before AddWord, because a new record
 * and a matched one both take their figures from these fields. Do_In_Order then moves the
 * collected vectors out of the records, so the walk belongs after the last word has been added.
 */
#include "prominor_stuff/kwdb_tree.h"

#include <cstring>
#include <memory>

#include "foundation/trees/tree_codepage.h"
#include "prominor_stuff/kwdb_list.h"

TKWDBTree::TKWDBTree(TKWDBList* AKWDBase) : KWDBlist(AKWDBase) {
    // KWDBlist is already set here, as SetTreeInUnicode takes the code page from its locale; a
    // null database gives non-Unicode mode and locale 0.
    SetTreeInUnicode(AKWDBase && AKWDBase->IsTextFormatUnicode());
}

// The nodes are freed here because a virtual call from the base destructor would no longer reach
// Do_Deleting.
TKWDBTree::~TKWDBTree() { FreeNodes(); }

void TKWDBTree::SetTreeInUnicode(bool value) {
    TVMGeneralTree::SetTreeInUnicode(value);
    temp_codepage = Tree_codepage::AnsiCodePageOfLCID(
        KWDBlist ? static_cast<uint32_t>(KWDBlist->GetLCID()) : 0);
}

int32_t TKWDBTree::compare(const void* a, const void* b) {
    // Exact code-unit order: two words are one database word only when they are the same
    // text (the rows are sorted in the locale's order afterwards).
    const TTreeString& x = static_cast<const TKWDB_tree_rec*>(a)->w;
    const TTreeString& y = static_cast<const TKWDB_tree_rec*>(b)->w;
    // Case counts: "Apple" sorts before "apple" and stays a separate word, as A is 0x41 and a is
    // 0x61.
    const int r = x.IsWide() || y.IsWide() ? x.W().compare(y.W()) : x.A().compare(y.A());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int32_t TKWDBTree::Seed_Tree(uint32_t TheLCID) {
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto seed = std::make_unique<TKWDB_tree_rec>();
        seed->w = SeedWord(i, TheLCID);
        if (Add_Seed(seed.release())) ++added;
    }
    return added;
}

void TKWDBTree::ReplaceWithUnicode(anything* node) {
    auto* r = node->As<TKWDB_tree_rec>();
    if (!r || r->w.IsWide()) return;
    Tree_codepage::TCodePageConverter conv(temp_codepage);
    r->w = TTreeString::Wide(r->w.Empty() ? std::u16string() : conv.ToU16(r->w.A()));
}

void TKWDBTree::Do_Found_Match(anything* node) {
    auto* r = node->As<TKWDB_tree_rec>();
    if (!r) return;
    added_something = true;
    r->overall_freq += current_KW_freq;
    // Only the last text number is checked, so the words of one text must come together. Text 3
    // with 5, text 3 with 2 and text 4 with 1 give numbers 3, 4, frequencies 7, 1 and an overall
    // 8.
    if (!r->zipfile_nums_1Based.empty() && r->zipfile_nums_1Based.back() == current_KWDB_filenum) {
        r->KW_freqs_0Based.back() += current_KW_freq;
        return;
    }
    r->n_text_files += 1;
    r->zipfile_nums_1Based.push_back(current_KWDB_filenum);
    r->KW_freqs_0Based.push_back(current_KW_freq);
}

void TKWDBTree::Do_In_Order(anything* node) {
    auto* r = node->As<TKWDB_tree_rec>();
    if (!r || !KWDBlist || r->n_text_files < KWDBlist->fSettings.min_texts) return;
    std::u16string word;
    if (r->w.IsWide()) {
        word = std::u16string(r->w.W());
    } else {
        Tree_codepage::TCodePageConverter conv(
            Tree_codepage::AnsiCodePageOfLCID(static_cast<uint32_t>(KWDBlist->GetLCID())));
        word = conv.ToU16(r->w.A());
    }
    TKWDB_entry_rec d;
    d.base_word_entry_number = KWDBlist->BaseWords.Add(std::move(word));
    d.n_files = r->n_text_files;
    d.overall_tokenfreq = r->overall_freq;
    d.KWDB_file_numbers_1Based = std::move(r->zipfile_nums_1Based);
    d.KW_freqs_0Based = std::move(r->KW_freqs_0Based);
    KWDBlist->Add(std::make_unique<TKWDBEntry>(KWDBlist, std::move(d)));
}

void TKWDBTree::Do_Deleting(anything* node) { node->Take<TKWDB_tree_rec>(); }

void TKWDBTree::AddWord(std::u16string_view w) {
    auto rec = std::make_unique<TKWDB_tree_rec>();
    rec->n_text_files = 1;
    rec->overall_freq = current_KW_freq;
    rec->w = TTreeString::Wide(w);
    rec->zipfile_nums_1Based.push_back(current_KWDB_filenum);
    rec->KW_freqs_0Based.push_back(current_KW_freq);
    // On a false result the tree has not taken the record, and the unique_ptr frees it.
    if (Add_One(rec.get())) {
        added_something = true;
        rec.release();  // the tree holds it; Do_Deleting takes it back
    }
}
