// Preparing a loaded chunk: recognising the text's format (and asking about a
// conversion), cutting the chunk back to a break in the text's own encoding,
// decoding whole characters only, HTML entities, and the character kinds.
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>

#include "foundation/text_reading/buffer_chunks.h"
#include "foundation/text_reading/buffer_processor.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/text_reading/entity_list.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/char_kind_table.h"
#include "platform/text/code_pages.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

using namespace File_utils;

namespace {

using Fields = T1ChosenFileAlteredFields;

// How many units of a chunk to keep so that it ends at its last break: the last
// unit of code 31 or less within the final kBreakSearchChars units, else the last of
// code 32 or less. 0 when there is none. Bytes of 32 or less are whole characters in
// UTF-8 and in the code pages of texts, so the search works on the undecoded bytes.
template <typename Unit>
size_t keptUpToBreak(const Unit* t, size_t n) {
    const size_t lowest = n > size_t(TBufferProcessor::kBreakSearchChars)
                              ? n - TBufferProcessor::kBreakSearchChars
                              : 0;
    for (size_t i = n; i-- > lowest;) {
        if (t[i] <= 31) return i + 1;
    }
    for (size_t i = n; i-- > lowest;) {
        if (t[i] <= 32) return i + 1;
    }
    return 0;
}

char16_t lowerAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

template <typename Str>
void blanksForNuls(Str& s) {
    using Char = typename Str::value_type;
    if constexpr (sizeof(Char) == 1) {  // NULs are rare: look for them with memchr
        char* p = s.data();
        char* const end = p + s.size();
        while (p < end && (p = static_cast<char*>(std::memchr(p, 0, size_t(end - p))))) *p++ = ' ';
    } else {
        for (Char& c : s) c = c == 0 ? Char(' ') : c;
    }
}

std::string joinedPath(const std::u16string& folder, const char* name) {
    std::string f = U16ToUtf8(folder);
    if (!f.empty() && f.back() != '/') f.push_back('/');
    return f + name;
}

TEntityRecList& entityList() {
    if (Text_helpers::GlobalEntityList() == nullptr) Text_helpers::CreateGlobalEntityList();
    // The list starts with the defaults, so the user's file is read on first need.
    Text_helpers::LoadUserEntityFile(Velbuf::GetUserReadWriteFolder());
    TEntityRecList& list = *Text_helpers::GlobalEntityList();
    if (list.Count() == 0) {
        const std::u16string folder = Velbuf::GetUserReadWriteFolder();
        if (folder.empty() || !list.LoadedFromFile(joinedPath(folder, "html_entities.txt"))) {
            list.LoadUpDefaults();
        }
    }
    return list;
}

}  // namespace

int32_t TBufferProcessor::AllocationDone(TMyMemoryStream& mem, int32_t c) {
    Velmor_minimal::SetBugReportContext("allocating memory", "AllocationDone");
    try {
        int32_t answer = 1;
        if (!fFormatKnown) {
            // A window of the text does not begin where its byte-order mark is.
            std::vector<uint8_t> head;
            const uint8_t* sample = mem.Loaded();
            size_t n = static_cast<size_t>(mem.GotThisRun.loaded);
            if (mem.fGetChunkFrom != 0) {
                head = mem.HeadSample(kFormatSampleBytes);
                sample = head.data();
                n = head.size();
            }
            recogniseFormat(sample, n);
            if (fFormat != kFormatUtf16) answer = askAboutConversion();
            checkForHtml(sample, n);
        }
        if (answer == 1) {
            if (OnUnicodeDetermined) OnUnicodeDetermined(fFormat);
            convertChunk(mem, c);
            My_kpsmall::MyYieldProcess();
            computeKinds();
        }
        return answer;
    } catch (const std::exception& e) {
        Vm_log::AddToLog(e.what());
        throw std::runtime_error(Velmor_minimal::BugReportText());
    }
}

void TBufferProcessor::recogniseFormat(const uint8_t* bytes, size_t n) {
    size_t bom = 0;
    const TVMFileFormat detected = FileBufferType(bytes, n, &bom);
    fTextSignature = {};
    std::copy(bytes, bytes + std::min<size_t>(n, 4), fTextSignature.begin());
    fBigEndian = detected == kFormatUtf16BE;
    fFormat = fBigEndian ? kFormatUtf16 : detected;
    fBomBytes = bom;
    fFormatKnown = true;
    T1ChosenFileAlteredFields& fc = WH->filechanges;
    fc.bytes[Fields::kFileFormat] = fFormat;
    fc.bytes[Fields::kDetectedFormat] = detected;
    fc.bytes[Fields::kBigEndian] = fBigEndian ? 1 : 0;
    fc.bytes[Fields::kDetectByte] = static_cast<uint8_t>(bom);
    fc.SetInt32(Fields::kDetectInt,
                static_cast<int32_t>(fTextSignature[0] | fTextSignature[1] << 8 |
                                     fTextSignature[2] << 16 | uint32_t(fTextSignature[3]) << 24));
}

int32_t TBufferProcessor::askAboutConversion() {
    int32_t options = Buffer_settings::GetConvertTextFileOptions();
    if (!(options & Buffer_settings::kConvertToUnicode) || fConversionTried) return 1;
    WH->Unicode = true;
    if (fZipnum > 0) return 1;  // an entry of an archive is read into UTF-16 in memory
    int32_t answer = 2;
    const bool ansiLanguage = fFormat == kFormatAnsi && !fTagHandler->ANSI_Language_Known;
    const bool askEach = (options & Buffer_settings::kConvertAskEachText) != 0;
    if (!(ansiLanguage || askEach) || Vm_dialogs::QuietMode() ||
        Velmor_minimal_progress::Progress() == nullptr) {
        return answer;
    }
    Velmor_minimal_progress::HideProgressForDialog();
    if (ansiLanguage) {
        const std::u16string language = Buffer_settings::LanguageNameOf(WH->ftextsettings);
        const std::u16string question =
            U16(Vm_format::Format(Buffer_processor_texts::_VMSaveUsingXAsLanguage, language));
        if (Velmor_error_dlgs::OKToDoX(this, question, 6400)) {
            fTagHandler->ANSI_Language_Known = true;
        } else {
            answer = 1;
        }
    }
    if (askEach) {
        const TMsgResult r = Velmor_error_dlgs::OKtoSaveXInUnicode(this, fFullFilename);
        if (r == TMsgResult::NoToAll || r == TMsgResult::YesToAll) {
            options &= ~Buffer_settings::kConvertAskEachText;
        }
        Buffer_settings::SetConvertTextFileOptions(options);
        if (r == TMsgResult::No || r == TMsgResult::NoToAll) answer = 1;
    }
    Velmor_minimal_progress::RestoreProgressAfterDialog();
    return answer;
}

void TBufferProcessor::checkForHtml(const uint8_t* bytes, size_t n) {
    static constexpr char16_t kHtml[] = u"<html>";
    const bool wide = fFormat == kFormatUtf16;
    const size_t unit = wide ? 2 : 1;
    if (n < fBomBytes || (n - fBomBytes) / unit < 6) return;
    for (size_t i = 0; i < 6; ++i) {
        const uint8_t* p = bytes + fBomBytes + i * unit;
        const char16_t ch = !wide        ? char16_t(p[0])
                            : fBigEndian ? char16_t(p[0] << 8 | p[1])
                                         : char16_t(p[1] << 8 | p[0]);
        if (lowerAscii(ch) != kHtml[i]) return;
    }
    WH->filechanges.bytes[Fields::kIsHtml] = 1;
    WH->Unicode = true;
}

void TBufferProcessor::convertChunk(TMyMemoryStream& mem, int32_t c) {
    const uint8_t* b = mem.Loaded();
    size_t n = static_cast<size_t>(mem.GotThisRun.loaded);
    const bool window = c < 0;
    const bool atEnd = mem.Last_chunk_ended_at >= mem.fcomplete_file_size;
    const bool more = !window && !atEnd;
    unic_str.clear();
    ansi.clear();
    size_t cut = 0;  // bytes at the end left for the next chunk
    if (fFormat == kFormatUtf16) {
        const size_t units = n / 2;  // an odd last byte of the text is no character
        unic_str.resize(units);
        for (size_t i = 0; i < units; ++i) {
            const uint8_t lo = b[2 * i], hi = b[2 * i + 1];
            unic_str[i] = fBigEndian ? char16_t(lo << 8 | hi) : char16_t(hi << 8 | lo);
        }
        if (more) {
            size_t keep = keptUpToBreak(unic_str.data(), units);
            if (keep == 0) {  // no break: one character is cut
                keep = units - 1;
                if (keep > 0 && IsLowSurrogate(unic_str[keep]) &&
                    IsHighSurrogate(unic_str[keep - 1]))
                    --keep;
            }
            cut = n - 2 * keep;
            unic_str.resize(keep);
        }
        fCharSize = 2;
        WH->Unicode = true;
    } else if (fFormat >= kFormat8Bit && fFormat <= kFormatUtf8) {
        if (window && fFormat == kFormatUtf8) {  // start at a whole character
            size_t skip = 0;
            while (skip < 3 && skip < n && (b[skip] & 0xC0) == 0x80) ++skip;
            b += skip;
            n -= skip;
            mem.fGetChunkFrom += static_cast<int64_t>(skip);
        }
        // A chunk of 8-bit text that is not plain ASCII is read in the text's code page,
        // so that the same choice cuts, compares and writes its words; 8-bit chunks thus
        // hold ASCII only, which every code page reads alike.
        const bool toUnicode = fFormat != kFormat8Bit || WH->Unicode ||
                               WH->ftextsettings.Convert8BitToUnicode() ||
                               std::any_of(b, b + n, [](uint8_t c) { return c >= 0x80; });
        size_t keep = n;
        if (more) {
            keep = keptUpToBreak(b, n);
            if (keep == 0) keep = toUnicode ? n : n - 1;  // decoding keeps whole characters only
        }
        if (toUnicode) {
            const int32_t cp = fFormat == kFormatUtf8 ? Code_pages::kUtf8 : TextCodePage();
            if (cp != Code_pages::kUtf8) Buffer_settings::NoteEightBitCodePage(cp);
            Code_pages::TDecoded d = Code_pages::ToUtf16(cp, b, keep, !more && atEnd);
            unic_str = std::move(d.text);
            cut = n - d.consumed;
            fCharSize = 2;
            WH->Unicode = true;
            T1ChosenFileAlteredFields& fc = WH->filechanges;
            fc.bytes[Fields::kConverted] = 1;
            if (fc.bytes[Fields::kFileFormat] != kFormatUtf16) {
                fc.bytes[Fields::kFileFormat] = kFormatUtf16;
                if (OnUnicodeDetermined) OnUnicodeDetermined(kFormatUtf16);
            }
        } else {
            ansi.assign(reinterpret_cast<const char*>(b), keep);
            cut = n - keep;
            fCharSize = 1;
        }
    } else {
        fCharSize = 1;  // an empty chunk
    }
    if (!window) mem.MoveBack(static_cast<int64_t>(cut));
    finishChunkText(more);
}

void TBufferProcessor::finishChunkText(bool more) {
    fComposedFrom.clear();
    fUncomposed.clear();
    const bool html = WH->filechanges.bytes[Fields::kIsHtml] != 0;
    if (fCharSize == 2) {
        blanksForNuls(unic_str);
        if (!more) unic_str.push_back(u' ');
        if (html) {
            const int32_t n = Text_helpers::TranslateHTMLEntities(unic_str.data(), entityList());
            unic_str.resize(static_cast<size_t>(n));
        }
        composeChunk();
        StartOfText = unic_str.data();
        ValidBufferCharacters = static_cast<int32_t>(unic_str.size());
    } else {
        blanksForNuls(ansi);
        if (!more) ansi.push_back(' ');
        StartOfText = ansi.data();
        ValidBufferCharacters = static_cast<int32_t>(ansi.size());
    }
    fTagHandler->CharSize = fCharSize;
}

void TBufferProcessor::composeChunk() {
    fComposedFrom.clear();
    fUncomposed.clear();
    if (!LanguageWithSpecialCharacters || unic_str.empty()) return;
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) return;
    const int32_t n = static_cast<int32_t>(unic_str.size());
    const icu::UnicodeString text(false, unic_str.data(), n);  // read-only alias
    if (nfc->isNormalized(text, status) || U_FAILURE(status)) return;
    // Segment by segment (a starter and the marks that may join it), each composed
    // character remembering where its segment began.
    std::u16string out;
    out.reserve(unic_str.size());
    std::vector<int32_t> from;
    from.reserve(unic_str.size() + 1);
    for (int32_t start = 0; start < n;) {
        int32_t end = text.moveIndex32(start, 1);
        while (end < n && !nfc->hasBoundaryBefore(text.char32At(end)))
            end = text.moveIndex32(end, 1);
        if (end - start == 1 && unic_str[static_cast<size_t>(start)] < 0x300) {
            out.push_back(unic_str[static_cast<size_t>(start)]);
            from.push_back(start);
        } else {
            const icu::UnicodeString composed =
                nfc->normalize(text.tempSubString(start, end - start), status);
            if (U_FAILURE(status)) return;  // the chunk stays as the text has it
            for (int32_t k = 0; k < composed.length(); ++k) {
                out.push_back(composed[k]);
                from.push_back(start + std::min(k, end - start - 1));
            }
        }
        start = end;
    }
    from.push_back(n);
    fUncomposed = std::move(unic_str);
    unic_str = std::move(out);
    fComposedFrom = std::move(from);
}

int32_t TBufferProcessor::UncomposedIndex(int32_t i) const {
    if (fComposedFrom.empty() || i < 0) return i;
    return fComposedFrom[std::min(static_cast<size_t>(i), fComposedFrom.size() - 1)];
}

int32_t TBufferProcessor::ComposedIndex(int32_t u) const {
    if (fComposedFrom.empty()) return u >= 0 && u < ValidBufferCharacters ? u : -1;
    // The map's last place is the end of the text's chunk, no character.
    const auto last = fComposedFrom.end() - 1;
    const auto at = std::lower_bound(fComposedFrom.begin(), last, u);
    return at != last && *at == u ? static_cast<int32_t>(at - fComposedFrom.begin()) : -1;
}

void TBufferProcessor::computeKinds() {
    const size_t n = static_cast<size_t>(ValidBufferCharacters);
    fwchar_kinds.assign(n + 2, 0);
    if (fCharSize == 2) {
        Char_kinds::GetStringTypeExNT2000(TextLocaleId(), unic_str.data(), n, fwchar_kinds.data());
        if (LanguageWithSpecialCharacters) {
            for (size_t i = 0; i < n; ++i) {
                if (unic_str[i] == 0x200D) fwchar_kinds[i] = Char_kinds::kDefined;
                if (unic_str[i] == 0x200C)
                    fwchar_kinds[i] = Char_kinds::kDefined | Char_kinds::kAlpha;
            }
        }
    } else {
        Char_kinds::FillKindsAnsi(TextCodePage(), reinterpret_cast<const uint8_t*>(ansi.data()), n,
                                  fwchar_kinds.data());
    }
    fWCharKindsEnd = fwchar_kinds.data() + n;
}
