// TKWDBTimelineList: the timeline of a key-words database's words over the dates of its
// texts (list type 6, grid kind 26), a younger sister of the database. It is read and
// written with the database.
//
// Until the timeline list of the word-list layer exists, this list keeps each stored
// row as it was read (the 105-byte record, the word, the period counts and scores) and
// writes it back unchanged; computing a timeline comes with that list.
// Stream: docs/formats/kdb-file.md ("Timeline").
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/list_sisters.h"
#include "platform/settings/settings_records.h"

class TKWDBList;

constexpr TGrid_alternatives kGridKWDBTimeline = 26;
// The timeline list version written now.
constexpr int32_t kKWDBTimelineVersion = 23;

class TKWDBTimelineEntry : public TVMBaseListObject {
public:
    static constexpr size_t kRecordBytes = 105;
    using TVMBaseListObject::TVMBaseListObject;

    // By the list's version: up to 21 an older 109-byte record and no scores; from 22
    // the 105-byte record and n_periods scores. False on a short or damaged stream.
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string MainWordOnly() const override { return word; }
    std::u16string_view MainWordAsPointer() const override { return word; }
    std::u16string GetAWordAsString(int32_t, int32_t) const override { return word; }

    // n_periods of the record (offset 25).
    int32_t NPeriods() const;

    std::array<uint8_t, kRecordBytes> record{};
    std::u16string word;
    std::vector<std::array<uint32_t, 2>> period_counts;  // (hits, words) per period
    std::vector<float> period_scores;
    int32_t read_version = kKWDBTimelineVersion;  // the version the entry reads by
};

class TKWDBTimelineList : public TVMYoungerSister_W_Overall {
public:
    // On holder APatrao, the timeline of AMainList; the settings library's timeline
    // settings.
    TKWDBTimelineList(TVMBaseHolder* APatrao, TKWDBList* AMainList);
    ~TKWDBTimelineList() override;

    // The list stream (version at least 23), the overall row, the 48 settings bytes.
    bool SaveToStream(TVMStream& Stream) override;
    // The list stream, the overall row, and from version 23 the settings. False (reason
    // in TimelineStreamError()) on a short or damaged stream.
    bool ReadFromStream(TVMStream& Stream) override;
    const std::string& TimelineStreamError() const { return fStreamError; }

    std::unique_ptr<TKWDBTimelineEntry> Overall_TimeLineEntry;
    TTimeLineSettingsRec fTimeLine_Settings;

private:
    std::string fStreamError;
};
