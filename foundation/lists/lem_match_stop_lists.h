// TLemMatchStopRelHolder: the loaded lemma, match, stop and relation lists that the
// lists' lemma, match and stop passes read (list kinds 0 lemma, 1 match, 2 stop,
// 3 relation). It owns the words it loaded.
//
// The list loader (TLemMatchStopRelHolder::LoadFromFile) reads a user's text file:
// one item per line, blank lines and lines beginning with ';' skipped. A match, stop
// or relation line holds one or more words separated by commas. A lemma line is a
// headword, "->" and its variants separated by commas ("go -> goes, went, gone").
// File and settings layout: docs/formats/lemma-match-stop-lists.md.
//
// Lem_match_stop_lists: which list of a kind a tool uses (from the settings library)
// and the routine that loads it when it is in use and not yet loaded.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int32_t kLemmaListKind = 0;
constexpr int32_t kMatchListKind = 1;
constexpr int32_t kStopListKind = 2;
constexpr int32_t kRelationListKind = 3;
constexpr int32_t kLMSRListKinds = 4;

// One variant of a lemma list with its headword.
struct TLemmaPair {
    std::u16string variant;
    std::u16string headword;
};

class TLemMatchStopRelHolder {
public:
    // The list loader. Replaces the words of that kind with the file's; loadFlag is
    // the tool's load flag for the kind (Velmor_minimal::ListLoadFlagForTool): 1 keeps
    // the words' case as they are for InList, anything else makes InList ignore case.
    // Returns the number of words of that kind (for a lemma list: the variant-headword
    // pairs); -1 when the file cannot be read (the kind is then unchanged).
    int32_t LoadFromFile(int32_t kind, const std::string& filename, uint8_t loadFlag);
    // The same from lines already read (tests, the lemma viewer).
    int32_t LoadFromLines(int32_t kind, const std::vector<std::u16string>& lines, uint8_t loadFlag,
                          const std::string& filename = {});
    void Clear(int32_t kind);

    // The words of a match, stop or relation list in file order (empty for a lemma
    // list or a kind outside 0 to 3).
    const std::vector<std::u16string>& Words(int32_t kind) const;
    // The variant-headword pairs of the lemma list in file order.
    const std::vector<TLemmaPair>& LemmaPairs() const { return fLemmas; }
    // The number of words of a kind (pairs for the lemma list).
    int32_t WordCount(int32_t kind) const;
    bool HoldsWords(int32_t kind) const { return WordCount(kind) > 0; }
    // Whether the list's words carry tag affixes ("<...>" before or after the word), so
    // that a pass compares a row's prefix and suffix too.
    bool AffixesCount(int32_t kind) const;
    uint8_t LoadFlag(int32_t kind) const;
    const std::string& Filename(int32_t kind) const;
    // Whether w is one of the list's words (under the load flag's case rule). Patterns
    // ("*ing") are not expanded here.
    bool InList(int32_t kind, std::u16string_view w) const;
    bool InStoplist(std::u16string_view w) const { return InList(kStopListKind, w); }

private:
    struct TKind {
        std::vector<std::u16string> words;
        std::vector<std::u16string> folded;  // sorted, for InList without case
        std::vector<std::u16string> sorted;  // sorted, for InList with case
        bool affixes = false;
        uint8_t loadFlag = 0;
        std::string filename;
    };
    static bool validKind(int32_t kind) { return kind >= 0 && kind < kLMSRListKinds; }
    void index(TKind& k);

    std::array<TKind, kLMSRListKinds> fKinds;
    std::vector<TLemmaPair> fLemmas;
};

namespace Lem_match_stop_lists {
// Settings of the lists a tool uses (kept by the settings library).
bool ListInUse(uint8_t tool, int32_t kind);
void SetListInUse(uint8_t tool, int32_t kind, bool on);
std::u16string ListFilename(uint8_t tool, int32_t kind);
void SetListFilename(uint8_t tool, int32_t kind, const std::u16string& name);

// When the settings say the kind is in use for the tool and the holder holds no words
// of it, loads the named file with the tool's load flag. Returns the number of words
// of that kind (0 when the kind is not in use or the file cannot be read).
int32_t LoadLemMatchStopListWithSettings(TLemMatchStopRelHolder& holder, int32_t kind,
                                         uint8_t tool);
// The same for the current tool.
int32_t StartUpLemMatchStopList(TLemMatchStopRelHolder& holder, int32_t kind);
}  // namespace Lem_match_stop_lists
