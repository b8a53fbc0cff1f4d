/*
 * Tests the tree layer that can hold words as bytes or as UTF-16 and change from one to the other
 * while filled. TWordTree supplies what the layer needs: a comparison for each mode, seeding, the
 * per-record conversion and the release of records. Words are made by newfunct in the current
 * mode, added, and read back by a walk. Switching a filled tree to Unicode converts each record
 * once and must leave the order right for the new comparison. The seed tables and the string type
 * are also tested on their own.
 */
#include "foundation/trees/general_tree.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/trees/tree_codepage.h"

namespace {
// A word tree as the gathering trees build it: TTreeString words compared by their
// characters (bytes while 8-bit, code units once Unicode), optionally ignoring case.
struct TWordRec {
    TTreeString w;
    int32_t f = 0;
};

// Adds 32 to A-Z and to U+00C0 to U+00DE, turning U+00C0 into U+00E0. U+00D7, the multiplication
// sign, lies in that range but has no lower case, so it is left alone like everything outside.
char16_t fold(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    return c;
}

class TWordTree : public TVMGeneralTree {
public:
    explicit TWordTree(bool ignoreCase = false) : fIgnoreCase(ignoreCase) {}
    ~TWordTree() override { FreeNodes(); }

    // The byte branch orders by unsigned byte value and does not look at fIgnoreCase; case is
    // folded in the Unicode branch alone. When one word is the start of the other, the shorter
    // comes first.
    int32_t compare(const void* a, const void* b) override {
        const TTreeString& x = static_cast<const TWordRec*>(a)->w;
        const TTreeString& y = static_cast<const TWordRec*>(b)->w;
        if (!fTreeInUnicode) {
            const int c = x.A().compare(y.A());
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        const std::u16string_view p = x.W();
        const std::u16string_view q = y.W();
        for (size_t i = 0; i < p.size() && i < q.size(); ++i) {
            const char16_t m = fIgnoreCase ? fold(p[i]) : p[i];
            const char16_t n = fIgnoreCase ? fold(q[i]) : q[i];
            if (m != n) return m < n ? -1 : 1;
        }
        return p.size() < q.size() ? -1 : (p.size() > q.size() ? 1 : 0);
    }
    // Ownership passes to the tree with release(), even for a refused seed, because the tree runs
    // Do_Deleting on that one too. The result counts the accepted seeds.
    int32_t Seed_Tree(uint32_t TheLCID) override {
        int32_t n = 0;
        for (int32_t i = 0; i < kSeedCount; ++i) {
            n += Add_Seed(std::make_unique<TWordRec>(TWordRec{SeedWord(i, TheLCID), 0}).release())
                     ? 1
                     : 0;
        }
        return n;
    }
    void Do_Found_Match(anything* node) override { ++node->As<TWordRec>()->f; }
    // Changes the record in place, so its pointer in the node stays valid while the text becomes
    // UTF-16 by way of code page 1252.
    void ReplaceWithUnicode(anything* node) override {
        ++replaced;
        TWordRec* r = node->As<TWordRec>();
        r->w = TTreeString::Wide(converter.ToU16(r->w.A()));
    }
    void Do_Deleting(anything* node) override {
        // Counts refused seeds as well as records deleted with the tree.
        ++released;
        node->Take<TWordRec>();
    }

    bool AddWord(std::string_view w) { return addChars(w); }
    bool AddWord(std::u16string_view w) { return addChars(w); }
    template <typename View>
    bool addChars(View w) {
        auto r = std::make_unique<TWordRec>(
            TWordRec{newfunct(w.data(), static_cast<int32_t>(w.size())), 1});
        // Unlike a refused seed, a refused word still belongs to the caller, so the unique_ptr
        // keeps it until Add_One succeeds and frees it otherwise.
        if (!Add_One(r.get())) return false;
        r.release();  // the tree's records are released by Do_Deleting
        return true;
    }
    std::vector<std::u16string> Words() {
        std::vector<std::u16string> out;
        // Reads the wide text, which is empty for byte words, so the list makes sense once the
        // tree is in Unicode.
        Traverse([&](anything* n) { out.emplace_back(n->As<TWordRec>()->w.W()); });
        return out;
    }

    Tree_codepage::TCodePageConverter converter{1252};
    int replaced = 0;
    int released = 0;

private:
    bool fIgnoreCase;
};

TEST(GeneralTree, SeedTablesByLanguage) {
    struct Case {
        int32_t index;
        uint32_t lcid;
        char16_t first;
    };
    // A language table replaces the first seeds and the default table supplies the rest: for
    // 0x0411, index 6 is still Japanese and index 7 is the default P.
    const Case cases[] = {
        {0, 0x0409, 0x004D}, {5, 0x0409, 0x00C0}, {18, 0x0409, 0x0074},  // default table
        {0, 0x0411, 0x3050}, {5, 0x0411, 0x72C0}, {6, 0x0411, 0xC3A0},
        {7, 0x0411, 0x0050},                                            // Japanese, then default
        {6, 0x0401, 0x06CB}, {0, 0x0429, 0x0643},                       // Arabic, Persian
        {1, 0x0419, 0x04A5}, {1, 0x0422, 0x04A5}, {2, 0x041E, 0x0E56},  // Russian, Ukrainian, Thai
        {3, 0x042A, 0x1168}, {4, 0x0412, 0x1178}, {0, 0x0804, 0xF9D0},  // 42, Korean, Chinese
        {1, 0x0408, 0x038A}, {2, 0x040D, 0x05DB}, {3, 0x0407, 0x0043},  // Greek, Hebrew, German
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.lcid));
        EXPECT_EQ(TBase_Tree::GetASeedW(c.index, c.lcid), std::u16string(1, c.first) + u"_\u00A3");
    }
    EXPECT_EQ(TBase_Tree::GetASeedA(0), "M_\xA3");
    EXPECT_EQ(TBase_Tree::GetASeedA(8), "\xE0_\xA3");
    // The valid indexes run from 0 to 18.
    EXPECT_THROW(TBase_Tree::GetASeedA(19), std::out_of_range);
    EXPECT_THROW(TBase_Tree::GetASeedW(-1, 0x0409), std::out_of_range);
}

TEST(GeneralTree, SeedsStayUniqueUnderACaseFreeComparison) {
    TWordTree t(true);
    t.SetTreeInUnicode(true);
    // M/m, F/f, S/s, C/c, U/u, À/à, P/p, J/j, T/t fall together; } stands alone.
    EXPECT_EQ(t.Seed_Tree(0x0409), 10);
    EXPECT_EQ(t.released, 9);
    EXPECT_EQ(t.Count(), 10);
    EXPECT_TRUE(t.Words().empty());
    EXPECT_EQ(t.BuildPtrArray(), 0);
    // Real words around and equal to the seeds.
    EXPECT_TRUE(t.AddWord(u"the"));
    EXPECT_TRUE(t.AddWord(u"m_\u00A3"));  // takes the place of seed "M_£"
    // Folding makes this equal to the real word that has just replaced the seed, so it is a match
    // and not a new record.
    EXPECT_FALSE(t.AddWord(u"M_\u00A3"));
    EXPECT_EQ(t.Words(), (std::vector<std::u16string>{u"m_\u00A3", u"the"}));
    EXPECT_EQ(t.SeedCount(), 9);
}

TEST(GeneralTree, TreeStringsHoldShortAndLongWordsOfEitherWidth) {
    struct Case {
        std::u16string wide;
        std::string bytes;
    };
    // With the terminator, the longest words kept inside fill 20 bytes in either width: (9 + 1) *
    // 2 and 19 + 1. One more character moves them to the heap, so the rows test both sides of that
    // limit.
    const Case cases[] = {{u"", ""},
                          {u"abcdefghi", "abcdefghijklmnopqrs"},    // the longest kept inside
                          {u"abcdefghij", "abcdefghijklmnopqrst"},  // the shortest on the heap
                          {std::u16string(300, u'\u00E9'), std::string(300, 'x')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        TTreeString w = TTreeString::Wide(c.wide);
        TTreeString a = TTreeString::Ansi(c.bytes);
        EXPECT_EQ(w.W(), c.wide);
        EXPECT_EQ(std::u16string(w.WChars()), c.wide);
        EXPECT_EQ(a.A(), c.bytes);
        EXPECT_EQ(std::string(a.AChars()), c.bytes);
        EXPECT_TRUE(w.IsWide());
        EXPECT_FALSE(a.IsWide());
        EXPECT_EQ(std::u16string(a.WChars()), u"");  // the other width reads as empty
        TTreeString copy = w;
        TTreeString moved = std::move(w);
        EXPECT_EQ(copy.W(), c.wide);
        EXPECT_EQ(moved.W(), c.wide);
        EXPECT_TRUE(w.Empty());  // NOLINT(bugprone-use-after-move): a moved-from word is empty
        EXPECT_STREQ(w.AChars(), "");
        // Assigning a byte word over a wide one has to change the width as well as the text.
        copy = a;
        EXPECT_EQ(copy.A(), c.bytes);
    }
}

TEST(GeneralTree, StringRoutinesFollowTheMode) {
    TWordTree t;
    EXPECT_FALSE(t.TreeInUnicode());
    const char bytes[] = "abc";
    TTreeString a = t.newfunct(bytes, 3);
    EXPECT_FALSE(a.IsWide());
    EXPECT_EQ(a.A(), "abc");
    EXPECT_STREQ(a.AChars(), "abc");
    EXPECT_TRUE(a.W().empty());
    // In byte mode the language is ignored: the Japanese id still gives the default seed.
    EXPECT_EQ(t.SeedWord(0, 0x0411).A(), "M_\xA3");
    t.deletefunct(a);
    EXPECT_TRUE(a.Empty());

    t.SetTreeInUnicode(true);  // an empty tree changes mode freely
    const char16_t wide[] = u"\u3042\u3044";
    TTreeString w = t.newfunct(wide, 2);
    EXPECT_TRUE(w.IsWide());
    EXPECT_EQ(w.W(), u"\u3042\u3044");
    // The terminator is added by newfunct, which was given a length of 2.
    EXPECT_EQ(w.WChars()[2], u'\0');
    EXPECT_EQ(t.SeedWord(0, 0x0411).W(), u"\u3050_\u00A3");
    EXPECT_TRUE(t.newfunct(wide, 0).Empty());
    t.SetTreeInUnicode(false);
    EXPECT_FALSE(t.TreeInUnicode());
}

TEST(GeneralTree, ConvertingToUnicodeKeepsTheTreeSearchable) {
    TWordTree t;
    t.Seed_Tree(0x0409);
    // In bytes "\x80" (the euro sign) sorts before "\xE9" (e acute); in UTF-16 after it.
    for (const char* w : {"\x80uro", "\xE9t\xE9", "zoo", "abc", "\x80uro"})
        t.AddWord(std::string_view(w));
    // The 19 seeds count too; of the five words, the repeated one is a match and adds no node.
    EXPECT_EQ(t.Count(), 19 + 4);
    t.SetTreeInUnicode(true);
    EXPECT_TRUE(t.TreeInUnicode());
    EXPECT_EQ(t.replaced, 19 + 4);  // every node once, seeds too
    // U+00E9 is below U+20AC, so the last two words change places compared with their byte order,
    // and the tree has to be put in order again after the conversion.
    EXPECT_EQ(t.Words(),
              (std::vector<std::u16string>{u"abc", u"zoo", u"\u00E9t\u00E9", u"\u20ACuro"}));
    EXPECT_FALSE(t.AddWord(u"\u20ACuro"));
    EXPECT_FALSE(t.AddWord(u"\u00E9t\u00E9"));
    EXPECT_TRUE(t.AddWord(u"\u00E9"));
    for (int32_t i = 0; i < TBase_Tree::kSeedCount; ++i) {  // the seeds are found as seeds
        TWordRec probe{TTreeString::Wide(TBase_Tree::GetASeedW(i, 0x0409)), 0};
        EXPECT_EQ(t.WhereIs(&probe), nullptr);
        // Takes the text out of the probe, which is no longer needed after the search. The refusal
        // below shows that the seed is present although WhereIs returned null.
        auto seed = std::make_unique<TWordRec>(TWordRec{std::move(probe.w), 0});
        EXPECT_FALSE(t.Add_Seed(seed.release()));
    }
    // Once only, and a tree holding nodes stays Unicode.
    t.ConvertToUnicode();
    t.SetTreeInUnicode(false);
    EXPECT_TRUE(t.TreeInUnicode());
    // An unchanged count shows that the second conversion request did not touch the records.
    EXPECT_EQ(t.replaced, 19 + 4);
}
}  // namespace
