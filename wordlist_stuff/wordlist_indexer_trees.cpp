/*
 * Moves the word types of an index from a tree keyed by word to a tree keyed by type number, and
 * from there into lists, a file or a new set of starting words. MoveTypesTo fills the number tree
 * and its fTotal_tokens, which DoInOrderFirstFilter then needs for its percentages. The word
 * lists, the saving and the filter all draw on EachInNumberOrder. DoInOrderAddingToFile empties
 * the tree, so lists must be built from it beforehand.
 */
#include "wordlist_stuff/wordlist_indexer_trees.h"

#include <algorithm>
#include <cstring>

#include "foundation/trees/tree_codepage.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/interrupts.h"

namespace {
int32_t compareTrampoline(void* object, const void* a, const void* b) {
    return static_cast<TVMGeneralTree*>(object)->compare(a, b);
}
const TIndexTypeRec& recOf(const void* p) { return *static_cast<const TIndexTypeRec*>(p); }
}  // namespace

// ======== TBaseIndexTree ========

TBaseIndexTree::TBaseIndexTree(TIndexHandler* anIndexHandler, uint32_t anLCID, bool aUsingStoplist)
    : fUsing_stoplist(aUsingStoplist), IndexPai(anIndexHandler) {
    // The cast matters: the pointer travels as void* and compareTrampoline casts it back to
    // TVMGeneralTree*, so it must start as exactly that type. compare is virtual, so each derived
    // tree's own order applies once it is constructed.
    InstallCompare(&compareTrampoline, static_cast<TVMGeneralTree*>(this));
    SetLCID(anLCID);
}

TBaseIndexTree::~TBaseIndexTree() { FreeNodes(); }

// Take hands over ownership and the returned pointer is dropped at once, which frees the record.
void TBaseIndexTree::Do_Deleting(anything* node) { node->Take<TIndexTypeRec>(); }

void TBaseIndexTree::SetLCID(uint32_t lcid) {
    fLCID = lcid;
    fComparison = MakeWordComparison(static_cast<int32_t>(lcid));
}

// rec stays the owner until the tree reports a node. On null it still owns the record and frees it
// on return; releasing earlier would leak a duplicate.
anything* TBaseIndexTree::AddRec(std::unique_ptr<TIndexTypeRec> rec) {
    anything* n = Add_OnePtr(rec.get());
    if (n != nullptr) rec.release();
    return n;
}

// The tree goes on owning the record returned, so the pointer is good only while its node exists.
// Of the probe, only the field that compare reads has to be set.
TIndexTypeRec* TBaseIndexTree::Find(const TIndexTypeRec& probe) {
    anything* n = WhereIs(&probe);
    return n ? n->As<TIndexTypeRec>() : nullptr;
}

// ======== TTypeIndexTree ========

TTypeIndexTree::TTypeIndexTree(TIndexHandler* anIndexHandler, uint32_t anLCID, bool aUsingStoplist)
    : TBaseIndexTree(anIndexHandler, anLCID, aUsingStoplist) {}

// Each derived destructor frees the nodes itself, because virtual calls made from the base
// destructor no longer reach the derived class.
TTypeIndexTree::~TTypeIndexTree() { FreeNodes(); }

// Compares instead of subtracting, because an unsigned difference read as signed can have the
// wrong sign: 1 - 4000000000 wraps to 294967297, which would put 1 after 4000000000.
int32_t TTypeIndexTree::compare(const void* a, const void* b) {
    const uint32_t x = recOf(a).word_type_num;
    const uint32_t y = recOf(b).word_type_num;
    return x < y ? -1 : (x > y ? 1 : 0);
}

TIndexTypeRec* TTypeIndexTree::OfNumber(uint32_t n) {
    TIndexTypeRec probe;
    probe.word_type_num = n;
    return Find(probe);
}

void TTypeIndexTree::EachInNumberOrder(const std::function<void(const TIndexTypeRec&)>& each) {
    Traverse([&](anything* node) { each(*node->As<TIndexTypeRec>()); });
}

bool TTypeIndexTree::DoInOrderAddingToFile(TTypeFileStream& TypeStream) {
    const bool ok = TypeStream.WriteAllData(
        [this](const std::function<void(const TIndexTypeRec&)>& each) { EachInNumberOrder(each); });
    // Runs whether or not the writing succeeded, so a failed save cannot be repeated from this
    // tree.
    Clear();
    return ok;
}

void TTypeIndexTree::BuildWordsInNumberOrder() {
    WordsInNumberOrder.clear();
    EachInNumberOrder([this](const TIndexTypeRec& r) {
        const size_t n = r.word_type_num;
        // Numbers may have gaps, which stay as empty words: types 0 and 3 alone give a list of
        // four with 1 and 2 empty. WordOfNumber therefore also returns an empty string for a gap.
        if (n >= WordsInNumberOrder.size()) WordsInNumberOrder.resize(n + 1);
        WordsInNumberOrder[n] = r.w;
    });
}

std::u16string TTypeIndexTree::WordOfNumber(uint32_t n) const {
    return n < WordsInNumberOrder.size() ? WordsInNumberOrder[n] : std::u16string();
}

void TTypeIndexTree::BuildSortedWords() {
    if (!SortedWords) SortedWords = std::make_unique<TIndexTypeList>(&Comparison());
    SortedWords->Clear();
    // The list takes copies, so later changes to the tree's records do not show in it until it is
    // built again.
    EachInNumberOrder([this](const TIndexTypeRec& r) { SortedWords->Add(r); });
    SortedWords->Sort();
}

void TTypeIndexTree::DoInOrderFirstFilter(const TFirstFilterSettings& s, TTokenIndexTree& into) {
    const int32_t all = std::max(Count(), 1);
    int32_t walked = 0;
    EachInNumberOrder([&](const TIndexTypeRec& r) {
        ++walked;
        // The walk itself is not stopped; after a cancel the remaining records are just passed
        // over, and what is already in `into` stays there.
        if (My_types_mini::global_cancel_state != 0) return;
        // Comes before the '#' test, so a stop-listed type containing '#' does not set HashNumber.
        if (s.use_stoplist && s.inStoplist && s.inStoplist(r.w)) return;
        // The product is taken in 64 bits, since walked * 100 would overflow 32 bits beyond about
        // 21 million types.
        last_this_percent = static_cast<int32_t>(int64_t{walked} * 100 / all);
        if (s.numbers_removed && r.w.find(u'#') != std::u16string::npos) {
            if (s.HashNumber) *s.HashNumber = r.word_type_num;
            return;
        }
        if (s.ItemsToProcess && s.ItemsToProcess->count(r.w) == 0) return;
        // The type's share of the running words in percent: 2000 of 100000 tokens is 2.0, above
        // the default limit of 1.5, while 1500 gives 1.5 and is kept. With no tokens counted the
        // share is 0 and only the minimum frequency decides.
        const double x = fTotal_tokens > 0 ? double(r.freq) * 100.0 / double(fTotal_tokens) : 0.0;
        if (r.freq >= s.min_cluster_freq && x <= s.max_working_percent) {
            into.AddRec(std::make_unique<TIndexTypeRec>(r));
        }
        My_kpsmall::MyYieldProcess();
    });
}

// ======== TTokenIndexTree ========

TTokenIndexTree::TTokenIndexTree(TIndexHandler* anIndexHandler, uint32_t anLCID,
                                 bool aUsingStoplist)
    : TBaseIndexTree(anIndexHandler, anLCID, aUsingStoplist) {}

TTokenIndexTree::~TTokenIndexTree() { FreeNodes(); }

void TTokenIndexTree::Do_Deleting(anything* node) {
    TBaseIndexTree::Do_Deleting(node);
    My_kpsmall::MyYieldProcess();
}

int32_t TTokenIndexTree::compare(const void* a, const void* b) {
    return fComparison->Compare(recOf(a).w, recOf(b).w, true);
}

int32_t TTokenIndexTree::Seed_Tree(uint32_t TheLCID) {
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto seed = std::make_unique<TIndexTypeRec>();
        seed->freq = kSeedFreq;
        if (TreeInUnicode()) {
            seed->w = GetASeedW(i, TheLCID);
        } else {
            const std::string a = GetASeedA(i);
            seed->w.assign(a.begin(), a.end());
            // Where char is signed, byte 0xE9 arrives as 0xFFE9; going through uint8_t brings it
            // back to 0x00E9, one unit per byte as ReplaceWithUnicode expects.
            for (char16_t& c : seed->w) c = static_cast<char16_t>(static_cast<uint8_t>(c));
        }
        if (Add_Seed(seed.get())) {
            seed.release();
            ++added;
        } else {
            seed.release();  // released by the tree's deletion hook
        }
    }
    return added;
}

void TTokenIndexTree::ReplaceWithUnicode(anything* node) {
    TIndexTypeRec& r = *node->As<TIndexTypeRec>();
    std::string bytes;
    bytes.reserve(r.w.size());
    // The bytes are gathered first and converted as one string, since in some code pages a
    // character takes more than one byte. With code page 1252 the single unit 0x0093 becomes
    // U+201C.
    for (const char16_t c : r.w) bytes.push_back(static_cast<char>(c & 0xFF));
    r.w = Tree_codepage::CodePageToU16(temp_codepage, bytes);
}

void TTokenIndexTree::MoveTypesTo(TTypeIndexTree& typeTree, int32_t& DudSeeds) {
    // DudSeeds is added to, not reset, so the caller sets its starting value.
    DudSeeds += SeedCount();
    Traverse([&](anything* node) {
        std::unique_ptr<TIndexTypeRec> r = node->Take<TIndexTypeRec>();
        // A seed that was never met still has kSeedFreq, which is negative. Its record is freed
        // when r goes out of scope.
        if (r->freq <= 0) {
            ++DudSeeds;
            return;
        }
        // The marks must go before AddRec, because this number is the key in typeTree. The
        // frequency is also read first, as r is empty after the move.
        r->word_type_num = Index_marks::TypeRecWithoutTextMarker(r->word_type_num);
        typeTree.fTotal_tokens += r->freq;
        typeTree.AddRec(std::move(r));
    });
    Clear();
}

// ======== TIndexTypeList ========

void TIndexTypeList::Clear() {
    My_kpsmall::MyYieldProcess();
    fItems.clear();
}

void TIndexTypeList::Sort() {
    // Stable, so words that compare equal keep the order in which they were added.
    std::stable_sort(fItems.begin(), fItems.end(),
                     [this](const TIndexTypeHolder& a, const TIndexTypeHolder& b) {
                         return fComparison->Compare(a.rec.w, b.rec.w, true) < 0;
                     });
}

int32_t TIndexTypeList::Find(std::u16string_view S) const {
    int32_t lo = 0;
    // An empty list gives hi = -1, so the loop is skipped and the result is -1. With seven records
    // the first probe is position 3. The comparison must take the same flag as Sort, or the halves
    // would not match the order.
    int32_t hi = Count() - 1;
    while (lo <= hi) {
        My_kpsmall::MyYieldProcess();
        const int32_t mid = lo + (hi - lo) / 2;
        const int c = fComparison->Compare(S, fItems[static_cast<size_t>(mid)].rec.w, true);
        if (c > 0) {
            lo = mid + 1;
        } else if (c < 0) {
            hi = mid - 1;
        } else {
            return mid;
        }
    }
    return -1;
}

void TIndexTypeList::SaveToStream(TVMStream& s) const {
    s.WriteInt32(Count());
    s.WriteByte(0);
    for (const TIndexTypeHolder& h : fItems) {
        const TIndexTypeRec& r = h.rec;
        s.WriteInt32(r.first_token_place);
        s.WriteInt32(r.last_token_place);
        s.WriteUInt32(r.word_type_num);
        s.WriteInt32(r.last_running_word_count);
        s.WriteInt32(r.n_texts);
        s.WriteInt32(r.freq);
        s.WriteBytes(r.spare, sizeof r.spare);
        s.WriteInt32(0);  // in place of the word's pointer
        WriteAString(s, r.w);
    }
}

bool TIndexTypeList::ReadFromStream(TVMStream& s) {
    try {
        const int32_t n = s.ReadCount(45);
        s.ReadByte();
        // Records are read into a local list and moved in at the end, so a stream that fails
        // halfway leaves the present items untouched. The order is taken as stored, without
        // sorting.
        std::vector<TIndexTypeHolder> items(static_cast<size_t>(n));
        for (TIndexTypeHolder& h : items) {
            TIndexTypeRec& r = h.rec;
            r.first_token_place = s.ReadInt32();
            r.last_token_place = s.ReadInt32();
            r.word_type_num = s.ReadUInt32();
            r.last_running_word_count = s.ReadInt32();
            r.n_texts = s.ReadInt32();
            r.freq = s.ReadInt32();
            s.ReadExact(r.spare, sizeof r.spare);
            s.ReadInt32();
            r.w = ReadAString(s);
        }
        fItems = std::move(items);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
