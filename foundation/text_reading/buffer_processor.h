// TBufferProcessor: reads one source text (a plain file or an entry of a zip
// archive) chunk by chunk, recognises its format, turns each chunk into 8-bit or
// UTF-16 characters with one 16-bit kind per character (platform/text/char_kinds.h)
// and runs the tag engine's pre-processing over it in a fixed order; then hands the
// chunk to ProcessAChunkOfFile, which a derived class fills (word lists, concordances).
//
// Chunks are at most 2 MiB of the text. Every chunk but the last is cut back to a
// break (a character of code 32 or less), and the next chunk starts at the first
// byte after the cut in the text's own encoding, so the chunks together hold the
// text exactly once. Texts in UTF-8 or a code page are read into UTF-16; only an
// ASCII text (format 1) may stay 8-bit. A user's text is never written: converting
// it makes a UTF-16 copy in the private temporary folder.
//
// Ownership: the processor owns its chunk buffers, kinds, zip reader, section-starts
// list and the pre-parsed buffer being written; the holder part, the tag handler and
// the jump list are the caller's and must outlive it.
// Pre-parsed buffer files: docs/formats/preparsed-buffer.md.
// How a derived class uses it: docs/buffer-processor.md.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chosen_texts/chosen_files.h"
#include "foundation/text_reading/tag_settings.h"
#include "platform/settings/settings_records.h"
#include "platform/text/file_formats.h"

class TTextTagHandler;
class TVMStream;
class TVMMemoryStream;
class TMyMemoryStream;
namespace Vm_zip {
class TZipReader;
}

// The kind of list being made (the list framework's list type numbers).
using TVelmorianList = uint8_t;

// The part of a result holder that a buffer processor reads and writes: the text
// settings the results are made with, what was done to and learned of the current
// text, and whether the holder's texts are UTF-16. The result holder derives from it.
struct TBufferHolderPart {
    virtual ~TBufferHolderPart() = default;
    TTextSettingsRec ftextsettings;
    T1ChosenFileAlteredFields filechanges;
    bool Unicode = false;  // the holder's Unicode flag
};

// The header of a pre-parsed buffer file: 840 bytes.
struct TBufferSignature {
    static constexpr std::array<char16_t, 4> kSignature = {0x0008, 0x0063, 0xFEFF, 0xAE99};
    static constexpr int32_t kCurrentVersion = 1;
    int32_t version_num = kCurrentVersion;
    std::array<uint8_t, 828> spare{};
    std::array<char16_t, 4> signature_const = kSignature;  // at byte 832

    void Write(TVMStream& s) const;
    // Throws EStreamError on a short header or another signature.
    void Read(TVMStream& s);
};
static_assert(sizeof(TBufferSignature) == 840);

// What pre-processing found in the chunk: stored as 40 bytes.
struct TBufferDetailsRec {
    static constexpr size_t kStoredBytes = 40;
    bool HasMediaTags = false;
    bool HasSectionTags = false;
    std::unique_ptr<std::vector<int64_t>> SectionStarts;  // file byte positions of section tags
    std::array<int32_t, 8> Arr_OfTextMarkersFound{};      // per text marker 14 to 21
};

struct TBlankOrMarkIgnores {
    bool ign_blank_them = false;
    bool ign_mark_them = false;
};

class TBufferProcessor {
public:
    // Called with the text's format once it is known (4 for UTF-16, however read).
    using TOnUnicodeDetermined = std::function<void(File_utils::TVMFileFormat format)>;
    // Called when the processor is freed, with whether this was the first text.
    using TOnUpdateAllFileHandledInfo = std::function<void(bool firstFile)>;

    static constexpr int32_t kChunkBytes = 2 * 1024 * 1024;
    static constexpr int32_t kBreakSearchChars = 10000;

    // REQUIRES: AWH and ATagHandler not null. A text inside a zip archive has the
    // full name "<archive>|<entry>" and aZipnum its 1-based entry number.
    TBufferProcessor(TBufferHolderPart* AWH, bool aIsFirstFile, bool ALanguageWithSpecialCharacters,
                     bool aEncrypted, TVelmorianList AListType, TJumpPositions* aJumpList,
                     const std::u16string& AFullFilename, int32_t aZipnum,
                     const std::u16string& ATextualDateAndTime, double AFileDate,
                     TTextTagHandler* ATagHandler, TOnUnicodeDetermined AnOnUnicodeDetermined,
                     TOnUpdateAllFileHandledInfo aOnUpdateAllFileHandledInfo);
    virtual ~TBufferProcessor();
    TBufferProcessor(const TBufferProcessor&) = delete;
    TBufferProcessor& operator=(const TBufferProcessor&) = delete;

    // The operations a derived class may override, in slot order.
    // One chunk of a pre-parsed buffer (chunk 0 begins with the holder's file changes).
    // False, with nothing changed, for a damaged record.
    virtual bool ReadPreparsedBuffer(TVMStream& stream, int32_t chunk, int32_t chunksToDo);
    virtual void SavePreparsedBuffer(TVMStream& stream, int32_t chunk, int32_t chunksToDo);
    virtual void FullFilenameChanged() {}
    // The last pre-processing step; true takes the tag handler's media and section flags.
    virtual bool ExtraPreProcessing() { return true; }
    // After each chunk of a whole-file read: (1-based chunk, chunks planned).
    virtual void HandleTextStatsAtEndOfBuffer(int32_t ThisChunk, int32_t TotalChunksOfFile) {
        (void)ThisChunk;
        (void)TotalChunksOfFile;
    }
    // 1 ready, 0 failed (no such text, an empty or enciphered one).
    virtual int32_t SetupTheBuffer();
    // The chunk is at StartOfText (ValidBufferCharacters characters, CharSize wide)
    // with its kinds at Wchar_Kinds(). chunknum is -1 for a window of the text.
    // False ends the text with a failure.
    virtual bool ProcessAChunkOfFile(int32_t filenum, int32_t chunknum, int32_t chunksToDo);

    // Reads the text: 1 done, 2 convert the file first, 0 failed.
    // REQUIRES: SetupTheBuffer answered 1.
    int32_t ReadAndProcess(int32_t fnum);
    // Makes a UTF-16 copy of the text in the private temporary folder and reads that
    // from now on; details (the chosen text's record) then names the copy's folder.
    // False when no copy could be made: the text is then read into UTF-16 in memory.
    bool HandleDelayedMidStreamFileConversion(TChosenFileDetailsFullRec& details);
    // The caller's loop over one text: set up, read, convert when asked, read again.
    // Answers as ReadAndProcess, or 0 when the set-up fails. details may be null.
    int32_t RunTheText(int32_t fnum, TChosenFileDetailsFullRec* details = nullptr);

    // Passes a derived class may run from ProcessAChunkOfFile.
    void CutLowerCaseWords();
    void CutUpperCaseWords() {}
    void Capitalise();
    void HandleAllowables();

    // Properties.
    const std::u16string& FullFilename() const { return fFullFilename; }
    void SetFullFilename(const std::u16string& name);
    bool Marking_Text_Elements() const { return fMarking_Text_Elements; }
    void SetMarking_Text_Elements(bool on) { fMarking_Text_Elements = on; }
    bool ReadTheWholeFile() const { return fReadTheWholeFile; }
    void SetReadTheWholeFile(bool on) { fReadTheWholeFile = on; }
    int32_t TagClearingMax() const { return ftag_clearing_max; }
    void SetTagClearingMax(int32_t n) { ftag_clearing_max = n; }
    TTextTagHandler* TagHandler() const { return fTagHandler; }
    TVelmorianList ThisList() const { return fThis_List; }
    uint16_t* Wchar_Kinds() { return fwchar_kinds.data(); }
    uint16_t* WChar_Kinds_Start() { return fwchar_kinds.data(); }
    uint16_t* WChar_Kinds_End() const { return fWCharKindsEnd; }
    // Whether the current chunk is UTF-16 (else 8-bit in the text's code page).
    bool ChunkIsUnicode() const { return fCharSize == 2; }
    int32_t CharSize() const { return fCharSize; }
    char16_t* TextW() { return static_cast<char16_t*>(StartOfText); }
    char* TextA() { return static_cast<char*>(StartOfText); }
    // The code page 8-bit chunks are in, and the text's locale.
    int32_t TextCodePage() const;
    int32_t TextLocaleId() const;
    int64_t FileSize() const;
    int32_t ChunksToDo() const { return fChunksToDo; }
    int32_t HeaderLengthInChars() const { return fHeaderLengthInChars; }
    // Selection state of the text: 0 not checked, 1 wanted, 2 not wanted.
    uint8_t SelectionState() const;
    // Whether the text counts as enciphered (refused here).
    bool IsEncipheredText() const;
    void SetCheckingBetween(bool on) { fCheckingBetween = on; }
    // Why the last pre-parsed buffer could not be read ("name: offset N: what").
    const std::string& LastError() const { return fLastError; }
    // With precomposed characters required (the constructor's language flag), a UTF-16
    // chunk that is not precomposed is read composed (NFC). Then UncomposedChunk() is the
    // chunk as the text has it and UncomposedIndex(i) the character of it that chunk
    // character i comes from; otherwise null and i. ComposedIndex(u) goes back: the
    // chunk character that the text's character u begins, -1 when u begins none (a
    // mark composed into the character before it, or outside the chunk).
    const std::u16string* UncomposedChunk() const {
        return fComposedFrom.empty() ? nullptr : &fUncomposed;
    }
    int32_t UncomposedIndex(int32_t i) const;
    int32_t ComposedIndex(int32_t u) const;

    // Fields a derived class reads and sets.
    bool Removing_Punctuation = false;
    void* StartOfText = nullptr;  // the chunk's first character
    TBufferDetailsRec BufferDetailsRec;
    std::u16string bufferFilename;  // a pre-parsed buffer file to read or write
    int32_t ValidBufferCharacters = 0;
    int64_t StartReadingFromByte = 0;  // where the chunk was read from in the text
    int64_t KnownBytePosition = 0;
    int32_t SpareBufferSize = 10000;  // the bytes of a window read (plus 2)
    TJumpPositions* JumpList = nullptr;
    double FileDate = 0;
    std::u16string TextualDateAndTime;
    TBlankOrMarkIgnores Blank_or_Mark_Ignores;
    bool filename_changed = false;
    bool Retaining_TagFileTags = false;
    bool Retaining_Section_Starts = false;
    bool Compacting_Text = false;
    bool Clearing_All_Control_Chars = false;
    bool Cutting_Header = false;
    bool Has_ignoreTags = false;
    bool Removing_unwanted_TagFile_Tags = false;
    bool Translating_Tags = false;
    bool Clearing_Excess_Spaces = false;
    std::u16string wide_allowables;  // symbols kept inside words
    std::u16string End_Of_Header;
    // With bufferFilename set: write each processed chunk to it (else read from it).
    bool Saving_Preparsed_Buffer = false;

protected:
    // Processing one chunk: 1 done, 2 convert first, 0 failed.
    int32_t ProcessOneChunk(TMyMemoryStream& mem, int32_t fnum, int32_t c);
    // Prepares the loaded bytes: format, conversion, cut back, kinds.
    int32_t AllocationDone(TMyMemoryStream& mem, int32_t c);
    bool DoPreTagPreProcessing(int32_t chunk);
    bool PreProcessing(int32_t loaded, int32_t chunk, int32_t chunksToDo);

    TBufferSignature Save_VMbufferfile_check;
    std::vector<uint16_t> fwchar_kinds;
    uint16_t* fWCharKindsEnd = nullptr;
    std::shared_ptr<Vm_zip::TZipReader> fZipper;
    std::array<TContextRecW, 15> ftext_select_atall_W{};
    std::array<TContextRecA, 15> ftext_select_atall_A{};
    TVelmorianList fThis_List;
    bool IsFirstFile;
    bool fEncrypted;
    bool fCheckingBetween = false;
    bool fHandlingOnlyPartsOfTexts = false;
    bool fMarking_Text_Elements = false;
    bool file_analysed = false;
    bool fReadTheWholeFile = true;
    bool LanguageWithSpecialCharacters;
    std::array<uint8_t, 4> fTextSignature{};
    std::u16string unic_str;
    std::string ansi;
    std::u16string fUncomposed;
    std::vector<int32_t> fComposedFrom;  // one a composed character, then the end
    int32_t fZipnum;
    int32_t fChunksToDo = 0;
    int32_t fHeaderLengthInChars = 0;
    int32_t ftag_clearing_max = 1000;
    std::u16string fFullFilename;
    TTextTagHandler* fTagHandler;
    TOnUnicodeDetermined OnUnicodeDetermined;
    TOnUpdateAllFileHandledInfo fOnUpdateAllFileHandledInfo;
    int64_t CurrentStreamSize = 0;
    TBufferHolderPart* WH;

private:
    friend class TMyMemoryStream;
    void recogniseFormat(const uint8_t* bytes, size_t n);
    int32_t askAboutConversion();
    void checkForHtml(const uint8_t* bytes, size_t n);
    void convertChunk(TMyMemoryStream& mem, int32_t c);
    void finishChunkText(bool more);
    void composeChunk();
    void computeKinds();
    // The allowed symbols, and with alsoMidWordPunctuation the mid-word punctuation pass
    // in the same walk.
    void handleAllowables(bool alsoMidWordPunctuation);
    template <typename CharT>
    bool preProcess(CharT* text, int32_t chunk);
    template <typename CharT>
    bool preTag(CharT* text, int32_t chunk);
    template <typename CharT>
    void cutHeader(CharT* text);
    template <typename CharT>
    void markClusterTags(CharT* text);
    template <typename CharT>
    uint8_t selectionByContexts(const CharT* text) const;
    int32_t readPreparsedChunk(TMyMemoryStream& mem, int32_t c);
    void refuseEnciphered();
    int64_t findFileSize();

    int32_t fCharSize = 1;
    int32_t fZipIndex = -1;                                          // 0-based entry in fZipper
    File_utils::TVMFileFormat fFormat = File_utils::kFormatUnknown;  // as stored: 1 to 4
    bool fBigEndian = false;
    bool fFormatKnown = false;
    size_t fBomBytes = 0;
    bool fConversionTried = false;
    std::unique_ptr<TVMMemoryStream> fPreparsedOut;
    std::unique_ptr<TVMStream> fPreparsedIn;
    std::string fLastError;
};

// Runs every chosen text through a processor that `make` creates for it (entry
// index, its details, whether it is the first text), then writes what was learned
// back into the entry (AdjustDetailsOf with the holder's file changes) when it was
// read. A cancel state of 1 or more stops the loop before the next text. Answers the
// texts read with answer 1.
using TBufferProcessorMaker = std::function<std::unique_ptr<TBufferProcessor>(
    int32_t index, const TChosenFileDetailsFullRec& details, bool isFirst)>;
int32_t ProcessChosenTexts(TSharedChosenFilesClass& files, TBufferHolderPart& holder,
                           const TBufferProcessorMaker& make);

namespace Buffer_processor_texts {
extern const char* const _VMSaveUsingXAsLanguage;  // language name
}  // namespace Buffer_processor_texts
