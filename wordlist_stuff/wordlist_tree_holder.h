// What the word-list tree and the word-list buffer processor use of the word-list
// holder: IWordlistTreeHolder, which the holder implements beside its holder base, and
// IWordlistIndexSink, the text index being filled (words go there in place of the tree).
// Neither is owned by the tree or the processor; both outlive them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/settings/settings_records.h"

struct TBufferHolderPart;
class TTextTagHandler;

class IWordlistIndexSink {
public:
    virtual ~IWordlistIndexSink() = default;
    // One running word (w_len units at w: UTF-16 when unicode, else 8-bit). Adds to
    // valid_type_token_ratio_types when the word is a new type. False on failure.
    virtual bool HandleAWord(int32_t& valid_type_token_ratio_types, const void* w, bool unicode,
                             const void* tag, int32_t tag_len, uint16_t tagnumber_1Based,
                             int32_t w_len, int32_t defined_tag_chars, int32_t file_number,
                             int64_t byte_position, int32_t overall_running_word_count,
                             int32_t text_running_word_count, uint8_t Textfeature) = 0;
    // The index's own words turn UTF-16 (once).
    virtual void ConvertTokenTreeToUnicode() = 0;
    // The section starts found in the text just read move into the index (list is left
    // empty). True.
    virtual bool UpdatedMarkupSections(std::vector<int64_t>& list) = 0;
};

class IWordlistTreeHolder {
public:
    virtual ~IWordlistTreeHolder() = default;
    // The holder part a buffer processor reads and writes (text settings, file changes).
    virtual TBufferHolderPart& BufferHolder() = 0;
    // The text settings the list is made with (the holder's).
    virtual const TTextSettingsRec& TextSettings() const = 0;
    // The word-list settings part the holder keeps (WordlistSettings).
    virtual const TWordlistSettingsRec& WordlistSettings() const = 0;
    virtual uint32_t LCID() const = 0;
    // The holder's text tag handler (kept tags, their display forms).
    virtual TTextTagHandler* TextTagHandler() = 0;
    // WordlistCounts[0]: the running words counted so far in the current list.
    virtual int32_t& RunningWordCount() = 0;
    // The text index being filled, or null (no index open).
    virtual IWordlistIndexSink* IndexSink() = 0;
    // Whether kept tags show by their descriptions.
    virtual bool ReplacesTagsWithDescriptions() const = 0;
    // The standardised type/token ratio basis of the holder's statistics list.
    virtual int32_t StatsRatioBasis() const = 0;
    // The holder's UpdateAllFileHandledInfo, when a processor is freed.
    virtual void UpdateAllFileHandledInfo(bool firstFile) = 0;
    // The word list has become UTF-16: the holder notes that its data are Unicode.
    virtual void NoteDataAreUnicode() = 0;
};
