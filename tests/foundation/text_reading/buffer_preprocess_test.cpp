// Pre-processing of a chunk: the fixed order of the passes, HTML texts, the header
// cut, multi-word clusters, the selection of texts, and the passes a derived class calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "ascii_kinds.h"
#include "buffer_test_support.h"
#include "foundation/text_reading/buffer_char_routines.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/text_reading/text_buffer_passes.h"
#include "platform/settings/velbuf.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Buffer_test;
using namespace Char_kinds;
using Fields = T1ChosenFileAlteredFields;

namespace {

TStoredTagRec tag(const std::u16string& text, const std::u16string& description) {
    TStoredTagRec r;
    r.partner = -1;
    r.tag = text;
    r.description = description;
    return r;
}

// The kinds array is sized before the call, as FillKinds writes one kind for each UTF-16 unit into
// memory the caller supplies.
std::vector<uint16_t> kindsOf(const std::u16string& s) {
    std::vector<uint16_t> k(s.size());
    FillKinds(s.data(), s.size(), k.data());
    return k;
}

}  // namespace

// Reads small texts through a recording processor and looks at the characters and kinds left after
// pre-processing. The text settings exist twice, in Velbuf and in the holder, and the fixture
// keeps the two alike.
class BufferPreprocess : public ::testing::Test {
protected:
    void SetUp() override {
        TTextSettingsRec ts;
        ts.SetIgnoreTagPair(0, u'<', u'>');
        Velbuf::SetTextSettings(ts);
        holder.ftextsettings = ts;
        handler = std::make_unique<TTextTagHandler>(1033, 1252);
    }
    // Reads a small text and answers the processor after its one chunk.
    std::unique_ptr<TRecordingProcessor> read(
        const std::string& bytes, const std::function<void(TRecordingProcessor&)>& setUp = {}) {
        // The same file is overwritten by each call, so a test that loops over cases has one text
        // on disk at a time.
        WriteFile(dir.File("t.txt"), bytes);
        auto p = std::make_unique<TRecordingProcessor>(&holder, handler.get(),
                                                       Utf8ToU16(dir.File("t.txt")));
        EXPECT_EQ(p->SetupTheBuffer(), 1);
        // The callback runs between set-up and reading: late enough to find a prepared processor,
        // early enough for its options and chunk hook to count for the first chunk.
        if (setUp) setUp(*p);
        EXPECT_EQ(p->ReadAndProcess(0), 1);
        return p;
    }
    // Needed wherever a test expects tags such as <html> or <mwu> to survive in the chunk, since
    // SetUp makes anything between < and > an ignore tag.
    void withoutIgnoreTags() {
        holder.ftextsettings = TTextSettingsRec{};
        Velbuf::SetTextSettings(holder.ftextsettings);
    }

    TEnvironmentGuard env;
    TScratchDir dir;
    TBufferHolderPart holder;
    std::unique_ptr<TTextTagHandler> handler;
};

TEST_F(BufferPreprocess, PassesRunInTheirOrderOverAnHtmlText) {
    // The tag is added before PrepareKeepTags, which works on the tags the handler has by then.
    Tag_settings::SetTagsWanted(1);
    handler->AddTag(tag(u"<s>", u"section"));
    handler->PrepareKeepTags();
    const std::string html = "<html><body>caf&#233; <s>one</s> well-known don't\n</body></html>";
    auto p =
        read(html, [](TRecordingProcessor& q) { q.Blank_or_Mark_Ignores.ign_blank_them = true; });
    ASSERT_EQ(p->chunks.size(), 1u);
    const std::u16string& t = p->chunks[0];
    const std::vector<uint16_t>& k = p->kinds[0];
    EXPECT_EQ(holder.filechanges.bytes[Fields::kIsHtml], 1);
    EXPECT_TRUE(holder.Unicode);

    // The entity became a character before the kinds were taken.
    const size_t cafe = t.find(u"caf\u00E9 ");
    ASSERT_NE(cafe, std::u16string::npos) << U16ToUtf8(t);
    // With the 12 characters of <html><body> in front, `cafe` is 12 and the accented letter stands
    // at 15. Its kind is that of the letter, so the six characters of &#233; had been replaced by
    // one before kinds were filled in.
    EXPECT_EQ(k[cafe + 3], KindOf(U'\u00E9'));
    // Ignore tags are blanked, but the kept tag was marked before them and stays.
    EXPECT_TRUE(t.substr(0, cafe) == std::u16string(cafe, u' '));
    EXPECT_EQ(k[0], kIgnored);
    const size_t kept = t.find(u"<s>");
    ASSERT_NE(kept, std::u16string::npos);
    // A kept tag's characters are told apart from ignore tags by their kind: kIgnored + 1 for the
    // one tag added here, plain kIgnored for the blanked ones.
    EXPECT_EQ(std::vector<uint16_t>(k.begin() + long(kept), k.begin() + long(kept) + 3),
              std::vector<uint16_t>(3, kIgnored + 1));
    // Just after the word stands </s>. Only <s> was added as a kept tag, so its closing partner is
    // blanked like any other ignore tag, giving four blanks.
    const size_t closing = t.find(u"one") + 3;
    EXPECT_TRUE(t.substr(closing, 4) == u"    ");
    EXPECT_EQ(k[closing], kIgnored);
    // Allowed symbols are taken before punctuation is blanked.
    const size_t hyphen = t.find(u"well-known");
    ASSERT_NE(hyphen, std::u16string::npos);
    // Index 4 is the hyphen after the four letters of the first part. It keeps its place in the
    // text and gets the in-word kind; had punctuation been blanked first, the search for the
    // hyphenated word would fail.
    EXPECT_EQ(k[hyphen + 4], Bare_assemb3::kKeptInWordKind);
    const size_t apostrophe = t.find(u"don t");
    ASSERT_NE(apostrophe, std::u16string::npos) << U16ToUtf8(t);
    // The apostrophe is not an allowed symbol here, so the text gets a blank at index 3. The kinds
    // still hold the apostrophe's own kind: this pass changes the character and not its kind.
    EXPECT_EQ(k[apostrophe + 3], KindOf(U'\''));
    EXPECT_TRUE(p->BufferDetailsRec.HasSectionTags);
}

// The test for HTML ignores case and a leading byte order mark, but needs the complete tag as the
// first thing in the text. The blank added at the end does not complete a five-character <html.
// Entities are translated only in a text taken for HTML: &#65; becomes A after <HTML>, yet stays
// as five characters when a blank precedes the tag.
TEST_F(BufferPreprocess, HtmlIsSixCharactersOfTagAtTheStart) {
    const struct {
        const char* name;
        std::string bytes;
        bool html;
        bool unicode;
        std::u16string chunk;
    } cases[] = {
        {"lower case", "<html>", true, true, u"<html> "},
        {"upper case, entities translated", "<HTML> &#65;", true, true, u"<HTML> A "},
        {"five characters", "<html", false, false, u"<html "},
        {"not at the start", " <html>&#65;", false, false, u" <html>&#65; "},
        {"after a UTF-8 mark", "\xEF\xBB\xBF<html> x", true, true, u"\uFEFF<html> x "},
        {"UTF-16 big-endian", Encoded(u"<Html> x", "utf-16be", true), true, true,
         u"\uFEFF<Html> x "},
    };
    withoutIgnoreTags();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An HTML text turns the shared holder to Unicode. Without the reset, the plain cases that
        // follow would start with the flag already set and could not show that they leave it
        // false.
        holder.Unicode = false;
        auto p = read(c.bytes);
        EXPECT_EQ(holder.filechanges.bytes[Fields::kIsHtml], c.html ? 1 : 0);
        EXPECT_EQ(holder.Unicode, c.unicode);
        ASSERT_EQ(p->chunks.size(), 1u);
        EXPECT_TRUE(p->chunks[0] == c.chunk) << U16ToUtf8(p->chunks[0]);
    }
}

// The markers are tried in list order and the first one found decides, even if another stands
// earlier in the text. The header stops one character short of the marker's end: </head> begins at
// 11 and has 7 characters, which gives 11 + 7 - 1 = 17, and <body> at 0 gives 6 - 1 = 5.
TEST_F(BufferPreprocess, HeaderEndsAtTheFirstMarkerOfTheList) {
    const struct {
        const char* name;
        std::u16string markers;
        int32_t header;  // characters blanked
    } cases[] = {
        {"first of the list, though later in the text", u"</head>;<body>", 17},
        {"without regard to case, a last ; separates nothing", u"</HEAD>;", 17},
        {"the second when the first is missing", u"<nothere>;<body>", 5},
        {"none found", u"<nothere>", 0},
    };
    withoutIgnoreTags();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Buffer_settings::SetEndOfDocHeader(c.markers);
        // The counter is global and keeps growing, so the test compares the difference over one
        // read. A text without a marker must not add to it.
        const int32_t before = Buffer_settings::GetTimesEndOfTextHeaderCut();
        auto p = read("<body>intro</head>rest of text\n");
        ASSERT_EQ(p->chunks.size(), 1u);
        EXPECT_EQ(p->HeaderLengthInChars(), c.header);
        const size_t n = size_t(c.header);
        EXPECT_TRUE(p->chunks[0].substr(0, n) == std::u16string(n, u' '));
        EXPECT_EQ(std::vector<uint16_t>(p->kinds[0].begin(), p->kinds[0].begin() + long(n)),
                  std::vector<uint16_t>(n, kNotLookedAt));
        // Place n is the marker's closing > when a header was cut, and the first character of the
        // text when none was. Either way the ordinary kinds begin there.
        EXPECT_NE(p->kinds[0][n], kNotLookedAt);
        EXPECT_EQ(Buffer_settings::GetTimesEndOfTextHeaderCut(), before + (c.header > 0 ? 1 : 0));
    }
}

TEST_F(BufferPreprocess, ClusterTagsKeepAMultiWordUnitTogether) {
    withoutIgnoreTags();
    Buffer_settings::SetWordListClusterTag(u"<mwu>");
    const std::string text = "a <mwu>in spite of</mwu> b <mwu>far too long a stretch</mwu>\n";
    // The limit of 15 lies between the two stretches: the words inside the first pair of tags take
    // 11 characters, those inside the second take 22.
    auto p = read(text, [](TRecordingProcessor& q) { q.SetTagClearingMax(15); });
    const std::u16string& t = p->chunks[0];
    const size_t inner = t.find(u"in spite of");
    // Places 2 and 8 are the blanks between the three words. Giving them the in-word kind is what
    // joins the unit; the letters keep their usual kinds, as the check on place 0 shows.
    EXPECT_EQ(p->kinds[0][inner + 2], Bare_assemb3::kKeptInWordKind);
    EXPECT_EQ(p->kinds[0][inner + 8], Bare_assemb3::kKeptInWordKind);
    EXPECT_EQ(p->kinds[0][inner], KindOf(U'i'));
    const size_t longer = t.find(u"far too");
    EXPECT_EQ(p->kinds[0][longer + 3], KindOf(U' ')) << "a stretch over the tag span is left";
}

// State 1 hands the text on and state 2 holds it back. Contexts 1 and 4 belong to different
// groups, so finding alpha while zeta is missing rejects the text. If none of the ordinary
// contexts is found, the text is accepted after all. Contexts 13 to 15 work differently: finding
// 13 is enough although context 1 is missing, and when they stand alone and are not found the text
// is rejected.
TEST_F(BufferPreprocess, ContextsSelectTheTextsWanted) {
    withoutIgnoreTags();
    const auto context = [](const std::u16string& find) {
        TContextRecW c;
        c.SetContext(find, u"", u"", 0, 0, false);
        return c;
    };
    const struct {
        const char* name;
        std::vector<std::pair<int32_t, std::u16string>> contexts;
        uint8_t state;
    } cases[] = {
        {"every group with a context found", {{1, u"alpha"}, {4, u"beta"}}, 1},
        {"a group not found", {{1, u"alpha"}, {4, u"zeta"}}, 2},
        {"none found: taken as it is", {{1, u"omega"}, {5, u"zeta"}}, 1},
        {"context 13 found", {{13, u"gamma"}, {1, u"omega"}}, 1},
        {"only contexts 13 to 15, not found", {{14, u"omega"}}, 2},
    };
    Buffer_settings::SetTextSelectingBetween(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The contexts are global settings, so all 15 are emptied before a case sets its own; one
        // left from the case before would change the outcome.
        for (int32_t i = 1; i <= 15; ++i)
            Buffer_settings::SetTextSelectBetweenContext(i, TContextRecW{});
        for (const auto& [number, find] : c.contexts) {
            Buffer_settings::SetTextSelectBetweenContext(number, context(find));
        }
        // Selecting has to be switched on both in the settings and on the processor. The read
        // still answers 1 for a rejected text, so rejection shows only in the state and the
        // missing chunk.
        auto p =
            read("alpha beta gamma\n", [](TRecordingProcessor& q) { q.SetCheckingBetween(true); });
        EXPECT_EQ(p->SelectionState(), c.state);
        EXPECT_EQ(p->chunks.size(), c.state == 1 ? 1u : 0u);
    }
}

// The list is the user's symbols, then a hyphen if hyphens join words, then the partner of an
// apostrophe. A curly apostrophe with joining hyphens therefore gives curly, hyphen, straight.
TEST_F(BufferPreprocess, AllowedSymbolsComeFromTheTextSettings) {
    withoutIgnoreTags();
    const struct {
        const char* name;
        std::u16string symbols;
        bool hyphensSeparate;
        std::u16string expected;
    } cases[] = {
        {"hyphens join words", u"", false, u"-"},
        {"hyphens separate words", u"", true, u""},
        {"a straight apostrophe brings the curly one", u"'", true, u"'\u2019"},
        {"a curly one brings the straight", u"\u2019", false, u"\u2019-'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holder.ftextsettings.SetAllowedSymbols(c.symbols);
        holder.ftextsettings.SetHyphensSeparateWords(c.hyphensSeparate);
        auto p = read("x\n");
        EXPECT_TRUE(p->wide_allowables == c.expected) << U16ToUtf8(p->wide_allowables);
    }
}

// The allowed symbol is the apostrophe. In the first case places 4 and 6 have letters on both
// sides and join, while the quotes at 12 and 16 touch a word on one side only. In the second text
// place 4 ends a word and place 6 starts one, and each needs its own flag. The full stop after
// "end" does not join, as it is not between digits.
TEST(BufferCharRoutines, SymbolsJoinWordsAndNumbersWhereTheyStand) {
    const struct {
        const char* name;
        std::u16string text;
        bool atEnd, atStart, numbers;
        std::vector<size_t> joined;  // places that became part of a word or number
    } cases[] = {
        {"inside words", u"rock'n'roll 'x y'", false, false, false, {4, 6}},
        {"at a word's end", u"dogs' 'tis", true, false, false, {4}},
        {"at a word's start", u"dogs' 'tis", false, true, false, {6}},
        {"marks inside numbers", u"3.14 1,000 end.", false, false, true, {1, 6}},
        {"numbers left alone", u"3.14", false, false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text = c.text;
        std::vector<uint16_t> kinds = kindsOf(text);
        const std::vector<uint16_t> before = kinds;
        const int32_t n = int32_t(text.size());
        Bare_assemb3::HandleMiddleCharsInNumbers(c.numbers, text.data(), kinds.data(), n);
        Bare_assemb3::HandleMiddleChars(text.data(), kinds.data(), std::u16string(u"'"), n, c.atEnd,
                                        c.atStart);
        std::vector<size_t> joined;
        // A place counts as joined when its kind differs from the one taken before the passes; the
        // characters themselves must stay as they were.
        for (size_t i = 0; i < kinds.size(); ++i) {
            if (kinds[i] != before[i]) joined.push_back(i);
        }
        EXPECT_EQ(joined, c.joined);
        EXPECT_TRUE(text == c.text);
    }
}

// The one walk of allowed symbols and mid-word punctuation gives the text and kinds of
// the two passes run one after the other.
template <typename CharT>
void expectOneWalkEqualsTwoPasses(TTestBuffer<CharT> b, const std::basic_string<CharT>& allowed,
                                  bool atEnd, bool atStart) {
    // `b` is a copy of the caller's buffer and `two` a copy of `b`, so both ways start from the
    // same text and kinds, and the caller can pass its buffer again.
    TTestBuffer<CharT> two = b;
    Bare_assemb3::HandleMiddleChars(two.t(), two.k(), allowed, two.n(), atEnd, atStart);
    // Must come second: the symbol pass changes the kind of the symbols that join, and so keeps
    // them from being blanked here as punctuation between letters or digits.
    TTextBufferPasses::BlankOutMidWordPunctuation(two.t(), two.k(), kPunct, kAlpha | kDigit,
                                                  two.n());
    Bare_assemb3::HandleMiddleCharsAndMidWordPunctuation(b.t(), b.k(), allowed, b.n(), atEnd,
                                                         atStart);
    EXPECT_EQ(b.Str(), two.Str()) << "at end " << atEnd << ", at start " << atStart;
    EXPECT_EQ(b.kinds, two.kinds) << b.Str() << ", at end " << atEnd << ", at start " << atStart;
}

template <typename CharT>
void expectOneWalkEqualsTwoPassesOver(const std::string& text, const std::vector<int32_t>& tagged,
                                      const std::string& allowed) {
    TTestBuffer<CharT> b(text);
    // Odd places become ignored characters and even ones characters of a kept tag, so both sorts
    // occur. For the places 3, 4, 5 and 7, only 4 gets kIgnored + 3.
    for (int32_t i : tagged) b.kinds[size_t(i)] = i % 2 ? kIgnored : kIgnored + 3;
    // Copies character by character, which is right for ASCII symbols only; the curly apostrophe
    // has a separate check.
    std::basic_string<CharT> a(allowed.begin(), allowed.end());
    for (bool atEnd : {false, true}) {
        for (bool atStart : {false, true}) expectOneWalkEqualsTwoPasses(b, a, atEnd, atStart);
    }
}

// The short and empty texts are there because a walk that looks at its neighbours can go wrong at
// the ends. In the tag case place 7 is the full stop between c and d, marked as a tag character
// although it looks like mid-word punctuation.
TEST(BufferCharRoutines, OneWalkOfSymbolsAndPunctuationEqualsTheTwoPasses) {
    const struct {
        const char* name;
        std::string text;
        std::vector<int32_t> tagged;  // places of tag characters (ignored or a kept tag's)
        std::string allowed;
    } cases[] = {
        {"inside words", "don't rock'n'roll e.g. x-ray", {}, "'-"},
        {"at the chunk's edges", "'a.b'", {}, "'"},
        {"punctuation at the edges", ".a,b.", {}, "'"},
        {"runs of symbols", "a--b a'-'b -a- a-", {}, "-'"},
        {"symbols beside punctuation", "a'.b a.'b a.-.b", {}, "'-"},
        {"tags around and inside", "a'b<i>c.d'e", {3, 4, 5, 7}, "'"},
        {"no allowed symbols", "it's a.b, c", {}, ""},
        {"one character", ".", {}, "'"},
        {"two characters", "a.", {}, "'"},
        {"empty", "", {}, "'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectOneWalkEqualsTwoPassesOver<char>(c.text, c.tagged, c.allowed);
        expectOneWalkEqualsTwoPassesOver<char16_t>(c.text, c.tagged, c.allowed);
    }
    // A symbol beyond 8 bits (the curly apostrophe) in UTF-16.
    TTestBuffer<char16_t> curly("dont can.t");
    // Character and kind are replaced together, since the kinds were taken while place 3 still
    // held a letter.
    curly.text[3] = u'\u2019';
    curly.kinds[3] = kPunct | kDefined;
    expectOneWalkEqualsTwoPasses(curly, std::u16string(u"'\u2019"), false, false);
    // Random texts of letters, digits, symbols, punctuation, spaces and tags.
    std::mt19937 rng(11);
    const std::string alphabet = "ab1'-.,; ";
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    // One value in ten marks a character as part of a tag. Within this test the name hides the
    // helper function tag.
    std::uniform_int_distribution<int> tag(0, 9);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        std::vector<int32_t> tagged;
        // Lengths go from 0 to 39 and start over, so empty and very short texts come back several
        // times in the 300 rounds.
        for (int i = 0, len = round % 40; i < len; ++i) {
            text.push_back(alphabet[pick(rng)]);
            if (tag(rng) == 0) tagged.push_back(i);
        }
        expectOneWalkEqualsTwoPassesOver<char>(text, tagged, "'-");
        expectOneWalkEqualsTwoPassesOver<char16_t>(text, tagged, "'");
    }
}

TEST_F(BufferPreprocess, DerivedPassesCutLowerCaseWordsAndCapitalise) {
    withoutIgnoreTags();
    std::vector<uint16_t> cutKinds;
    auto p = read("apple Banana cherry\n", [&](TRecordingProcessor& q) {
        q.onChunk = [&](TRecordingProcessor& r) {
            r.CutLowerCaseWords();
            cutKinds.assign(r.Wchar_Kinds(), r.Wchar_Kinds() + r.ValidBufferCharacters);
        };
    });
    const std::vector<uint16_t> original = p->kinds[0];
    // The first and last letters of the two lower-case words (0 to 4 and 13 to 18) now count as
    // spaces. The capitalised word at 6 to 11 keeps its kinds.
    for (size_t i : {0u, 4u, 13u, 18u}) EXPECT_EQ(cutKinds[i], kSpace) << i;
    for (size_t i : {6u, 11u}) EXPECT_EQ(cutKinds[i], original[i]) << i;

    const struct {
        const char* name;
        std::string bytes;
        int32_t lcid;
        std::u16string expected;
        size_t upperAt;
    } cases[] = {
        {"8-bit text", "abc xyz\n", 1033, u"ABC XYZ\n ", 0},
        {"UTF-16, Turkish", Encoded(u"istanbul \u0131i \u00E9", "utf-16le", true), 1055,
         u"\uFEFF\u0130STANBUL I\u0130 \u00C9 ", 1},
        {"UTF-16, English", Encoded(u"istanbul \U00010428", "utf-16le", true), 1033,
         u"\uFEFFISTANBUL \U00010400 ", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        holder.ftextsettings.SetLocaleId(c.lcid);
        std::u16string capitals;
        std::vector<uint16_t> kinds;
        read(c.bytes, [&](TRecordingProcessor& q) {
            q.onChunk = [&](TRecordingProcessor& r) {
                r.Capitalise();
                // Taken inside the hook, from the buffer just changed in place; the processor
                // returned by read is dropped at once.
                const size_t n = size_t(r.ValidBufferCharacters);
                capitals = r.ChunkIsUnicode() ? std::u16string(r.TextW(), n)
                                              : Utf8ToU16(std::string(r.TextA(), n));
                kinds.assign(r.Wchar_Kinds(), r.Wchar_Kinds() + n);
            };
        });
        EXPECT_TRUE(capitals == c.expected) << U16ToUtf8(capitals);
        // Masking with both flags checks two things at once: upper case is set and lower case is
        // gone, so the kinds follow the changed letters.
        EXPECT_EQ(kinds[c.upperAt] & (kUpper | kLower), kUpper);
    }
}

TEST_F(BufferPreprocess, TheUsersEntityFileIsReadAndTheDefaultsStay) {
    withoutIgnoreTags();
    std::filesystem::create_directories(dir.File("rw"));
    WriteFile(dir.File("rw/html_entities.txt"), "&eacute;\t233\n&copy; 169\n");
    // The folder must be known before the text is read, because the entities are translated during
    // reading.
    Velbuf::Library().SetText("UserReadWriteFolder", Utf8ToU16(dir.File("rw")));
    auto p = read("<html>Caf&eacute; &copy; &gt; &#x1D400;\n");
    ASSERT_EQ(p->chunks.size(), 1u);
    EXPECT_EQ(p->chunks[0].substr(6, 11), u"Caf\u00E9 \u00A9 > \U0001D400")
        << U16ToUtf8(p->chunks[0]);
}
