// TWordlistBufferProcessor: reads one source text for a word list. The base class
// (TBufferProcessor) reads, converts and pre-processes each chunk; this class hands
// every chunk to the word-list tree, keeps the tree's text statistics and word counts
// in step, and switches the word list and the tree to UTF-16 when the text turns out to
// be UTF-16. One processor per text; the tree collects the words of every text.
// How a holder drives it: docs/wordlist-making.md.
//
// Ownership: the holder, the tree and the tag handler are not owned and must outlive
// the processor. Single-threaded: the user-interface thread.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "foundation/text_reading/buffer_processor.h"

class IWordlistTreeHolder;
class TWordlistTree;

class TWordlistBufferProcessor : public TBufferProcessor {
public:
    // REQUIRES: awhl, ATree and ATextTagHandler given. aFullFilename: folder and name (for
    // a zip entry "<archive>|<entry>"); afile_bytes_done: bytes of the texts before this
    // one. The tree's text statistics are zeroed, take the holder's ratio basis and the
    // text's name.
    TWordlistBufferProcessor(IWordlistTreeHolder* awhl, bool aIsFirstFile,
                             bool ARequiringPrecomposedCharacters, bool aEncrypted,
                             TVelmorianList aListType, TJumpPositions* aJumpList,
                             const std::u16string& aFullFilename, int32_t aZipnum,
                             const std::u16string& ATextualDateAndTime, double AFileDate,
                             TWordlistTree* ATree, TTextTagHandler* ATextTagHandler,
                             int64_t afile_bytes_done);
    ~TWordlistBufferProcessor() override;

    void FullFilenameChanged() override;
    // The base's set-up; then section starts are kept for an open text index, ignore
    // tags are marked (tag treatments 1 to 3) or blanked (0), and a text set up adds its
    // size to the overall statistics.
    int32_t SetupTheBuffer() override;
    // Hands the chunk to the tree. False once the cancel state is 2 or more.
    bool ProcessAChunkOfFile(int32_t filenum, int32_t chunknum, int32_t chunksToDo) override;

    // The text's format is known: the word list (and an index's words) and the tree
    // turn UTF-16 for a UTF-16 text.
    void UnicodeDeterminedMatchTo(File_utils::TVMFileFormat NewFormat);

    TWordlistTree* TheTree;

private:
    double chunkBytesPerCharacter() const;
    // The base's Capitalise; an 8-bit chunk through a byte table made once per code page
    // and locale by the same routine.
    void capitaliseChunk();

    IWordlistTreeHolder* fHolder;
};

namespace Wordlist_buffer_processor {
// What upper-casing makes of each byte of a code page, and the kind of the result:
// the capitalising routine run once over all 256 bytes (made once per code page and
// locale). asciiPlain: for every byte below 0x80 only "a" to "z" change, each into
// the byte 32 below, with asciiKinds[0] as the kind of "A" to "F" and asciiKinds[1] as
// that of "G" to "Z".
struct TUpperBytes {
    std::array<uint8_t, 256> bytes;
    std::array<uint16_t, 256> kinds;
    bool asciiPlain = false;
    std::array<uint16_t, 2> asciiKinds{};
};
const TUpperBytes& UpperBytes(int32_t codePage, int32_t lcid);
// Upper-cases an 8-bit chunk of n characters through the table: each byte becomes its
// upper-case byte, and the kind of a changed byte that is not of a tag or marker
// becomes the kind of the result. Sixteen plain ASCII bytes at a time when the table
// allows.
void UpperCaseChunk(uint8_t* text, uint16_t* kinds, int32_t n, const TUpperBytes& up);

// One text into the tree, as a holder reads each chosen text: the tree starts text
// number index + 1, a processor reads it (set up, read, converted when asked, read
// again), the tree is told whether it was read, and bytesDone grows by its size.
// Answers the reading's answer: 1 done, 0 failed.
int32_t ReadOneText(IWordlistTreeHolder& holder, TWordlistTree& tree, TTextTagHandler& tags,
                    TChosenFileDetailsFullRec& details, int32_t index, TVelmorianList listType,
                    bool requiringPrecomposed, int64_t& bytesDone);
}  // namespace Wordlist_buffer_processor
