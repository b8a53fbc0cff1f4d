// TMyStreamableStringlist: a list of texts that reads and writes itself in a stream
// (key-word rows carry one; holders keep their notes in one). Each line may hold a
// number (TVMStringList's object); the number is not stored.
// Stream form: docs/formats/keyword-list-stream.md ("Streamable string list").
#pragma once

#include <cstdint>
#include <string>

#include "platform/list_framework/vm_list_types.h"

class TVMStream;

class TMyStreamableStringlist : public TVMStringList {
public:
    // A line longer than this is damage when read.
    static constexpr int32_t kMaxLineUnits = 1 << 20;

    // int32 count, then each line as WriteAString. Throws EStreamError on a write failure.
    void SaveToStream(TVMStream& s) const;
    // Replaces the lines. False (list unchanged, reason in LastError()) on a short or
    // damaged stream.
    bool ReadFromStream(TVMStream& s);
    const std::string& LastError() const { return fLastError; }

private:
    std::string fLastError;
};
