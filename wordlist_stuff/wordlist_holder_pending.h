// A stand-in for what the word-list holder owns but this build does not have yet: the
// relationships list of a text index (list type 28).
//
// TPlaceholderList is a list that never holds rows: it writes the common list stream
// with no rows and reads such a stream back. A stored list that has rows (written by
// a build that has the real list) fails to read cleanly ("rows of <type> cannot be
// read by this build") rather than being misread. Where its stream sits in a
// word-list file: docs/formats/wordlist-file.md.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/lists/list_sisters.h"

class TPlaceholderList : public TVMEldestSister {
public:
    TPlaceholderList(TVMBaseHolder* APatrao, int32_t signature, TVelmorianList ListType);
    ~TPlaceholderList() override;

    // Two empty stand-ins merge to an empty one: true.
    bool MergeWith(TVMSister& Another) override;
};
