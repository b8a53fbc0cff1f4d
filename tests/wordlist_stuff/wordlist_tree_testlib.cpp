#include "wordlist_tree_testlib.h"

#include <stdexcept>

#include "foundation/trees/tree_codepage.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/utf.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_stuff/wordlist_tree_settings.h"

namespace Wordlist_tree_test {

TTreeTestHolder::TTreeTestHolder() : list(nullptr, nullptr, 0, 0) {
    textSettings.SetLocaleId(0x0409);
}

TTreeTestHolder::~TTreeTestHolder() = default;

TBufferHolderPart& TTreeTestHolder::BufferHolder() { return part; }

const TTextSettingsRec& TTreeTestHolder::TextSettings() const { return textSettings; }

void TTreeTestHolder::SetMaxWordLength(int16_t n) {
    wordlistSettings.Set<int16_t>(Wordlist_settings::kMaxWordLength, n);
}
void TTreeTestHolder::SetMinWordLength(int16_t n) {
    wordlistSettings.Set<int16_t>(Wordlist_settings::kMinWordLength, n);
}
void TTreeTestHolder::SetNumbersIncluded(bool on) { textSettings.SetNumbersIncluded(on); }
void TTreeTestHolder::SetTagTreatment(int32_t t) {
    textSettings.SetWordListTagTreatment(static_cast<uint8_t>(t));
}
void TTreeTestHolder::SetTokenLimit(int16_t n) {
    wordlistSettings.Set<int16_t>(Wordlist_settings::kTokenLimit, n);
    ratioBasis = n;
}
void TTreeTestHolder::SetMinFrequency(int32_t n) {
    wordlistSettings.Set<int32_t>(Wordlist_settings::kMinFrequency, n);
}
void TTreeTestHolder::SetMaxFrequency(int32_t n) {
    wordlistSettings.Set<int32_t>(Wordlist_settings::kMaxFrequency, n);
}
void TTreeTestHolder::SetMinTexts(int16_t n) {
    wordlistSettings.Set<int16_t>(Wordlist_settings::kMinTexts, n);
}
void TTreeTestHolder::SetExactWordLengths(bool on) {
    wordlistSettings.Set<uint8_t>(Wordlist_tree_settings::kExactWordLengths, on ? 1 : 0);
}

std::unique_ptr<TWordlistTree> TTreeTestHolder::MakeTree(std::vector<int64_t> divisions) {
    TOne_text_stats_rec overall;
    overall.sttr_basis = ratioBasis;
    return std::make_unique<TWordlistTree>(this, &list, overall, std::move(divisions));
}

namespace {
template <typename CharT>
void overWhat(TWordChunk<CharT>& c, const std::string& what,
              const std::function<void(size_t at, size_t len)>& f) {
    std::basic_string<CharT> w;
    if constexpr (sizeof(CharT) == 2) {
        w = Utf8ToU16(what);
    } else {
        w = what;
    }
    for (size_t at = c.text.find(w); at != std::basic_string<CharT>::npos;
         at = c.text.find(w, at + w.size())) {
        f(at, w.size());
    }
}
}  // namespace

template <typename CharT>
TWordChunk<CharT>& TWordChunk<CharT>::Tag(const std::string& what, uint16_t kind) {
    overWhat<CharT>(*this, what, [&](size_t at, size_t len) {
        for (size_t i = 0; i < len; ++i) kinds[at + i] = kind;
    });
    return *this;
}

template <typename CharT>
TWordChunk<CharT>& TWordChunk<CharT>::Mark(const std::string& what, int32_t m) {
    overWhat<CharT>(*this, what, [&](size_t at, size_t len) {
        kinds[at] = static_cast<uint16_t>(0x8800 + m);
        for (size_t i = 1; i < len; ++i) kinds[at + i] = 0x8800;
    });
    return *this;
}

template <typename CharT>
TWordChunk<CharT>& TWordChunk<CharT>::Ignore(const std::string& what) {
    return Tag(what, 0x0800);
}

template struct TWordChunk<char16_t>;
template struct TWordChunk<char>;

TWordChunk<char16_t> Utf16Chunk(const std::string& utf8) {
    TWordChunk<char16_t> c;
    c.text = Utf8ToU16(utf8);
    c.kinds.resize(c.text.size());
    Char_kinds::FillKinds(c.text.data(), c.text.size(), c.kinds.data());
    return c;
}

TWordChunk<char> AnsiChunk(const std::string& bytes) {
    TWordChunk<char> c;
    c.text = bytes;
    c.kinds.resize(c.text.size());
    Char_kinds::FillKindsAnsi(1252, reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(),
                              c.kinds.data());
    return c;
}

// The chunk goes in as a block of exactly its size, so that a read or write past it is
// caught by the address sanitizer.
template <typename CharT>
static void feedExact(TWordlistTree& tree, TWordChunk<CharT>& c, int64_t start) {
    auto text = std::make_unique<CharT[]>(c.text.size());
    auto kinds = std::make_unique<uint16_t[]>(c.kinds.size());
    std::copy(c.text.begin(), c.text.end(), text.get());
    std::copy(c.kinds.begin(), c.kinds.end(), kinds.get());
    tree.Processed_Buffer(text.get(), kinds.get(), c.n(), start, sizeof(CharT) == 2);
    if (!std::equal(c.text.begin(), c.text.end(), text.get())) {
        throw std::logic_error("the tree wrote into its chunk");
    }
}

void Feed(TWordlistTree& tree, TWordChunk<char16_t>& c, int64_t start) {
    feedExact(tree, c, start);
}
void Feed(TWordlistTree& tree, TWordChunk<char>& c, int64_t start) { feedExact(tree, c, start); }

std::map<std::string, TRowFigures> Rows(TVMWordList& list) {
    std::map<std::string, TRowFigures> rows;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const TWordlistEntry* e = list.WordlistEntry(i);
        const std::string key =
            U16ToUtf8(e->data.prefixo.View()) + "|" + U16ToUtf8(e->data.w.View());
        rows[key] = {e->data.freq, e->data.n_texts, e->data.dispersion};
    }
    return rows;
}

}  // namespace Wordlist_tree_test
