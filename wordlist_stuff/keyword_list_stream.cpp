// Stream of TKeyWordList: a reserved byte, the list stream (rows by their version) and
// the statistics list. Layout: docs/formats/keyword-list-stream.md.
#include <exception>

#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/keyword_list.h"

// Writes the parts in the order ReadFromStream expects them. A failure ends the save at once, with
// fStreamError telling which part failed, and what was already written stays in the stream.
bool TKeyWordList::SaveToStream(TVMStream& Stream) {
    fStreamError.clear();
    // Comes before the rows go out, because their layout follows the version number. A number
    // above kKeywordListVersion is left as it is.
    if (GetVersionNumber() < kKeywordListVersion) SetVersionNumber(kKeywordListVersion);
    try {
        Stream.WriteByte(0);
    } catch (const std::exception& e) {
        fStreamError = e.what();
        return false;
    }
    if (!TVMEldestSister::SaveToStream(Stream)) {
        fStreamError = ListStreamError();
        return false;
    }
    if (!fKWStats->SaveToStream(Stream)) {
        fStreamError = fKWStats->LastFileError();
        return false;
    }
    return true;
}

bool TKeyWordList::ReadFromStream(TVMStream& Stream) {
    fStreamError.clear();
    lowest_row_freq = INT32_MAX;
    highest_row_freq = 0;
    bool ok = true;
    try {
        Stream.ReadByte();  // reserved
    } catch (const std::exception& e) {
        fStreamError = e.what();
        ok = false;
    }
    // Each part is read only if the one before it succeeded, since after a failure the stream no
    // longer stands at the start of the next part.
    if (ok && !TVMEldestSister::ReadFromStream(Stream)) {
        fStreamError = ListStreamError();
        ok = false;
    }
    if (ok) {
        if (IsTextFormatUnicode()) SetUnicode(true);
        if (!fKWStats->ReadFromStream(Stream)) {
            fStreamError = "statistics: " + fKWStats->LastFileError();
            ok = false;
        } else if (Stats_list::HasStandardHeadingsOf(fKWStats->GridHeadings(),
                                                     kListTypeStatistics)) {
            fKWStats->SetGridKind(kGridFilenames);
            fKWStats->ConvertToFilenamesList();
        }
    }
    // Both flags are worked out again from the rows, also after a failed read, for whatever rows
    // are then in the list.
    has_BIC_Scores = false;
    has_LOGR_scores = false;
    int32_t withoutTexts = 0;
    for (int32_t i = 0; i < Count(); ++i) {
        const TKeyWordEntry* e = Entry(i);
        if (!e) continue;
        if (e->data().log_ratio != 0) has_LOGR_scores = true;
        if (e->data().BIC != 0) has_BIC_Scores = true;
        if (e->data().n_texts == 0) ++withoutTexts;
    }
    // True only if every row lacks a text count; one row with n_texts above 0 is enough to make it
    // false.
    StoredListInfo().SetSomeDataFieldsMissing(withoutTexts == Count());
    // The count before the cut is not stored: the rows read are what was obtained.
    n_actually_obtained = Count();
    return ok;
}
