// TWordlistParentTree and TWordlistTree: construction, the record comparison, seeds,
// the hooks of the tree, the type index and the switch to UTF-16. The cutting of chunks
// is in wordlist_cutting.cpp, the walk into the word list in wordlist_tree_walk.cpp.
#include "wordlist_stuff/wordlist_tree.h"

#include <algorithm>
#include <stdexcept>

#include "foundation/text_reading/buffer_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/trees/tree_codepage.h"
#include "platform/runtime/globals.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_filter.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

namespace {
// With 255 divisions the numbers run from 0 to 254, so 255 stays free to mean no division.
constexpr size_t kMaxDivisions = 255;  // a division number is a byte; 255 is none

// Code-unit order of two words of a tree (an empty word first; a word of the other
// width, which only a tree half way through its conversion holds, after).
int compareWords(const TTreeString& a, const TTreeString& b) {
    if (a.Empty() || b.Empty()) return a.Empty() == b.Empty() ? 0 : (a.Empty() ? -1 : 1);
    if (a.IsWide() != b.IsWide()) return a.IsWide() ? 1 : -1;
    const int c = a.IsWide() ? a.W().compare(b.W()) : a.A().compare(b.A());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Hashes the bytes of the key, so lengths in characters are multiplied by the unit size: a
// five-letter UTF-16 word goes in as 10 bytes. The suffix is left out because it is empty in every
// counted word.
uint64_t keyHashOf(const Wordlist_tree_rec& r) {
    const bool wide = r.w.IsWide() || r.prefixo_or_tag.IsWide();
    const size_t unit = wide ? 2 : 1;
    const void* w = wide ? static_cast<const void*>(r.w.WChars()) : r.w.AChars();
    const void* p =
        wide ? static_cast<const void*>(r.prefixo_or_tag.WChars()) : r.prefixo_or_tag.AChars();
    return Wordlist_type_index::KeyHash(w, unit * r.w.Length(), r.tag_number_1Based, p,
                                        unit * r.prefixo_or_tag.Length());
}
}  // namespace

// ---------------------------------------------------------------- parent

TWordlistParentTree::TWordlistParentTree(IWordlistTreeHolder* awlh, TVMWordList* AEldestSister,
                                         const TOne_text_stats_rec& AnOverall_Stats)
    : fOverall_Stats(AnOverall_Stats), EldestSister(AEldestSister), WLH(awlh) {
    if (!EldestSister) throw std::logic_error("No eldest sister (wordlist_treeU)");
    if (!WLH) throw std::invalid_argument("wordlist_treeU: no word-list holder");
    fLCID = static_cast<uint32_t>(WLH->TextSettings().LocaleId());
}

// The TWordlistTree part, with its fIndex, is already destroyed when this body runs, so the
// virtual call lands in this class's Do_Deleting and not in the override that reads the index.
// Left to the base destructor, the release would no longer reach this class at all.
TWordlistParentTree::~TWordlistParentTree() {
    FreeNodes();  // the records are released by this class's Do_Deleting
}

int32_t TWordlistParentTree::compare(const void* a, const void* b) {
    const auto& x = *static_cast<const Wordlist_tree_rec*>(a);
    const auto& y = *static_cast<const Wordlist_tree_rec*>(b);
    if (const int c = compareWords(x.w, y.w)) return c;
    // The tag number decides before the tag's text: the same word with tag 2 comes before the one
    // with tag 10, however the two tags are spelled.
    if (x.tag_number_1Based != y.tag_number_1Based) {
        return x.tag_number_1Based < y.tag_number_1Based ? -1 : 1;
    }
    if (const int c = compareWords(x.prefixo_or_tag, y.prefixo_or_tag)) return c;
    return compareWords(x.suffixo, y.suffixo);
}

void TWordlistParentTree::Do_Deleting(anything* node) {
    if (!node->this_) return;
    // Take hands the record to r, which frees it on return; its frequency has to be read before
    // that.
    const std::unique_ptr<Wordlist_tree_rec> r = node->Take<Wordlist_tree_rec>();
    if (r->f > 0) fIndexStale = true;  // seeds are never in the index
}

// ---------------------------------------------------------------- tree

// The one code page of the holder's 8-bit texts, the buffer processor's.
uint16_t TWordlistTree::textCodePage() const {
    return static_cast<uint16_t>(Buffer_settings::CodePageOf(WLH->TextSettings()));
}

TWordlistTree::TWordlistTree(IWordlistTreeHolder* awlh, TVMWordList* AEldestSister,
                             const TOne_text_stats_rec& AnOverall_Stats,
                             std::vector<int64_t> AByte_divisions)
    : TWordlistParentTree(awlh, AEldestSister, AnOverall_Stats),
      byte_divisions(std::move(AByte_divisions)) {
    const TTextSettingsRec& ts = WLH->TextSettings();
    const TWordlistSettingsRec& ws = WLH->WordlistSettings();
    tag_treatment = Wordlist_tree_settings::TagTreatment(ts);
    // One division ending at INT64_MAX puts every ordinary byte position in division 0.
    if (byte_divisions.empty()) byte_divisions.push_back(INT64_MAX);
    fDivisionCount = static_cast<int32_t>(std::min(byte_divisions.size(), kMaxDivisions));
    wordlist_case_sensitive = Wordlist_settings::CaseSensitive(ws);
    fIncludeNumbers = Wordlist_tree_settings::NumbersIncluded(ts);
    fExactLengths = Wordlist_tree_settings::ExactWordLengths(ws);
    fMinWordLength = std::max(0, Wordlist_settings::MinWordLength(ws));
    // A negative stored minimum counts as 0, that is, no lower limit.
    fMaxWordLength =
        Wordlist_tree_settings::EffectiveMaxWordLength(Wordlist_settings::MaxWordLength(ws));
    fLCID = WLH->LCID();
    temp_codepage = textCodePage();
    // Points into the holder, so the count is shared: whatever the holder does to it shows here at
    // once.
    fRunningWords = &WLH->RunningWordCount();
    fUserFilter = TWordlistUserFilter::FromLocalSettings();
    canUserFilter = fUserFilter != nullptr;
    ftemp_stats.sttr_basis = Wordlist_settings::TokenLimit(ws);
    // 8-bit until a UTF-16 text comes, unless the list already holds UTF-16 rows.
    SetTreeInUnicode(EldestSister->Count() > 0 && EldestSister->IsTextFormatUnicode());
    // Comes last because the seeds go into a tree whose width has been settled by the call above.
    Seed_Tree(static_cast<uint32_t>(ts.LocaleId()));
}

TWordlistTree::~TWordlistTree() = default;

int32_t TWordlistTree::Seed_Tree(uint32_t TheLCID) {
    int32_t added = 0;
    for (int32_t i = 0; i < kSeedCount; ++i) {
        auto seed = std::make_unique<Wordlist_tree_rec>();
        seed->w = SeedWord(i, TheLCID);
        // With all three parts filled, a seed cannot compare equal to a counted word, whose suffix
        // is empty; a text that contains the seed's word still gets a record of its own.
        seed->prefixo_or_tag = seed->w;
        seed->suffixo = seed->w;
        if (Add_Seed(seed.release())) ++added;
    }
    return added;
}

void TWordlistTree::StartText(int32_t fileNumber) {
    Clearables = TWLTree_rec();
    Clearables.file_number = fileNumber;
    // Both marks start at the running total, not at 0, since that total goes on across texts. If
    // 1,000 words were counted before, the first ratio window of this text begins after word
    // 1,000.
    Clearables.old_run_ws_atFileStart = *fRunningWords;
    Clearables.run_ws_atTokenStart = *fRunningWords;
    Arr_OfTextMarkersFound = {};
    fHeadingOpen = false;
}

void TWordlistTree::FinishText(bool read) {
    if (read) {
        ++fTextsRead;
    } else {
        ++fTextsFailed;
    }
    // Once set, the flag stays set for later texts too, even if the cancel state goes back to 0.
    if (My_types_mini::global_cancel_state > 0) fCancelled = true;
}

void TWordlistTree::SetArrayOfTagsFound(const std::array<int32_t, 8>& anArrayOfTagsFound) {
    for (size_t i = 0; i < Arr_OfTextMarkersFound.size(); ++i) {
        if (anArrayOfTagsFound[i] != 0) Arr_OfTextMarkersFound[i] = true;
    }
}

// ---------------------------------------------------------------- hooks

void TWordlistTree::countRepeat(TTypeCounts& c, int32_t* divisions) {
    ++c.f;
    // Also skips words outside the divisions: kNoDivision is 255 and fDivisionCount is at most
    // 255, so the test fails and nothing is written past the array.
    if (Clearables.division_num < fDivisionCount) ++divisions[Clearables.division_num];
    // The first repeat in a new text: the type gains one text, and this text one type. Further
    // repeats in the same text find the number already equal.
    if (c.file_number != Clearables.file_number) {
        ++Clearables.this_files_entries;
        c.file_number = Clearables.file_number;
        ++c.n_files;
    } else if (c.run_w > Clearables.run_ws_atTokenStart) {
        // With a window that began at 2,000 running words, a type last met at 2,040 is a repeat
        // within it, while one last met at 1,950 is not.
        --Clearables.valid_type_token_ratio_types;  // already a type of this window
    }
    // Must follow the comparison above, which needs the position of the previous occurrence.
    c.run_w = *fRunningWords;
}

// Only a record the type index does not hold reaches the tree's own match.
void TWordlistTree::Do_Found_Match(anything* node) {
    auto* r = node->As<Wordlist_tree_rec>();
    countRepeat(*r, r->Divisions(fDivisionCount));
    fLastMatched = r;
}

void TWordlistTree::Do_Deleting(anything* node) {
    // Has to come before the release: the parent reads the record's frequency, which lives in the
    // index slot until it is returned. After the first counted record goes, the index is stale and
    // later calls skip this step, so no freed record is written to.
    returnIndexCounts();
    TWordlistParentTree::Do_Deleting(node);
}

// Types new to the tree are added here and types known from earlier texts in countRepeat, so the
// counter covers the different types of the current text.
void TWordlistTree::Do_Added_One(anything*) { ++Clearables.this_files_entries; }

// The ends are exclusive and must ascend. With ends 100 and 200, position 99 gives 0, 100 gives 1
// and 200 gives kNoDivision. The last division found is tried first, which spares the search while
// positions stay inside it.
uint8_t TWordlistTree::divisionOf(int64_t bytePos) {
    const size_t n = static_cast<size_t>(fDivisionCount);
    size_t c = fDivisionCursor;
    if (c < n && bytePos < byte_divisions[c] && (c == 0 || bytePos >= byte_divisions[c - 1])) {
        return static_cast<uint8_t>(c);
    }
    c = static_cast<size_t>(
        std::upper_bound(byte_divisions.begin(), byte_divisions.begin() + n, bytePos) -
        byte_divisions.begin());
    fDivisionCursor = c;
    return c < n ? static_cast<uint8_t>(c) : TWLTree_rec::kNoDivision;
}

const TWordlistTree::TTagDisplay& TWordlistTree::tagDisplay(uint16_t tagNumber) {
    if (fTagDisplays.empty()) fTagDisplays.resize(kMaxKeptTagNumber + 1);
    // Numbers above the limit share slot 0 with "no tag", which stays unknown.
    TTagDisplay& d = fTagDisplays[tagNumber <= kMaxKeptTagNumber ? tagNumber : 0];
    if (d.looked_up) return d;
    // Set before the lookup, so that a tag without a display is not asked for again at each word.
    d.looked_up = true;
    TTextTagHandler* handler = WLH->TextTagHandler();
    if (!handler || tagNumber == 0 || tagNumber > kMaxKeptTagNumber) return d;
    // Tag numbers count from 1 here and from 0 in the handler: tag 1 asks for entry 0.
    const TPointerAnd3Integersrec r =
        handler->TagToDisplay(tagNumber - 1, WLH->ReplacesTagsWithDescriptions());
    if (r.length <= 0 || !r.p) return d;
    const size_t len = static_cast<size_t>(r.length);
    d.wide = handler->CharSize == 2
                 ? std::u16string(static_cast<const char16_t*>(r.p), len)
                 : Tree_codepage::CodePageToU16(
                       temp_codepage, std::string_view(static_cast<const char*>(r.p), len));
    // Kept in the width of the tree, which is why the cache is cleared whenever that width
    // changes.
    d.text = fTreeInUnicode
                 ? TTreeString::Wide(d.wide)
                 : TTreeString::Ansi(Tree_codepage::U16ToCodePage(temp_codepage, d.wide));
    d.colour = static_cast<uint32_t>(r.foreground);
    d.known = true;
    return d;
}

// ---------------------------------------------------------------- type index

void TWordlistTree::returnIndexCounts() {
    if (!fIndexStale && fIndex.Count() > 0) fIndex.ReturnCounts();
}

void TWordlistTree::rebuildIndex() {
    // Clearing first would lose the counts that are held only in the index slots.
    returnIndexCounts();
    fIndex.Clear();
    Traverse([this](anything* node) {
        auto* r = node->As<Wordlist_tree_rec>();
        // Leaves out the seeds, whose frequency is 0. The test relies on the counts having been
        // returned above.
        if (!r || r->f <= 0) return;
        r->key_hash = keyHashOf(*r);
        fIndex.Insert(r, r->key_hash);
    });
    fIndexStale = false;
}

// ---------------------------------------------------------------- UTF-16

Tree_codepage::TCodePageConverter& TWordlistTree::converter() {
    // Made on first use and again when the code page changes; a reference from an earlier call is
    // then no longer valid.
    if (!fConverter || fConverter->CodePage() != temp_codepage) {
        fConverter = std::make_unique<Tree_codepage::TCodePageConverter>(temp_codepage);
    }
    return *fConverter;
}

std::u16string TWordlistTree::widened(const char* p, int32_t n) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // Plain ASCII is copied unit by unit without the converter; a single byte from 0x80 up sends
    // the whole word through the code page.
    if (std::all_of(u, u + n, [](unsigned char c) { return c < 0x80; })) {
        return std::u16string(u, u + n);
    }
    return converter().ToU16(std::string_view(p, static_cast<size_t>(n)));
}

void TWordlistTree::ReplaceWithUnicode(anything* node) {
    auto* r = node->As<Wordlist_tree_rec>();
    if (!r) return;
    for (TTreeString* s : {&r->w, &r->prefixo_or_tag, &r->suffixo}) {
        // Parts that are already wide are left alone, so a second pass changes nothing. The
        // key_hash still belongs to the 8-bit form until rebuildIndex runs.
        if (s->IsWide()) continue;
        *s = s->Empty() ? TTreeString() : TTreeString::Wide(converter().ToU16(s->A()));
    }
}

void TWordlistTree::ConvertToUnicode() {
    if (already_converted_to_Unicode) return;
    // Set before the parent's conversion, because converter() picks its code page from this field.
    temp_codepage = textCodePage();
    TWordlistParentTree::ConvertToUnicode();
    fTagDisplays.clear();
    // The hashes cover bytes, so a three-letter word goes from 3 bytes to 6 and would not be found
    // under its old hash.
    rebuildIndex();
}

void TWordlistTree::SetTreeInUnicode(bool value) {
    const bool was = fTreeInUnicode;
    TWordlistParentTree::SetTreeInUnicode(value);
    // A list that already has 8-bit rows needs their text converted; an empty list, or one already
    // in UTF-16, only needs its format set.
    if (fTreeInUnicode && !EldestSister->IsTextFormatUnicode() && EldestSister->Count() > 0) {
        EldestSister->ConvertEntriesToUnicode(temp_codepage);  // rows of an earlier walk
    } else {
        EldestSister->SetUnicode(fTreeInUnicode);
    }
    if (was != fTreeInUnicode) fTagDisplays.clear();
}
