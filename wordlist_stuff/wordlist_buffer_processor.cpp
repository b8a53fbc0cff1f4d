/*
 * Reads texts into a word-list tree chunk by chunk. ReadOneText opens a text in the tree, runs a
 * processor over it and closes it again; for each chunk the processor adjusts case, passes
 * characters and kinds to the tree, and takes the number of new words from the holder's running
 * count. The tree's ftemp_stats holds the figures of the current text, while fOverall_Stats adds
 * up over all of them. Tree and holder are borrowed and must outlive the processor. When a text
 * proves to be Unicode, a callback converts the list, the index tokens and the tree.
 */
#include "wordlist_stuff/wordlist_buffer_processor.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/text_reading/buffer_char_routines.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/trees/tree_codepage.h"
#include "platform/list_framework/vm_list_types.h"
#include "platform/runtime/globals.h"
#include "platform/text/char_kind_table.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_settings.h"
#include "wordlist_stuff/wordlist_tree.h"
#include "wordlist_stuff/wordlist_tree_holder.h"
#include "wordlist_stuff/wordlist_tree_settings.h"

namespace {
using Fields = T1ChosenFileAlteredFields;
constexpr TVelmorianList kIndexListType = 23;

using Wordlist_buffer_processor::TUpperBytes;

// One byte through the table.
inline void upperCaseAt(uint8_t* text, uint16_t* kinds, int32_t i, const TUpperBytes& up) {
    const uint8_t b = text[i];
    const uint8_t u = up.bytes[b];
    const uint16_t k = kinds[i];
    // All ones when the kind stays: the byte is unchanged, or a tag's or a marker's.
    const uint16_t stays =
        static_cast<uint16_t>(-static_cast<int32_t>((u == b) | ((k & Char_kinds::kIgnored) != 0)));
    // The byte is replaced even inside a tag or marker; only the kind is protected there.
    text[i] = u;
    kinds[i] = static_cast<uint16_t>((k & stays) | (up.kinds[b] & ~stays));
}
}  // namespace

// The holder is used while the base is being built, so it must not be null. The format callback
// uses TheTree and fHolder, which are set only after the base constructor returns, so it may run
// only from then on.
TWordlistBufferProcessor::TWordlistBufferProcessor(
    IWordlistTreeHolder* awhl, bool aIsFirstFile, bool ARequiringPrecomposedCharacters,
    bool aEncrypted, TVelmorianList aListType, TJumpPositions* aJumpList,
    const std::u16string& aFullFilename, int32_t aZipnum, const std::u16string& ATextualDateAndTime,
    double AFileDate, TWordlistTree* ATree, TTextTagHandler* ATextTagHandler,
    int64_t afile_bytes_done)
    : TBufferProcessor(
          &awhl->BufferHolder(), aIsFirstFile, ARequiringPrecomposedCharacters, aEncrypted,
          aListType, aJumpList, aFullFilename, aZipnum, ATextualDateAndTime, AFileDate,
          ATextTagHandler,
          [this](File_utils::TVMFileFormat format) { UnicodeDeterminedMatchTo(format); },
          [awhl](bool firstFile) { awhl->UpdateAllFileHandledInfo(firstFile); }),
      TheTree(ATree),
      fHolder(awhl) {
    TheTree->file_bytes_done = afile_bytes_done;
    // The figures of the text start from a fresh record, while fOverall_Stats is left alone
    // because it spans all texts.
    TheTree->ftemp_stats = TOne_text_stats_rec();
    TheTree->ftemp_stats.sttr_basis = fHolder->StatsRatioBasis();
    TheTree->ftemp_stats.filename = aFullFilename;
}

TWordlistBufferProcessor::~TWordlistBufferProcessor() = default;

void TWordlistBufferProcessor::FullFilenameChanged() {
    TBufferProcessor::FullFilenameChanged();
    // The name was copied into the statistics by the constructor, so it has to be copied again
    // whenever it changes.
    TheTree->ftemp_stats.filename = FullFilename();
}

int32_t TWordlistBufferProcessor::SetupTheBuffer() {
    const int32_t answer = TBufferProcessor::SetupTheBuffer();
    // Section starts are gathered only when the tags define sections and an index is there to
    // receive them; ReadOneText hands them over after the run.
    Retaining_Section_Starts = fTagHandler->HasSectionTags && fHolder->IndexSink() != nullptr;
    if (Has_ignoreTags) {
        const bool marking =
            Wordlist_tree_settings::TagTreatment(fHolder->TextSettings()) != kTagsIgnored;
        // Exactly one of the two flags is set: parts to be ignored are either marked or blanked,
        // never both.
        Blank_or_Mark_Ignores.ign_mark_them = marking;
        Blank_or_Mark_Ignores.ign_blank_them = !marking;
    }
    fTagHandler->PreProcessTagFoundHandler = nullptr;
    if (answer == 1) {
        // The stored size is 32-bit: a corpus larger than that shows the largest value.
        const int64_t sum =
            int64_t{TheTree->fOverall_Stats.file_size} + std::max<int64_t>(0, FileSize());
        // The sum is made in 64 bits so that it can be capped before it is narrowed: 4,294,967,000
        // plus 1,000 is stored as 4,294,967,295 instead of wrapping to 704. A negative file size
        // adds nothing.
        TheTree->fOverall_Stats.file_size =
            static_cast<uint32_t>(std::min<int64_t>(sum, UINT32_MAX));
    }
    return answer;
}

// The text's own bytes behind one character of the current chunk: a text read into
// UTF-16 from UTF-8 or a code page spreads the chunk's bytes over its characters, so
// that its words fall into its own byte divisions.
double TWordlistBufferProcessor::chunkBytesPerCharacter() const {
    const T1ChosenFileAlteredFields& fc = WH->filechanges;
    const uint8_t detected = fc.bytes[Fields::kDetectedFormat];
    const bool readAsIs = fc.bytes[Fields::kConverted] == 0 ||
                          detected == File_utils::kFormatUtf16 ||
                          detected == File_utils::kFormatUtf16BE;
    // Text kept in its own form has a fixed width per character. The test for an empty chunk also
    // guards the division below.
    if (readAsIs || ValidBufferCharacters <= 0) return CharSize();
    const int64_t left = FileSize() - fTagHandler->FileBytePos;
    const int64_t bytes = std::clamp<int64_t>(left, 0, kChunkBytes);
    // With 1,000 bytes left, fewer than kChunkBytes, and 800 characters in the buffer, each
    // character stands for 1.25 bytes. When no bytes are left by this count, the plain character
    // size serves instead.
    return bytes > 0 ? double(bytes) / ValidBufferCharacters : CharSize();
}

bool TWordlistBufferProcessor::ProcessAChunkOfFile(int32_t filenum, int32_t, int32_t) {
    // From cancel state 2 on, the chunk is not passed to the tree, no words are counted, and the
    // false result tells the caller so.
    const bool result = My_types_mini::global_cancel_state < 2;
    // Lower-case words have to be cut before the chunk is capitalised, since afterwards no word
    // could be told apart by its case.
    if (Wordlist_tree_settings::GetCutLowerCaseWords()) CutLowerCaseWords();
    if (!Wordlist_settings::CaseSensitive(fHolder->WordlistSettings())) capitaliseChunk();
    const int32_t before = fHolder->RunningWordCount();
    TheTree->SetArrayOfTagsFound(BufferDetailsRec.Arr_OfTextMarkersFound);
    TheTree->fOverall_Stats.text_number = filenum;
    if (result) {
        TheTree->SetChunkBytesPerCharacter(chunkBytesPerCharacter());
        TheTree->Processed_Buffer(StartOfText, Wchar_Kinds(), ValidBufferCharacters,
                                  fTagHandler->FileBytePos, ChunkIsUnicode());
        // The tree's words show up in the holder's running count: a rise from 10,000 to 10,350
        // adds 350 to both the text and the overall figures. Nothing else may change that count
        // during Processed_Buffer.
        const int32_t added = fHolder->RunningWordCount() - before;
        TheTree->ftemp_stats.words_counted += added;
        TheTree->fOverall_Stats.words_counted += added;
        TheTree->fOverall_Stats.text_number = filenum;
    }
    return result;
}

void TWordlistBufferProcessor::capitaliseChunk() {
    // The table works on single bytes and changes kinds along with them, so wide text, an empty
    // chunk or one without kinds goes to the general routine.
    if (ChunkIsUnicode() || ValidBufferCharacters <= 0 || !Wchar_Kinds()) {
        Capitalise();
        return;
    }
    Wordlist_buffer_processor::UpperCaseChunk(
        reinterpret_cast<uint8_t*>(TextA()), Wchar_Kinds(), ValidBufferCharacters,
        Wordlist_buffer_processor::UpperBytes(TextCodePage(), TextLocaleId()));
}

void TWordlistBufferProcessor::UnicodeDeterminedMatchTo(File_utils::TVMFileFormat NewFormat) {
    TVMWordList* list = TheTree->EldestSister;
    const bool toUnicode = NewFormat == File_utils::kFormatUtf16;
    const int32_t listFormat = toUnicode ? kTextFormatUnicode : kTextFormatAnsi;
    if (list->StoredTextFormat() != listFormat && toUnicode) {
        // Entries already stored as 8-bit text are converted with the tree's code page. A list
        // that is already Unicode is not converted a second time.
        list->ConvertEntriesToUnicode(TheTree->temp_codepage);
    }
    // The change goes one way: an 8-bit text that follows a Unicode one leaves list, index and
    // tree in Unicode.
    if (!toUnicode) return;
    if (list->ListType() == kIndexListType) {
        if (IWordlistIndexSink* index = fHolder->IndexSink()) index->ConvertTokenTreeToUnicode();
    }
    if (!TheTree->TreeInUnicode()) TheTree->SetTreeInUnicode(true);
    if (list->IsTextFormatUnicode()) fHolder->NoteDataAreUnicode();
}

const TUpperBytes& Wordlist_buffer_processor::UpperBytes(int32_t codePage, int32_t lcid) {
    // Each pair of code page and locale is worked out once and kept for the life of the program.
    // References into a std::map stay valid when others are added, so callers may hold the result.
    // The map has no lock, so calls must not overlap.
    static std::map<std::pair<int32_t, int32_t>, TUpperBytes> made;
    auto found = made.find({codePage, lcid});
    if (found != made.end()) return found->second;
    TUpperBytes u;
    for (size_t b = 0; b < 256; ++b) u.bytes[b] = static_cast<uint8_t>(b);
    // The kinds are filled from the identity table first, and then Capitalise changes the bytes in
    // place, so that bytes[b] ends as the capital of b.
    Char_kinds::FillKindsAnsi(codePage, u.bytes.data(), 256, u.kinds.data());
    My_string_functions::Capitalise(reinterpret_cast<char*>(u.bytes.data()), u.kinds.data(), 256,
                                    lcid, codePage);
    u.asciiKinds = {u.kinds['a'], u.kinds['g']};
    u.asciiPlain = true;
    // The fast path assumes that ASCII letters lose exactly 32, that other ASCII bytes stay, and
    // that a to f share one kind and g to z another. One exception, such as a locale whose capital
    // of "i" is not "I", sends all text through the table.
    for (size_t b = 0; b < 0x80; ++b) {
        const bool lower = b >= 'a' && b <= 'z';
        if (u.bytes[b] != (lower ? b - 32 : b) ||
            (lower && u.kinds[b] != u.asciiKinds[b <= 'f' ? 0 : 1])) {
            u.asciiPlain = false;
        }
    }
    return made.emplace(std::make_pair(codePage, lcid), u).first->second;
}

void Wordlist_buffer_processor::UpperCaseChunk(uint8_t* text, uint16_t* kinds, int32_t n,
                                               const TUpperBytes& up) {
    int32_t i = 0;
#if defined(__SSE2__)
    if (up.asciiPlain) {
        const __m128i aLess1 = _mm_set1_epi8('a' - 1);
        const __m128i zPlus1 = _mm_set1_epi8('z' + 1);
        const __m128i g = _mm_set1_epi8('g');
        const __m128i caseBit = _mm_set1_epi8(32);
        const __m128i ignored = _mm_set1_epi16(static_cast<int16_t>(Char_kinds::kIgnored));
        const __m128i kindAF = _mm_set1_epi16(static_cast<int16_t>(up.asciiKinds[0]));
        const __m128i kindGZ = _mm_set1_epi16(static_cast<int16_t>(up.asciiKinds[1]));
        const __m128i zero = _mm_setzero_si128();
        // The kinds of 8 characters: a changed one (lower, not of a tag or marker)
        // takes the kind of its capital.
        const auto kinds8 = [&](uint16_t* k, __m128i lower16, __m128i af16) {
            const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(k));
            const __m128i plain = _mm_cmpeq_epi16(_mm_and_si128(old, ignored), zero);
            // Both conditions of upperCaseAt are repeated here: the letter is lower case and its
            // kind is not an ignored one. The two paths must give the same kinds and have to be
            // changed together.
            const __m128i changed = _mm_and_si128(lower16, plain);
            const __m128i capital =
                _mm_or_si128(_mm_and_si128(af16, kindAF), _mm_andnot_si128(af16, kindGZ));
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(k),
                _mm_or_si128(_mm_and_si128(changed, capital), _mm_andnot_si128(changed, old)));
        };
        // Only whole groups of 16 are taken: with 37 characters the loop handles 0 to 31 and the
        // last five go one by one below.
        for (; i + 16 <= n; i += 16) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
            // SSE2 compares bytes as signed numbers, so the range test for letters holds only when
            // all 16 are below 0x80.
            if (_mm_movemask_epi8(t) != 0) {  // a byte of 0x80 or more: by the table
                for (int32_t j = i; j < i + 16; ++j) upperCaseAt(text, kinds, j, up);
                continue;
            }
            const __m128i lower =
                _mm_and_si128(_mm_cmpgt_epi8(t, aLess1), _mm_cmplt_epi8(t, zPlus1));
            // Without a lower-case letter no byte changes, and an unchanged byte keeps its kind,
            // so the whole group can be passed over.
            if (_mm_movemask_epi8(lower) == 0) continue;  // nothing changes
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text + i),
                             _mm_sub_epi8(t, _mm_and_si128(lower, caseBit)));
            // This uses t as loaded, before the capitals were stored. The mask is also set for
            // digits and spaces, but kinds8 applies it only to characters that changed.
            const __m128i af = _mm_cmplt_epi8(t, g);
            // Kinds are twice as wide as characters, so each mask byte is paired with itself: 0xFF
            // becomes 0xFFFF. The low half serves the first eight kinds and the high half the next
            // eight.
            kinds8(kinds + i, _mm_unpacklo_epi8(lower, lower), _mm_unpacklo_epi8(af, af));
            kinds8(kinds + i + 8, _mm_unpackhi_epi8(lower, lower), _mm_unpackhi_epi8(af, af));
        }
    }
#endif
    for (; i < n; ++i) upperCaseAt(text, kinds, i, up);
}

int32_t Wordlist_buffer_processor::ReadOneText(IWordlistTreeHolder& holder, TWordlistTree& tree,
                                               TTextTagHandler& tags,
                                               TChosenFileDetailsFullRec& details, int32_t index,
                                               TVelmorianList listType, bool requiringPrecomposed,
                                               int64_t& bytesDone) {
    // Texts are numbered from 1 in the tree, while index starts at 0.
    tree.StartText(index + 1);
    int32_t answer;
    {
        // The inner block ends the processor's life before FinishText, so the tree closes the text
        // only after its processor is gone.
        TWordlistBufferProcessor processor(&holder, index == 0, requiringPrecomposed,
                                           details.encrypted, listType, details.jumps,
                                           details.folder + details.filename, details.zip_number,
                                           std::u16string(), details.date, &tree, &tags, bytesDone);
        answer = processor.RunTheText(index + 1, &details);
        // The count grows only for a text that was read, and the caller passes it on so that the
        // next processor starts from it.
        if (answer == 1) bytesDone += std::max<int64_t>(0, processor.FileSize());
        IWordlistIndexSink* sink = holder.IndexSink();
        std::vector<int64_t>* starts = processor.BufferDetailsRec.SectionStarts.get();
        // The section starts belong to the processor, so they are handed over before the block
        // ends.
        if (answer == 1 && sink && starts) sink->UpdatedMarkupSections(*starts);
    }
    // A text that failed is closed as well, with false, so each StartText is paired with a
    // FinishText before the answer is returned.
    tree.FinishText(answer == 1);
    return answer;
}
