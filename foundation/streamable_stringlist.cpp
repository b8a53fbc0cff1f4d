/*
 * Keeps text lines in order and turns them into stream data or the bytes of a UTF-16 file.
 * SaveToStream and ReadFromStream must agree: a count, then that many strings.
 */
#include "foundation/streamable_stringlist.h"

#include "platform/stream/vm_stream.h"

void TMyStreamableStringlist::AddStrings(const TMyStreamableStringlist& other) {
    fLines.insert(fLines.end(), other.fLines.begin(), other.fLines.end());
}

std::u16string TMyStreamableStringlist::Text() const {
    std::u16string t;
    for (const auto& line : fLines) {
        t += line;
        t += u"\r\n";
    }
    return t;
}

void TMyStreamableStringlist::SaveToStream(TVMStream& s) const {
    s.WriteInt32(Count());
    for (const auto& line : fLines) WriteAString(s, line);
}

void TMyStreamableStringlist::ReadFromStream(TVMStream& s) {
    const int32_t n = s.ReadCount(4);
    // The lines gather here and replace fLines only after the last read, so an exception leaves
    // the old ones.
    std::vector<std::u16string> lines;
    lines.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) lines.push_back(ReadAString(s));
    fLines = std::move(lines);
}

void TMyStreamableStringlist::SaveToFile(const std::string& path) const {
    const std::u16string text = u"\xFEFF" + Text();
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t c : text) {
        // Low byte first, whatever the machine: the mark U+FEFF goes out as FF FE.
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    WriteWholeFileAtomically(path, bytes.data(), bytes.size());
}
