// TIndexHandler: adding running words, and the questions asked of a built index.
#include <algorithm>
#include <cstdio>

#include "foundation/lists/stats_list.h"
#include "foundation/trees/tree_codepage.h"
#include "platform/list_framework/vm_word_comparison.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist_indexer.h"
#include "wordlist_stuff/wordlist_indexer_texts.h"

using namespace Wordlist_indexer_texts;

namespace {
// The largest number that fits in the 28 bits below the text marks. It stands for a gap in a word
// sequence, so it is tested before any type is looked up.
constexpr uint32_t kGapNumber = 0x0FFFFFFF;
// Checked before a number is added, so a finished line can be longer than this by a comma and one
// number.
constexpr size_t kExportLineLength = 200;

// Appends a number to the last line: after a comma when the line ends in a digit; a new
// line when the last one is longer than the limit.
void appendNumber(std::vector<std::u16string>& lines, int64_t n) {
    if (lines.empty() || lines.back().size() > kExportLineLength) lines.emplace_back();
    std::u16string& line = lines.back();
    // The digit test keeps a comma off the start of an empty line: 12 and then 7 give "12", then
    // "12,7".
    if (!line.empty() && line.back() >= u'0' && line.back() <= u'9') line += u',';
    line += Utf8ToU16(std::to_string(n));
}

// Only a to z change; "café" becomes "CAFé".
std::u16string upper(std::u16string s) {
    for (char16_t& c : s) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
    return s;
}

// The length counts UTF-16 units when unicode is set and bytes otherwise. Bytes are widened one to
// one with no code page applied, so a non-Unicode index holds raw byte values in its 16-bit
// characters.
std::u16string wordOf(const void* w, int32_t len, bool unicode) {
    if (len <= 0) return {};
    if (unicode) return std::u16string(static_cast<const char16_t*>(w), static_cast<size_t>(len));
    // Reading through unsigned char matters: byte 0xE9 must become 0x00E9, where a signed char
    // would give 0xFFE9.
    const auto* b = static_cast<const unsigned char*>(w);
    return std::u16string(b, b + len);
}

// "<word> has <n> contexts: " and each occurrence's token place in hex, one line.
void logContexts(const std::u16string& word, const TTokenRecAndPlaceList& occurrences) {
    if (!Vm_log::global_keeping_log) return;
    std::string line = Vm_format::Format(_VMContextsLog, U16ToUtf8(word),
                                         static_cast<int64_t>(occurrences.size()));
    for (const TTokenAndPlaceRec& occ : occurrences) {
        // At least six hex digits are written, so place 255 shows as "0000ff,". Sixteen digits,
        // the comma and the closing zero still fit the buffer.
        char place[24];
        std::snprintf(place, sizeof place, "%.6llx,",
                      static_cast<unsigned long long>(occ.index_place));
        line += place;
    }
    Vm_log::AddToLog(line);
}

// The 0-based text of a token record; -1 when the record names no text (a damaged index
// may hold any number there).
int32_t textIndexOf(const TTokensFileRec& t) { return t.file_number > 0 ? t.file_number - 1 : -1; }

// Only the space character separates words; a tab stays inside its word. Runs of spaces and spaces
// at either end give no empty words, so "  a  b " yields "a" and "b".
std::vector<std::u16string> splitAtSpaces(const std::u16string& s) {
    std::vector<std::u16string> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == u' ') ++i;
        const size_t j = s.find(u' ', i);
        const size_t end = j == std::u16string::npos ? s.size() : j;
        if (end > i) words.push_back(s.substr(i, end - i));
        i = end;
    }
    return words;
}
}  // namespace

// ======== adding a running word ========

bool TIndexHandler::HandleAWord(int32_t& valid_type_token_ratio_types, const void* w, bool unicode,
                                const void*, int32_t, uint16_t, int32_t w_len, int32_t,
                                int32_t file_number, int64_t byte_position,
                                int32_t overall_running_word_count, int32_t, uint8_t Textfeature) {
    if (!fOk || !fTokenFileStream || fIndexMode == kIndexRead) return false;
    try {
        // The first Unicode word converts the whole tree before the lookup below, so that words
        // already stored and the new one are compared in the same form.
        if (unicode && !fUnicode) ConvertTokenTreeToUnicode();
        TIndexTypeRec probe;
        probe.w = wordOf(w, w_len, unicode);
        // Once the tree is Unicode, a byte word has to pass through the tree's code page. The
        // plain widening of wordOf would miss the stored form of any word whose bytes map to other
        // characters.
        if (!unicode && fUnicode) {
            probe.w = Tree_codepage::CodePageToU16(
                TokenIndexTree->temp_codepage,
                std::string(static_cast<const char*>(w), static_cast<size_t>(std::max(w_len, 0))));
        }
        // Turns a position over the whole run into one within the text: with 1000 bytes before
        // this text, 1250 becomes 250.
        byte_position -= fBytesBeforeText;
        if (byte_position < 0 || byte_position > INT32_MAX)
            return failWord();  // the record holds 31 bits
        // The number the new record will have once appended. It is taken before the write because
        // the chain links and the type record below must point to it.
        const int64_t place = fTokenFileStream->TokenEntries;
        if (place >= INT32_MAX) return failWord();
        // The four low bits of Textfeature go above the 28-bit type number: feature 2 on type 5 is
        // stored as 0x20000005.
        const uint32_t marks = uint32_t(Textfeature & 0x0F) << 28;
        const int64_t running = overall_running_word_count + fRunningWordBase;
        fRunningWordsEnd = std::max(fRunningWordsEnd, running);
        TTokensFileRec token;
        token.file_number = file_number + fTextNumberBase;
        token.file_byte_position = static_cast<int32_t>(byte_position);
        TIndexTypeRec* found = TokenIndexTree->Find(probe);
        if (found != nullptr && found->freq > 0) {
            ++found->freq;
            // True at the type's first occurrence in the current text, so n_texts rises once per
            // text. If the text starts at count 500 and the type was last seen at 480, it counts;
            // the update below sets, say, 510, and a repeat at 530 no longer does.
            if (run_ws_atFileStart >= found->last_running_word_count) {
                ++this_files_index_entries;
                ++found->n_texts;
            }
            found->last_running_word_count =
                static_cast<int32_t>(std::min<int64_t>(running, INT32_MAX));
            // Links the previous occurrence to this one. It must run before last_token_place is
            // overwritten, or the chain that the queries follow would lose its next step.
            fTokenFileStream->UpdateNextKnownToken(found->last_token_place, place);
            found->last_token_place = static_cast<int32_t>(place);
            // The type record keeps the marks of its first occurrence. They are stripped here so
            // that they do not mix with the marks of this one.
            token.word_type_number =
                Index_marks::TypeRecWithoutTextMarker(found->word_type_num) | marks;
        } else {
            // Type numbers are given out from 0 in order of first appearance. The limit is tested
            // before a new number is used, because a larger one would run into the mark bits.
            if (overall_index_types >= int64_t{Index_marks::kMaxTypes}) return failWord();
            auto rec = std::make_unique<TIndexTypeRec>(std::move(probe));
            rec->freq = 1;
            rec->n_texts = 1;
            rec->word_type_num = static_cast<uint32_t>(overall_index_types) | marks;
            rec->last_running_word_count =
                static_cast<int32_t>(std::min<int64_t>(running, INT32_MAX));
            rec->first_token_place = static_cast<int32_t>(place);
            rec->last_token_place = static_cast<int32_t>(place);
            token.word_type_number = rec->word_type_num;
            // The counters rise only after the tree has accepted the record, so
            // overall_index_types stays equal to the next free type number.
            if (TokenIndexTree->AddRec(std::move(rec)) == nullptr) return failWord();
            ++overall_index_types;
            ++this_files_index_entries;
            ++valid_type_token_ratio_types;
        }
        fTokenFileStream->WriteAtEnd(token);
        return true;
    } catch (const std::exception&) {
        // An exception can come after the type's counts or links have changed. Clearing fOk makes
        // later calls return false at the first test instead of building on a partial update.
        return failWord();
    }
}

// ======== queries ========

void TIndexHandler::buildSortedWords() {
    // A sorted list that already exists is kept as it is. The lookups by word use the type tree,
    // whereas HandleAWord fills the token tree.
    if (!TypeIndexTree->SortedWords) TypeIndexTree->BuildSortedWords();
}

// Needed only for a byte word asked of a Unicode index. Each character is taken to hold one byte,
// which is converted with the code page of the type tree's LCID: under code page 1251, 0x00E6
// becomes U+0436.
std::u16string TIndexHandler::asIndexWord(const std::u16string& w, bool isUnicode) const {
    if (isUnicode || !fUnicode) return w;
    std::string bytes;
    for (const char16_t c : w) bytes.push_back(static_cast<char>(c & 0xFF));
    return Tree_codepage::CodePageToU16(Tree_codepage::AnsiCodePageOfLCID(TypeIndexTree->LCID()),
                                        bytes);
}

// Gives the type number, not the position in the sorted list. The result is -1 both for a word not
// found and for an index that is not loaded.
int64_t TIndexHandler::WordNumberFromWord(const std::u16string& w) {
    if (!fOk) return -1;
    buildSortedWords();
    const int32_t at = TypeIndexTree->SortedWords->Find(w);
    if (at < 0) return -1;
    // The stored number still carries the marks of the type's first occurrence; callers compare
    // plain numbers.
    return Index_marks::TypeRecWithoutTextMarker(TypeIndexTree->SortedWords->Get(at).word_type_num);
}

// Follows the chain laid by HandleAWord: from first_token_place, each record names the place of
// the next occurrence, and a negative place ends it. A type at places 4, 9 and 20 is read in that
// order, so the list follows the order of the texts.
TTokenRecAndPlaceList TIndexHandler::ListOfAllContextsToAWord(const std::u16string& w) {
    TTokenRecAndPlaceList list;
    if (!fOk || !fTokenFileStream) return list;
    buildSortedWords();
    const int32_t at = TypeIndexTree->SortedWords->Find(w);
    if (at < 0) return list;
    const TIndexTypeRec& r = TypeIndexTree->SortedWords->Get(at);
    int64_t place = r.first_token_place;
    // A damaged chain cannot loop for ever: at most freq steps.
    for (int64_t steps = 0; place >= 0 && steps < std::max(r.freq, 0); ++steps) {
        const TTokensFileRec t = fTokenFileStream->ReadTokenRec(place);
        list.push_back({place, t});
        place = t.next_known_token;
    }
    return list;
}

// Appends to AList and leaves its earlier entries alone, so the jumps of several words can be
// gathered in one list.
void TIndexHandler::AddListOfAllContextsTo(const std::u16string& w, TIndexJumpList& AList) {
    for (const TTokenAndPlaceRec& p : ListOfAllContextsToAWord(w)) {
        AList.push_back({textIndexOf(p.data), p.data.file_byte_position});
    }
}

// Each occurrence of the first word is a candidate, and the token records from there on are
// compared with the phrase's type numbers. For "of the" with numbers 7 and 3, records 7, 3 at
// place 4 give a jump, while 7, 12 at place 9 give none.
TIndexJumpList TIndexHandler::AllContextsOf(const std::u16string& w) {
    TIndexJumpList jumps;
    const std::vector<std::u16string> words = splitAtSpaces(w);
    if (!fOk || words.empty() || static_cast<int32_t>(words.size()) > kMaxPhraseWords) return jumps;
    std::vector<uint32_t> numbers;
    for (const std::u16string& word : words) {
        const int64_t n = WordNumberFromWord(word);
        if (n < 0) return jumps;  // a word not indexed: the phrase is nowhere
        numbers.push_back(static_cast<uint32_t>(n));
    }
    const TTokenRecAndPlaceList first = ListOfAllContextsToAWord(words[0]);
    logContexts(words[0], first);
    const int32_t n = static_cast<int32_t>(numbers.size());
    std::vector<TTokensFileRec> buf;
    for (const TTokenAndPlaceRec& occ : first) {
        // An occurrence for which the stream does not deliver all n records cannot hold the whole
        // phrase and is passed over.
        if (!fTokenFileStream->ReadSeveralTextOrderRecs(occ.index_place, n, buf)) continue;
        bool same = true;
        for (int32_t i = 0; i < n && same; ++i) {
            // Marks depend on where a token stands, for instance at a sentence end, so they are
            // removed before the comparison.
            same = Index_marks::TypeRecWithoutTextMarker(
                       buf[static_cast<size_t>(i)].word_type_number) ==
                   numbers[static_cast<size_t>(i)];
        }
        if (same) jumps.push_back({textIndexOf(occ.data), occ.data.file_byte_position});
    }
    return jumps;
}

// Returns the position in the sorted word list, unlike AddHeadWordToExtras, which returns a type
// number. The two results must not be interchanged.
int32_t TIndexHandler::AddVariantToExtras(const std::u16string& variant, bool variant_in_Unicode) {
    if (!fOk) return -1;
    buildSortedWords();
    return TypeIndexTree->SortedWords->Find(asIndexWord(variant, variant_in_Unicode));
}

int64_t TIndexHandler::AddHeadWordToExtras(const std::u16string& hw, bool hw_in_Unicode) {
    return WordNumberFromWord(asIndexWord(hw, hw_in_Unicode));
}

const TIndexTypeRec* TIndexHandler::PointerFromWordType(uint32_t w) {
    return TypeIndexTree->OfNumber(w);
}

// An unknown number gives an empty string; use PointerFromWordType where that case must be told
// apart.
std::u16string TIndexHandler::WordFromWordType(uint32_t w) {
    const TIndexTypeRec* r = PointerFromWordType(w);
    return r ? r->w : std::u16string();
}

std::u16string TIndexHandler::TypeRecArrayToString(const std::vector<uint32_t>& nr, bool& valid) {
    std::u16string s;
    valid = true;
    for (size_t i = 0; i < nr.size(); ++i) {
        // The space is written before the lookup, so an unknown number leaves an empty slot:
        // "the", an unknown number and a gap give "the  *" with two spaces, and valid is false. A
        // gap alone does not clear valid.
        if (i > 0) s += u' ';
        if (nr[i] == kGapNumber) {
            s += u'*';
            continue;
        }
        const TIndexTypeRec* r = PointerFromWordType(nr[i]);
        if (r == nullptr) {
            valid = false;
            continue;
        }
        s += r->w;
    }
    return s;
}

std::u16string TIndexHandler::ProcessSelectionCaption(int32_t type) const {
    switch (type) {
        case 0:
            return Utf8ToU16(_VMAll);
        case 1:
            // A single selected word is its own caption; none or several get the general label.
            if (ItemsToProcess.size() == 1) return *ItemsToProcess.begin();
            return Utf8ToU16(_VMSelected);
        case 2:
            return Utf8ToU16(_VMTextFile);
        default:
            return Utf8ToU16(_VMOther);
    }
}

// All text is built in memory before the writer is opened, so an error while reading the index
// comes before any output.
bool TIndexHandler::ExportData(const std::u16string& aFilename, int32_t stats,
                               const std::u16string& aWord) {
    if (!fOk || !fTokenFileStream) return false;
    try {
        // 1. The byte positions of aWord, text by text.
        std::vector<std::u16string> positions;
        int64_t found = 0;
        std::u16string shownWord;
        if (!aWord.empty()) {
            const std::u16string folded = FoldedWord(aWord);
            const TIndexTypeRec* type = nullptr;
            TypeIndexTree->EachInNumberOrder([&](const TIndexTypeRec& r) {
                // The walk goes on after a match, so the null test keeps the lowest-numbered type
                // whose folded form agrees. Other types with the same folded form are not
                // exported.
                if (type == nullptr && FoldedWord(r.w) == folded) type = &r;
            });
            if (type != nullptr) {
                shownWord = type->w;
                int32_t text = -1;
                int64_t place = type->first_token_place;
                for (int64_t steps = 0; place >= 0 && steps < std::max(type->freq, 0); ++steps) {
                    const TTokensFileRec t = fTokenFileStream->ReadTokenRec(place);
                    // The chain runs in token order, so the occurrences within one text come
                    // together and a change of number starts a new block of name, label and
                    // positions.
                    if (t.file_number != text) {
                        text = t.file_number;
                        const TVMBaseStatsEntry* e =
                            fStats ? fStats->Entry(textIndexOf(t)) : nullptr;
                        positions.push_back(e ? e->FullName() : Utf8ToU16(std::to_string(text)));
                        positions.push_back(Utf8ToU16(_VMBytePositions));
                        // An empty line for appendNumber to fill; without it the first position
                        // would be joined to the label.
                        positions.emplace_back();
                    }
                    appendNumber(positions, t.file_byte_position);
                    ++found;
                    place = t.next_known_token;
                }
            }
        }
        // 2. Words per text and per sentence.
        std::vector<std::u16string> textLengths, sentenceLengths;
        int64_t inText = 0, inSentence = 0, texts = 0, sentences = 0;
        const int64_t n = fTokenFileStream->TokenEntries;
        for (int64_t i = 0; i < n; ++i) {
            const uint32_t t = fTokenFileStream->ReadTokenRec(i).word_type_number;
            ++inText;
            ++inSentence;
            // A text end also closes the sentence, so no sentence length spans two texts. Six
            // words with a sentence end at the fourth and a text end at the sixth give sentence
            // lengths "4,2" and text length "6".
            if (stats == 1 &&
                (Index_marks::TypeRecIsSentEnd(t) || Index_marks::TypeRecIsTextEnd(t))) {
                appendNumber(sentenceLengths, inSentence);
                ++sentences;
                inSentence = 0;
            }
            if (Index_marks::TypeRecIsTextEnd(t)) {
                appendNumber(textLengths, inText);
                ++texts;
                inText = 0;
            }
        }
        // Words after the last text-end mark still count as a text, so the lengths add up to the
        // number of token records.
        if (inText > 0) {
            appendNumber(textLengths, inText);
            ++texts;
        }
        if (stats == 1 && inSentence > 0) {
            appendNumber(sentenceLengths, inSentence);
            ++sentences;
        }
        // 3. The file.
        std::u16string out;
        auto line = [&out](const std::u16string& s) { out += s + u"\r\n"; };
        line(Utf8ToU16(Vm_format::Format(_VMNmanyTexts, texts)));
        line(Utf8ToU16(_VMWordLengths) + u":");
        for (const std::u16string& l : textLengths) line(l);
        // A word that is not in the index, or has no occurrences, leaves this section out; the
        // export still succeeds.
        if (found > 0) {
            line(upper(shownWord) + u": " +
                 Utf8ToU16(Vm_format::Format(_VMNmanyEntriesFound, found)));
            for (const std::u16string& l : positions) line(l);
        }
        if (stats == 1) {
            line(Utf8ToU16(Vm_format::Format(_VMNManyX, sentences, std::string(_VMSentences))));
            line(Utf8ToU16(_VMWordLengths) + u":");
            for (const std::u16string& l : sentenceLengths) line(l);
        }
        TAtomicFileWriter w(U16ToUtf8(aFilename));
        // The byte-order mark has to come first, so that readers recognise the UTF-16 units that
        // follow.
        w.Stream().WriteUInt16(0xFEFF);
        for (const char16_t c : out) w.Stream().WriteUInt16(c);
        // An exception before this point skips the commit and makes the function return false.
        w.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<std::u16string> TIndexHandler::DetailsOfCurrentSettings(bool Clustering) const {
    using Vm_format::Format;
    const TWordlistIndexSettingsRec& b = IndexSettings;
    auto yesNo = [](bool on) { return std::string(on ? _VMYes : _VMNo); };
    std::vector<std::string> lines;
    lines.push_back(Format(_VMMinimumXIs, _VMIndexFrequency, b.Get<int32_t>(kMinTypeFreq)));
    if (Clustering) {
        const size_t c = kClusterSettings;
        lines.push_back(Format(_VMIncludingXY, _VMStopList, yesNo(b.bytes[c + 28] != 0)));
        lines.push_back(Format(_VMXContainingYWillBEExcludedQ, _VMClusters, _VMStopListWords) +
                        ": " + yesNo(b.bytes[c + 29] != 0));
        // This byte records removal, so the answer is turned round: 0 means that numbers are
        // included. The phrase frames byte at c + 24 is read the same way.
        lines.push_back(Format(_VMIncludingXY, _VMNumbers, yesNo(b.bytes[kNumbersRemoved] == 0)));
        lines.push_back(Format(_VMIncludingXY, _VMDispersion, yesNo(b.bytes[c + 25] != 0)));
        lines.push_back(Format(_VMIncludingXY, _VMPhraseFrames, yesNo(b.bytes[c + 24] == 0)));
        lines.push_back(Format(_VMMaximumXIs, _VMSecondsPerWord, b.Get<int32_t>(c + 20)));
        lines.push_back(Format(_VMMinimumXIs, _VMClusterSize, b.Get<int32_t>(c)));
        lines.push_back(Format(_VMMaximumXIs, _VMClusterSize, b.Get<int32_t>(c + 16)));
        char percent[32];
        // Two decimals, so 12.5 shows as "12.50"; snprintf cuts off a value too long for the
        // buffer.
        std::snprintf(percent, sizeof percent, "%.2f", double(b.Get<float>(kWorkingPercent)));
        lines.push_back(Format(_VMMaximumFloatIs, _VMWorkingPercent, std::string(percent)));
        lines.push_back(Format(_VMMinimumXIs, _VMFrequency, b.Get<int32_t>(kMinClusterFreq)));
        const uint8_t level = b.bytes[kRelSettings + 1];
        // Levels 0 to 5 have names. The test keeps other values in the settings block from
        // indexing past them and shows "?" instead.
        lines.push_back(Format(_VMStopAt, std::string(level < 6 ? kStopAtNames[level] : "?")));
    }
    std::vector<std::u16string> out;
    for (const std::string& l : lines) out.push_back(Utf8ToU16(l));
    return out;
}
