/*
 * Each collocate row gets its statistics from four numbers: the joint count, the two words'
 * frequencies in the reference list and the reference total, together with the span. A first pass
 * over the rows gathers the distinct search words and can still stop with an error before anything
 * in the list has changed. A second pass fills the rows and builds the details text in memory.
 * That text goes to disk last, so a failed save does not undo the statistics.
 */
#include "concordance/collocate_relationships.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include "concordance/collocate_list.h"
#include "foundation/lists/stats_list.h"
#include "platform/runtime/maths_routines.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_entry.h"

namespace {
// -999998 is a whole number below 2 to the 24th in size, so a float holds it exactly.
constexpr float kNoValue = static_cast<float>(Maths_routines::kNoRelationshipValue);

void setNoValues(TCollocateEntry& e) { e.data.relationships.fill(kNoValue); }

// 64 bytes are enough for the statistics: the largest float needs 39 digits before the point, and
// sign, point and four decimals make 45.
std::u16string fixed4(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return Utf8ToU16(buf);
}

bool writeUtf16(const std::u16string& name, const std::u16string& text) {
    try {
        WriteUtf16TextFileAtomically(U16ToUtf8(name), text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The reference frequency of a word; -1 when the list lacks it.
int32_t referenceFrequency(TVMWordList& reference, const std::u16string& w, bool caseSensitive,
                           bool fullLemma) {
    const int32_t row = reference.Find_WordStr(w, caseSensitive);
    const TWordlistEntry* e = row >= 0 ? reference.WordlistEntry(row) : nullptr;
    // -1 keeps a missing word apart from one listed with frequency 0, which the caller accepts.
    if (!e) return -1;
    return fullLemma ? e->data.freq : static_cast<int32_t>(e->OwnFrequency());
}
}  // namespace

std::u16string Collocate_relationships::DetailsFilename(const std::u16string& aName) {
    std::filesystem::path p(U16ToUtf8(aName));
    // Only the last extension goes: a.b.txt becomes a.b.details.txt, and a name without one has
    // the new ending added.
    p.replace_extension(".details.txt");
    return Utf8ToU16(p.string());
}

TCollocateRelationshipResult ComputeCollocateRelationships(
    TVMWordList& reference, const TVMStatsList& referenceStats, TCollocateList& list,
    const std::u16string& details_filename, const TGetUserSpecifiedFrequency& getFrequency,
    bool Full_lemma_processing, bool case_sensitively, int32_t column_for_joint) {
    TCollocateRelationshipResult result;
    const int32_t total = referenceStats.Overall_stats.tokens;
    // Positions are centred on 50, so a left span of 45 and a right span of 55 give 5 and 5.
    const Maths_routines::SpanPair span{50 - list.LeftSpan(), list.RightSpan() - 50};

    // Each distinct search word's reference frequency (-1 not known).
    std::map<std::u16string, int32_t> swFreqs;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TCollocateEntry* e = list.Row(i);
        if (!e || e->search_word.empty() || swFreqs.count(e->search_word)) continue;
        int32_t f =
            referenceFrequency(reference, e->search_word, case_sensitively, Full_lemma_processing);
        if (f < 0 && e->search_word.find(u' ') != std::u16string::npos && getFrequency) {
            const int32_t given = getFrequency(e->search_word);
            if (given >= 1) f = given;
        }
        // A frequency of -1 is stored too, so a missing word is neither looked up nor asked about
        // again on later rows.
        swFreqs[e->search_word] = f;
    }
    // With two or more search words a missing one is no error; its rows just get no values below.
    if (swFreqs.size() == 1 && swFreqs.begin()->second < 0) {
        result.error = Collocate_relationships::kSearchWordNotFound;
        return result;
    }

    std::u16string details;
    int32_t found = 0;
    // Put back after the loop; while it is 1 the count columns would yield percentages, which
    // cannot serve as a joint count.
    const uint8_t display = list.CollocateSettings.spare_setting_of_showing_percentage;
    list.CollocateSettings.spare_setting_of_showing_percentage = 0;  // joint as a count
    for (int32_t i = 0; i < list.Count(); ++i) {
        TCollocateEntry* e = list.Row(i);
        if (!e) continue;
        const double v = list.NumericalData(column_for_joint, i);
        // Halves round up, so 2.5 gives 3; anything under 0.5 ends as 0, which the test below
        // turns into no values.
        const int32_t joint = v <= 0 ? 0 : static_cast<int32_t>(std::lround(v));
        const auto sw = swFreqs.find(e->search_word);
        const int32_t f1 = sw == swFreqs.end() ? -1 : sw->second;
        const int32_t f2 =
            referenceFrequency(reference, e->word, case_sensitively, Full_lemma_processing);
        if (joint < 1 || f1 < 0 || f2 < 0) {
            setNoValues(*e);
            continue;
        }
        ++found;
        for (int32_t s = 0; s < TCollocateList::kStatistics; ++s)
            e->data.relationships[static_cast<size_t>(s)] = static_cast<float>(
                Maths_routines::RelationshipComputation(s, joint, f1, f2, total, span));
        if (!details_filename.empty()) {
            details += Utf8ToU16(Vm_format::Format("%s & %s:\t%d\t%d\t%d\t%d", e->word,
                                                   e->search_word, joint, f1, f2, total));
            for (float r : e->data.relationships) details += u'\t' + fixed4(r);
            details += u"\r\n";
        }
    }
    list.CollocateSettings.spare_setting_of_showing_percentage = display;
    list.SetRelationshipsPresent(true);
    list.CollocateSettings.saved_relationships_computed = true;
    result.computed = true;

    Vm_log::AddToLog(Vm_format::Format(
        "Case sensitive: %s. %d search-words, WList has %d words, Collocates = %d, column=%d",
        case_sensitively ? "true" : "false", static_cast<int32_t>(swFreqs.size()),
        reference.Count(), list.Count(), column_for_joint));
    Vm_log::AddToLog(Vm_format::Format("found: %d", found));

    if (!details_filename.empty()) {
        const std::u16string name = Collocate_relationships::DetailsFilename(details_filename);
        std::error_code ec;
        const bool exists = std::filesystem::exists(U16ToUtf8(name), ec);
        if (!exists || Velmor_error_dlgs::OKtoReplaceWithNewVersion(nullptr, name)) {
            std::u16string head = Utf8ToU16(Collocate_texts::_VMCollocateRelationship) + u" " +
                                  Utf8ToU16(Collocate_texts::_VMDetails) + u"\r\n";
            head += Utf8ToU16(Vm_format::Format("L%d R%d", span.left, span.right)) + u"\r\n";
            // The line starts with a tab because the first column of each row holds the word pair.
            head += u"\tjoint\tfrequency 1\tfrequency 2\ttotal";
            for (const char* n : Collocate_texts::kStatisticNames) head += u'\t' + Utf8ToU16(n);
            head += u"\r\n";
            if (!writeUtf16(name, head + details)) Velmor_error_dlgs::FailedToSave(nullptr, name);
        }
    }
    return result;
}
