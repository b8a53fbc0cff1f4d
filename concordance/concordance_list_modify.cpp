// TConcordanceList::ModifySourceTexts: set texts or markers written into the user's
// source texts. Nothing is changed without the user's yes; a text that changed since
// it was concordanced is left alone; each changed text keeps a backup and is replaced
// by a new file renamed into place.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <exception>
#include <map>

#include "concordance/concordance_list.h"
#include "concordance/quindle_filenames.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/code_pages.h"
#include "platform/text/file_formats.h"
#include "platform/text/julian_dates.h"
#include "platform/text/utf.h"

namespace {
// The two values that how may take in ModifySourceTexts. Any other value returns an empty result
// before a file is looked at.
constexpr int32_t kInsertSetTexts = 1;
constexpr int32_t kMarkPhrases = 2;
// Used for texts that are neither UTF-16 nor UTF-8, in which one byte stands for one character.
// bytesOfCharacters counts on that.
constexpr int32_t kEightBitCodePage = 1252;

// Offsets refer to the text as it was read, not to the new text being built, so one insertion
// never shifts the offset of another.
struct TInsertion {
    int64_t at = 0;  // byte offset in the text
    std::string bytes;
};

// text in the text's own encoding.
std::string encoded(const std::u16string& text, uint8_t format) {
    std::string out;
    switch (format) {
        case File_utils::kFormatUtf16:
        case File_utils::kFormatUtf16BE:
            for (char16_t c : text) {
                // Each unit is split into two bytes, and the format decides which goes first.
                // Writing the wrong order would put unreadable characters into the user's text.
                const char lo = static_cast<char>(c & 0xFF);
                const char hi = static_cast<char>(c >> 8);
                out.push_back(format == File_utils::kFormatUtf16 ? lo : hi);
                out.push_back(format == File_utils::kFormatUtf16 ? hi : lo);
            }
            return out;
        case File_utils::kFormatUtf8:
            return U16ToUtf8(text);
        default:
            return Code_pages::FromUtf16(kEightBitCodePage, text);
    }
}

// The bytes of n characters (UTF-16 units) of the text from byte at; -1 past the end.
int64_t bytesOfCharacters(const std::vector<uint8_t>& text, int64_t at, int32_t n, uint8_t format) {
    // The result is a length counted from at, not an offset. In UTF-8 an e with an acute accent
    // followed by t is three bytes, so n = 2 gives 3, while UTF-16 gives 4 and an eight-bit text
    // 2.
    const int64_t size = static_cast<int64_t>(text.size());
    if (format == File_utils::kFormatUtf16 || format == File_utils::kFormatUtf16BE) {
        const int64_t b = 2 * static_cast<int64_t>(n);
        return at + b <= size ? b : -1;
    }
    if (format != File_utils::kFormatUtf8) return at + n <= size ? n : -1;
    int64_t i = at;
    for (int32_t units = 0; units < n; ++i) {
        // Running out of bytes before n units are counted gives -1, and the caller then leaves
        // that hit unmarked.
        if (i >= size) return -1;
        const uint8_t c = text[static_cast<size_t>(i)];
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        // hit_characters counts UTF-16 units, so a four-byte character uses up two of them.
        units += c >= 0xF0 ? 2 : 1;        // four bytes: a surrogate pair
    }
    while (i < size && (text[static_cast<size_t>(i)] & 0xC0) == 0x80) ++i;
    // The loop stops just after a lead byte, so the continuation bytes behind it are stepped over
    // first. Otherwise the closing marker would split a character.
    return i - at;
}

// False for a missing path and for anything that isn't a regular file, such as a folder. In that
// case size and julian are left unchanged.
bool statOf(const std::string& path, int64_t& size, double& julian) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<int64_t>(st.st_size);
    julian = Juliandateroutines::JulianDateOfUnixTime(static_cast<int64_t>(st.st_mtime));
    return true;
}

// Takes the first name not in use, so an earlier backup isn't overwritten. If a.txt.bak exists the
// next is a.txt.bak2, then a.txt.bak3.
std::string backupName(const std::string& path) {
    struct stat st {};
    std::string name = path + ".bak";
    for (int n = 2; ::stat(name.c_str(), &st) == 0; ++n) name = path + ".bak" + std::to_string(n);
    return name;
}

std::string stamp() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
}  // namespace

// Works in three stages: collect the lines that ask for a change, get one yes for all the texts,
// then handle each text by itself. A failure in one text is recorded and the others still go
// ahead. The argument dated affects nothing but the stamp in the log.
TConcordanceList::TModifyResult TConcordanceList::ModifySourceTexts(int32_t how, char16_t SW_char,
                                                                    const std::u16string& initials,
                                                                    bool dated) {
    TModifyResult result;
    TVMEldestSister::ModifySourceTexts();
    if (!fFileList || (how != kInsertSetTexts && how != kMarkPhrases)) return result;
    const TVMStringList words = SearchWordsAsStringlist();
    // The set text: the predefined Set column's, else the line's own (column 2).
    const int32_t set = PredefinedSetColumn() >= 0 ? PredefinedSetColumn() : Conc_columns::kSet;

    // The texts to change (by original text number) and the lines of each.
    std::map<int32_t, std::vector<int32_t>> rowsOfText;
    for (int32_t i = 0; i < Count(); ++i) {
        const TConcordanceEntry* line = Line(i);
        // Deleted and foreign lines ask for no change. Foreign lines are left out again below when
        // positions are moved.
        if (!line || GetDeleted(i) || IsForeignLine(line->fData)) continue;
        const TQuindleEntryRec& r = line->fData;
        // Text numbers start at 1, so 0 or less names no text, and a negative position can't be
        // inserted at.
        if (r.filenum_1_based_original < 1 || r.byte_position < 0) continue;
        if (how == kInsertSetTexts && GetACategoryString(i, set).empty()) continue;
        // Marking is for phrases, so the line's search word must exist and hold a space. A line
        // found by a single word is passed over.
        if (how == kMarkPhrases && (r.sw_number < 0 || r.sw_number >= words.Count() ||
                                    words.Text(r.sw_number).find(u' ') == std::u16string::npos))
            continue;
        rowsOfText[r.filenum_1_based_original].push_back(i);
    }
    // With nothing to change, the user isn't asked at all.
    if (rowsOfText.empty()) return result;

    std::u16string names;
    for (const auto& [text, rows] : rowsOfText)
        names += u"\n" + fFileList->FullFilename(text - 1, true);
    if (!Velmor_error_dlgs::OKToDoX(
            Patrao(), u"These source texts will be changed (a backup of each is kept):" + names +
                          u"\n\nChange them?")) {
        // Tells the caller that the user said no, as opposed to there having been nothing to do.
        result.asked_and_declined = true;
        return result;
    }

    for (const auto& [text, rows] : rowsOfText) {
        // Map keys count texts from 1 and the file list from 0, hence text - 1.
        const TQuindleFilenameEntryRecPlus rec = fFileList->Record(text - 1, true);
        const std::u16string name = rec.full_filename;
        const std::string path = U16ToUtf8(name);
        int64_t size = 0;
        double julian = 0;
        // A text read out of a zip archive has no file of its own to change.
        if (rec.additional.KindOfFile == File_utils::kFormatZipped || !statOf(path, size, julian)) {
            result.texts_failed.push_back(name);
            continue;
        }
        // What the concordance read: the same size and (when known) the same date.
        if (size != rec.additional.file_size ||
            (rec.additional.TextualDateAndTime != 0 &&
             std::abs(julian - rec.additional.TextualDateAndTime) > 0.5 / 86400)) {
            result.texts_changed_since.push_back(name);
            continue;
        }
        try {
            const std::vector<uint8_t> old = ReadWholeFile(path);
            // The file could have changed between the stat and the read. The offsets below are
            // checked against size, so the buffer has to be exactly that long.
            if (static_cast<int64_t>(old.size()) != size) {
                result.texts_changed_since.push_back(name);
                continue;
            }
            // The encoding the byte positions were counted in.
            const uint8_t format = File_utils::FileBufferType(
                old.data(), std::min(old.size(), File_utils::kFormatSampleBytes));
            std::vector<TInsertion> inserts;
            for (int32_t row : rows) {
                const TQuindleEntryRec& r = Line(row)->fData;
                // A position equal to size is allowed and adds to the end of the text. Anything
                // beyond it would make the copying below read outside the buffer.
                if (r.byte_position > size) continue;
                if (how == kInsertSetTexts) {
                    std::u16string t = GetACategoryString(row, set);
                    if (!initials.empty()) t += u" tid=\"" + initials + u"\"";
                    inserts.push_back({r.byte_position, encoded(t, format)});
                } else {
                    // The length is measured in the bytes just read, because the line stores its
                    // hit in characters while the insertions need bytes.
                    const int64_t hit =
                        bytesOfCharacters(old, r.byte_position, r.hit_characters, format);
                    if (hit < 0) continue;
                    const std::string mark = encoded(std::u16string(1, SW_char), format);
                    // Two insertions for each hit, one at its start and one just after its end, so
                    // result.insertions goes up by two.
                    inserts.push_back({r.byte_position, mark});
                    inserts.push_back({r.byte_position + hit, mark});
                }
            }
            // If all of this text's lines were passed over, no backup is made and the file isn't
            // rewritten.
            if (inserts.empty()) continue;
            // Earlier insertions first at each place, so the text reads in line order.
            std::stable_sort(inserts.begin(), inserts.end(),
                             [](const TInsertion& a, const TInsertion& b) { return a.at < b.at; });
            std::string fresh;
            fresh.reserve(old.size() + inserts.size() * 16);
            int64_t from = 0;
            for (const TInsertion& ins : inserts) {
                // Copies the old bytes up to each insertion, which needs the offsets in rising
                // order. Two insertions at one offset give an empty copy between them, and their
                // bytes follow each other.
                fresh.append(reinterpret_cast<const char*>(old.data()) + from,
                             static_cast<size_t>(ins.at - from));
                fresh += ins.bytes;
                from = ins.at;
            }
            fresh.append(reinterpret_cast<const char*>(old.data()) + from,
                         static_cast<size_t>(size - from));

            // The backup is written first. If it throws, the catch below is reached with the
            // source text still as it was.
            WriteWholeFileAtomically(backupName(path), old.data(), old.size());
            WriteWholeFileAtomically(path, fresh.data(), fresh.size());

            // Lines after an insertion move by it; a line keeps its place at its own.
            for (int32_t i = 0; i < Count(); ++i) {
                // Runs over all the lines of this text, not just those that asked for an
                // insertion, since the others have moved too. For example, with 3 bytes inserted
                // at 10 and at 50, a line at 50 moves to 53 and one at 80 to 86.
                TConcordanceEntry* line = Line(i);
                if (!line || line->fData.filenum_1_based_original != text ||
                    IsForeignLine(line->fData))
                    continue;
                int64_t moved = 0;
                for (const TInsertion& ins : inserts)
                    if (ins.at < line->fData.byte_position)
                        moved += static_cast<int64_t>(ins.bytes.size());
                line->fData.byte_position = static_cast<int32_t>(
                    std::min<int64_t>(line->fData.byte_position + moved, INT32_MAX));
            }
            // The recorded size and date are brought up to date. Without this the next call would
            // take the program's own change for one made elsewhere and leave the text alone.
            if (TQuindleFilenameEntry* e = fFileList->Entry(fFileList->RowOf(text - 1, true))) {
                int64_t newSize = 0;
                double newDate = 0;
                if (statOf(path, newSize, newDate)) {
                    e->EntryRec().additional.file_size = newSize;
                    e->EntryRec().additional.TextualDateAndTime = newDate;
                }
            }
            ++result.texts_changed;
            result.insertions += static_cast<int32_t>(inserts.size());
            // The count is of insertions, so in a phrase run it is twice the number of hits
            // marked.
            Vm_log::AddToLog((dated ? stamp() + " " : std::string()) + "changed " + path + ": " +
                             std::to_string(inserts.size()) + " insertions");
        } catch (const std::exception& e) {
            // Positions and the recorded size are changed after both files are written, so an
            // exception from either write leaves the lines as they were.
            Vm_log::AddToLog("ModifySourceTexts: " + path + ": " + e.what());
            result.texts_failed.push_back(name);
        }
    }
    // Failures are reported after the loop, so no message box interrupts the work on the remaining
    // texts.
    for (const std::u16string& name : result.texts_failed)
        Velmor_error_dlgs::FailedToSave(Patrao(), name);
    if (!result.texts_changed_since.empty()) {
        std::u16string list;
        for (const std::u16string& name : result.texts_changed_since) list += u"\n" + name;
        Velmor_error_dlgs::InformationMessage(
            Patrao(),
            u"These source texts have changed since the concordance was made and "
            u"were left as they are:" +
                list);
    }
    if (result.texts_changed > 0) SetModifiedFlag(2);  // byte positions moved
    return result;
}
