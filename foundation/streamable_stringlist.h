// TMyStreamableStringlist: a list of text lines that writes itself into a results
// file (the holder's notes) and saves itself as a plain UTF-16 text file.
// Stream form: docs/formats/results-file.md ("Notes").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TVMStream;

class TMyStreamableStringlist {
public:
    int32_t Count() const { return static_cast<int32_t>(fLines.size()); }
    // REQUIRES: 0 <= i < Count().
    const std::u16string& Strings(int32_t i) const { return fLines.at(static_cast<size_t>(i)); }
    void Add(std::u16string line) { fLines.push_back(std::move(line)); }
    void AddStrings(const TMyStreamableStringlist& other);
    void Clear() { fLines.clear(); }
    const std::vector<std::u16string>& Lines() const { return fLines; }
    // The lines joined, each ended by a line break ("\r\n").
    std::u16string Text() const;

    // int32 count, then each line as a length-prefixed UTF-16 string.
    void SaveToStream(TVMStream& s) const;
    // Throws EStreamError on a short or damaged stream; the list is then unchanged.
    void ReadFromStream(TVMStream& s);

    // The lines as a UTF-16 text file with a byte-order mark, written atomically.
    // Throws EStreamError when the file cannot be written.
    void SaveToFile(const std::string& path) const;

    bool operator==(const TMyStreamableStringlist&) const = default;

private:
    std::vector<std::u16string> fLines;
};
