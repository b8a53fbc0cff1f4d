// The loaded lemma, match, stop and relation lists, and their loader.
// File and settings layout: docs/formats/lemma-match-stop-lists.md.
#include "foundation/lists/lem_match_stop_lists.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "foundation/text_reading/ansi_text.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/runtime/search_word_items.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"

namespace {
// A list file larger than this is refused (a lemma list of a large language is a few MB).
constexpr uintmax_t kMaxListFileBytes = 64u << 20;

// Tells the encoding by the first bytes. Two-byte marks select UTF-16 in either byte order;
// anything else goes on as bytes, to be taken as UTF-8 or code page 1252.
std::u16string decoded(const std::vector<uint8_t>& b) {
    if (b.size() >= 2 && ((b[0] == 0xFF && b[1] == 0xFE) || (b[0] == 0xFE && b[1] == 0xFF))) {
        const bool swapped = b[0] == 0xFE;
        std::u16string t;
        t.reserve(b.size() / 2);
        // Starts after the mark and stops when no full pair is left, so an odd last byte is
        // dropped. With the bytes FE FF 00 41, swapped is true and the one pair gives 0x0041, the
        // letter A.
        for (size_t i = 2; i + 1 < b.size(); i += 2)
            t.push_back(swapped ? static_cast<char16_t>((b[i] << 8) | b[i + 1])
                                : static_cast<char16_t>(b[i] | (b[i + 1] << 8)));
        return t;
    }
    std::string_view bytes(reinterpret_cast<const char*>(b.data()), b.size());
    // Left in place, the mark would become part of the first line's text.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    return Ansi_text::Utf8OrCodePage(bytes, 1252);
}

std::vector<std::u16string> linesOf(std::u16string_view t) {
    std::vector<std::u16string> lines;
    size_t from = 0;
    // The test is <= so that the text after the last break is also taken, even when empty. Each
    // break character ends a line, so "a\r\nb" gives "a", "" and "b"; the loader passes over the
    // blank one.
    while (from <= t.size()) {
        size_t to = t.find_first_of(u"\r\n", from);
        if (to == std::u16string_view::npos) to = t.size();
        lines.push_back(std::u16string(t.substr(from, to - from)));
        from = to + 1;
    }
    return lines;
}

// The comma-separated items of s, trimmed, blanks dropped.
std::vector<std::u16string> itemsOf(std::u16string_view s) {
    std::vector<std::u16string> items;
    size_t from = 0;
    // With "a, ,b" the middle item trims to nothing and is dropped, leaving "a" and "b". When no
    // comma is left, from ends up past s.size() and the loop stops.
    while (from <= s.size()) {
        size_t to = s.find(u',', from);
        if (to == std::u16string_view::npos) to = s.size();
        std::u16string item = Trimmed(s.substr(from, to - from));
        if (!item.empty()) items.push_back(std::move(item));
        from = to + 1;
    }
    return items;
}

// "*" and "**" leave an empty pattern once the stars are cut, which matches every row.
bool isEmptyPattern(const std::u16string& w) { return w == u"*" || w == u"**"; }

// The empty test comes first because front() and back() are undefined on an empty string.
bool carriesAffix(const std::u16string& w) {
    return !w.empty() && (w.front() == u'<' || w.back() == u'>');
}

// Kind 2 and tool 5 give "LMSRList.InUse.2.5" for the switch and "LMSRList.File.2.5" for the name,
// so each tool keeps its own choice for each kind.
std::string key(const char* what, int32_t kind, uint8_t tool) {
    return std::string("LMSRList.") + what + "." + std::to_string(kind) + "." +
           std::to_string(tool);
}
}  // namespace

// Returns the count from LoadFromLines, or -1 when the kind is invalid or the file is missing, too
// large or unreadable. After -1 the list held before is still there.
int32_t TLemMatchStopRelHolder::LoadFromFile(int32_t kind, const std::string& filename,
                                             uint8_t loadFlag) {
    if (!validKind(kind)) return -1;
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(filename, ec)) return -1;
        const uintmax_t size = std::filesystem::file_size(filename, ec);
        // Checked before the read, so an oversized file never gets into memory. The limit is
        // 67,108,864 bytes, and a file of exactly that size is accepted.
        if (ec || size > kMaxListFileBytes) return -1;
        return LoadFromLines(kind, linesOf(decoded(ReadWholeFile(filename))), loadFlag, filename);
    } catch (const std::exception&) {
        return -1;
    }
}

int32_t TLemMatchStopRelHolder::LoadFromLines(int32_t kind,
                                              const std::vector<std::u16string>& lines,
                                              uint8_t loadFlag, const std::string& filename) {
    if (!validKind(kind)) return -1;
    // The new list is built aside and moved in at the end, so an exception on the way leaves the
    // old one whole.
    TKind k;
    k.loadFlag = loadFlag;
    k.filename = filename;
    std::vector<TLemmaPair> lemmas;
    int32_t lineNumber = 0;
    for (const std::u16string& raw : lines) {
        ++lineNumber;
        const std::u16string line = Trimmed(raw);
        // Blank lines and lines that begin with a semicolon hold no entries.
        if (line.empty() || line[0] == u';') continue;
        if (kind != kLemmaListKind) {
            for (std::u16string& w : itemsOf(line)) {
                // Only stop and match lists lose these patterns; for the remaining comma-separated
                // kinds a lone star is kept as an ordinary word.
                if ((kind == kStopListKind || kind == kMatchListKind) && isEmptyPattern(w)) {
                    Vm_log::AddToLog((filename.empty() ? std::string("list") : filename) +
                                     ": line " + std::to_string(lineNumber) + ": \"" +
                                     U16ToUtf8(w) +
                                     "\" is a pattern that matches every word; left out");
                    continue;
                }
                k.words.push_back(std::move(w));
            }
            continue;
        }
        const size_t arrow = line.find(u"->");
        // A lemma line without an arrow, or with nothing before it, is skipped without a log
        // entry.
        if (arrow == std::u16string::npos) continue;
        const std::u16string head = Trimmed(std::u16string_view(line).substr(0, arrow));
        if (head.empty()) continue;
        // "go -> went, gone" puts go, went and gone into words, and the pairs (went, go) and
        // (gone, go) into lemmas. "go ->" adds the word go but no pair.
        k.words.push_back(head);
        for (std::u16string& v : itemsOf(std::u16string_view(line).substr(arrow + 2))) {
            // The copy has to come before the next line, which moves v away.
            k.words.push_back(v);
            lemmas.push_back({std::move(v), head});
        }
    }
    k.affixes = std::any_of(k.words.begin(), k.words.end(), carriesAffix);
    // Has to follow the last change to words, since InList searches the sorted copies made here
    // and not words itself.
    index(k);
    fKinds[static_cast<size_t>(kind)] = std::move(k);
    // The pairs belong to the lemma kind alone, so loading another kind must leave them as they
    // are.
    if (kind == kLemmaListKind) fLemmas = std::move(lemmas);
    return WordCount(kind);
}

void TLemMatchStopRelHolder::Clear(int32_t kind) {
    if (!validKind(kind)) return;
    fKinds[static_cast<size_t>(kind)] = TKind();
    if (kind == kLemmaListKind) fLemmas.clear();
}

const std::vector<std::u16string>& TLemMatchStopRelHolder::Words(int32_t kind) const {
    static const std::vector<std::u16string> none;
    // Lemma words are held for InList but not given out here; a caller gets an empty list for that
    // kind.
    if (!validKind(kind) || kind == kLemmaListKind) return none;
    return fKinds[static_cast<size_t>(kind)].words;
}

int32_t TLemMatchStopRelHolder::WordCount(int32_t kind) const {
    if (!validKind(kind)) return 0;
    // Lemmas count by pairs, not words: "go -> went, gone" counts as 2 although three words are
    // held.
    if (kind == kLemmaListKind) return static_cast<int32_t>(fLemmas.size());
    return static_cast<int32_t>(fKinds[static_cast<size_t>(kind)].words.size());
}

// Despite the name this is a yes or no: whether at least one word of the list begins with < or
// ends with >.
bool TLemMatchStopRelHolder::AffixesCount(int32_t kind) const {
    return validKind(kind) && fKinds[static_cast<size_t>(kind)].affixes;
}

uint8_t TLemMatchStopRelHolder::LoadFlag(int32_t kind) const {
    return validKind(kind) ? fKinds[static_cast<size_t>(kind)].loadFlag : 0;
}

const std::string& TLemMatchStopRelHolder::Filename(int32_t kind) const {
    static const std::string none;
    return validKind(kind) ? fKinds[static_cast<size_t>(kind)].filename : none;
}

bool TLemMatchStopRelHolder::InList(int32_t kind, std::u16string_view w) const {
    if (!validKind(kind)) return false;
    const TKind& k = fKinds[static_cast<size_t>(kind)];
    // A load flag of 1 compares the word exactly as written. Any other value compares folded
    // forms, so w must go through the same Folded as the entries did in index.
    if (k.loadFlag == 1) return std::binary_search(k.sorted.begin(), k.sorted.end(), w);
    const std::u16string f = Search_engines::Folded(w);
    return std::binary_search(k.folded.begin(), k.folded.end(), f);
}

void TLemMatchStopRelHolder::index(TKind& k) {
    // Sorts a copy, so that Words still gives the entries in the order they were read. Both copies
    // must stay sorted, as binary_search relies on it.
    k.sorted = k.words;
    std::sort(k.sorted.begin(), k.sorted.end());
    k.folded.clear();
    k.folded.reserve(k.words.size());
    for (const std::u16string& w : k.words) k.folded.push_back(Search_engines::Folded(w));
    std::sort(k.folded.begin(), k.folded.end());
}

namespace Lem_match_stop_lists {
bool ListInUse(uint8_t tool, int32_t kind) {
    // A list counts as not in use until it has been switched on for this tool.
    return Velbuf::Library().GetInt(key("InUse", kind, tool), 0) != 0;
}

void SetListInUse(uint8_t tool, int32_t kind, bool on) {
    Velbuf::Library().SetInt(key("InUse", kind, tool), on ? 1 : 0);
}

std::u16string ListFilename(uint8_t tool, int32_t kind) {
    return Velbuf::Library().GetText(key("File", kind, tool));
}

void SetListFilename(uint8_t tool, int32_t kind, const std::u16string& name) {
    Velbuf::Library().SetText(key("File", kind, tool), name);
}

int32_t LoadLemMatchStopListWithSettings(TLemMatchStopRelHolder& holder, int32_t kind,
                                         uint8_t tool) {
    // The range is checked before the kind reaches the settings or the holder. A list that is
    // switched off gives 0 even if the holder still has its words.
    if (kind < 0 || kind >= kLMSRListKinds || !ListInUse(tool, kind)) return 0;
    // The file is read only while the holder reports no words for this kind, so a changed filename
    // or load flag has no effect on a list already held until that list is cleared.
    if (!holder.HoldsWords(kind)) {
        const int32_t n = holder.LoadFromFile(kind, U16ToUtf8(ListFilename(tool, kind)),
                                              Velmor_minimal::ListLoadFlagForTool(tool, kind));
        // A failed load gives 0, the same answer as a list not in use, so the caller cannot tell
        // the two apart.
        if (n < 0) return 0;
    }
    return holder.WordCount(kind);
}

int32_t StartUpLemMatchStopList(TLemMatchStopRelHolder& holder, int32_t kind) {
    // Takes the tool from the global current_tool_var, which must therefore be set before this
    // call.
    return LoadLemMatchStopListWithSettings(holder, kind, My_types_mini::current_tool_var);
}
}  // namespace Lem_match_stop_lists
