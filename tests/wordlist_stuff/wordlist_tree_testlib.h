// Test helpers of the word-list tree: a word-list holder (IWordlistTreeHolder)
// with its own settings and word list, and chunks of UTF-16 or 8-bit text with their
// kinds, on which tags and segment marks can be laid.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/text_reading/buffer_processor.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_tree.h"
#include "wordlist_stuff/wordlist_tree_holder.h"

namespace Wordlist_tree_test {

class TTreeTestHolder : public IWordlistTreeHolder {
public:
    TTreeTestHolder();
    ~TTreeTestHolder() override;

    TBufferHolderPart& BufferHolder() override;
    const TTextSettingsRec& TextSettings() const override;
    const TWordlistSettingsRec& WordlistSettings() const override { return wordlistSettings; }
    uint32_t LCID() const override { return 0x0409; }
    TTextTagHandler* TextTagHandler() override { return tagHandler; }
    int32_t& RunningWordCount() override { return runningWords; }
    IWordlistIndexSink* IndexSink() override { return index; }
    bool ReplacesTagsWithDescriptions() const override { return false; }
    int32_t StatsRatioBasis() const override { return ratioBasis; }
    void UpdateAllFileHandledInfo(bool) override { ++filesHandled; }
    void NoteDataAreUnicode() override { notedUnicode = true; }

    // Settings (before the tree is made).
    void SetMaxWordLength(int16_t n);
    void SetMinWordLength(int16_t n);
    void SetNumbersIncluded(bool on);
    void SetTagTreatment(int32_t t);
    void SetTokenLimit(int16_t n);
    void SetMinFrequency(int32_t n);
    void SetMaxFrequency(int32_t n);
    void SetMinTexts(int16_t n);
    void SetExactWordLengths(bool on);

    // A tree over the list (seeded, 8-bit at first), with byte divisions.
    std::unique_ptr<TWordlistTree> MakeTree(std::vector<int64_t> divisions = {});

    TBufferHolderPart part;
    TTextSettingsRec& textSettings = part.ftextsettings;
    TWordlistSettingsRec wordlistSettings;
    TTextTagHandler* tagHandler = nullptr;
    IWordlistIndexSink* index = nullptr;
    int32_t runningWords = 0;
    int32_t ratioBasis = 0;
    int32_t filesHandled = 0;
    bool notedUnicode = false;
    TVMWordList list;
};

// A chunk of text with one kind per character.
template <typename CharT>
struct TWordChunk {
    std::basic_string<CharT> text;
    std::vector<uint16_t> kinds;
    // Every occurrence of `what` gets kind `kind` on each of its characters.
    TWordChunk& Tag(const std::string& what, uint16_t kind);
    // Every occurrence of `what` becomes segment mark m (14 to 21): 0x8800 + m on its
    // first character, 0x8800 on the rest.
    TWordChunk& Mark(const std::string& what, int32_t m);
    // Kind 0x0800 (ignored) on every occurrence of `what`.
    TWordChunk& Ignore(const std::string& what);
    int32_t n() const { return static_cast<int32_t>(text.size()); }
};
// UTF-8 in; kinds of the platform's character table.
TWordChunk<char16_t> Utf16Chunk(const std::string& utf8);
// Bytes of code page 1252 in.
TWordChunk<char> AnsiChunk(const std::string& bytes);

// Feeds one chunk to the tree (at byte position start of its text).
void Feed(TWordlistTree& tree, TWordChunk<char16_t>& c, int64_t start = 0);
void Feed(TWordlistTree& tree, TWordChunk<char>& c, int64_t start = 0);

// The rows of a list: (prefix + "|" + word) -> (freq, n_texts), UTF-8.
struct TRowFigures {
    int32_t freq = 0;
    int32_t n_texts = 0;
    float dispersion = 0;
    bool operator==(const TRowFigures&) const = default;
};
std::map<std::string, TRowFigures> Rows(TVMWordList& list);

}  // namespace Wordlist_tree_test
