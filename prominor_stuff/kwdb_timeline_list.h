// TKWDBTimelineList: the timeline of a key-words database's words over the dates of its
// texts (list type 6, grid kind 26), the word-list layer's timeline with the database as
// its main list. One row per database row not marked deleted, in database order; the
// hits of a row are its frequencies in its texts, at the dates of those texts. It is
// read and written with the database.
// Stream: docs/formats/timeline-list.md, inside docs/formats/kdb-file.md ("Timeline").
#pragma once

#include <cstdint>

#include "wordlist_stuff/timeline_list.h"

class TKWDBList;

constexpr TGrid_alternatives kGridKWDBTimeline = 26;
constexpr TVelmorianList kListTypeKWDBTimeline = 6;

class TKWDBTimelineEntry : public TTimeLineEntry {
public:
    using TTimeLineEntry::TTimeLineEntry;
};

class TKWDBTimelineList : public TVMTimelineList {
public:
    // On holder APatrao, the timeline of AMainList: TKWDBTimelineEntry rows, grid kind
    // 26 with its headings, the default sort.
    TKWDBTimelineList(TVMBaseHolder* APatrao, TKWDBList* AMainList);
    ~TKWDBTimelineList() override;

    // AList is the database: for each of its rows not marked deleted, each text t with
    // frequency f adds f hits to that row's timeline row at the date of text t.
    void ComputingTimeline_4_InsertTimeData(TVMBaseDataClass& AList) override;

    static TGridHeaderList DatabaseGridHeadings();
};
