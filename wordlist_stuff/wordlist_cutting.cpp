// TWordlistTree: cutting a chunk into words, the rules each word goes through, the
// segment marks (sentences, paragraphs, headings, sections), the standardised
// type/token ratio windows and AddAWord. This is the hot path of word-list making: a
// word already known costs one pass over its characters for the cut, one for its hash
// and one comparison in the type index.
#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/text/char_kinds.h"
#include "wordlist_stuff/wordlist_tree.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

namespace {
// What a kind word means to the cut. Values at or above kFirstWordStart start a word;
// values at or above kFirstInWord go on with one.
enum : uint8_t {
    kSkip = 0,         // ends a word; no word starts here
    kMark = 1,         // a segment mark 14 to 21: ends a word and is handled
    kIgnoredChar = 2,  // 0x0800 alone: an entity's tail inside a word (left out), else a tag
    kNoClass = 3,      // defined with no class: inside a word only
    kAlphaChar = 4,    // defined letter
    kDigitChar = 5,    // defined digit
    kTagChar = 6,      // a character of kept tag n (0x0800 + n)
};
constexpr uint8_t kFirstInWord = kIgnoredChar;
// A kind k is of class kAlphaChar when (k & kLetterTestBits) == kLetterKindBits.
constexpr uint16_t kLetterTestBits =
    Char_kinds::kMarkerBit | Char_kinds::kIgnored | Char_kinds::kDefined | Char_kinds::kAlpha;
constexpr uint16_t kLetterKindBits = Char_kinds::kDefined | Char_kinds::kAlpha;
constexpr uint8_t kFirstWordStart = kAlphaChar;

// Bits of what a word's characters held.
constexpr uint8_t kHeldIgnored = 1;
constexpr uint8_t kHeldDigit = 2;
constexpr uint8_t kHeldTag = 4;
constexpr std::array<uint8_t, 7> kHeldBit = {0, 0, kHeldIgnored, 0, 0, kHeldDigit, kHeldTag};

constexpr int32_t kMaxCountedLength = 50;
constexpr uint32_t kWordsPerYield = 4096;
constexpr uint16_t kTagsNotTreated = 65535;

uint8_t classOf(uint16_t k) {
    using namespace Char_kinds;
    if (k & kMarkerBit) {
        const uint16_t m = k & 0xFF;
        return (k & 0xFF00) == kTextMarker && m >= 14 && m <= 21 ? kMark : kSkip;
    }
    if (k & kIgnored) return (k & kTagNumberBits) == 0 ? kIgnoredChar : kTagChar;
    if (!(k & kDefined)) return kSkip;
    if (k & kAlpha) return kAlphaChar;
    if (k & kDigit) return kDigitChar;
    return (k & (kClassBits & ~kDefined)) == 0 ? kNoClass : kSkip;
}

const uint8_t* kindClasses() {
    static const std::array<uint8_t, 65536> table = [] {
        std::array<uint8_t, 65536> t{};
        for (uint32_t k = 0; k < t.size(); ++k) t[k] = classOf(static_cast<uint16_t>(k));
        return t;
    }();
    return table.data();
}

Maths_routines::StatsTriplet& unitTriplet(TOne_text_stats_fixed& r, int32_t unit) {
    switch (unit) {
        case 0:
            return r.sentences;
        case 1:
            return r.paragraphs;
        case 2:
            return r.headings;
        default:
            return r.sections;
    }
}

// One more value x of a (count, mean, sum of squared deviations) triplet.
void addValue(int32_t& count, float& mean, float& spread, double x) {
    const double n = count;
    const double m = mean;
    spread = static_cast<float>(spread + n * (x - m) * (x - m) / (n + 1));
    mean = static_cast<float>((m * n + x) / (n + 1));
    ++count;
}

template <typename CharT>
std::basic_string<CharT>& scratchOf(std::u16string& s16, std::string& s8) {
    if constexpr (sizeof(CharT) == 2) {
        return s16;
    } else {
        return s8;
    }
}

template <typename CharT>
bool sameWord(const TTreeString& s, const CharT* p, int32_t n) {
    if (s.Length() != n) return false;
    if (n == 0) return true;
    if constexpr (sizeof(CharT) == 2) {
        return s.IsWide() && std::equal(p, p + n, s.WChars());
    } else {
        return !s.IsWide() && std::equal(p, p + n, s.AChars());
    }
}

template <typename CharT>
TTreeString treeWord(const CharT* p, int32_t n) {
    if constexpr (sizeof(CharT) == 2) {
        return TTreeString::Wide(std::u16string_view(p, static_cast<size_t>(n)));
    } else {
        return TTreeString::Ansi(std::string_view(p, static_cast<size_t>(n)));
    }
}

template <typename CharT>
const CharT* charsOf(const TTreeString& s) {
    if constexpr (sizeof(CharT) == 2) {
        return s.WChars();
    } else {
        return s.AChars();
    }
}
}  // namespace

bool TWordlistTree::Processed_Buffer(const void* buf, const uint16_t* wchar_types,
                                     int32_t len_in_characters, int64_t start_of_buffer,
                                     bool is_Unicode) {
    if (buf && wchar_types && len_in_characters > 0) {
        if (is_Unicode && !fTreeInUnicode) SetTreeInUnicode(true);
        if (fIndexStale) rebuildIndex();
        fIndexSink = WLH->IndexSink();
        const TTextTagHandler* tags = WLH->TextTagHandler();
        fEntityTails = tags ? &tags->EntityTails() : nullptr;
        const int64_t start = file_bytes_done + start_of_buffer;
        if (is_Unicode) {
            cutChunk(static_cast<const char16_t*>(buf), wchar_types, len_in_characters, start);
        } else {
            cutChunk(static_cast<const char*>(buf), wchar_types, len_in_characters, start);
        }
    }
    fOverall_Stats.types = Count() - SeedCount();
    return true;
}

template <typename CharT>
void TWordlistTree::cutChunk(const CharT* text, const uint16_t* kinds, int32_t n, int64_t start) {
    const uint8_t* cls = kindClasses();
    const double bytesPerChar = fBytesPerChar > 0 ? fBytesPerChar : double(sizeof(CharT));
    // Ignored characters inside a word are an entity's tail, left out of the word, or a
    // tag, which ends it.
    static const std::vector<std::pair<int32_t, int32_t>> kNoTails;
    const std::vector<std::pair<int32_t, int32_t>>& tails = fEntityTails ? *fEntityTails : kNoTails;
    size_t tail = 0;
    auto inATail = [&](int32_t at) {
        while (tail < tails.size() && tails[tail].second <= at) ++tail;
        return tail < tails.size() && tails[tail].first <= at;
    };
    // The word found last is handled after the next one is found, so that the index
    // slot of a plain word is read ahead while the word before it is counted.
    const bool readAhead = tag_treatment == kTagsIgnored && !(sizeof(CharT) == 1 && fTreeInUnicode);
    struct TFound {
        int32_t s = 0;
        int32_t len = 0;  // 0: none
        uint8_t held = 0;
        uint16_t tagNumber = 0;
        uint64_t hash = 0;  // the key's hash when read ahead; 0 none
    } pending;
    auto handlePending = [&]() {
        if (pending.len == 0) return true;
        const int32_t s = pending.s;
        const int64_t bytePos = start + static_cast<int64_t>(s * bytesPerChar + 0.5);
        handleWord(text + s, kinds + s, pending.len, pending.held, pending.tagNumber, bytePos,
                   pending.hash);
        pending.len = 0;
        if (My_types_mini::global_cancel_state > 1) {
            fCancelled = true;
            return false;
        }
        if (++fWordsSinceYield >= kWordsPerYield) {
            fWordsSinceYield = 0;
            My_kpsmall::MyYieldProcess();
        }
        return true;
    };
    int32_t i = 0;
    while (i < n) {
        uint8_t c = cls[kinds[i]];
        if (c < kFirstWordStart) {
            if (c == kMark) {
                if (!handlePending()) return;
                handleMark(kinds[i] & 0xFF);
            }
            ++i;
            continue;
        }
        const int32_t s = i;
        const uint16_t tagNumber = c == kTagChar ? (kinds[i] & Char_kinds::kTagNumberBits) : 0;
        uint8_t held = kHeldBit[c];
        ++i;
#if defined(__SSE2__)
        // Runs of defined letters (kinds with 0x0300 and neither 0x0800 nor 0x8000: class
        // kAlphaChar, which adds nothing to `held`) eight kinds at a time.
        const __m128i letterBits = _mm_set1_epi16(static_cast<int16_t>(kLetterTestBits));
        const __m128i letter = _mm_set1_epi16(static_cast<int16_t>(kLetterKindBits));
        while (i + 8 <= n) {
            const __m128i k = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kinds + i));
            const auto letters = static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(k, letterBits), letter)));
            if (letters != 0xFFFF) {
                i += static_cast<int32_t>(__builtin_ctz(~letters) / 2);
                break;
            }
            i += 8;
        }
#endif
        for (; i < n; ++i) {
            c = cls[kinds[i]];
            if (c < kFirstInWord || (c == kIgnoredChar && !inATail(i))) break;
            held |= kHeldBit[c];
        }
        uint64_t hash = 0;
        if (readAhead && held == 0) {
            hash = Wordlist_type_index::KeyHash(text + s, sizeof(CharT) * size_t(i - s),
                                                kTagsNotTreated, nullptr, 0);
            fIndex.Prefetch(hash);
        }
        if (!handlePending()) return;
        pending = {s, i - s, held, tagNumber, hash};
    }
    handlePending();
}

template <typename CharT>
void TWordlistTree::handleWord(const CharT* w, const uint16_t* kinds, int32_t runLen, uint8_t held,
                               uint16_t tagNumber, int64_t bytePos, uint64_t runHash) {
    static constexpr CharT kNumberWord[1] = {static_cast<CharT>('#')};
    const uint8_t* cls = kindClasses();
    std::basic_string<CharT>& scratch = scratchOf<CharT>(fScratch16, fScratch8);
    const CharT* word = w;
    int32_t len = runLen;
    int32_t tagChars = 0;       // tag characters left in the word after its tag is split off
    if (held & kHeldIgnored) {  // ignored characters are left out of the word
        scratch.clear();
        for (int32_t j = 0; j < runLen; ++j) {
            if (cls[kinds[j]] != kIgnoredChar) scratch.push_back(w[j]);
        }
        word = scratch.data();
        len = static_cast<int32_t>(scratch.size());
    }
    const CharT* tag = nullptr;
    int32_t tagLen = 0;
    if (len > 1 && word[0] == static_cast<CharT>('<')) {
        for (int32_t j = len - 1; j > 0; --j) {
            if (word[j] == static_cast<CharT>('>')) {
                tag = word;
                tagLen = j + 1;
                break;
            }
        }
        if (tagLen > 0) {
            word += tagLen;
            len -= tagLen;
            ATextHasTags = true;
            has_affixes = true;
        }
    }
    if (held & kHeldTag) {
        for (int32_t j = runLen - 1, kept = len; j >= 0 && kept > 0; --j) {
            const uint8_t c = cls[kinds[j]];
            if (c == kIgnoredChar) continue;
            --kept;
            if (c == kTagChar) ++tagChars;
        }
    }
    int32_t shown = len - tagChars;
    ++*fRunningWords;
    ++Clearables.wd_contagems[0];
    if ((held & kHeldDigit) && !fIncludeNumbers) {
        ++Clearables.numbers_removed_count;
        --Clearables.wd_contagems[0];  // a running word, not a word of the text
        word = kNumberWord;
        len = 1;
    } else {
        if (fMaxWordLength > 0 && !fExactLengths && shown > fMaxWordLength) {
            int32_t keep = fMaxWordLength - 1;
            if constexpr (sizeof(CharT) == 2) {
                if (word[keep - 1] >= 0xD800 && word[keep - 1] <= 0xDBFF) --keep;  // whole pairs
            }
            std::basic_string<CharT>& cut = scratchOf<CharT>(fCut16, fCut8);
            cut.assign(word, word + keep);
            cut.push_back(static_cast<CharT>('+'));
            word = cut.data();
            len = keep + 1;
            shown = fMaxWordLength;
        }
        if (shown < fMinWordLength || len <= 0) {
            --*fRunningWords;
            --Clearables.wd_contagems[0];
            return;
        }
        if (shown <= kMaxCountedLength) ++ftemp_stats.word_lengths[static_cast<size_t>(shown)];
    }
    if (tag_treatment == kOnlyTaggedWords && ATextHasTags && tagLen == 0) return;
    if (fIndexSink) {
        toIndex(word, len, tag, tagLen, tagChars, bytePos, tagNumber);
    } else {
        // The hash of the run found by the cut is the key's while the rules left the word
        // as it was found.
        addWord(word, len, tag, tagLen, bytePos, tagNumber,
                word == w && len == runLen ? runHash : 0);
    }
    countWindowToken();
}

template <typename CharT>
void TWordlistTree::toIndex(const CharT* w, int32_t len, const CharT* tag, int32_t tagLen,
                            int32_t tagChars, int64_t bytePos, uint16_t tagNumber) {
    fIndexSink->HandleAWord(Clearables.valid_type_token_ratio_types, w, sizeof(CharT) == 2, tag,
                            tagLen, tagNumber, len, tagChars, Clearables.file_number, bytePos,
                            *fRunningWords, Clearables.wd_contagems[0], 0);
}

template <typename CharT>
void TWordlistTree::AddAWord(const CharT* w, int32_t len, const CharT* tag, int32_t tagLen,
                             int64_t bytePos, uint16_t tagNumber) {
    addWord(w, len, tag, tagLen, bytePos, tagNumber, 0);
}

template <typename CharT>
void TWordlistTree::addWord(const CharT* w, int32_t len, const CharT* tag, int32_t tagLen,
                            int64_t bytePos, uint16_t tagNumber, uint64_t plainHash) {
    if constexpr (sizeof(CharT) == 1) {
        if (fTreeInUnicode) {  // an 8-bit text after a UTF-16 one
            fTagScratch16 = tagLen > 0 ? widened(tag, tagLen) : std::u16string();
            std::u16string word = widened(w, len);
            AddAWord<char16_t>(word.data(), static_cast<int32_t>(word.size()), fTagScratch16.data(),
                               static_cast<int32_t>(fTagScratch16.size()), bytePos, tagNumber);
            return;
        }
    } else if (!fTreeInUnicode) {
        SetTreeInUnicode(true);
        if (fIndexStale) rebuildIndex();
    }
    const CharT* word = w;
    int32_t wordLen = len;
    const CharT* prefix = nullptr;
    int32_t prefixLen = 0;
    uint16_t tagNo = kTagsNotTreated;
    if (tag_treatment != kTagsIgnored) {
        tagNo = tagNumber;
        const CharT* tagText = tag;
        int32_t tagTextLen = tagLen;
        if (tagNumber != 0) {
            const TTagDisplay& d = tagDisplay(tagNumber);
            if (d.known) {
                tagText = charsOf<CharT>(d.text);
                tagTextLen = d.text.Length();
            }
        }
        if (tag_treatment == kTagAsWord) {
            if (tagTextLen <= 0) return;  // an untagged word has no tag to stand for it
            word = tagText;
            wordLen = tagTextLen;
        } else {
            if (tag_treatment == kOnlyTaggedWords && tagLen <= 0) return;
            prefix = tagText;
            prefixLen = tagTextLen;
        }
    }
    Clearables.division_num = divisionOf(bytePos);
    ++Clearables.valid_type_token_ratio_types;
    // plainHash is the hash of w alone (tags not treated): the key's when the word is w.
    const uint64_t h = plainHash != 0 && tagNo == kTagsNotTreated && word == w && prefixLen == 0
                           ? plainHash
                           : Wordlist_type_index::KeyHash(word, sizeof(CharT) * wordLen, tagNo,
                                                          prefix, sizeof(CharT) * prefixLen);
    const TWordlistTypeIndex::THit known =
        fIndex.Find(h, prefixLen == 0, word, sizeof(CharT) * wordLen, sizeof(CharT) == 2, tagNo,
                    [&](const Wordlist_tree_rec* r) {
                        return r->tag_number_1Based == tagNo && sameWord(r->w, word, wordLen) &&
                               sameWord(r->prefixo_or_tag, prefix, prefixLen) && r->suffixo.Empty();
                    });
    if (known) {
        countRepeat(*known.counts, fDivisionCount <= TTypeCounts::kInlineDivisions
                                       ? known.counts->divisions.data()
                                       : known.rec->Divisions(fDivisionCount));
        return;
    }
    auto rec = std::make_unique<Wordlist_tree_rec>();
    rec->w = treeWord(word, wordLen);
    if (prefixLen > 0) rec->prefixo_or_tag = treeWord(prefix, prefixLen);
    rec->tag_number_1Based = tagNo;
    rec->f = 1;
    rec->n_files = 1;
    rec->file_number = Clearables.file_number;
    rec->run_w = *fRunningWords;
    if (fDivisionCount > TTypeCounts::kInlineDivisions) {
        rec->more_divisions = std::make_unique<int32_t[]>(static_cast<size_t>(fDivisionCount));
    }
    if (Clearables.division_num < fDivisionCount) {
        rec->Divisions(fDivisionCount)[Clearables.division_num] = 1;
    }
    rec->key_hash = h;
    Wordlist_tree_rec* raw = rec.get();
    fLastMatched = nullptr;
    if (Add_One(rec.release())) {
        fIndex.Insert(raw, h);
        return;
    }
    std::unique_ptr<Wordlist_tree_rec> unused(raw);  // the tree knew it: Do_Found_Match ran
    if (fLastMatched && fLastMatched->f > 0) fIndex.Insert(fLastMatched, fLastMatched->key_hash);
}

void TWordlistTree::countWindowToken() {
    const int32_t basis = ftemp_stats.sttr_basis;
    if (basis <= 0 || ++Clearables.token_counter < basis) return;
    const double x = Clearables.valid_type_token_ratio_types;
    for (TOne_text_stats_fixed* r : {static_cast<TOne_text_stats_fixed*>(&ftemp_stats),
                                     static_cast<TOne_text_stats_fixed*>(&fOverall_Stats)}) {
        addValue(r->sttr_windows, r->sttr_mean, r->sttr_spread, x);
    }
    Clearables.token_counter = 0;
    Clearables.valid_type_token_ratio_types = 0;
    Clearables.run_ws_atTokenStart = *fRunningWords;
}

// Marks 14 to 21: sentence, paragraph, heading and section starts and ends.
void TWordlistTree::handleMark(int32_t mark) {
    const int32_t idx = mark - 14;
    if (idx < 0 || idx > 7) return;
    const int32_t unit = idx / 2;
    const bool isStart = idx % 2 == 0;
    const bool explicitEnds = Arr_OfTextMarkersFound[static_cast<size_t>(unit * 2 + 1)];
    // Only a heading closed by an explicit end mark holds sentences back.
    const bool inHeading = fHeadingOpen && Arr_OfTextMarkersFound[5];
    if (unit == 0) {
        if (!inHeading && (!isStart || !explicitEnds)) closeUnit(0);
    } else {
        if (!isStart || !explicitEnds) closeUnit(unit);
        if (unit == 2) fHeadingOpen = isStart;
    }
    Clearables.wd_contagems[static_cast<size_t>(unit + 1)] = Clearables.wd_contagems[0];
}

void TWordlistTree::closeUnit(int32_t unit) {
    const int32_t x =
        Clearables.wd_contagems[0] - Clearables.wd_contagems[static_cast<size_t>(unit + 1)];
    if (x <= 0) return;  // no words since the unit began: no unit
    for (TOne_text_stats_fixed* r : {static_cast<TOne_text_stats_fixed*>(&ftemp_stats),
                                     static_cast<TOne_text_stats_fixed*>(&fOverall_Stats)}) {
        Maths_routines::StatsTriplet& t = unitTriplet(*r, unit);
        addValue(t.count, t.mean, t.spread, x);
    }
}

template void TWordlistTree::AddAWord<char>(const char*, int32_t, const char*, int32_t, int64_t,
                                            uint16_t);
template void TWordlistTree::AddAWord<char16_t>(const char16_t*, int32_t, const char16_t*, int32_t,
                                                int64_t, uint16_t);
