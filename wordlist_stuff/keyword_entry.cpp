// TKeyWordEntry: a key-word row and its stream.
#include "wordlist_stuff/keyword_entry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <exception>

#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/keyword_list.h"

namespace {
// Holds one key-word row, with its numbers, word, affixes and lemma strings, and moves it to and
// from a list stream. The entry owns the strings, while fdata only points at them, so replacing
// fdata as a whole must be followed by pointAtOwnStrings. Text follows the owning list: in an
// 8-bit list each UTF-16 unit stands for one byte until ConvertEntryToUnicode has run. Reading
// builds the new row aside and swaps it in at the end, so a failed read leaves the old row in
// place.
constexpr int32_t kColWord = 1;
constexpr int32_t kColFreq = 2;
constexpr int32_t kColTexts = 4;
constexpr int32_t kColRefFreq = 5;
constexpr int32_t kColSet = 12;

// A whole integer text (spaces around it allowed), or false.
bool parsedInt32(const std::u16string& text, int32_t& v) {
    std::string ascii;
    for (char16_t c : text) {
        // Refusing such a character outright keeps the narrowing below from turning it into some
        // other byte.
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    // Only the outer spaces go: " 12 " becomes "12", while "1 2" keeps its gap and fails below.
    // Text of spaces alone is no number.
    const size_t a = ascii.find_first_not_of(' ');
    if (a == std::string::npos) return false;
    ascii = ascii.substr(a, ascii.find_last_not_of(' ') - a + 1);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a leftover value would
    // look like a failure.
    errno = 0;
    const long long n = std::strtoll(ascii.c_str(), &end, 10);
    // Refuses text without digits, trailing characters as in "12a", and values outside 32 bits
    // such as 2147483648. The caller's v stays unchanged in these cases.
    if (errno != 0 || end == ascii.c_str() || *end != '\0' || n < INT32_MIN || n > INT32_MAX)
        return false;
    v = static_cast<int32_t>(n);
    return true;
}

// The 8-bit units of a string read from an 8-bit list, as UTF-16 in code page cp.
std::u16string fromCodePage(const std::u16string& units, int32_t cp) {
    std::string bytes;
    bytes.reserve(units.size());
    // Each unit gives exactly one byte; a unit above 255 has no 8-bit form and becomes a question
    // mark.
    for (char16_t c : units) bytes.push_back(static_cast<char>(c <= 0xFF ? c : '?'));
    return Unicode_string_conversion::ConvertedStringToUnicode(bytes, cp);
}

// The 44 stored bytes, field by field.
void writeStoredPart(TVMStream& s, const TKeyword_entry_rec& r) {
    // The order is the stream format and must match readStoredPart. Seven 4-byte fields make 28,
    // the flag with its padding 4 and the last three fields 12, together 44. The record's pointers
    // are not written.
    s.WriteInt32(r.freq);
    s.WriteInt32(r.ref_freq);
    s.WriteSingle(r.keyness);
    s.WriteInt32(r.n_texts);
    s.WriteSingle(r.BIC);
    s.WriteInt32(r.spare_a);
    s.WriteSingle(r.log_ratio);
    s.WriteByte(r.is_negative);
    s.WriteBytes(r.is_negative_pad, sizeof r.is_negative_pad);
    s.WriteInt32(r.ref_n_texts);
    s.WriteInt32(r.spare_b);
    s.WriteInt32(r.spare_c);
}

// Leaves the pointers of r as they are; the caller has to set them once the strings are in place.
void readStoredPart(TVMStream& s, TKeyword_entry_rec& r) {
    r.freq = s.ReadInt32();
    r.ref_freq = s.ReadInt32();
    r.keyness = s.ReadSingle();
    r.n_texts = s.ReadInt32();
    r.BIC = s.ReadSingle();
    r.spare_a = s.ReadInt32();
    r.log_ratio = s.ReadSingle();
    r.is_negative = s.ReadByte();
    s.ReadExact(r.is_negative_pad, sizeof r.is_negative_pad);
    r.ref_n_texts = s.ReadInt32();
    r.spare_b = s.ReadInt32();
    r.spare_c = s.ReadInt32();
}
}  // namespace

TKeyWordEntry::TKeyWordEntry(TVMBaseDataClass* AParent)
    : TVMBaseListObject(AParent), fLemmaStrings(std::make_unique<TMyStreamableStringlist>()) {
    pointAtOwnStrings();
}

// Makes deep copies of whatever d points at, with a null string pointer giving an empty string.
// The lemma strings are copied afterwards, because the delegated constructor starts with an empty
// list.
TKeyWordEntry::TKeyWordEntry(TVMBaseDataClass* AParent, const TKeyword_entry_rec& d)
    : TKeyWordEntry(AParent, d, d.w ? *d.w : std::u16string(),
                    d.prefixo ? *d.prefixo : std::u16string(),
                    d.suffixo ? *d.suffixo : std::u16string()) {
    if (d.lemma_strings) *fLemmaStrings = *d.lemma_strings;
}

TKeyWordEntry::TKeyWordEntry(TVMBaseDataClass* AParent, const TKeyword_entry_rec& d,
                             std::u16string word, std::u16string prefix, std::u16string suffix)
    : TVMBaseListObject(AParent),
      fLemmaStrings(std::make_unique<TMyStreamableStringlist>()),
      fWord(std::move(word)),
      fPrefix(std::move(prefix)),
      fSuffix(std::move(suffix)) {
    // The strings are already in place, so SetValues can take the numbers from d and replace its
    // pointers with this entry's own.
    SetValues(d);
}

TKeyWordEntry::~TKeyWordEntry() = default;

void TKeyWordEntry::pointAtOwnStrings() {
    fdata.lemma_strings = fLemmaStrings.get();
    fdata.w = &fWord;
    fdata.prefixo = &fPrefix;
    fdata.suffixo = &fSuffix;
}

// Only the numbers of d take effect: the word, affixes and lemma strings stay those of this entry.
// Without the second step fdata would point at strings owned elsewhere.
void TKeyWordEntry::SetValues(const TKeyword_entry_rec& d) {
    fdata = d;
    pointAtOwnStrings();
}

// An entry without a list counts as Unicode, for both editing and streaming.
bool TKeyWordEntry::listIsUnicode() const { return !fList || fList->IsTextFormatUnicode(); }

void TKeyWordEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    fWord.clear();
    fPrefix.clear();
    fSuffix.clear();
    fLemmaStrings->Clear();
    SetValues(TKeyword_entry_rec{});
}

// Meant for a row still holding 8-bit units. A second pass would turn already converted characters
// above 255 into question marks.
void TKeyWordEntry::ConvertEntryToUnicode(int32_t cp) {
    fWord = fromCodePage(fWord, cp);
    fSuffix = fromCodePage(fSuffix, cp);
    fPrefix = fromCodePage(fPrefix, cp);
}

std::u16string TKeyWordEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    switch (AColNum) {
        case kColWord:
            return fWord;
        case kColFreq:
            return NumberText(fdata.freq);
        case kColTexts:
            return NumberText(fdata.n_texts);
        case kColRefFreq:
            return NumberText(fdata.ref_freq);
        case kColSet: {
            // The Set column can sit elsewhere in the list, so the list's own position is used if
            // it has one; -1 leads to the fallback of column 12.
            const int32_t set = fList ? fList->PredefinedSetColumn() : -1;
            return GetCategory(set >= 0 ? set : kColSet);
        }
        default:
            return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
    }
}

void TKeyWordEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                     const std::u16string& Value) {
    switch (AColNum) {
        case kColWord:
            // Kept as the list's characters: an 8-bit list holds one unit per byte.
            fWord = Value;
            if (!listIsUnicode())
                for (char16_t& c : fWord)
                    if (c > 0xFF) c = u'?';
            if (fList) fList->MarkEdited(AColNum);
            return;
        case kColFreq: {
            int32_t v = 0;
            // Text that is not a whole number leaves both the frequency and the list's edited mark
            // untouched.
            if (!parsedInt32(Value, v)) return;
            fdata.freq = v;
            if (fList) fList->MarkEdited(AColNum);
            return;
        }
        case kColSet: {
            const int32_t set = fList ? fList->PredefinedSetColumn() : -1;
            // The base class receives the list's own column number in place of 12. Without such a
            // column the value is dropped.
            if (set >= 0) TVMBaseListObject::SetAWordAsString(ARowNum, set, Value);
            return;
        }
        default:
            TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    }
}

std::u16string TKeyWordEntry::GetAPrefixAsString(int32_t ColNum) const {
    return ColNum == kColWord ? fPrefix : std::u16string();
}

void TKeyWordEntry::SetAPrefixAsString(int32_t, int32_t ColNum, const std::u16string& Value) {
    if (ColNum == kColWord) fPrefix = Value;
}

std::u16string TKeyWordEntry::GetASuffixAsString(int32_t ColNum) const {
    return ColNum == kColWord ? fSuffix : std::u16string();
}

void TKeyWordEntry::SetASuffixAsString(int32_t, int32_t ColNum, const std::u16string& Value) {
    if (ColNum == kColWord) fSuffix = Value;
}

// Writes the newest row form, lemma strings included, whatever the list's version. ReadFromStream
// expects them from version 23 on, so the list must be stored with at least that number.
bool TKeyWordEntry::SaveToStream(TVMStream& Stream) const {
    try {
        const bool unicode = listIsUnicode();
        writeStoredPart(Stream, fdata);
        fLemmaStrings->SaveToStream(Stream);
        My_filestreamu::WriteUnknownLengthPointer(Stream, fPrefix, unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, fSuffix, unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, fWord, unicode);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TKeyWordEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // Without a list the row is taken to be in the form SaveToStream writes.
        const int32_t version = fList ? fList->GetVersionNumber() : 23;
        const bool unicode = listIsUnicode();
        TKeyword_entry_rec r;
        // The oldest rows hold just these three numbers and the word, so the other fields keep
        // their defaults.
        if (version <= 10) {
            r.freq = Stream.ReadInt32();
            r.ref_freq = Stream.ReadInt32();
            r.keyness = Stream.ReadSingle();
        } else {
            readStoredPart(Stream, r);
            if (version <= 22) Stream.ReadInt32();  // bytes 44-47: a pointer's slot, not used
        }
        auto lemmas = std::make_unique<TMyStreamableStringlist>();
        // A failed lemma read is passed to Fail so that it ends in the same handler as any other
        // stream error.
        if (version >= 23 && !lemmas->ReadFromStream(Stream)) Stream.Fail(lemmas->LastError());
        std::u16string prefix, suffix;
        if (version >= 11) {
            prefix = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
            suffix = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);
        }
        // Rows before version 22 kept no negative flag of their own.
        if (version <= 21) r.is_negative = r.keyness < 0 ? 1 : 0;
        // The word closes the row in every version, after the affixes where there are any.
        std::u16string word = My_filestreamu::ReadUnknownLengthPointer(Stream, unicode);

        // The replacement starts here, after the last read from the stream.
        fdata = r;
        fLemmaStrings = std::move(lemmas);
        fPrefix = std::move(prefix);
        fSuffix = std::move(suffix);
        fWord = std::move(word);
        // Required at this point: r brought no string pointers of its own, and the lemma list that
        // fdata used to point at was freed by the move above.
        pointAtOwnStrings();
        // One row with a prefix or suffix is enough to set the flag for the whole list; reading a
        // row without them does not clear it.
        if (fList && !fList->StoredListInfo().HasAffixes() &&
            (!fPrefix.empty() || !fSuffix.empty()))
            fList->StoredListInfo().SetHasAffixes(true);
        // The cast gives null for a missing list or one of another type, and then no frequency
        // range is updated.
        if (auto* list = dynamic_cast<TKeyWordList*>(fList)) {
            list->lowest_row_freq = std::min(list->lowest_row_freq, fdata.freq);
            list->highest_row_freq = std::max(list->highest_row_freq, fdata.freq);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
