/*
 * Feeds short buffers to a tag handler and checks the text and the kinds it leaves behind. Tags go
 * into a list, a Prepare call turns the list into arrays for comparing, and the buffer calls then
 * walk the text with those arrays, so Prepare has to follow the adding. Text markers and the
 * selection of parts come from program-wide settings instead: a test changes the settings, has the
 * handler load them, and only then passes a buffer.
 */
#include "foundation/text_reading/text_tag_handler.h"

#include <gtest/gtest.h>

#include "ascii_kinds.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "support/scratch.h"

using namespace Char_kinds;

namespace {

TStoredTagRec stored(const std::u16string& text, const std::u16string& description = u"") {
    TStoredTagRec r;
    r.partner = -1;
    r.tag = text;
    r.description = description;
    r.foreground_colour = 0x0000FF;
    r.background_colour = 0xFFFFFF;
    return r;
}

// The mode says where a match ends: with 0 at the end of the found text, with 1 at the next
// sentence end, with 2 nChars characters further on.
TContextRecW context(const std::u16string& find, uint8_t mode = 0, int16_t nChars = 0) {
    TContextRecW c;
    c.SetContext(find, u"", u"", mode, nChars, false);
    return c;
}

}  // namespace

template <typename CharT>
class TagHandler : public ::testing::Test {
protected:
    void SetUp() override { h = makeHandler<TTextTagHandler>(); }
    // The handler is no template, so CharSize is what tells it how wide the buffer's characters
    // are; it must agree with CharT before a buffer is passed in.
    template <typename H>
    std::unique_ptr<H> makeHandler() {
        auto handler = std::make_unique<H>(1033, 1252);
        handler->CharSize = sizeof(CharT);
        return handler;
    }
    // The order in which the tags are given matters: a tag's place in the list decides the number
    // its characters get in the kinds.
    void keep(std::initializer_list<TStoredTagRec> tags) {
        for (const auto& t : tags) h->AddTag(t);
        h->PrepareKeepTags();
    }
    // Excluded tags live in a list of their own inside the handler and have their own Prepare
    // call, so keep and exclude can be used independently.
    void exclude(std::initializer_list<std::u16string> tags) {
        for (const auto& t : tags) h->ExcludeTagList()->AddTag(stored(t));
        h->PrepareExcludeTags();
    }
    int32_t markup(TTestBuffer<CharT>& b, TTagHandleOperation op, int32_t limit,
                   bool preprocessing = false) {
        return h->CheckBufferForTagFileMarkup(op, true, preprocessing, b.t(), b.k(), limit, 0,
                                              b.n());
    }
    // Fresh markers and contexts from the settings.
    void reload() { h->LoadCurrentTextMarkers(); }

    // Declared before the handler, so it is constructed first and destroyed last.
    TEnvironmentGuard env;
    std::unique_ptr<TTextTagHandler> h;
};
using CharTypes = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(TagHandler, CharTypes);

TYPED_TEST(TagHandler, KeepTagsClosedWithinTheLimitAreNumbered) {
    this->keep({stored(u"<hi>"), stored(u"<hi rend=*>")});
    // A wildcard just before the closing bracket only shortens the text to compare; it does not
    // count as a wildcard inside the tag. What follows up to the bracket may then be anything
    // within the length limit.
    EXPECT_EQ(this->h->ArrayOfTagfileTags[1].compare_stringW, u"<hi rend=");
    EXPECT_FALSE(this->h->ArrayOfTagfileTags[1].has_tag_wildcards);
    const char* text = "a <hi> b <hi rend=x> c";
    TTestBuffer<TypeParam> b(text);
    this->markup(b, ttho_keep, 100);
    // The kind is kIgnored plus the tag's place in the list counted from 1, written over the whole
    // tag, brackets included. The second tag covers 9 to 19, hence 11 positions below.
    EXPECT_EQ(b.Where(kIgnored + 1), (std::vector<int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(b.Where(kIgnored + 2).size(), 11u);
    EXPECT_EQ(b.Str(), text);  // kept tags stay in the text
    TTestBuffer<TypeParam> shortLimit(text);
    this->markup(shortLimit, ttho_keep, 8);  // "<hi rend=x>" is 11 characters long
    EXPECT_EQ(shortLimit.Where(kIgnored + 1).size(), 4u);
    EXPECT_TRUE(shortLimit.Where(kIgnored + 2).empty());
    // The found-tag event decides the length: 0 refuses, a length past the chunk is cut.
    std::vector<int32_t> seen;
    // The handler's return value replaces the length found. At 9 that is 11 + 100 = 111, but the
    // chunk has only 22 characters, so 13 are marked.
    this->h->PreProcessTagFoundHandler = [&seen](uint16_t*, const void*, int32_t where, int32_t len,
                                                 bool, const TextTagRec&) {
        seen.push_back(where);
        return where == 2 ? 0 : len + 100;
    };
    TTestBuffer<TypeParam> byEvent(text);
    this->markup(byEvent, ttho_keep, 100);
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 9}));
    EXPECT_TRUE(byEvent.Where(kIgnored + 1).empty());
    EXPECT_EQ(byEvent.Where(kIgnored + 2).size(), 13u);  // from 9 to the end of the chunk
}

TYPED_TEST(TagHandler, ExcludeTagsBlankEverythingUpToTheirClosingPart) {
    // The asterisk splits the first tag into an opening and a closing part, and everything between
    // them goes too. The second has no asterisk and removes just itself.
    this->exclude({u"<note>*</note>", u"<br>"});
    const TextTagRec& note = this->h->ArrayOfTagFileExcludeTags[0];
    EXPECT_TRUE(note.delete_all_middle);
    EXPECT_EQ(note.compare_stringW, u"<note>");
    EXPECT_EQ(note.compare_string_restW, u"</note>");
    // From the first bracket at 1 to the end of the closing part at 16 makes 16 blanks. The last
    // opening part has no closing one after it, so that text stays whole.
    TTestBuffer<TypeParam> b("a<note>x y</note>b<br>c<note>open");
    this->markup(b, ttho_exclude, 100);
    EXPECT_EQ(b.Str(), "a                b    c<note>open");
    EXPECT_EQ(KindsPicture(b), ".iiiiiiiiiiiiiiii.iiii...........");
}

TYPED_TEST(TagHandler, EntitiesBecomeTheirShortFormAndIgnoredBlanks) {
    TTagsToTranslateList list(1033, 1252);
    list.AddTag({u'&', 0x0210, u"&amp;"});
    list.AddTag({u'x', 0x0302, u"x"});  // a one-character long form: every occurrence
    this->h->SetTranslationTags(list);
    // Each five-character entity becomes its short form and four blanks, so the length and all
    // later positions stay the same. Three entities and two x make the 5 that is returned.
    TTestBuffer<TypeParam> b("R&amp;D&amp;&amp;xx");
    EXPECT_EQ(this->h->CheckBufferForTranslationTags(b.t(), b.k(), b.n()), 5);
    EXPECT_EQ(b.Str(), "R&    D&    &    xx");
    EXPECT_EQ(KindsPicture(b), "..iiii..iiii.iiii..");
    EXPECT_EQ(b.kinds[1], 0x0210);
    EXPECT_EQ(b.kinds[18], 0x0302);
}

TYPED_TEST(TagHandler, TextMarkersLiteralWithCodesAndAutomatic) {
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    ts.SetTextMarkerText(0, u"<s>");      // marker 14
    ts.SetTextMarkerText(1, u"auto");     // marker 15: sentence ends
    ts.SetTextMarkerText(2, u"<p n=#>");  // marker 16
    Velbuf::SetTextSettings(ts);
    this->reload();
    // Counted from 1: the number sign is the sixth character of the marker. The text behind it is
    // kept apart because the digits in between may be of any length, as 12 and 3 show below.
    EXPECT_EQ(this->h->ArrayOfTextMarkers[2].tag_wildcard_pos, 6);
    EXPECT_EQ(this->h->ArrayOfTextMarkers[2].tag_end, u">");
    // The counts go into an array the caller owns, one entry for each marker, and clearing them
    // later resets that same array through the pointer.
    std::array<int32_t, 8> found{};
    this->h->ArrayOfTextMarkersFoundPtr = &found;
    TTestBuffer<TypeParam> b("<s>Hello there. Bye<p n=12>x <p n=a>y <p n=3>z");
    EXPECT_EQ(this->h->CheckBufferForTextMarkerTags(b.t(), b.k(), b.n(), 100), 4);
    EXPECT_EQ(found, (std::array<int32_t, 8>{1, 1, 2, 0, 0, 0, 0, 0}));
    // Only the first character of a marker carries its number; the rest get plain kTextMarker, so
    // counting numbered kinds counts markers and not characters.
    EXPECT_EQ(b.kinds[0], kTextMarker + 14);
    EXPECT_EQ(b.kinds[2], kTextMarker);
    EXPECT_EQ(b.Where(kSentenceEnd), (std::vector<int32_t>{14}));
    EXPECT_EQ(b.Where(kTextMarker + 16), (std::vector<int32_t>{19, 38}));
    EXPECT_EQ(b.kinds[26], kTextMarker);  // the ">" of "<p n=12>"
    EXPECT_EQ(b.kinds[27], AsciiKind('x'));
    EXPECT_EQ(b.kinds[29], AsciiKind('<'));  // "<p n=a>" fails its digit check
    this->h->ClearArrayOfTagsPresent();
    EXPECT_EQ(found, (std::array<int32_t, 8>{}));
}

TYPED_TEST(TagHandler, PartsOfTextKeepPairsFoundNotFoundAndCut) {
    Tag_settings::SetTextSelectingWithin(true);
    // Contexts 1 and 2 are the start and end of a part to keep, 11 and 12 those of a part to cut.
    Tag_settings::SetTextSelectWithinContext(1, context(u"<body>"));
    Tag_settings::SetTextSelectWithinContext(2, context(u"</body>"));
    this->reload();
    ASSERT_TRUE(this->h->HandlingOnlyPartsOfText);
    TTestBuffer<TypeParam> found("head <body>keep</body> mid <body>too</body> tail");
    this->h->HandleOnlyPartsOfText(found.t(), found.k(), found.n());
    // Both contexts belong to the part that is kept. Everything else becomes blanks of the control
    // kind, while the kept characters hold on to their own kinds.
    EXPECT_EQ(found.Str(), "     <body>keep</body>     <body>too</body>     ");
    EXPECT_EQ(found.kinds[0], kControl);
    EXPECT_EQ(found.kinds[5], AsciiKind('<'));
    EXPECT_EQ(this->h->fparts_of_text_counts.keep_count, 2);

    // With a keep pair set but not found, the whole chunk goes: 15 characters in, 15 blanks out.
    TTestBuffer<TypeParam> none("nothing to keep");
    this->h->HandleOnlyPartsOfText(none.t(), none.k(), none.n());
    EXPECT_EQ(none.Str(), std::string(15, ' '));
    EXPECT_EQ(this->h->fparts_of_text_counts.cut_count, 1);

    // An empty start context switches the keep pair off, though its end context is still set.
    // Otherwise the texts below, which have no such pair, would be blanked completely.
    Tag_settings::SetTextSelectWithinContext(1, TContextRecW{});
    Tag_settings::SetTextSelectWithinContext(11, context(u"["));
    Tag_settings::SetTextSelectWithinContext(12, context(u"]"));
    this->reload();
    TTestBuffer<TypeParam> cut("a [cut] b [c] d");
    this->h->HandleOnlyPartsOfText(cut.t(), cut.k(), cut.n());
    EXPECT_EQ(cut.Str(), "a       b     d");
    TTestBuffer<TypeParam> nothingCut("no brackets");
    this->h->HandleOnlyPartsOfText(nothingCut.t(), nothingCut.k(), nothingCut.n());
    EXPECT_EQ(nothingCut.Str(), "no brackets");  // a cut pair alone never blanks a whole chunk
}

TYPED_TEST(TagHandler, ContextEndsBySentenceEndOrCharacterCount) {
    Tag_settings::SetTextSelectingWithin(true);
    Tag_settings::SetTextSelectWithinContext(1, context(u"Q:"));
    // The word "end" does not occur in the buffer; the mode alone decides, so the first part runs
    // from 2 to the question mark at 8. The second is the number sign at 15 and three characters
    // more, up to 18.
    Tag_settings::SetTextSelectWithinContext(2, context(u"end", 1));  // the next sentence end
    Tag_settings::SetTextSelectWithinContext(3, context(u"#"));
    Tag_settings::SetTextSelectWithinContext(4, context(u"n", 2, 3));  // three characters on
    this->reload();
    TTestBuffer<TypeParam> b("x Q: Why? Then #abcdef");
    this->h->HandleOnlyPartsOfText(b.t(), b.k(), b.n());
    EXPECT_EQ(b.Str(), "  Q: Why?      #abc   ");
}

TYPED_TEST(TagHandler, LineStartCuts) {
    struct Case {
        int32_t mode;
        const char* text;
        const char* after;
    };
    // -1 cuts a number at the start of the line, -2 everything up to and including the first tab,
    // and a positive value that many characters. Line breaks stay, and a last line shorter than
    // the count is left alone, as the single i shows.
    const Case cases[] = {
        {-1, "12 abc\n3 de\nxyz", "   abc\n  de\nxyz"},
        {-2, "id1\tText\nid2\tMore", "    Text\n    More"},
        {-2, "a\tb\nno tab\nc\td", "  b\nno tab\nc\td"},  // a line without a tab ends the step
        {2, "abcdef\ngh\ni", "  cdef\n  \ni"},
    };
    Tag_settings::SetTextSelectingWithin(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tag_settings::SetCutStartOfTextLine(c.mode);
        // The mode is read from the settings when the handler loads them, so it has to be reloaded
        // for each case.
        this->reload();
        TTestBuffer<TypeParam> b(c.text);
        this->h->HandleOnlyPartsOfText(b.t(), b.k(), b.n());
        EXPECT_EQ(b.Str(), c.after);
    }
}

TYPED_TEST(TagHandler, SectionTagsAreRecordedWithTheirFilePositions) {
    // The description "section" is what makes the second tag a section tag; the first has none and
    // is passed over in this run.
    this->keep({stored(u"<b>"), stored(u"<pb>", u"section")});
    EXPECT_TRUE(this->h->HasSectionTags);
    std::vector<int64_t> starts{5};
    this->h->BufsSectionStarts = &starts;
    this->h->FileBytePos = 1000;
    TTestBuffer<TypeParam> b("x<pb>y<b>z<pb>");
    this->h->CheckBufferForTagFileMarkup(ttho_keep, true, true, b.t(), b.k(), 100, 10, b.n());
    const int64_t w = sizeof(TypeParam);
    // Positions are in bytes: the file position 1000 plus the chunk's offset of 10 and the tag's
    // index, times the character width. The tags at 1 and 10 give 11 and 20, so 1022 and 1040 for
    // two-byte characters. The 5 already there shows that starts are appended.
    EXPECT_EQ(starts, (std::vector<int64_t>{5, 1000 + 11 * w, 1000 + 20 * w}));
    EXPECT_EQ(b.Where(kIgnored + 2).size(), 8u);
    EXPECT_TRUE(b.Where(kIgnored + 1).empty());  // only media and section tags while pre-processing
}

TYPED_TEST(TagHandler, ConcordanceHandlerFindsKeptTagsInMarkedText) {
    auto q = this->template makeHandler<TQuindleTextTagHandler>();
    q->AddTag(stored(u"<b>"));
    q->PrepareKeepTags();
    // Comes after PrepareKeepTags because it changes the prepared compare texts to the symbols
    // that marking puts in place of the brackets. Without it the tag would not be found in the
    // marked buffer.
    q->ConvertToTag_on_in_sw_symbols();
    TTestBuffer<TypeParam> b("a <b>x</b>");
    TTextBufferPasses::MarkUnwantedTags(u'<', u'>', b.t(), b.k(), b.n(), 100);
    q->CheckBufferForTagFileMarkup(ttho_keep, false, false, b.t(), b.k(), 100, 0, b.n());
    EXPECT_EQ(b.Where(kIgnored + 1), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(q->Above32PointerToWide(b.t() + 2, 3), u"<b>");
}

TEST(TagHandlerTags, EmptyCompareStringsAndTooManyTagsAreRefused) {
    TEnvironmentGuard env;
    TTextTagHandler h(1033, 1252);
    h.AddTag(stored(u"*>"));  // nothing before the wildcard
    h.AddTag(stored(u""));
    // The two refused tags keep their places in the list, so the usable ones start at index 2. Tag
    // numbers are index + 1 and may not pass kMaxKeptTagNumber, so the last index is one below it
    // and kMaxKeptTagNumber - 2 tags remain.
    for (int i = 0; i < kMaxKeptTagNumber + 5; ++i) h.AddTag(stored(u"<t>"));
    h.PrepareKeepTags();
    ASSERT_EQ(h.FirstArrayOfTags[ttho_keep].size(), static_cast<size_t>(kMaxKeptTagNumber - 2));
    EXPECT_EQ(h.FirstArrayOfTags[ttho_keep].front(), 2);
    EXPECT_EQ(h.FirstArrayOfTags[ttho_keep].back(), kMaxKeptTagNumber - 1);
    // Each starting character is noted once however many tags share it, and the refused tag with
    // the leading asterisk still adds its own.
    EXPECT_EQ(h.ftag_starter_chars[ttho_keep], u"*<");
}

TEST(TagHandlerTags, TagToDisplay) {
    TEnvironmentGuard env;
    TTextTagHandler h(1033, 1252);
    h.AddTag(stored(u"<hi rend=x>", u"highlight"));
    h.AddTag(stored(u"<b>"));
    h.PrepareKeepTags();
    h.CharSize = 2;
    // Reads 16-bit characters by the given length, so it fits only while CharSize is 2. The check
    // with CharSize 1 further down casts to char instead.
    auto text = [](const TPointerAnd3Integersrec& r) {
        return std::u16string(static_cast<const char16_t*>(r.p), static_cast<size_t>(r.length));
    };
    // With true the description is shown in brackets, or the tag itself if it has none. With false
    // the part after the first blank is shown, and a tag without a blank comes back whole.
    EXPECT_EQ(text(h.TagToDisplay(0, true)), u"<highlight>");
    EXPECT_EQ(text(h.TagToDisplay(0, false)), u"rend=x>");
    EXPECT_EQ(text(h.TagToDisplay(1, true)), u"<b>");
    EXPECT_EQ(h.TagToDisplay(0, false).foreground, 0x0000FF);
    // The list has two tags, so index 2 is the first one outside it and gives a null pointer with
    // length 0.
    const TPointerAnd3Integersrec none = h.TagToDisplay(2, true);
    EXPECT_EQ(none.length, 0);
    EXPECT_EQ(none.p, nullptr);
    h.CharSize = 1;
    const TPointerAnd3Integersrec ansi = h.TagToDisplay(1, false);
    EXPECT_EQ(std::string(static_cast<const char*>(ansi.p), static_cast<size_t>(ansi.length)),
              "<b>");
}

TEST(TagHandlerTags, RefreshLoadsModifiedListsAndClearsUnwantedOnes) {
    TEnvironmentGuard env;
    {
        // These lists are gone at the end of the block, so the handler can get the tags only from
        // the files they saved.
        TTagsToKeepList keep(1033, 1252);
        keep.AddTag(stored(u"<b>"));
        ASSERT_TRUE(keep.SavedToTempfile());
        TTagsToDeleteList exclude(1033, 1252);
        exclude.AddTag(stored(u"<x>*</x>"));
        ASSERT_TRUE(exclude.SavedToTempfile());
        TTagsToTranslateList entities(1033, 1252);
        entities.AddTag({u'&', 0x210, u"&amp;"});
        ASSERT_TRUE(entities.SavedToTempfile());
    }
    TTextSettingsRec ts;
    Velbuf::GetTextSettings(ts);
    ts.SetIgnoreTagPair(0, u'<', u'>');
    Velbuf::SetTextSettings(ts);
    // The modified flags say that the files hold something new to load, the wanted ones that the
    // list is in use at all. Refreshing needs both set here, and the files written, before it is
    // called.
    Tag_settings::SetTagModified(true);
    Tag_settings::SetTagsExcludeModified(true);
    Tag_settings::SetTagTranslateModified(true);
    Tag_settings::SetTagsWanted(1);
    Tag_settings::SetTagsExcludeWanted(1);
    Tag_settings::SetTagsTranslateWanted(1);
    TTextTagHandler h(1033, 1252);
    TTagsToTranslateList translations(1033, 1252);
    h.RefreshFromSettings(&translations);
    EXPECT_EQ(h.Count(), 1);
    EXPECT_EQ(h.ArrayOfTagfileTags.size(), 1u);
    EXPECT_EQ(h.ExcludeTagList()->Count(), 1);
    EXPECT_EQ(h.ArrayOfTagFileExcludeTags.size(), 1u);
    EXPECT_EQ(translations.Count(), 1);
    EXPECT_EQ(h.ArrayOfTranslationTagfileTags.size(), 1u);
    EXPECT_EQ(h.fUnwantedTags.PairCount(), 1);

    Tag_settings::SetTagsWanted(0);
    Tag_settings::SetTagsTranslateWanted(0);
    // Unwanted lists lose their prepared arrays along with their items; otherwise buffers would
    // still be matched against old tags. The exclude list is still wanted and keeps its entry.
    h.RefreshFromSettings(&translations);
    EXPECT_EQ(h.Count(), 0);
    EXPECT_TRUE(h.FirstArrayOfTags[ttho_keep].empty());
    EXPECT_EQ(translations.Count(), 0);
    EXPECT_TRUE(h.ArrayOfTranslationTagfileTags.empty());
    EXPECT_EQ(h.ExcludeTagList()->Count(), 1);
}

TEST(TagHandlerTags, Above32PointerToWide) {
    TEnvironmentGuard env;
    TTextTagHandler h(1033, 1252);
    // Five characters in, four out: 0x19 and 0x18 turn back into the brackets, 0x01 is dropped and
    // the rest passes through.
    const char16_t wide[] = {0x19, u'b', 0x18, 0x01, u'\u00e9'};
    h.CharSize = 2;
    EXPECT_EQ(h.Above32PointerToWide(wide, 5), u"<b>\u00e9");
    // A narrow character has to go through the handler's code page, 1252, where the byte E9 is the
    // accented e. Widening it as a signed char would give a different value.
    const char narrow[] = {0x19, 'b', 0x18, 0x01, '\xE9'};
    h.CharSize = 1;
    EXPECT_EQ(h.Above32PointerToWide(narrow, 5), u"<b>\u00e9");
}
