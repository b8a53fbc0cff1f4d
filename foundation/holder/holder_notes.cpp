// The notes of a computation: standard notes (files, formats, tags, selections,
// lists, text settings), stop-list notes, timing notes and single notes; and the
// warnings about text formats and large zips.
#include <algorithm>
#include <cstdio>
#include <string>

#include "foundation/holder/holder_batch.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_texts.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/text_reading/tag_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/process_times.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace T = Holder_texts;
using Vm_format::Format;

namespace {

std::u16string u(const std::string& s) { return Utf8ToU16(s); }
std::u16string tab(const std::string& s) { return u"\t" + Utf8ToU16(s); }
const char* trueFalse(bool b) { return b ? "True" : "False"; }

constexpr int32_t kWithinContexts = 28;
constexpr int32_t kBetweenContexts = 15;
constexpr int32_t kTextSegments = 4;

// The ignore tags as "on...off" pairs separated by spaces.
std::u16string ignoreTags(const TTextSettingsRec& ts) {
    // Pairs are read up to the first one with no switch-on character, so a pair after a gap is not
    // shown. Two pairs, < with > and [ with ], give "<...> [...]".
    std::u16string s;
    for (size_t i = 0; i < TTextSettingsRec::kIgnoreTagPairs; ++i) {
        const char16_t on = ts.IgnoreTagSwitchOn(i);
        if (on == 0) break;
        if (!s.empty()) s += u' ';
        s += on;
        s += u"...";
        s += ts.IgnoreTagSwitchOff(i);
    }
    return s;
}

// A text marker as the notes show it: its text, "auto", or "not marked".
std::u16string markerText(const TTextSettingsRec& ts, size_t i) {
    // Auto is tested first and wins over a marker text that is also present.
    if (ts.TextMarkerAuto(i)) return u"auto";
    const std::u16string t = ts.TextMarkerText(i);
    return t.empty() ? u(T::_VMNotMarked) : t;
}

const char* segmentNoun(int32_t k) {
    // The order is tied to the marker numbering in AddTextSettingsNotes, where segment k owns
    // markers 2k and 2k+1. The index is not checked, so k must be 0 to 3.
    static const char* const nouns[kTextSegments] = {T::_VMHeadings, T::_VMSentences,
                                                     T::_VMParagraphs, T::_VMSections};
    return nouns[k];
}

const char* listKindName(int32_t k) {
    // Indexed by the same k that addListNotes passes to Using_List and ListFilename; reordering
    // the names would label the wrong list file. The index is not checked.
    static const char* const names[kLMSRListKinds] = {T::_VMLemmaList, T::_VMMatchList,
                                                      T::_VMStopList, T::_VMRelationList};
    return names[k];
}

}  // namespace

// Picks the unit by size and drops fractions. From one minute up it shows minutes and seconds,
// with hours folded into the minutes: 3,725,000 ms is 1 h 2 min 5 s and prints as "62:05". 59,999
// ms gives 59 seconds, 201 to 999 ms are shown as milliseconds, and 200 ms or less, or a negative
// time, gives an empty text.
std::u16string TVelmorianholder::TimingText(int64_t ms) {
    if (ms < 0) return {};
    const int64_t totalSeconds = ms / 1000;
    const int64_t hours = totalSeconds / 3600;
    const int64_t minutes = (totalSeconds % 3600) / 60;
    const int64_t seconds = totalSeconds % 60;
    if (hours > 0 || minutes > 0) {
        char clock[48];
        std::snprintf(clock, sizeof clock, "%.2lld:%.2lld",
                      static_cast<long long>(hours * 60 + minutes),
                      static_cast<long long>(seconds));
        return u(Format(T::_VMTookX, std::string(clock)));
    }
    if (seconds > 0) return u(Format(T::_VMTookNSeconds, static_cast<long long>(seconds)));
    if (ms > 200) return u(Format(T::_VMTookNMs, static_cast<long long>(ms)));
    return {};
}

// Relies on TimingText returning an empty text for times too short to mention; such a list gets no
// line at all.
void TVelmorianholder::AddATimingNote(TVelmorianList list) {
    const std::u16string time = TimingText(Process_times::Milliseconds(list));
    if (time.empty()) return;
    noteLine(u"\t" + Holder_list_kinds::ListTypeName(list) + u" (" + time + u")");
}

// Writes the first non-empty item one tab further left than the rest, so that it reads as their
// heading. With tabs = 2 the first gets one tab and the others two. Skipped empty items do not use
// up the heading's place.
void TVelmorianholder::AddNoteDetails(const TVMStringList& Details, int32_t tabs) {
    bool first = true;
    for (const auto& item : Details.Items()) {
        if (item.text.empty()) continue;
        // The floor of 0 matters because the count is cast to size_t below; a negative one would
        // become an enormous string length.
        const int32_t n = first ? std::max(tabs - 1, 0) : std::max(tabs, 0);
        noteLine(std::u16string(static_cast<size_t>(n), u'\t') + item.text);
        first = false;
    }
}

// Supplies the leading tab itself, so callers pass the bare text; an empty message adds no blank
// line.
void TVelmorianholder::AddOneDuringMainComputationNote(const std::u16string& aMessage) {
    if (!aMessage.empty()) noteLine(u"\t" + aMessage);
}

// The message decides: when it is empty the procedure name is not noted either. An empty procedure
// name is dropped by the method called below, which leaves just the message.
void TVelmorianholder::AddOneLaterNote(const std::u16string& aMessage,
                                       const std::u16string& AProcedureName) {
    if (aMessage.empty()) return;
    AddOneDuringMainComputationNote(AProcedureName);
    AddOneDuringMainComputationNote(aMessage);
}

// Begins a new set of notes, so it must run before timing, detail or later notes are added: the
// clearing below would wipe them out. The heading line takes its list type from MainFile, which
// therefore has to be set by then. The procedure name goes to the log, not into the notes.
void TVelmorianholder::StartStandardNotes(int32_t aBatchNumber, TVelmorianList,
                                          const std::u16string& aProcedure,
                                          const std::u16string& aMessage) {
    fNotes->Clear();
    if (!aProcedure.empty()) Vm_log::AddToLog(U16ToUtf8(aProcedure));
    noteLine(Holder_list_kinds::ListTypeName(MainFile.list_type));
    // The batch number has a meaning just in a batch run, so a single run leaves the line out.
    if (Holder_batch::Batch_Procedures().mode != kBatchNone)
        noteLine(u"# " + u(std::to_string(aBatchNumber)));
    if (!aMessage.empty()) noteLine(aMessage);
    addFormatNotes();
    // Tag notes describe what happened while source texts were parsed; the other tools go straight
    // on to the list notes.
    if (ToolParsesSourceText(My_types_mini::current_tool_var)) addTagNotes();
    addListNotes();
    AddTextSettingsNotes();
}

// Reports from the counters in AllFilesHandledInfo, so those must be filled before the notes are
// started. Zero counts produce no line.
void TVelmorianholder::addFormatNotes() {
    const TMultipleFilesHandledRec& r = AllFilesHandledInfo;
    if (fTotalFilesToProcess > 0)
        noteLine(tab(Format(T::_VMNTotalFilesToProcess, fTotalFilesToProcess)));
    // The format number f indexes both the counters and the format names, so the two must keep the
    // same order and length.
    for (int32_t f = 0; f < TMultipleFilesHandledRec::kFormats; ++f) {
        const int32_t n = r.per_format[static_cast<size_t>(f)];
        if (n > 0) noteLine(tab(Format(T::_VMNManyX, n, T::_VMFormatNames[f])));
    }
    if (r.converted > 0)
        noteLine(tab(Format(T::_VMNmanyFilesConvertedTo, r.converted, T::_VMUnicode)));
}

// Mixes two sources: the settings say what was asked for, while the tag handlers and counters say
// what was done. A line about wanted tags therefore appears even when the handled count is 0.
void TVelmorianholder::addTagNotes() {
    const TMultipleFilesHandledRec& r = AllFilesHandledInfo;
    if (r.html > 0) noteLine(tab(Format(T::_VMNManyX, r.html, T::_VMHTML)));
    if (r.zipped > 0) noteLine(tab(Format(T::_VMNManyX, r.zipped, T::_VMZippedText)));
    if (r.copied > 0) noteLine(tab(Format(T::_VMNmanyCopiedToX, r.copied, T::_VMTemp)));
    // The marker the buffer processor cuts headers at.
    const std::u16string marker = Buffer_settings::GetEndOfDocHeader();
    // An empty marker means no header cutting was asked for, so the cut count is not mentioned
    // either.
    if (!marker.empty()) {
        noteLine(tab(T::_VMDocumentHeaderEnd) + u(Format(" =%s", marker)) + u" (" +
                 u(Format(T::_VMCutInNTexts, Holder_settings::GetHeaderCutCount())) + u")");
    }
    const std::u16string ignore = ignoreTags(ftextsettings);
    if (!ignore.empty()) {
        noteLine(tab(Format(T::_VMXEqualsAndSpan, T::_VMTagsToIgnore, ignore,
                            Tag_settings::GetIgnoreTagsSpan())));
    }
    // The handler may not exist although translation is wanted; the count is then noted as 0.
    if (Tag_settings::GetTagsTranslateWanted() > 0) {
        const int32_t n = TextTranslateTagHandler ? TextTranslateTagHandler->Count() : 0;
        noteLine(tab(Format(T::_VMTagsToTranslateHandled, n)));
    }
    if (Tag_settings::GetTagsWanted() > 0) {
        noteLine(
            tab(Format(T::_VMTagsToKeepHandled, TextTagHandler ? TextTagHandler->Count() : 0)));
    }
    if (Tag_settings::GetTagsExcludeWanted() > 0) {
        // Both the handler and its exclude list can be null, so each is tested before the count is
        // taken.
        const int32_t n = TextTagHandler && TextTagHandler->ExcludeTagList()
                              ? TextTagHandler->ExcludeTagList()->Count()
                              : 0;
        noteLine(tab(Format(T::_VMTagsToExcludeHandled, n)));
    }
    if (Tag_settings::GetTextSelectingWithin()) {
        noteLine(tab(T::_VMSelectingWithin));
        // Context numbers start at 1 and run to 28 inclusive. Empty ones are skipped instead of
        // ending the loop, so contexts after a gap are still listed.
        for (int32_t c = 1; c <= kWithinContexts; ++c) {
            TContextRecW rec;
            Tag_settings::GetTextSelectWithinContext(c, rec);
            if (rec.IsEmpty()) continue;
            // Types 0 and 1 are worded as keeping the part found, higher types as cutting it.
            const char* how =
                Tag_settings::SelectWithinTypeFromNumber(c) < 2 ? T::_VMKeepingX : T::_VMCuttingX;
            noteLine(u"\t\t" + u(Format(how, rec.FindText())));
        }
        // Without a handler there are no counts to show, but the contexts above are still noted.
        if (TextTagHandler) {
            const TPartsOfTextFileCountsRec& counts = TextTagHandler->fparts_of_text_counts;
            if (counts.cut_count > 0) noteLine(u"\t\t" + u(Format(T::_VMNCut, counts.cut_count)));
            if (counts.keep_count > 0)
                noteLine(u"\t\t" + u(Format(T::_VMNKept, counts.keep_count)));
        }
    }
    if (Holder_settings::GetTextSelectingBetween()) noteLine(tab(T::_VMSelectingBetween));
}

// Lists the lemma, match, stop and relation lists that are switched on, each with the file name
// held for the current tool.
void TVelmorianholder::addListNotes() {
    const uint8_t tool = My_types_mini::current_tool_var;
    for (int32_t k = 0; k < kLMSRListKinds; ++k) {
        if (!Using_List(k)) continue;
        noteLine(tab(
            Format(T::_VMListInUse, listKindName(k), Lem_match_stop_lists::ListFilename(tool, k))));
    }
}

// Writes an untabbed heading, then the language and font for any tool. Symbols, numbers, hyphens
// and segment markers follow only for tools that parse source text, since the settings concern how
// words are cut. It reads ftextsettings as it stands at the time of the call.
void TVelmorianholder::AddTextSettingsNotes() {
    const TTextSettingsRec& ts = ftextsettings;
    noteLine(u(Format(T::_VMCurrentXSettings, T::_VMLanguage)));
    noteLine(tab(Format(T::_VMLanguageUsed, ts.LanguageName())));
    const int32_t fontSize = ts.FontSize();
    noteLine(tab(Format(T::_VMFontIsAndSizeIs, ts.FontName(), fontSize)));
    const uint8_t tool = My_types_mini::current_tool_var;
    if (ToolParsesSourceText(tool)) {
        noteLine(tab(Format(T::_VMSymbolsTreatedAsCharacters, ts.AllowedSymbols())));
        // Two flags give four wordings: both set means anywhere, one alone means start or end, and
        // neither leaves the middle of a word.
        const bool atStart = ts.SymbolsAtWordStart();
        const bool atEnd = ts.SymbolsAtWordEnd();
        const char* where = atStart && atEnd ? T::_VMAnywhere
                            : atStart        ? T::_VMStart
                            : atEnd          ? T::_VMEnd
                                             : T::_VMMiddle;
        noteLine(tab(Format(T::_VMAllowedAtPosXOfWord, where)));
        // Tool 3 gets no line about numbers; the hyphen and marker lines below still apply to it.
        if (tool != 3) {
            noteLine(
                tab(Format(T::_VMXIncludedTF, T::_VMNumbers, trueFalse(ts.NumbersIncluded()))));
        }
        noteLine(tab(Format(T::_VMHyphensSeparateWords, trueFalse(ts.HyphensSeparateWords()))));
        for (int32_t k = 0; k < kTextSegments; ++k) {
            // Markers are stored as start and end pairs: for paragraphs, k = 2, the start marker
            // is number 4 and the end marker number 5.
            const size_t start = static_cast<size_t>(2 * k);
            noteLine(tab(Format(T::_VMXStartMarkedBy, segmentNoun(k), markerText(ts, start))));
            noteLine(tab(Format(T::_VMXEndMarkedBy, segmentNoun(k), markerText(ts, start + 1))));
        }
    } else if (fTotalFilesToProcess > 0) {
        noteLine(tab(Format(T::_VMNTotalFilesToProcess, fTotalFilesToProcess)));
    }
    // Called outside the branch above, so tools that do not parse source text report their
    // stop-list results too.
    AddStopListNotes();
}

// Needs the stop-list counters of the base lists, so it has something to say only once a stop list
// has been applied. The types count alone decides whether a list is noted; its tokens line then
// follows even if that count is 0.
void TVelmorianholder::AddStopListNotes() {
    for (const auto* list : fVMBaseLists) {
        if (list->stoplist_types_found <= 0) continue;
        noteLine(u"\t" + Holder_list_kinds::ListTypeName(list->ListType()));
        noteLine(u"\t\t" +
                 u(Format(T::_VMFunctionNFound, Format(T::_VMAdjNoun, T::_VMStopList, T::_VMTypes),
                          list->stoplist_types_found)));
        noteLine(u"\t\t" +
                 u(Format(T::_VMFunctionNFound, Format(T::_VMAdjNoun, T::_VMStopList, T::_VMTokens),
                          list->stoplist_tokens_removed)));
    }
}

// Builds a one-line summary of the contexts in use, the between contexts first and the within
// contexts after them. The result is empty when neither selection is switched on.
std::u16string TVelmorianholder::SelectingOrCuttingTextFiles() const {
    std::u16string s;
    // The getter is a parameter because the two kinds of context come from different settings
    // units; both fill a record from a number that starts at 1.
    auto addContexts = [&s](const char* label, int32_t count, auto get) {
        s += u(label) + u": ";
        for (int32_t c = 1; c <= count; ++c) {
            TContextRecW rec;
            get(c, rec);
            if (!rec.IsEmpty()) s += rec.FindText() + u",";
        }
    };
    if (Holder_settings::GetTextSelectingBetween()) {
        addContexts(T::_VMOnlyIf, kBetweenContexts, Holder_settings::GetTextSelectBetweenContext);
    }
    if (Tag_settings::GetTextSelectingWithin()) {
        addContexts(T::_VMParts, kWithinContexts, Tag_settings::GetTextSelectWithinContext);
    }
    // Each context leaves a comma behind it, so the contexts A and B end as "A,B,". The last comma
    // becomes a space here; one between the two groups stays as their separator. If all contexts
    // were empty the text already ends in a space and is left alone.
    if (!s.empty() && s.back() == u',') s.back() = u' ';
    return s;
}

// Counts the formats that occur, not the files: counters of 3, 0 and 2 give 2.
int32_t TVelmorianholder::TotalVMFormats() const {
    const auto& f = AllFilesHandledInfo.per_format;
    return static_cast<int32_t>(std::count_if(f.begin(), f.end(), [](int32_t n) { return n > 0; }));
}

// Joins one entry per format that occurs; the comma goes in before an entry, so none is left at
// the end.
std::u16string TVelmorianholder::TotalVMFormatStrs() const {
    std::u16string s;
    for (int32_t f = 0; f < TMultipleFilesHandledRec::kFormats; ++f) {
        const int32_t n = AllFilesHandledInfo.per_format[static_cast<size_t>(f)];
        if (n <= 0) continue;
        if (!s.empty()) s += u",";
        s += u(Format(T::_VMTotalVMFormats, n, T::_VMFormatNames[f]));
    }
    return s;
}

// One format, or none, is not a mixture, so the warning needs at least two formats with files. The
// counters must be filled first.
void TVelmorianholder::WarnAboutMixedFormats() {
    if (TotalVMFormats() <= 1) return;
    Velmor_error_dlgs::WarnAboutAndRecommend(this, u(T::_VMUnicode), u(T::_VMConvertIntoUnicode),
                                             u(Format(T::_VMMIxedFormats, TotalVMFormatStrs())),
                                             1242);
}

// Puts n into the question but does not compare it with a limit, so the caller decides when there
// are too many files. The user's answer is passed back and nothing is stopped here.
bool TVelmorianholder::WarnTooManyFilesInZipfile(int32_t n) {
    return Velmor_error_dlgs::WarnAboutAndASKOK(
        this, u(T::_VMZipping),
        u(Format(T::_VMNTotalFilesToProcess, n)) + u": " + u(T::_VMZipFileWillBeInSections), 1780);
}
