// T_WholeWordlistHolder::ComparedWordlists: two word lists compared through the
// key-word computation the program installs.
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/runtime/globals.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist_holder.h"
#include "wordlist_stuff/wordlist_holder_texts.h"

namespace T = Wordlist_holder_texts;

namespace {
// One hook shared by the whole program, created on first use and empty until
// SetComparedWordlistsHook fills it.
TComparedWordlistsHook& compareHook() {
    static TComparedWordlistsHook hook;
    return hook;
}

// Drops the folder and the last extension only: "dir/my.words.lst" gives "my.words".
std::string bareName(const std::u16string& path) {
    return std::filesystem::path(U16ToUtf8(path)).stem().string();
}

std::string nowText() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
    return buf;
}

std::string realText(const char* fmt, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// Clears the busy flag on any way out of the scope, exceptions included. It does not raise the
// flag itself.
class TBusyOffAtEnd {
public:
    ~TBusyOffAtEnd() { My_types_mini::global_busy = false; }
};
}  // namespace

void T_WholeWordlistHolder::SetComparedWordlistsHook(TComparedWordlistsHook hook) {
    compareHook() = std::move(hook);
}

// Lets the installed hook do the comparison, then fits the resulting list into this holder and
// adds a note on the Dice coefficient. With no hook the default outcome is returned.
TComparedWordlistsOutcome T_WholeWordlistHolder::ComparedWordlists(
    const std::u16string& Wordlist1Filename, const std::u16string& WordList2Filename,
    uint8_t Ahandle_amount) {
    TBusyOffAtEnd busyOff;
    TComparedWordlistsOutcome out;
    if (!compareHook()) return out;
    out = compareHook()(*this, Wordlist1Filename, WordList2Filename, Ahandle_amount);
    // The list is moved out of the outcome, so callers receive out.list empty and find the result
    // in fProminorList instead.
    std::unique_ptr<TKeyWordList> list = std::move(out.list);
    // An outcome marked OK but without a list also counts as a failure.
    if (!out.OK || !list) {
        out.OK = false;
        return out;
    }
    if (out.TextFormat == kTextFormatUnicode) list->SetTextFormat(kTextFormatUnicode);
    list->SetPatrao(this);
    list->OnGetCentreOfMainForm = OnGetCentreOfMainForm();
    if (list->fKWStats) {
        list->fKWStats->SetPatrao(this);
        list->fKWStats->OnGetCentreOfMainForm = OnGetCentreOfMainForm();
    }
    // The note is built while list still owns the result; after the move into fProminorList below,
    // list is null.
    const std::string note =
        nowText() + "\t" +
        Vm_format::Format(T::_VMDiceCoefficientIs, list->wds_considered_for_Dice.first,
                          list->wds_considered_for_Dice.second,
                          realText("%g", list->KWSettings.max_p_value),
                          realText("%1.3f", list->DiceCoefficient));
    if (TGridHeading* h = list->GridHeadings().OfTrueColumn(Keyword_columns::kFreq))
        h->caption = Utf8ToU16(Vm_format::Format(T::_VMFreqInX, bareName(Wordlist1Filename)));
    if (TGridHeading* h = list->GridHeadings().OfTrueColumn(Keyword_columns::kRefFreq))
        h->caption = Utf8ToU16(Vm_format::Format(T::_VMFreqInX, bareName(WordList2Filename)));
    fProminorList = std::move(list);
    // Registration follows the move, so that the new list is already in place.
    TVelmorianholder::RegisterBaseLists();
    registerLists();
    MainNotes().Add(Utf8ToU16(note));
    return out;
}
