/*
 * Supplies the fixed captions and turns list type numbers into readable names, with two helpers
 * that change the case of such texts. The captions are plain char strings, while the names and the
 * helpers' results are UTF-16. The helpers copy their argument and change the copy unit by unit,
 * so length and positions stay the same. Nothing here keeps state, so calls need no order.
 */
#include "foundation/lists/list_texts.h"

#include <unicode/uchar.h>

#include "platform/text/utf.h"

namespace List_texts {
const char* const _VMList = "List";
const char* const _VMAdjNoun = "%s %s";
const char* const _VMTotal = "Total";
const char* const _VMEntries = "Entries";
const char* const _VMNextWorksheet = "See the next worksheet for the %s";
const char* const _VMPlotDetails = "plot details";
const char* const _VMTimelineDetails = "timeline details";
const char* const _VMPositions = "positions";
const char* const _VMN = "N";
const char* const _VMFilename = "Filename";
const char* const _VMKeyword = "Keyword";
const char* const _VMSearchWord = "Search word";
const char* const _VMWords = "Words";
const char* const _VMHits = "Hits";
const char* const _VMLemma = "Lemma";
const char* const _VMVariant = "Variant";
const char* const _VMDeleted = "Deleted";

// The numbers have gaps, so a number between named ones also reaches the default: 7 gives "list
// type 7".
std::u16string ListTypeName(int32_t listType) {
    switch (listType) {
        case 0:
            return u"word list";
        case 1:
            return u"key words";
        case 2:
            return u"key-words database";
        case 3:
            return u"concordance (old)";
        case 4:
            return u"detailed consistency";
        case 5:
            return u"collocates";
        case 6:
            return u"database timeline";
        case 10:
            return u"concordance";
        case 11:
            return u"plot";
        case 15:
            return u"associates";
        case 16:
            return u"clumps";
        case 17:
            return u"file names";
        case 18:
            return u"links";
        case 19:
            return u"statistics";
        case 20:
            return u"timeline";
        case 22:
            return u"plain text";
        case 23:
            return u"index";
        case 24:
            return u"link clusters";
        case 25:
            return u"none";
        case 28:
            return u"relationships";
        default:
            return Utf8ToU16("list type " + std::to_string(listType));
    }
}

std::u16string TitleCase(const std::u16string& s) {
    std::u16string out = s;
    // The start of the text counts as the start of a word, as if white space came before it.
    bool atStart = true;
    for (char16_t& c : out) {
        // Only white space starts a new word, so "key-words database" becomes "Key-words Database"
        // and "(old)" stays as it is, the bracket having used up the start.
        if (u_isUWhiteSpace(c)) {
            atStart = true;
            continue;
        }
        // Half of a surrogate pair is no character by itself, so it is left alone but still ends
        // the word start.
        if (atStart && !U16_IS_SURROGATE(c)) c = static_cast<char16_t>(u_totitle(c));
        atStart = false;
    }
    return out;
}

std::u16string UpperCase(const std::u16string& s) {
    std::u16string out = s;
    // The mapping is one character to one, so a letter whose capital form needs two, such as the
    // German sharp s, stays unchanged.
    for (char16_t& c : out)
        if (!U16_IS_SURROGATE(c)) c = static_cast<char16_t>(u_toupper(c));
    return out;
}
}  // namespace List_texts
