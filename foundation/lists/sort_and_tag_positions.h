// TSortAndTagPosEntry: one row of a concordance list's sort-and-tag list, the merged
// sort and tag positions of the line being drawn: a span position's word or a tag run,
// with where it stands in the line's text.
#pragma once

#include <cstdint>

#include "platform/list_framework/vm_list_object.h"

class TVMBaseDataClass;

class TSortAndTagPosEntry : public TVMBaseListObject {
public:
    using TVMBaseListObject::TVMBaseListObject;

    int32_t span_position = 0;  // 0 to 101, 50 the node
    int32_t start = 0;          // its first character in the line
    int32_t length = 0;
    int32_t tag_number = 0;  // 1-based, 0 none
    bool is_tag = false;     // a tag run, not a word
};

// The start of the node's word (the entry at span position 50 that is no tag); -1 when
// the list has none.
int32_t NonTagCentreStart(const TVMBaseDataClass& list);
