// TVMWordList: grid values and cells, sort kinds and sort settings, the settings
// description.
#include <algorithm>
#include <cmath>

#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/runtime/maths_routines.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_stuff/wordlist_texts.h"

namespace {
// The display mode of shares: 3 per thousand, 4 per million, anything else percent.
int32_t shareMode() {
    // Folding other values to 2 means that AsPercentOrPPMOfTotal gets 2, 3 or 4 from here, even if
    // the stored setting holds something else.
    const int32_t m = Velbuf::GetDisplayWordsPerMillion();
    return (m == 3 || m == 4) ? m : 2;
}

// Both a space and an asterisk are required, so "the * of" is a phrase frame, while "walk*" (no
// space) and "the end" (no asterisk) are not.
bool isPhraseFrame(std::u16string_view w) {
    return w.find(u' ') != std::u16string_view::npos && w.find(u'*') != std::u16string_view::npos;
}

// Counts blanks, not words: "the end of" has two blanks and gives 3. An empty entry gives 1, and a
// doubled blank adds one more.
int64_t wordsInEntry(std::u16string_view w) { return 1 + std::count(w.begin(), w.end(), u' '); }

// Takes its own copy, so a caller can move a string in. Leading blanks stay, and a string of
// blanks and tabs ends up empty.
std::u16string rightTrimmed(std::u16string s) {
    while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.pop_back();
    return s;
}
}  // namespace

// The column is recognised by the computed kind in its heading, not by a fixed number. A column
// without a heading counts as not being one.
bool TVMWordList::isRelEntropyColumn(int32_t ATrueCol) const {
    const TGridHeading* h = GridHeadings().OfTrueColumn(ATrueCol);
    return h && h->computed_kind == kColumnRelEntropy;
}

// The relative entropy of a head's forms (its own frequency and each joined form's)
// on the holder's basis.
double TVMWordList::relativeEntropy(int32_t ARow) const {
    const TWordlistEntry* e = WordlistEntry(ARow);
    // The join list is dereferenced below, so a head whose list is absent is turned away here
    // together with missing rows and entries without joined forms.
    if (!e || !e->HasJoined() || !e->OwnJoinlist()) return kMissingValue;
    // The head's own frequency comes first, then the joined forms in list order: a head of 10 with
    // forms of 4 and 6 hands over {10, 4, 6}.
    std::vector<double> f{static_cast<double>(e->OwnFrequency())};
    for (const TVMJoinedForm& j : *e->OwnJoinlist()) f.push_back(j.form->MainWordFrequency());
    const IWordlistHolderLink* link = HolderLink();
    return Maths_routines::RelativeEntropy(f, link ? link->RelativeEntropyBasis() : 0);
}

// Derived columns call this method again for the column they rest on: the share uses the
// frequency, and a head's frequency uses the lemma column. A change to the lemma rule therefore
// reaches all three figures.
double TVMWordList::NumericalData(int32_t ACol, int32_t ARow) {
    const TWordlistEntry* e = WordlistEntry(ARow);
    if (!e) return kMissingValue;
    const IWordlistHolderLink* link = HolderLink();
    const bool head = e->HasJoined();
    switch (ACol) {
        case kColN:
            // Rows are 0-based and the number shown is 1-based, so row 0 gives 1.
            return static_cast<double>(ARow) + 1;
        case kColWord:
            return kMissingValue;
        case kColFreq:
            return head ? NumericalData(kColLemmas, ARow) : e->data.freq;
        case kColPercent: {
            const double f = NumericalData(kColFreq, ARow);
            const int64_t tokens = link ? link->StatisticsOverallTokens() : 0;
            // Without a token total there is nothing to divide by, so the plain frequency is
            // returned instead of a share.
            if (tokens <= 0) return f;
            return Maths_routines::AsPercentOrPPMOfTotal(f, static_cast<double>(tokens),
                                                         shareMode());
        }
        case kColTexts:
            // In a list made from one text a word occurs in at least that text, so a stored count
            // of 0 is raised to 1.
            return BasedOnOneTextFile() ? std::max(e->data.n_texts, 1) : e->data.n_texts;
        case kColTextsPercent: {
            // No link gives -1 and an empty statistics list gives 0. Both end as a missing value,
            // which also keeps a zero divisor out of the calculation.
            const int32_t texts = link ? link->StatisticsTextCount() : -1;
            if (texts <= 0) return kMissingValue;
            // The mode is fixed at 2 here: the per-thousand and per-million setting applies to
            // shares of tokens, not to shares of texts.
            return Maths_routines::AsPercentOrPPMOfTotal(NumericalData(kColTexts, ARow), texts, 2);
        }
        case kColDispersion:
            // A stored dispersion counts as a value only in a main word list that says it has
            // dispersion data or whose origin is 3. Elsewhere the field is reported as missing.
            if (ListType() == kListTypeWordlist &&
                (StoredListInfo().HasDispersionData() || Origin() == 3))
                return e->data.dispersion;
            return kMissingValue;
        case kColLemmas: {
            const int64_t own = e->OwnFrequency();
            const int64_t joined = e->JoinedFormsFrequency();
            // The phrase-frame test comes before the headword-only setting and overrides it. With
            // 5 of its own and 12 joined, a frame gives 12, another entry gives 5 under
            // headword-only, and 17 otherwise.
            if (isPhraseFrame(e->data.w.View())) return static_cast<double>(joined);
            if (Wordlist_settings::HeadwordFrequencyOnly(CurrentWordlistSettings()))
                return static_cast<double>(own);
            return static_cast<double>(own + joined);
        }
        default:
            // The base answers for the remaining columns. The range test comes first, so headings
            // are looked up for extra columns only.
            if (ACol >= kFirstExtraColumn && isRelEntropyColumn(ACol)) return relativeEntropy(ARow);
            return TVMEldestSister::NumericalData(ACol, ARow);
    }
}

TGrid_data_rec TVMWordList::DrawgridDataRec(int32_t ATrueCol, int32_t ARow) {
    // The base fills the record first, and the branches below replace or decorate it. A row
    // without an entry keeps what the base made.
    TGrid_data_rec d = TVMEldestSister::DrawgridDataRec(ATrueCol, ARow);
    const TWordlistEntry* e = WordlistEntry(ARow);
    if (!e) return d;
    if (ATrueCol == kColWord) {
        if (const IWordlistHolderLink* link = HolderLink()) link->ShowAffixes(d);
        return d;
    }
    if (ATrueCol == kColLemmas) {
        // A text cell: the joined forms (the number stays in NumericalData).
        d.kind = TGridDatumKind::Empty;
        d.is_number = false;
        d.number = 0;
        // Without a join list the cell stays Empty. An empty but present list gives a Text cell
        // with an empty word.
        if (const auto* joins = e->OwnJoinlist()) {
            std::u16string text;
            int32_t k = 0;
            // Forms are numbered from 1 in list order, so two forms read "[1] goes [2] went". The
            // blank added after the last one is trimmed below.
            for (const TVMJoinedForm& j : *joins)
                text += U16(Vm_format::Format("[%d] ", ++k)) +
                        j.form->GetAWordPlusAffixesAsString(ARow, kColWord) + u' ';
            d.kind = TGridDatumKind::Text;
            d.word = rightTrimmed(std::move(text));
        }
        return d;
    }
    // Set columns leave here with the base's record, before the rules for heads and percentages
    // can touch them.
    if (IsASetColumnColumn(ATrueCol)) return d;
    if (e->HasJoined()) {
        const bool texts = ATrueCol == kColTexts || ATrueCol == kColTextsPercent;
        // For a head the text columns are not applicable unless the list info vouches for its text
        // counts, and its dispersion is not applicable in any case.
        if ((texts && !StoredListInfo().NotLemmatisedOrNTextsChecked()) ||
            ATrueCol == kColDispersion) {
            Wdef::SetDataRecStringNonApplicable(d);
            return d;
        }
    } else if (ATrueCol >= kFirstExtraColumn && isRelEntropyColumn(ATrueCol)) {
        // Relative entropy compares a head with its joined forms, so an entry without any shows
        // the not-applicable text.
        Wdef::SetDataRecStringNonApplicable(d);
        return d;
    }
    // The kind is tested because only a number can be marked as a percentage or looked up for a
    // colour.
    if (d.kind == TGridDatumKind::Number &&
        (ATrueCol == kColPercent || ATrueCol == kColTextsPercent)) {
        d.is_percentage = true;
        // The colour is looked up by whole percent, with halves rounded away from zero: 2.5 asks
        // for the colour of 3.
        if (Velbuf::GetShouldColourPercentages(ListType()))
            d.text_colour = Velbuf::GetAPercentageColour(
                ListType(), static_cast<int32_t>(std::lround(d.number)));
    }
    return d;
}

std::u16string TVMWordList::CheckedPPMFormatHeading(int32_t ATrueCol, const TGrid_data_rec& datum) {
    const std::u16string caption = TVMEldestSister::CheckedPPMFormatHeading(ATrueCol, datum);
    // Only the token share changes its caption. It reads the same setting as shareMode, so the
    // heading and the figures below it agree.
    if (ATrueCol != kColPercent) return caption;
    switch (Velbuf::GetDisplayWordsPerMillion()) {
        case 3:
            return U16(Wordlist_texts::_VMPerThousand);
        case 4:
            return U16(Wordlist_texts::_VMPerMillion);
        default:
            return caption;
    }
}

// ---------------------------------------------------------------- sorting

int32_t TVMWordList::HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) {
    // Tested before the level, so a set column sorts by category at the main level and at the
    // lower ones alike.
    if (IsASetColumnColumn(ATrueCol)) return kSortCategory;
    // Below the main level there are two choices: the lemma column sorts by number of joined
    // forms, and any other column by word.
    if (level > 0) return ATrueCol == kColLemmas ? kSortJoinCount : kSortWord;
    switch (ATrueCol) {
        case kColWord: {
            const TVMSortSettings& s = SortSettings();
            // The reversed flag outranks the word sort mode: while it is set, a mode of length or
            // prefix has no effect.
            if (s.reversed_words) return kSortReversed;
            switch (s.word_sort_mode) {
                case kSortReversed:
                    return kSortReversed;
                case kSortLength:
                    // In a list of clusters length means the number of words, so "at the end"
                    // counts as 3 rather than as 10 characters.
                    return StoredListInfo().BasedOnClusters() ? kSortWordsInEntry : kSortLength;
                case kSortCapitals:
                    return kSortCapitals;
                case kSortPrefix:
                    return kSortPrefix;
                case kSortSuffix:
                    return kSortSuffix;
                default:
                    return kSortWord;
            }
        }
        case kColFreq:
        case kColPercent:
            return kSortFrequency;
        case kColTexts:
        case kColTextsPercent:
            return kSortTexts;
        case kColDispersion:
            return kSortDispersion;
        case kColLemmas:
            return kSortJoinCount;
        default:
            if (isRelEntropyColumn(ATrueCol)) return kSortRelEntropy;
            // Asking for the sort kind also changes the settings: the extra column is remembered,
            // since kSortExtraColumn alone does not say which one is meant. Relative entropy
            // returns earlier and leaves the setting alone.
            SortSettings().sorted_extra_column = ATrueCol;
            return kSortExtraColumn;
    }
}

// Turns a sort kind into a comparison for one level. The column is captured by value, because the
// comparison is used after this call has returned. It matters for categories, extra columns and
// relative entropy only.
TSortComparison TVMWordList::comparisonForKind(int32_t kind, int32_t ATrueCol) {
    using C = TSortComparison;
    // The cast is unchecked, so the rows of this list must be TWordlistEntry objects.
    auto entry = [](const TVMBaseListObject& e) -> const TWordlistEntry& {
        return static_cast<const TWordlistEntry&>(e);
    };
    switch (kind) {
        case kSortCapitals:
            return C::ByInteger([](const TVMBaseListObject& e, int32_t) -> int64_t {
                return FirstLetterIsCaps(e.MainWordAsPointer()) ? 1 : 0;
            });
        case kSortReversed:
            return C::ByText([](const TVMBaseListObject& e, int32_t) {
                return ComputeReversedBaseWord(e.MainWordAsPointer());
            });
        case kSortLength:
            return C::ByInteger(
                [](const TVMBaseListObject& e, int32_t) -> int64_t { return e.MainWordLength(); });
        case kSortPrefix:
            return C::ByText(
                [](const TVMBaseListObject& e, int32_t) { return e.MainWordPrefix(); });
        case kSortSuffix:
            return C::ByText(
                [](const TVMBaseListObject& e, int32_t) { return e.MainWordSuffix(); });
        case kSortTexts:
            return C::ByInteger([entry](const TVMBaseListObject& e, int32_t) -> int64_t {
                return entry(e).data.n_texts;
            });
        case kSortDispersion:
            return C::ByFloat([entry](const TVMBaseListObject& e, int32_t) -> double {
                return entry(e).data.dispersion;
            });
        case kSortCategory:
            return C::ByText([ATrueCol](const TVMBaseListObject& e, int32_t) {
                return e.GetCategory(ATrueCol);
            });
        case kSortJoinCount:
            return C::ByInteger(
                [](const TVMBaseListObject& e, int32_t) -> int64_t { return e.JoinCount(); });
        case kSortExtraColumn:
        case kSortRelEntropy:
            // These values are computed, not stored in the entry, so the key is fetched by row
            // through NumericalData. The comparison keeps a pointer to this list and must not be
            // used after it is gone.
            return C::ByFloat([this, ATrueCol](const TVMBaseListObject&, int32_t row) {
                return NumericalData(ATrueCol, row);
            });
        case kSortFrequency:
            return C::ByInteger([](const TVMBaseListObject& e, int32_t) -> int64_t {
                const auto& w = static_cast<const TWordlistEntry&>(e);
                return w.OwnFrequency() + w.JoinedFormsFrequency();  // as LemmaFrequency
            });
        case kSortWordsInEntry:
            return C::ByInteger([](const TVMBaseListObject& e, int32_t) {
                return wordsInEntry(e.MainWordAsPointer());
            });
        // kSortWord arrives here, as does any kind without a case of its own.
        default:
            return C::ByWord();
    }
}

void TVMWordList::Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) {
    TVMEldestSister::Set1Sort(index, ColumnPressed, Toggle);
    // The base sees the call whatever the index is. A comparison is set for levels 0 to
    // kSortLevels - 1 only.
    if (index < 0 || index >= kSortLevels) return;
    // The kind is read back after the base call, so that the comparison matches the settings as
    // they stand after the press.
    SetLevelComparison(index, comparisonForKind(GetSortKind(index), ColumnPressed));
}

void TVMWordList::SetSortSettingsToDefault(bool clearing) {
    TVMEldestSister::SetSortSettingsToDefault(clearing);
    // Going through Set1Sort also installs the matching comparison. The direction is settled by
    // the next call, whichever way the level pointed before.
    Set1Sort(0, kColWord, false);
    ToggleMainSortAscendsUntilAscending();
}

// The defaults reset the block's alphabetical flag, so it is set after them.
void TVMWordList::SetSortAlphAscending() {
    SetSortSettingsToDefault(false);
    SetMainSortAlphabetical();
}

void TVMWordList::DoASort(int32_t ATrueCol, int32_t start, int32_t finish) {
    const TProgressClass* p = Velmor_minimal_progress::Progress();
    if (Count() > kProgressRows && p && !p->IsHidden()) {
        if (const TVMBaseHolder* h = Patrao()) SetLCID(static_cast<int32_t>(h->GetLCID()));
        // The kind indexes the table of names, so a value outside 0 to 13 is pulled to the nearer
        // end.
        const int32_t kind = std::clamp(GetSortKind(0), 0, 13);
        std::u16string text =
            U16(Wordlist_texts::_VMSort) + u": " + U16(Wordlist_texts::kSortKindNames[kind]);
        // The language is added in brackets when a holder link exists and gives a name; otherwise
        // the message ends with the sort kind.
        if (const IWordlistHolderLink* link = HolderLink())
            if (const std::u16string lang = link->LanguageName(); !lang.empty())
                text += u" (" + lang + u")";
        Velmor_minimal_progress::Progress()->ProgressLongMessage(text);
    }
    TVMEldestSister::DoASort(ATrueCol, start, finish);
}

// ---------------------------------------------------------------- settings description

TVMStringList TVMWordList::DetailsOfCurrentSettings() {
    TVMStringList lines = TVMEldestSister::DetailsOfCurrentSettings();
    namespace S = Wordlist_settings;
    namespace T = Wordlist_texts;
    // One copy of the settings feeds all the lines, so they describe a single state.
    const TWordlistSettingsRec r = CurrentWordlistSettings();
    const struct {
        const char* what;
        int32_t min, max;
    } rows[] = {{T::_VMFrequency, S::MinFrequency(r), S::MaxFrequency(r)},
                {T::_VMTexts, S::MinTexts(r), S::MaxTexts(r)},
                {T::_VMWordLength, S::MinWordLength(r), S::MaxWordLength(r)}};
    // Gives six lines, a minimum followed by its maximum for frequency, texts and word length,
    // after the lines of the base.
    for (const auto& row : rows) {
        lines.Add(U16(Vm_format::Format(T::_VMMinimumXIs, row.what, row.min)));
        lines.Add(U16(Vm_format::Format(T::_VMMaximumXIs, row.what, row.max)));
    }
    lines.Add(U16(Vm_format::Format(std::string(T::_VMCaseSensitive) + ": %s",
                                    S::CaseSensitive(r) ? "True" : "False")));
    return lines;
}
