// Capture of concordance lines out of a source-text buffer (the text and its kinds,
// platform/text/char_kinds.h): the characters of one line around a hit, cleaned, and
// the sort positions of the words left and right of the hit. The concordance buffer
// processor owns one TConcLineCapture and calls it once per hit; the routines work in
// place over the caller's buffers and allocate only the line.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "concordance/quindle_entry.h"
#include "concordance/sort_info.h"
#include "platform/runtime/search_engines.h"

class TTextTagHandler;
class TVMBaseDataClass;

// Copies n kinds and n characters (2 bytes each when wide, else 1); answers n.
int32_t CopyAttributesAndText(const uint16_t* kindsIn, uint16_t* kindsOut, const void* textIn,
                              void* textOut, int32_t n, bool wide);
// Tag characters of kind code: those in the hit (widened back over the run of code
// just before it) are marked 0x0400; runs outside it get the fill character.
void BlankTagCharsOutsideHit(int32_t hitStart, void* lineStart, uint16_t* kinds, uint16_t code,
                             char16_t fill, int32_t hitLength, int32_t n, bool wide);
// Cleans a line from source into destination (which may be the same buffer): zero
// ends it, character 1 is dropped, 0x19 and 0x18 become "<" and ">", other characters
// up to 0x20 one space (runs collapse, except in text markers). A UTF-16 line ends
// with two spaces and a zero; an 8-bit line is padded with spaces to the input
// position read and ended with a zero. The kept kinds go to kindsOut (the rest of the
// n kinds zeroed). Answers the midpoint (the output position of the first hit
// character); lineLength gets the characters of the line without its zero.
// REQUIRES: destination holds n + 3 characters, kindsOut n.
int32_t CompactConcordanceLine(int32_t hitStart, int32_t hitEnd, const void* source,
                               void* destination, int32_t& hitSpaceCount, const uint16_t* kinds,
                               const uint16_t* kindsEnd, uint16_t* kindsOut, int32_t n, bool wide,
                               int32_t& lineLength);

// The span positions a line's sort positions cover: from the smallest of 45 and the
// spans' left positions to the largest of 55 and their right positions.
Search_engines::TSpanPositions SortPositionLimits(
    std::initializer_list<Search_engines::TSpanPositions> spans);

// The buffer a capture reads: text (wide or 8-bit) with one kind per character.
struct TConcCaptureBuffer {
    void* text_start = nullptr;
    uint16_t* kinds_start = nullptr;
    uint16_t* kinds_end = nullptr;  // one past the last character
    bool wide = true;
};

struct TCapturedLine {
    std::u16string line;       // the cleaned line (8-bit text one byte per unit)
    int32_t missing_left = 0;  // characters short of half a line before the hit
    int32_t midpoint = 0;
    int32_t hit_spaces = 0;  // space-like characters in the hit less the search word's
};

class TConcLineCapture {
public:
    static constexpr int32_t kMaxCharactersToSave = 32767;  // offsets are 16 bits

    // The line width (the concordance settings' characters to save), 1 to 32767.
    void SetCharactersToSaveOnDisk(int32_t n);
    int32_t CharactersToSaveonDisk() const { return fCharactersToSaveonDisk; }

    // Makes the line of one hit; false when less than one character is left.
    bool CaptureConcordanceLine(int32_t swSpaces, const TSearchFound_Rec& hit, TCapturedLine& out);
    // The kinds of the last line captured, position by position.
    const std::vector<uint16_t>& LineKinds() const { return fTempKinds; }

    // Fills SortInfo() for one hit from position left up to right (the rest zeroed).
    void ComputeLineSortPositions(const TSearchFound_Rec& hit, int32_t left, int32_t right,
                                  bool swContainsTag);
    const std::array<TSortInfoRec, kSpanPositions>& SortInfo() const { return fSortInfo; }
    // Positions left to right into the record: below 45 the left list (44 first), 45
    // to 55 the fixed ones, above 55 the right list (56 first).
    void CopySortPositionsTo(TQuindleEntryRec& r, int32_t left, int32_t right) const;

    TConcCaptureBuffer buffer;
    TTextTagHandler* tag_handler = nullptr;  // not owned; may be null
    bool tagfile_tags_wanted = false;        // re-mark kept tags over each line
    bool has_ignore_tags = false;            // the text settings' ignore tags
    int32_t tag_clearing_max = 1000;

private:
    int32_t fCharactersToSaveonDisk = 1000;
    std::vector<uint16_t> fTempKinds = std::vector<uint16_t>(1002);
    std::array<TSortInfoRec, kSpanPositions> fSortInfo{};
};

// The ends of sentences, paragraphs, headings and sections given to the lines of the
// unit that ended (their extras' end fields at 44 to 56).
class TTextStructureEnds {
public:
    // At the start of a text: no flags, and no line before lineCount is looked at.
    void Reset(int32_t lineCount) {
        fFlags.fill(false);
        fMarks.fill(lineCount);
    }
    void LineAdded() { fFlags.fill(true); }
    // ended: the ended units' numbers at 4, 8, 12, 16 (0 none), end values at 44 to 56.
    // lines: the concordance rows, newest last.
    void HandleEnds(const TSearchStatsRec& ended, TVMBaseDataClass& lines);
    void HandleSentenceEnd(int32_t n, int32_t endValue, TVMBaseDataClass& lines);
    void HandleParagraphEnd(int32_t n, int32_t endValue, TVMBaseDataClass& lines);
    void HandleHeadingEnd(int32_t n, int32_t endValue, TVMBaseDataClass& lines);
    void HandleSectionEnd(int32_t n, int32_t endValue, TVMBaseDataClass& lines);

private:
    void MarkTextStructureEnd(int32_t kind, int32_t n, int32_t endValue, TVMBaseDataClass& lines);
    std::array<bool, 5> fFlags{};
    std::array<int32_t, 5> fMarks{};  // the first line added since each kind's last end
};
