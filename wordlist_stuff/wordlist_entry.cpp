/*
 * Supplies a word list row's cells, edits, affixes and stored form from the record it owns. Reads
 * and edits by column number go to the record or, for the set column, to the row's categories;
 * other columns fall through to the base class. Saving and loading must agree on field order, and
 * both take the text format from the owning list, as loading does the version. For 8-bit text,
 * conversion to Unicode is a separate step that rewrites the three strings in place.
 */
#include "wordlist_stuff/wordlist_entry.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist.h"

namespace {

// An optionally signed decimal integer filling the whole text (spaces around allowed).
bool parseInt32(const std::u16string& text, int32_t& out) {
    // Non-ASCII units are refused before narrowing, since a cast alone would turn U+0131 into the
    // digit 1 (0x31).
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F) return false;
        ascii.push_back(static_cast<char>(c));
    }
    size_t b = ascii.find_first_not_of(' ');
    const size_t e = ascii.find_last_not_of(' ');
    if (b == std::string::npos) return false;
    // std::from_chars accepts a minus but no plus, so the plus is stepped over here. For " +12 " b
    // moves from 1 to 2, e is 3, and the parse covers "12". A lone "+" leaves an empty range,
    // which fails.
    if (ascii[b] == '+') ++b;
    int32_t v = 0;
    const char* first = ascii.data() + b;
    const char* last = ascii.data() + e + 1;
    const auto r = std::from_chars(first, last, v);
    // Two failures are caught: a value outside int32 (3000000000) sets ec, and trailing characters
    // ("12a") leave ptr short of last. out is written only on success.
    if (r.ec != std::errc() || r.ptr != last) return false;
    out = v;
    return true;
}

// Whether codePage turns every string of ASCII bytes into the same units: a code page
// without shift states whose bytes below 0x80 each stand alone for their ASCII
// character (checked once against the converter's own tables).
bool asciiStaysAscii(int32_t codePage) {
    const bool stateless = codePage == 874 || (codePage >= 1250 && codePage <= 1258) ||
                           (codePage >= 28591 && codePage <= 28605) || codePage == 932 ||
                           codePage == 936 || codePage == 949 || codePage == 950 ||
                           codePage == Code_pages::kUtf8;
    if (!stateless) return false;
    // Each thread keeps its own answers, so no lock is needed and a code page is probed once per
    // thread.
    thread_local std::vector<std::pair<int32_t, bool>> known;
    for (const auto& [cp, same] : known)
        if (cp == codePage) return same;
    std::string ascii(0x80, '\0');
    std::u16string units(0x80, u'\0');
    for (size_t i = 0; i < ascii.size(); ++i) {
        ascii[i] = static_cast<char>(i);
        units[i] = static_cast<char16_t>(i);
    }
    // A converter that throws leaves this false, and that answer is remembered too, so such a code
    // page always takes the full conversion.
    bool same = false;
    try {
        same = Unicode_string_conversion::ConvertedStringToUnicode(ascii, codePage) == units;
    } catch (const Code_pages::ECodePageError&) {
    }
    known.emplace_back(codePage, same);
    return same;
}

// A string held as 8-bit units converted from a code page.
void convertUnits(TVMPointerString& s, int32_t codePage) {
    if (s.Empty()) return;
    const std::u16string_view units = s.View();
    // The scan comes first, so the code page is looked up only for pure ASCII strings.
    if (std::all_of(units.begin(), units.end(), [](char16_t c) { return c < 0x80; }) &&
        asciiStaysAscii(codePage))
        return;  // the same units
    std::string bytes;
    bytes.reserve(static_cast<size_t>(s.Length()));
    // Each unit holds one byte, so its low 8 bits rebuild the original byte string. Several units
    // may become one character: 0x82 0xA0 under code page 932 gives the single unit U+3042, so the
    // length can shrink.
    for (char16_t c : s.View()) bytes.push_back(static_cast<char>(c & 0xFF));
    s = Unicode_string_conversion::ConvertedStringToUnicode(bytes, codePage);
}

// The list may name its own set column; a negative answer, or no list at all, falls back to
// kColSet. Reading and writing the category both resolve the column here, so they agree.
int32_t setColumnOf(const TVMBaseDataClass* list) {
    const int32_t c = list ? list->PredefinedSetColumn() : -1;
    return c >= 0 ? c : TVMWordList::kColSet;
}
}  // namespace

TWordlistEntry::TWordlistEntry(TVMBaseDataClass* AList) : TVMBaseListObject(AList) {}

TWordlistEntry::TWordlistEntry(TVMWordList* AParent, TWordlist_entry_rec d)
    : TVMBaseListObject(AParent), data(std::move(d)) {}

// Only joins marked owned count, and a row without a join list gives 0. With freq 10, an owned
// form of 3 and a form of 4 that is still a row, this gives 3 and OwnFrequency gives 7.
int64_t TWordlistEntry::HeldFormsFrequency() const {
    int64_t n = 0;
    if (const auto* joins = OwnJoinlist())
        for (const TVMJoinedForm& j : *joins)
            if (j.owned) n += j.form->MainWordFrequency();
    return n;
}

// Owned and unowned forms alike are added, in 64 bits so that many int32 frequencies cannot
// overflow the sum.
int64_t TWordlistEntry::JoinedFormsFrequency() const {
    int64_t n = 0;
    if (const auto* joins = OwnJoinlist())
        for (const TVMJoinedForm& j : *joins) n += j.form->MainWordFrequency();
    return n;
}

// Null when there is no list or the list is of another class, so callers must test the result.
TVMWordList* TWordlistEntry::wordList() const { return dynamic_cast<TVMWordList*>(fList); }

std::u16string TWordlistEntry::GetAWordAsString(int32_t ARowNum, int32_t AColNum) const {
    switch (AColNum) {
        case TVMWordList::kColWord:
            return data.w.Str();
        case TVMWordList::kColFreq:
            return NumberText(data.freq);
        case TVMWordList::kColTexts:
            return NumberText(data.n_texts);
        case TVMWordList::kColSet:
            return GetCategory(setColumnOf(fList));
        // Column 0 gets the row number exactly as passed, before the frequency window mapping
        // below can replace it.
        case 0:
            return TVMBaseListObject::GetAWordAsString(ARowNum, AColNum);
        default:
            break;
    }
    // Every cell is this row's: in the frequency window a grid row is first mapped to
    // the row it shows, and a row number that already names this row stays.
    int32_t row = ARowNum;
    if (fList && fList->GridKind() == TVMWordList::kFrequencyWindow && fList->Get(row) != this) {
        const int32_t mapped =
            fList->Converted_Freq_Overall(ARowNum, TVMWordList::kFrequencyWindow);
        // The mapped number is used only if it leads back to this row; otherwise the caller's
        // number goes on unchanged.
        if (fList->Get(mapped) == this) row = mapped;
    }
    return TVMBaseListObject::GetAWordAsString(row, AColNum);
}

void TWordlistEntry::SetAWordAsString(int32_t ARowNum, int32_t AColNum,
                                      const std::u16string& Value) {
    switch (AColNum) {
        case TVMWordList::kColWord:
            data.w = Value;
            if (fList) fList->MarkEdited(AColNum);
            return;
        case TVMWordList::kColFreq:
        case TVMWordList::kColTexts: {
            int32_t v = 0;
            // A refused text returns before MarkEdited, so neither the number nor the list's
            // edited state changes.
            if (!parseInt32(Value, v)) return;
            (AColNum == TVMWordList::kColFreq ? data.freq : data.n_texts) = v;
            if (fList) fList->MarkEdited(AColNum);
            return;
        }
        case TVMWordList::kColSet: {
            const int32_t c = setColumnOf(fList);
            // The present colour is read and passed back, so that only the category text changes.
            // The edit is then marked on the resolved column c, which may differ from AColNum.
            SetCategory(c, Value, GetCategoryColour(c));
            if (fList) fList->MarkEdited(c);
            return;
        }
        default:
            TVMBaseListObject::SetAWordAsString(ARowNum, AColNum, Value);
    }
}

std::u16string TWordlistEntry::GetAPrefixAsString(int32_t ColNum) const {
    return ColNum == TVMWordList::kColWord ? data.prefixo.Str() : std::u16string();
}

std::u16string TWordlistEntry::GetASuffixAsString(int32_t ColNum) const {
    return ColNum == TVMWordList::kColWord ? data.suffixo.Str() : std::u16string();
}

void TWordlistEntry::SetAPrefixAsString(int32_t, int32_t, const std::u16string& Value) {
    data.prefixo = Value;
}

void TWordlistEntry::SetASuffixAsString(int32_t, int32_t, const std::u16string& Value) {
    data.suffixo = Value;
}

std::u16string TWordlistEntry::GetAWordPlusAffixesAsString(int32_t ARowNum, int32_t AColNum) const {
    if (AColNum == TVMWordList::kColWord) {
        std::u16string s;
        // MainWordLength adds up the same three strings, so the appends fit in one allocation.
        s.reserve(static_cast<size_t>(MainWordLength()));
        s.append(data.prefixo.View()).append(data.w.View()).append(data.suffixo.View());
        return s;
    }
    return GetAWordAsString(ARowNum, AColNum);
}

void TWordlistEntry::ZeroTheDataRec() {
    TVMBaseListObject::ZeroTheDataRec();
    data = TWordlist_entry_rec();
}

void TWordlistEntry::ConvertEntryToUnicode(int32_t codePage) {
    convertUnits(data.w, codePage);
    convertUnits(data.prefixo, codePage);
    convertUnits(data.suffixo, codePage);
}

// The order is n_texts, freq, dispersion, word, prefix, suffix, and ReadFromStream depends on it.
// An exception becomes false, and nothing here rewinds what was already written.
bool TWordlistEntry::SaveToStream(TVMStream& Stream) const {
    try {
        const bool unicode = fList ? fList->IsTextFormatUnicode() : true;
        // Forms that are still rows are written inside this row and read back as forms
        // it holds, which its frequency counts: they go into the frequency written.
        const int64_t freq = OwnFrequency() + JoinedFormsFrequency();
        Stream.WriteInt32(data.n_texts);
        // The sum is 64-bit but the field is int32, so it is clamped rather than wrapped. With
        // freq 10, a held form of 3 and a row form of 4, it is 7 + 7 = 14.
        Stream.WriteInt32(static_cast<int32_t>(std::clamp<int64_t>(freq, INT32_MIN, INT32_MAX)));
        Stream.WriteSingle(data.dispersion);
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.w.View(), unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.prefixo.View(), unicode);
        My_filestreamu::WriteUnknownLengthPointer(Stream, data.suffixo.View(), unicode);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TWordlistEntry::ReadFromStream(TVMStream& Stream) {
    try {
        // Without a list the row is read as the current version in Unicode, matching what
        // SaveToStream writes in that case.
        const int32_t version = fList ? fList->GetVersionNumber() : TVMWordList::kStreamVersion;
        const bool unicode = fList ? fList->IsTextFormatUnicode() : true;
        // Reading goes into a local record, so an exception halfway leaves the row's data
        // untouched.
        TWordlist_entry_rec d;
        d.n_texts = Stream.ReadInt32();
        d.freq = Stream.ReadInt32();
        // The version tests keep the stream position right: reading a field that an old file lacks
        // would shift everything after it.
        if (version >= 22) d.dispersion = Stream.ReadSingle();
        My_filestreamu::ReadUnknownLengthPointer(Stream, unicode, d.w);
        if (version >= 11) {
            My_filestreamu::ReadUnknownLengthPointer(Stream, unicode, d.prefixo);
            My_filestreamu::ReadUnknownLengthPointer(Stream, unicode, d.suffixo);
        }
        data = std::move(d);
        // The list is told only after the record is in place, so a failed read adds nothing to its
        // frequency range or dispersion mark.
        if (TVMWordList* wl = wordList()) {
            if (data.dispersion != 0) wl->markHasDispersionFromRow(data.dispersion);
            wl->NoteFrequency(data.freq);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
