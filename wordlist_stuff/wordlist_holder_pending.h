// Stand-ins for what the word-list holder owns but this build does not have yet: the
// relationships list of a text index (list type 28) and the index handler that holds it.
//
// TPlaceholderList is a list that never holds rows: it writes the common list stream
// with no rows and reads such a stream back. A stored list that has rows (written by
// a build that has the real list) fails to read cleanly ("rows of <type> cannot be
// read by this build") rather than being misread. Where its stream sits in a
// word-list file: docs/formats/wordlist-file.md.
//
// TPlaceholderIndexHandler holds only what the holder's file part asks of an index:
// its relationships list and the index file's name. It is never ready to compute.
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

class TPlaceholderIndexHandler {
public:
    TPlaceholderIndexHandler(TVMBaseHolder* holder, int32_t signature);

    TPlaceholderList& RelationshipsList() { return *fRelationships; }
    // Puts a list read from a file in place of the current one. REQUIRES: list given.
    void SetRelationshipsList(std::unique_ptr<TPlaceholderList> list) { fRelationships = std::move(list); }
    // The index file the relationships belong to (the parent file of a type-28 file).
    std::u16string IndexFilename;
    // The text index is not built yet: an index word list is never made.
    bool ReadyToStartComputing() const { return false; }

private:
    std::unique_ptr<TPlaceholderList> fRelationships;
};
