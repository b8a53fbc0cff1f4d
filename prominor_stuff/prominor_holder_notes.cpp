// The notes and log lines of T_WholeProminorHolder.
#include <cstdio>
#include <cstring>
#include <string>

#include "concordance/plot_texts.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/holder/holder_texts.h"
#include "foundation/lists/list_texts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "prominor_stuff/kwdb_texts.h"
#include "prominor_stuff/prominor_holder.h"
#include "prominor_stuff/prominor_holder_texts.h"

namespace {
namespace T = Prominor_holder_texts;
namespace H = Holder_texts;
using Vm_format::Format;

std::u16string u(const std::string& s) { return Utf8ToU16(s); }
std::u16string tab(const std::string& s) { return u"\t" + u(s); }

std::string decimals(float v) {
    char buf[32];
    // The value is turned into text here because the note that uses it takes it through %s. A
    // setting of 5 gives "5.00", and snprintf cuts a number too long for the buffer instead of
    // overrunning it.
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}

// The language name of a key-words settings record (51 units at offset 936).
std::u16string languageName(const TVM_prominor_settings_type32& s) {
    TTextSettingsRec ts;
    // Only the language part of the record is overwritten, so the other fields of ts keep their
    // defaults. LanguageName must therefore need nothing beyond that part.
    std::memcpy(ts.bytes.data(), s.language_part, TTextSettingsRec::kLanguagePartSize);
    return Holder_text_settings::LanguageName(ts);
}
}  // namespace

void T_WholeProminorHolder::AddTextSettingsNotes() {
    syncRegisteredLists();
    if (fKWList) {
        // This is a working copy of the holder's settings. The key-word list's own language part
        // is laid over it and the result handed back before the base class adds its notes, so the
        // holder's language matches the list at that point.
        TTextSettingsRec ts = TextSettings();
        std::memcpy(ts.bytes.data(), fKWList->KWSettings.language_part,
                    TTextSettingsRec::kLanguagePartSize);
        SetTextSettings_Language(ts);
    }
    TVelmorianholder::AddTextSettingsNotes();
    // The list type decides which block is added, and the pointer test covers a file of that type
    // whose list does not exist.
    if (MainFile.list_type == kListTypeKeyWords && fKWList) addKeyWordsNotes();
    if (MainFile.list_type == kListTypeKWDatabase && fKWDBList) addDatabaseNotes();
}

void T_WholeProminorHolder::addDatabaseNotes() {
    namespace D = Kwdb_texts;
    TMyStreamableStringlist& notes = MainNotes();
    const TVMStringList details = fKWDBList->DetailsOfCurrentSettings();
    for (const auto& item : details.Items()) notes.Add(u"\t" + item.text);
    // These are the files that did not meet the database settings. The list is only read here, and
    // when it is empty the notes end with the details above.
    const TVMStringList& dud = fKWDBList->fComputeKWDBFiles;
    if (dud.Count() == 0) return;
    notes.Add(tab(Format(D::_VMTotalXEquals, D::_VMFilesNotMeetingSettings, dud.Count())));
    // The total line counts all the files, but at most four are named. With 6 files the notes say
    // 6, name the first four and add the "etc" line; with exactly 4 there is no "etc".
    constexpr int32_t kNamesShown = 4;
    for (int32_t i = 0; i < dud.Count() && i < kNamesShown; ++i) notes.Add(u"\t\t" + dud.Text(i));
    if (dud.Count() > kNamesShown) notes.Add(u"\t\t" + u(D::_VMEtc));
    notes.Add(u"\t\t" + u(D::_VMSaveTextFileDataCanList));
}

void T_WholeProminorHolder::addKeyWordsNotes() {
    TMyStreamableStringlist& notes = MainNotes();
    auto addDetails = [&notes](const TVMStringList& details) {
        for (const auto& item : details.Items()) notes.Add(u"\t" + item.text);
    };
    addDetails(fKWList->DetailsOfCurrentSettings());
    if (fPlots) addDetails(fPlots->DetailsOfCurrentSettings());
    const TVM_prominor_settings_type32& s = fKWList->KWSettings;
    // The consistency note applies to runs over many texts only. The test on considered also keeps
    // the division below from dividing by zero.
    if (s.many_texts != 0 && last_pass.below_threshold > 0 && last_pass.considered > 0) {
        // The product is formed in 64 bits because a count above 21,474,836 times 100 would
        // overflow an int32. The division drops the fraction, so 1 word ignored out of 3 is shown
        // as 33.
        const int64_t percent =
            static_cast<int64_t>(last_pass.below_threshold) * 100 / last_pass.considered;
        notes.Add(tab(
            Format(T::_VMPercentKWsIgnoredforConsistency, percent, decimals(s.min_texts_percent))));
    }
    // Minimal processing ends the notes here, so neither the stop-list lines nor the counts of
    // links, clusters and plots follow.
    if (Velbuf::GetFastMinimalProcessing(My_types_mini::current_tool_var)) {
        notes.Add(tab(T::_VMMinimalProcessing));
        return;
    }
    // Both stop-list lines depend on the number of types found, so the token count is not shown
    // when no type matched.
    if (fKWList->stoplist_types_found > 0) {
        notes.Add(
            tab(Format(H::_VMFunctionNFound, Format(H::_VMAdjNoun, H::_VMStopList, H::_VMTypes),
                       fKWList->stoplist_types_found)));
        notes.Add(
            tab(Format(H::_VMFunctionNFound, Format(H::_VMAdjNoun, H::_VMStopList, H::_VMTokens),
                       fKWList->stoplist_tokens_removed)));
    }
    // The three counts below are written for a single source text only.
    if (s.many_texts != 0) return;
    // A list that does not exist counts as 0, so its line is still written and reads as none
    // found.
    const int32_t links = fKWLinks ? fKWLinks->Count() : 0;
    const int32_t clusters = fClusterList ? fClusterList->Count() : 0;
    const int32_t plots = fPlots ? fPlots->Count() : 0;
    notes.Add(tab(Format(H::_VMFunctionNFound,
                         Format(H::_VMAdjNoun, List_texts::_VMKeyword, T::_VMLinks), links)));
    notes.Add(tab(Format(H::_VMFunctionNFound, T::_VMClusters, clusters)));
    notes.Add(tab(Format(H::_VMFunctionNFound, Plot_texts::_VMPlots, plots)));
}

// Both parameters are ignored, and the lines come from the current key-word settings alone. The
// method does not test whether logging is on, so that is left to the caller or to AddToLog.
void T_WholeProminorHolder::WriteSettingsToLog(bool, const std::u16string&) {
    const TVM_prominor_settings_type32 s = KWSettings();
    Vm_log::AddToLog(std::string(T::_VMSettings) + ":");
    Vm_log::AddToLog(std::string(H::_VMLanguage) + ": " + U16ToUtf8(languageName(s)));
    Vm_log::AddToLog(std::string(T::_VMReferenceCorpus) + ": " + U16ToUtf8(s.ReferenceName()));
    Vm_log::AddToLog(std::string(T::_VMSourceText) + ": " + U16ToUtf8(s.SourceName()));
}
