/*
 * Turns settings into text and text into settings, driven by a table whose rows give each field's
 * type, limits, default and place in the settings library. Text coming in goes through parse,
 * which checks it and fills a TParsed; putField then writes that into a record's bytes, or the
 * library takes it under a key. On the way out, fieldText and contextText produce a form that
 * parse reads. Defaults are texts in the same table, pass the same check and are parsed once, so
 * they can be put into a record or handed out without a library.
 */
#include "platform/settings/setting_fields.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "platform/settings/setting_fields_table.h"
#include "platform/settings/settings_defaults.h"
#include "platform/settings/velbuf.h"
#include "platform/text/code_pages.h"
#include "platform/text/locale_ids.h"
#include "platform/text/utf.h"

namespace {

using T = TSettingType;

// ---------------------------------------------------------------- text forms

struct TParsed {
    // Flag, Whole, CodePage and Locale use whole, and Real uses real. Text, TagPairs and Context
    // use text; for TagPairs it holds start and end characters in turn.
    int64_t whole = 0;
    double real = 0;
    std::u16string text;  // Context: the record, two bytes a unit
};

// The context record (UTF-16 form): the text to find at 0, the text that must not follow
// at 162 (81 units each with the zero), the kinds pattern at 324, the find length (int32)
// at 348, the number of characters (int16) at 354, the mode at 356.
constexpr size_t kContextBytes = 360;
constexpr size_t kContextTextChars = 80;
constexpr const char* kSentenceEnd = "<sentence end>";

// Writes no closing zero and checks no bounds: r must be zero-filled beforehand and t must fit its
// slot.
void putUnitsAt(std::vector<uint8_t>& r, size_t at, const std::u16string& t) {
    for (size_t i = 0; i < t.size(); ++i) {
        r[at + 2 * i] = static_cast<uint8_t>(t[i] & 0xFF);
        r[at + 2 * i + 1] = static_cast<uint8_t>(t[i] >> 8);
    }
}

std::u16string unitsAt(const std::vector<uint8_t>& r, size_t at, size_t n) {
    std::u16string t;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = static_cast<char16_t>(r[at + 2 * i] | (r[at + 2 * i + 1] << 8));
        if (c == 0) break;
        t.push_back(c);
    }
    return t;
}

// A context record from its parts; as a text value.
std::u16string contextValue(const std::u16string& find, const std::u16string& notFollowed,
                            uint8_t mode, int16_t chars) {
    std::vector<uint8_t> r(kContextBytes, 0);
    putUnitsAt(r, 0, find);
    putUnitsAt(r, 162, notFollowed);
    // The length is counted in UTF-16 units. contextText takes a length of 0 to mean no context,
    // which is why the special modes also store their marker text: "<sentence end>" gives 14.
    const int32_t len = static_cast<int32_t>(find.size());
    std::memcpy(&r[348], &len, 4);
    std::memcpy(&r[354], &chars, 2);
    r[356] = mode;
    std::u16string v(kContextBytes / 2, u'\0');
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<char16_t>(r[2 * i] | (r[2 * i + 1] << 8));
    return v;
}

std::string contextText(const std::u16string& held) {
    // A value of any other size, such as an empty one, is no context record and shows as empty;
    // this also keeps the fixed offsets below inside the buffer.
    if (held.size() * 2 != kContextBytes) return {};
    std::vector<uint8_t> r(kContextBytes);
    for (size_t i = 0; i < held.size(); ++i) {
        r[2 * i] = static_cast<uint8_t>(held[i] & 0xFF);
        r[2 * i + 1] = static_cast<uint8_t>(held[i] >> 8);
    }
    int32_t len;
    std::memcpy(&len, &r[348], 4);
    if (len == 0) return {};
    int16_t chars;
    std::memcpy(&chars, &r[354], 2);
    // Modes 1 and 2 are shown from the mode and the count, not from the stored marker text. Any
    // other mode is shown as the text to find, with "|" and the second text only when there is
    // one, so "a|" comes back as "a".
    if (r[356] == 1) return kSentenceEnd;
    if (r[356] == 2) return "<" + std::to_string(chars) + " characters>";
    const std::u16string notFollowed = unitsAt(r, 162, kContextTextChars);
    return U16ToUtf8(unitsAt(r, 0, kContextTextChars)) +
           (notFollowed.empty() ? "" : "|" + U16ToUtf8(notFollowed));
}

std::string lowered(std::string_view s) {
    std::string r(s);
    // The cast matters: tolower is undefined for negative char values, which bytes of UTF-8 text
    // can be.
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

bool parseWhole(std::string_view s, int64_t& v) {
    const std::string t(s);
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long n = std::strtoll(t.c_str(), &end, 10);
    // The whole text must be a number: "12x" stops at x and is refused, and a number beyond 64
    // bits sets errno. On failure v keeps its old value.
    if (*end != '\0' || errno != 0) return false;
    v = n;
    return true;
}

std::string showReal(double v) {
    char buf[40];
    // Six significant digits hide the noise of a float widened to double: 0.05 kept as a float
    // shows as 0.05, not 0.0500000007.
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

std::string showWhole(double v) {
    char buf[40];
    // With %g a limit of 1000000 would read 1e+06; this form writes out its digits.
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

std::u16string unescaped(std::string_view s, bool& ok) {
    std::string out;
    ok = true;
    // Working on bytes is sound here because in UTF-8 a backslash byte never occurs inside a
    // longer character. After a bad escape the loop may go on, but ok stays false, and the result
    // counts only when ok is true.
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out.push_back(s[i]);
            continue;
        }
        if (i + 1 == s.size()) {
            ok = false;
            break;
        }
        const char c = s[++i];
        if (c == 't')
            out.push_back('\t');
        else if (c == '\\')
            out.push_back('\\');
        else
            ok = false;
    }
    return Utf8ToU16(out);
}

// The reverse of unescaped: a tab becomes a backslash and t, and a backslash is doubled, so the
// shown text can be entered again unchanged.
std::string escaped(const std::u16string& s) {
    std::string out;
    for (char c : U16ToUtf8(s)) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else
            out.push_back(c);
    }
    return out;
}

int32_t codePageOfText(std::string_view s) {
    const std::string t = lowered(s);
    int64_t n = 0;
    // The empty prefix comes last and accepts a bare number, so "windows-1252", "CP1252" and
    // "1252" all give 1252. "utf-8" fails as a number under each prefix and is matched by name
    // below.
    for (const char* prefix : {"windows-", "cp", "ibm-", ""}) {
        const size_t len = std::strlen(prefix);
        if (t.compare(0, len, prefix) == 0 && parseWhole(t.substr(len), n) && n >= 0 && n <= 65535)
            return static_cast<int32_t>(n);
    }
    if (t == "utf-8" || t == "utf8") return Code_pages::kUtf8;
    return -1;
}

int32_t localeOfText(std::string_view s) {
    int64_t n = 0;
    // A text that is a number is taken as an id and never tried as a name; 0 and negative ids are
    // refused. Otherwise "en-GB" is looked up as "en_GB".
    if (parseWhole(s, n)) return n > 0 && n <= INT32_MAX ? static_cast<int32_t>(n) : -1;
    std::string name(s);
    std::replace(name.begin(), name.end(), '-', '_');
    const int32_t id = Wdef::LCIDOfLocaleName(name);
    return id > 0 ? id : -1;
}

// Checks the text s against field f and fills the member of p that f's type uses. On refusal
// reason starts with the field's name, and p may already be partly filled, so it counts only when
// the result is true.
bool parse(const TSettingField& f, std::string_view s, TParsed& p, std::string& reason) {
    auto refuse = [&](const std::string& why) {
        reason = f.name + ": " + why;
        return false;
    };
    switch (f.type) {
        case T::Flag: {
            const std::string t = lowered(s);
            if (t == "yes" || t == "on" || t == "true" || t == "1") {
                p.whole = 1;
            } else if (t == "no" || t == "off" || t == "false" || t == "0") {
                p.whole = 0;
            } else {
                return refuse("yes or no is wanted, not \"" + std::string(s) + "\"");
            }
            return true;
        }
        case T::Whole:
            if (!parseWhole(s, p.whole) || p.whole < f.min || p.whole > f.max)
                return refuse(Setting_fields::SettingRangeText(f) + " is wanted, not \"" +
                              std::string(s) + "\"");
            return true;
        case T::Real: {
            const std::string t(s);
            char* end = nullptr;
            // An empty text skips strtod and leaves end null; the test for empty below therefore
            // has to come before the look at *end.
            p.real = t.empty() ? 0 : std::strtod(t.c_str(), &end);
            // isfinite turns away "inf" and "nan", which strtod accepts. The value is also tested
            // as a float, the form a record keeps: 1e-50 rounds to 0 there and would fall below a
            // positive minimum.
            if (t.empty() || *end != '\0' || !std::isfinite(p.real) || p.real < f.min ||
                p.real > f.max || static_cast<float>(p.real) < f.min)
                return refuse(Setting_fields::SettingRangeText(f) + " is wanted, not \"" + t +
                              "\"");
            return true;
        }
        case T::CodePage: {
            const int32_t cp = codePageOfText(s);
            if (cp < 0)
                return refuse("a code page number is wanted, not \"" + std::string(s) + "\"");
            // 0 stands for the language's own code page, so it passes without ICU being asked.
            if (cp != 0 && !Code_pages::IsKnown(cp))
                return refuse("ICU knows no code page " + std::to_string(cp));
            p.whole = cp;
            return true;
        }
        case T::Locale: {
            const int32_t id = localeOfText(s);
            // A numeric id must have a known name too, so an unknown number is refused like an
            // unknown name.
            if (id < 0 || Wdef::LocaleNameOfLCID(id).empty())
                return refuse("no language is known as \"" + std::string(s) + "\"");
            p.whole = id;
            return true;
        }
        case T::Text: {
            bool ok = true;
            p.text = unescaped(s, ok);
            if (!ok) return refuse("only \\t and \\\\ may follow a backslash");
            // getUnits stops at the first zero, so a text with a zero inside would come back from
            // a record cut short.
            if (p.text.find(u'\0') != std::u16string::npos) return refuse("a text holds no zero");
            // width counts UTF-16 units, so a character outside the basic plane uses two. Only
            // record fields have this limit, since a text kept under a key has no fixed slot.
            if (f.store == TSettingStore::Record && p.text.size() > f.width)
                return refuse("at most " + std::to_string(f.width) + " characters");
            return true;
        }
        case T::TagPairs: {
            bool ok = true;
            p.text = unescaped(s, ok);
            if (!ok || p.text.size() % 2 != 0)
                return refuse("pairs of a start and an end character are wanted, as \"<>\"");
            // Each pair is two units: with a width of 2, "<>[]" just fits and a third pair is
            // refused.
            if (p.text.size() > 2 * f.width)
                return refuse("at most " + std::to_string(f.width) + " pairs");
            for (size_t i = 0; i < p.text.size(); i += 2) {
                const char16_t on = p.text[i], off = p.text[i + 1];
                // Each half has a single 16-bit slot, so surrogates, which make a character only
                // in twos, are refused. Zero is refused with the control characters; in a record
                // it would end the list.
                if (on <= u' ' || off <= u' ' || on == off || (on >= 0xD800 && on <= 0xDFFF) ||
                    (off >= 0xD800 && off <= 0xDFFF))
                    return refuse("each pair is two different visible characters");
            }
            return true;
        }
        case T::Context: {
            const std::string t(s);
            if (t.empty()) {
                // No context is still a value of full size, 180 units, and its length of 0 makes
                // contextText show it as empty.
                p.text = std::u16string(kContextBytes / 2, u'\0');
                return true;
            }
            if (t == kSentenceEnd) {
                p.text = contextValue(Utf8ToU16(t), u"", 1, 0);
                return true;
            }
            const std::string chars = " characters>";
            // The size test demands at least one character between "<" and the ending. "<5
            // characters>" has 14 characters and the ending 12, so the part taken out is 14 - 12 -
            // 1 = 1 long: "5". The upper limit of 32767 is what the record's int16 can hold.
            if (t.front() == '<' && t.size() > chars.size() + 1 &&
                t.compare(t.size() - chars.size(), chars.size(), chars) == 0) {
                int64_t n = 0;
                if (!parseWhole(t.substr(1, t.size() - chars.size() - 1), n) || n < 1 || n > 32767)
                    return refuse("<N characters> wants N from 1 to 32767");
                // For a Context field min is no limit but a mark: above 0 it means a start
                // context, which cannot be given as a number of characters.
                if (f.min > 0) return refuse("a start context cannot be a number of characters");
                p.text = contextValue(Utf8ToU16(t), u"", 2, static_cast<int16_t>(n));
                return true;
            }
            // Only the first "|" divides the text: "a|b" finds a when b does not follow. A second
            // one would land in notFollowed and is refused below.
            const size_t bar = t.find('|');
            const std::u16string find = Utf8ToU16(t.substr(0, bar));
            const std::u16string notFollowed =
                bar == std::string::npos ? u"" : Utf8ToU16(t.substr(bar + 1));
            if (find.empty()) return refuse("the text to find is empty");
            if (find.size() > kContextTextChars || notFollowed.size() > kContextTextChars)
                return refuse("at most " + std::to_string(kContextTextChars) +
                              " characters on each side of the \"|\"");
            if (notFollowed.find(u'|') != std::u16string::npos) return refuse("one \"|\" at most");
            p.text = contextValue(find, notFollowed, 0, 0);
            return true;
        }
    }
    return refuse("unknown type");
}

// ---------------------------------------------------------------- record fields

std::vector<uint8_t> readRecord(const TSettingField& f, const TSettingsLibrary& lib) {
    const TSettingsRecordInfo* info = FindSettingsRecord(f.record);
    // A record name the settings do not know is a mistake in the table, not in the user's input,
    // hence a logic_error and not a refusal with a reason.
    if (!info) throw std::logic_error("setting " + f.name + " names no record");
    std::vector<uint8_t> bytes(info->size);
    lib.GetRecord(f.record, f.tool, bytes.data(), bytes.size());
    return bytes;
}

void check(const TSettingField& f, size_t size, size_t need) {
    if (f.offset + need > size)
        throw std::logic_error("setting " + f.name + " lies outside its record");
}

int64_t getNumber(const TSettingField& f, const uint8_t* b, size_t size) {
    check(f, size, f.width);
    const uint8_t* p = b + f.offset;
    // A one-byte field reads as 0 to 255, while the wider ones are signed. memcpy is used because
    // a field's offset need not be aligned.
    switch (f.width) {
        case 1:
            return p[0];
        case 2: {
            int16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        default: {
            int32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
    }
}

void putNumber(const TSettingField& f, uint8_t* b, size_t size, int64_t v) {
    check(f, size, f.width);
    uint8_t* p = b + f.offset;
    if (f.width == 1) {
        p[0] = static_cast<uint8_t>(v);
    } else if (f.width == 2) {
        const int16_t w = static_cast<int16_t>(v);
        std::memcpy(p, &w, 2);
    } else {
        const int32_t w = static_cast<int32_t>(v);
        std::memcpy(p, &w, 4);
    }
}

// Stops at the first zero or after n units, so a text that fills its slot needs no closing zero
// within it.
std::u16string getUnits(const uint8_t* p, size_t n, size_t step) {
    std::u16string s;
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = static_cast<char16_t>(p[step * i] | (p[step * i + 1] << 8));
        if (c == 0) break;
        s.push_back(c);
    }
    return s;
}

void putUnits(uint8_t* p, size_t n, const std::u16string& s) {
    // Fills all n units, with zeros after the end of s, so nothing of a longer old text remains. A
    // text of exactly n units gets no zero.
    for (size_t i = 0; i < n; ++i) {
        const char16_t c = i < s.size() ? s[i] : char16_t(0);
        p[2 * i] = static_cast<uint8_t>(c & 0xFF);
        p[2 * i + 1] = static_cast<uint8_t>(c >> 8);
    }
}

std::string fieldText(const TSettingField& f, const uint8_t* b, size_t size) {
    switch (f.type) {
        case T::Flag:
            check(f, size, 1);
            return b[f.offset] != 0 ? "yes" : "no";
        case T::Whole:
        case T::CodePage:
            // The key-words record stores this number negated, so 500 may be held as -500; the
            // sign is dropped for display.
            return std::to_string(f.name == "keywords.max-wanted"
                                      ? std::llabs(getNumber(f, b, size))
                                      : getNumber(f, b, size));
        case T::Locale: {
            const int32_t id = static_cast<int32_t>(getNumber(f, b, size));
            const std::string name = Wdef::LocaleNameOfLCID(id);
            // An id without a known name is shown as its number, so the stored value stays
            // visible.
            return name.empty() ? std::to_string(id) : name;
        }
        case T::Real: {
            check(f, size, 4);
            float v;
            std::memcpy(&v, b + f.offset, 4);
            return showReal(v);
        }
        case T::Text:
            check(f, size, 2 * f.width);
            return escaped(getUnits(b + f.offset, f.width, 2));
        case T::TagPairs: {
            check(f, size, 4 * f.width);
            std::u16string s;
            // A record keeps all start characters first and the end characters 2 * width bytes
            // after them. With a width of 4, "<>[]" lies as "<[" at the offset and ">]" 8 bytes
            // further on; the loop joins them into pairs again and stops at the first pair with a
            // zero in either half.
            for (size_t i = 0; i < f.width; ++i) {
                const char16_t on =
                    static_cast<char16_t>(b[f.offset + 2 * i] | (b[f.offset + 2 * i + 1] << 8));
                const size_t o = f.offset + 2 * f.width + 2 * i;
                const char16_t off = static_cast<char16_t>(b[o] | (b[o + 1] << 8));
                if (on == 0 || off == 0) break;
                s.push_back(on);
                s.push_back(off);
            }
            return escaped(s);
        }
        case T::Context:  // kept as a value, never in a record
            break;
    }
    return {};
}

void putField(const TSettingField& f, const TParsed& p, uint8_t* b, size_t size) {
    switch (f.type) {
        case T::Flag:
        case T::Whole:
        case T::CodePage:
        case T::Locale:
            putNumber(f, b, size, p.whole);
            return;
        case T::Real: {
            check(f, size, 4);
            const float v = static_cast<float>(p.real);
            std::memcpy(b + f.offset, &v, 4);
            return;
        }
        case T::Text:
            check(f, size, 2 * f.width);
            putUnits(b + f.offset, f.width, p.text);
            return;
        case T::TagPairs: {
            check(f, size, 4 * f.width);
            std::u16string on, off;
            // Splits the pairs into the two runs a record keeps; putUnits pads both with zeros,
            // which mark the end of the list for fieldText.
            for (size_t i = 0; i + 1 < p.text.size(); i += 2) {
                on.push_back(p.text[i]);
                off.push_back(p.text[i + 1]);
            }
            putUnits(b + f.offset, f.width, on);
            putUnits(b + f.offset + 2 * f.width, f.width, off);
            return;
        }
        case T::Context:  // kept as a value, never in a record
            return;
    }
}

TParsed parsedDefault(const TSettingField& f) {
    TParsed p;
    std::string reason;
    // A default that breaks its own field's rules is an error in the table and throws when the
    // defaults are first needed.
    if (!parse(f, f.defaultText, p, reason))
        throw std::logic_error("the default of " + f.name + " does not pass its own check");
    return p;
}

// The defaults, parsed once: by field index, and those of values by key.
struct TDefaults {
    std::vector<TParsed> byField;
    std::map<std::string, size_t, std::less<>> byKey;  // value key -> field index
};

const TDefaults& defaults(const std::vector<TSettingField>& table) {
    // Built from the table of the first call; later calls ignore their argument. That holds
    // because callers pass the one table of SettingFields, whose indexes byField shares. If
    // building throws, the next call tries again.
    static const TDefaults d = [&] {
        TDefaults r;
        r.byField.reserve(table.size());
        for (const TSettingField& f : table) r.byField.push_back(parsedDefault(f));
        for (size_t i = 0; i < table.size(); ++i) {
            if (table[i].store == TSettingStore::Value) r.byKey[table[i].key] = i;
        }
        return r;
    }();
    return d;
}

}  // namespace

namespace Setting_fields {

const std::vector<TSettingField>& SettingFields() {
    // Built on first use and kept until the program ends, so the pointers FindSettingField returns
    // into it stay valid.
    static const std::vector<TSettingField> table = Setting_fields_table::BuildTable();
    return table;
}

// Names each group once, in the order in which the table first mentions it.
std::vector<std::string> SettingGroups() {
    std::vector<std::string> groups;
    for (const TSettingField& f : SettingFields()) {
        if (std::find(groups.begin(), groups.end(), f.group) == groups.end())
            groups.push_back(f.group);
    }
    return groups;
}

// The name must match exactly, including case; the result is null when no field has it.
const TSettingField* FindSettingField(std::string_view name) {
    for (const TSettingField& f : SettingFields()) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// Gives the value in a form that SetSettingFromText reads, with tabs and backslashes escaped.
// Record fields are taken from a fresh copy of the record; the others are read by key.
std::string SettingValueText(const TSettingField& f, const TSettingsLibrary& lib) {
    if (f.store == TSettingStore::Record) {
        const std::vector<uint8_t> bytes = readRecord(f, lib);
        return fieldText(f, bytes.data(), bytes.size());
    }
    if (f.type == T::Text) return escaped(lib.GetText(f.key));
    if (f.type == T::Context) return contextText(lib.GetText(f.key));
    const int64_t v = lib.GetInt(f.key);
    if (f.type == T::Flag) return v != 0 ? "yes" : "no";
    return std::to_string(v);
}

// parse puts these words into its refusals of Whole and Real values, so they must read well before
// " is wanted".
std::string SettingRangeText(const TSettingField& f) {
    switch (f.type) {
        case T::Flag:
            return "yes or no";
        case T::Whole:
            return "a whole number from " + showWhole(f.min) + " to " + showWhole(f.max);
        case T::Real:
            return "a number from " + showReal(f.min) + " to " + showReal(f.max);
        case T::CodePage:
            return "a code page number ICU knows, or 0 for the language's own";
        case T::Locale:
            return "a locale id or name, such as en_GB or 1049";
        case T::Text:
            return f.store == TSettingStore::Record
                       ? "a text of at most " + std::to_string(f.width) + " characters"
                       : "a text";
        case T::TagPairs:
            return "up to " + std::to_string(f.width) + " pairs of start and end characters";
        case T::Context:
            return f.min > 0 ? "TEXT, TEXT|NOT FOLLOWED BY or <sentence end>; empty for none"
                             : "TEXT, TEXT|NOT FOLLOWED BY, <sentence end> or <N characters>; "
                               "empty for none";
    }
    return {};
}

bool CheckSettingText(const TSettingField& f, std::string_view text, std::string& reason) {
    TParsed p;
    return parse(f, text, p, reason);
}

bool SetSettingFromText(const TSettingField& f, std::string_view text, TSettingsLibrary& lib,
                        std::string& reason) {
    TParsed p;
    if (!parse(f, text, p, reason)) return false;
    if (f.store == TSettingStore::Record) {
        // The whole record is read, one field changed and the record written back, so the other
        // fields and the reserved bytes keep their values. A refused text returns earlier and
        // leaves the library untouched.
        std::vector<uint8_t> bytes = readRecord(f, lib);
        putField(f, p, bytes.data(), bytes.size());
        lib.SetRecord(f.record, f.tool, bytes.data(), bytes.size());
    } else if (f.type == T::Text || f.type == T::Context) {
        lib.SetText(f.key, p.text);
    } else {
        lib.SetInt(f.key, p.whole);
    }
    return true;
}

bool ResetSettingGroup(std::string_view group, TSettingsLibrary& lib) {
    bool any = false;
    for (const TSettingField& f : SettingFields()) {
        // An empty group name selects every field. The result is false only when no field belongs
        // to the group, as with a misspelt name.
        if (!group.empty() && f.group != group) continue;
        any = true;
        std::string reason;
        SetSettingFromText(f, f.defaultText, lib, reason);
    }
    return any;
}

// Writes only the fields the table lists for this record and leaves the other bytes as the caller
// set them. A field that does not fit into size throws.
void FillRecordDefaults(std::string_view record, uint8_t* bytes, size_t size) {
    const std::vector<TSettingField>& table = SettingFields();
    const TDefaults& d = defaults(table);
    for (size_t i = 0; i < table.size(); ++i) {
        const TSettingField& f = table[i];
        if (f.store == TSettingStore::Record && f.record == record)
            putField(f, d.byField[i], bytes, size);
    }
}

bool DefaultValueInt(std::string_view key, int64_t& value) {
    const TDefaults& d = defaults(SettingFields());
    const auto it = d.byKey.find(key);
    // A key of a Text field is left to DefaultValueText. When the result is false, value is not
    // changed.
    if (it == d.byKey.end() || SettingFields()[it->second].type == T::Text) return false;
    value = d.byField[it->second].whole;
    return true;
}

bool DefaultValueText(std::string_view key, std::u16string& value) {
    const TDefaults& d = defaults(SettingFields());
    const auto it = d.byKey.find(key);
    if (it == d.byKey.end() || SettingFields()[it->second].type != T::Text) return false;
    value = d.byField[it->second].text;
    return true;
}

}  // namespace Setting_fields
