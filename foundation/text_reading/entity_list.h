// The character-entity list and the translation of HTML entities inside a
// zero-terminated UTF-16 buffer. One program-wide list is made at start-up with
// the defaults "&gt; 62", "&lt; 60" and "&ast; 42" and freed at shutdown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/text_reading/text_helpers.h"

struct TEntity_rec {
    uint16_t char_num = 0;  // the character the entity stands for
    int32_t len = 0;        // length of the name
    std::u16string human;   // the name as written, such as "&gt;"
};

class TEntityRecHolder {
public:
    explicit TEntityRecHolder(TEntity_rec r) : rec(std::move(r)) {}
    TEntity_rec rec;
};

// Owns its entities, in the order they were added.
class TEntityRecList : public TSimpleUserTextFileReader {
public:
    // Clears the list first.
    bool LoadedFromFile(const std::string& filename) override;
    void LoadUpDefaults();
    // Adds the defaults whose names the list does not hold, after its own entities.
    void AddDefaultsNotNamed();
    // A line: a name beginning with "&", a tab (or else a blank), a value:
    // a decimal number is the code, other text its first character, nothing 0.
    void AddIfFormatOK(const std::u16string& s) override;
    void Clear() {
        fItems.clear();
        fLongestName = 0;
    }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    const TEntity_rec& Get(int32_t i) const { return fItems.at(static_cast<size_t>(i))->rec; }
    size_t LongestName() const { return fLongestName; }

private:
    std::vector<std::unique_ptr<TEntityRecHolder>> fItems;
    size_t fLongestName = 0;
};

namespace Text_helpers {

// Translates "&#xHH;", "&#NN;" (above U+FFFF as a surrogate pair; a number beyond
// U+10FFFF is no character and is left as it stands) and named entities (the list's, in
// order, without regard to case) in place; the text is zero-terminated again at its new end.
// Answers the new length.
int32_t TranslateHTMLEntities(char16_t* text, const TEntityRecList& entities);
// The same with the program-wide list (nothing named is translated without one).
int32_t TranslateHTMLEntities(char16_t* text);

// The program-wide entity list; null before CreateGlobalEntityList.
TEntityRecList* GlobalEntityList();
void CreateGlobalEntityList();  // made with the defaults
void FreeGlobalEntityList();
// The user's "html_entities.txt" in folder (the user's read-write folder), read once per
// folder: when it holds entities they become the program-wide list, followed by the
// defaults it does not name; otherwise the list stays as it is.
void LoadUserEntityFile(const std::u16string& folder);

}  // namespace Text_helpers
