/*
 * Turns the chunks of a text into concordance lines. SetupTheBuffer settles the tag mode, then
 * ProcessAChunkOfFile searches for one word after another; for a hit the engine calls
 * DoSearchFound, which builds the record and passes it through the context, tag, gap and user
 * tests to AddConcordanceEntryToList. The running totals shared through global_running_stats give
 * word numbers that continue from chunk to chunk, so they move on only after a chunk's last search
 * word. Given a known line and a negative file number, the same processor searches for nothing and
 * captures that line again, which is how RecaptureConcordanceLine changes a line's width.
 */
#include "concordance/quindle_buffer_processor.h"

#include <algorithm>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "foundation/text_reading/tag_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/vm_log.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"

namespace Quindle_processor_texts {
const char* const _VMPanicMode = "Panic mode";
const char* const _VMSearchCopyProblem = "A concordance line could not be copied";
}  // namespace Quindle_processor_texts

namespace {
constexpr const char* kRandomisingKey = "Concordance.Randomising";
constexpr const char* kRandomRangeKey = "Concordance.RandomRange";
constexpr size_t kStatsBytes = 60;  // the found record's statistics copied into a line

int32_t spacesIn(const std::u16string& s) {
    return static_cast<int32_t>(std::count(s.begin(), s.end(), u' '));
}

// Values out of range stop at the nearest limit instead of wrapping: 3,000,000,000 becomes
// 2,147,483,647.
int32_t clampedToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The word numbers of the lines taken so far in a chunk, for the gap test across search
// words: a bit for each word of the chunk, a set for any other number.
class TWordNumbersTaken {
public:
    TWordNumbersTaken(int64_t first, int32_t words)
        : fFirst(first), fBits(static_cast<size_t>(std::max(0, words))) {}

    // With fFirst 1,001 and 500 words, numbers 1,001 to 1,500 set a bit and the rest go to the
    // set, so no number is lost.
    void Add(int32_t w) {
        if (w >= fFirst && w - fFirst < static_cast<int64_t>(fBits.size()))
            fBits[static_cast<size_t>(w - fFirst)] = true;
        else
            fOthers.insert(w);
    }
    void AddLines(const TConcordanceList& list, int32_t fromRow, int32_t toRow) {
        for (int32_t row = fromRow; row < toRow; ++row)
            if (const TConcordanceEntry* line = list.Line(row)) Add(line->fData.word_num);
    }
    // Whether one of them lies in from..to.
    bool AnyIn(int64_t from, int64_t to) const {
        // The set's smallest number not below from decides for the set; the bits are then scanned
        // over the part of the range they cover, which is empty when there are no bits.
        const auto it = fOthers.lower_bound(clampedToInt32(from));
        if (it != fOthers.end() && *it <= to) return true;
        const int64_t last = fFirst + static_cast<int64_t>(fBits.size()) - 1;
        for (int64_t w = std::max(from, fFirst); w <= std::min(to, last); ++w)
            if (fBits[static_cast<size_t>(w - fFirst)]) return true;
        return false;
    }

private:
    int64_t fFirst;
    std::vector<bool> fBits;
    std::set<int32_t> fOthers;
};

// Deletes each line of rows fromRow to toRow - 1 whose word number is 0 to gap words
// after one taken; the list is then packed.
void removeLinesWithinGap(TConcordanceList& list, const TWordNumbersTaken& taken, int32_t gap,
                          int32_t fromRow, int32_t toRow) {
    bool removed = false;
    for (int32_t row = fromRow; row < toRow; ++row) {
        const TConcordanceEntry* line = list.Line(row);
        if (!line) continue;
        const int64_t w = line->fData.word_num;
        // The window looks backwards only and includes both ends. With a gap of 5, a line at word
        // 100 goes if a taken line lies at 95 to 100; one at 101 does not matter.
        if (!taken.AnyIn(w - gap, w)) continue;
        // Clearing the row keeps the later row numbers valid during the loop; Pack closes the
        // holes afterwards.
        list.Put(row, nullptr);
        removed = true;
    }
    if (removed) list.Pack();
}
}  // namespace

TQuindleBufferProcessor::TQuindleBufferProcessor(
    TQuindleHolderPart* aVMHolder, TTextTagHandler* aTextTagHandler, double AFileDate,
    const std::u16string& ATextualDateAndTime, int32_t aZipnum, const std::u16string& aFullFilename,
    TJumpPositions* aJumplist, bool aEncrypted, bool ADoingSWsOneAtATime,
    bool aRequiringPrecomposedCharacters, TVelmorianList AlistType,
    TSearchAndDoEngine* aSearchAndDoEngine, const TSearchWordItems* Asearchworditems,
    TShowIndividualProgress aQuindleShowIndividualProgress, bool aIsFirstFile,
    const TTagContextWordItems* aTagContextWordItems,
    const TExclusionWordItems* aExclusionWordItems, const TContextWordItems* aContextWordItems)
    : TBufferProcessor(
          aVMHolder, aIsFirstFile, aRequiringPrecomposedCharacters, aEncrypted, AlistType,
          aJumplist, aFullFilename, aZipnum, ATextualDateAndTime, AFileDate, aTextTagHandler,
          [this](File_utils::TVMFileFormat f) { UnicodeMatchTo(f); },
          [aVMHolder](bool first) { aVMHolder->UpdateAllFileHandledInfo(first); }),
      DoingSWsOneAtATime(ADoingSWsOneAtATime),
      fHolder(aVMHolder),
      fList(aVMHolder ? aVMHolder->Concordance : nullptr),
      fTagContextWordItems(aTagContextWordItems),
      fExclusionWordItems(aExclusionWordItems),
      fContextWordItems(aContextWordItems),
      fSearchAndDoEngine(aSearchAndDoEngine),
      fSearchWordItems(Asearchworditems),
      fQuindleShowIndividualProgress(std::move(aQuindleShowIndividualProgress)) {
    // Later methods use these pointers without testing them. A throw here also means that the
    // destructor, which calls the engine, does not run.
    if (!fHolder || !fList || !fSearchAndDoEngine || !fSearchWordItems)
        throw std::invalid_argument("a concordance processor needs its holder, list and engine");
    TConcSettingsBytes library;
    Velbuf::GetConcSaveRec(library);
    // The gap comes from the settings library, while the settings read below come from the holder.
    // A negative gap turns the test off; 0 leaves it on and drops only hits with the same word
    // number.
    allowed_last_word_gap = library.Get<int32_t>(Conc_settings::kAllowedGap);
    Checking_avoid_hits_within_X_chars = allowed_last_word_gap >= 0;
    fRandomising = Velbuf::Library().GetInt(kRandomisingKey, 0) != 0;
    // Clamped before it is narrowed to 16 bits, where 70,000 would otherwise wrap to 4,464.
    fRandomRange = static_cast<uint16_t>(
        std::clamp<int64_t>(Velbuf::Library().GetInt(kRandomRangeKey, 0), 0, 65535));
    fRandom.seed(std::random_device{}());
    if (!fQuindleShowIndividualProgress) fQuindleShowIndividualProgress = [](int32_t, auto&) {};
    fStructureEnds.Reset(fList->Count());

    fUserFilter = TConcLineUserFilter::FromLocalSettings();
    fCanUserFilter = fUserFilter != nullptr;

    const TConcSettingsBytes& s = fHolder->fConcSettings;
    SetCharactersToSaveOnDisk(s.Get<uint16_t>(Conc_settings::kCharactersToSave));
    context_spans =
        Search_engines::SpanPositionsOfWords(s.Get<uint8_t>(Conc_settings::kContextSpanLeft),
                                             s.Get<uint8_t>(Conc_settings::kContextSpanRight));
    colloc_spans =
        Search_engines::SpanPositionsOfWords(s.Get<int16_t>(Conc_settings::kCollocSpanLeft),
                                             s.Get<int16_t>(Conc_settings::kCollocSpanRight));
    fCapture.tag_handler = aTextTagHandler;
    // The context and exclusion engines exist only when their setting is on, so a null pointer
    // means the test is off and has to be checked before use.
    if (s.Get<uint8_t>(Conc_settings::kContextWordsOn) != 0) {
        fContextEngine = std::make_unique<TAdditionalSearchAndDoEngine>(fSearchAndDoEngine->LCID());
        fContextEngine->SetExactGap(s.Get<int32_t>(Conc_settings::kExactGap));
    }
    if (s.Get<uint8_t>(Conc_settings::kExclusionWordsOn) != 0)
        fExclusionEngine =
            std::make_unique<TAdditionalSearchAndDoEngine>(fSearchAndDoEngine->LCID());
}

TQuindleBufferProcessor::~TQuindleBufferProcessor() {
    // The engine outlives the processor: it must not keep the chunk's marker counts.
    fSearchAndDoEngine->SetTextMarkersFound(nullptr);
}

int32_t TQuindleBufferProcessor::SetupTheBuffer() {
    const int32_t r = TBufferProcessor::SetupTheBuffer();
    fSearchAndDoEngine->ClearChunkStats();
    fStructureEnds.Reset(fList->Count());
    TTextSettingsRec& ts = fHolder->ftextsettings;
    constexpr size_t kModes = TTextSettingsRec::kIgnoreTagSettings;
    fIgnoreTagMode = ts.Get<int32_t>(kModes);
    Retaining_Section_Starts = (fIgnoreTagMode == 1 || fIgnoreTagMode == 3) &&
                               (TagHandler()->HasSectionTags || TagHandler()->HasMediaTags);
    if (Has_ignoreTags) {
        // Mode 0 blanks the ignored tags. If they are to be shown, it becomes 3 when tag-file tags
        // are wanted and 2 when not, and the tags are marked instead. The choice matters later:
        // FilterAndAddConcordanceLine drops lines with a tag context in modes 0 and 2 but keeps
        // them in 3. The new mode is written back to the holder, so the next buffer starts from
        // it.
        if (fIgnoreTagMode == 0 &&
            fHolder->fConcSettings.Get<uint8_t>(Conc_settings::kIgnoreTagsShown))
            fIgnoreTagMode = Tag_settings::GetTagsWanted() > 0 ? 3 : 2;
        Blank_or_Mark_Ignores.ign_blank_them = fIgnoreTagMode == 0;
        Blank_or_Mark_Ignores.ign_mark_them = fIgnoreTagMode != 0;
        ts.Set<int32_t>(kModes, fIgnoreTagMode);
    }
    fSkipPunctuation = fHolder->fConcSettings.Get<uint8_t>(Conc_settings::kSkipPunctuation) != 0;
    Retaining_TagFileTags = false;
    Removing_Punctuation = false;
    fCapture.has_ignore_tags = Has_ignoreTags;
    fCapture.tagfile_tags_wanted = Tag_settings::GetTagsWanted() > 0;
    fCapture.tag_clearing_max = TagClearingMax();
    return r;
}

bool TQuindleBufferProcessor::ProcessAChunkOfFile(int32_t filenum, int32_t chunknum,
                                                  int32_t chunksToDo) {
    (void)filenum;
    (void)chunknum;
    (void)chunksToDo;
    const uint8_t cancel = My_types_mini::global_cancel_state;
    // A cancel state of 2 or more gives up the chunk with false. A state of 1 passes here, but the
    // word loop below then skips its remaining words, and the method still updates the running
    // totals and returns true.
    if (cancel >= 2) {
        Vm_log::AddToLog(std::string("**** ") + Quindle_processor_texts::_VMPanicMode + " = " +
                         std::to_string(cancel));
        return false;
    }
    const int32_t n = ValidBufferCharacters;
    fCapture.buffer = {StartOfText, Wchar_Kinds(), Wchar_Kinds() + n, ChunkIsUnicode()};
    // Both conditions are needed: the known line is set by the caller beforehand, and the negative
    // file number marks the run as a recapture. No totals or list rows change on this path.
    if (filenum < 0 && fKnownQuindleEntryPtr) {
        recaptureKnownLine();
        return true;
    }
    fCurrent_filenum = fHolder->QuindleFileCount() + 1;
    // The cached offset belongs to the previous chunk's text and would give wrong byte positions
    // in this one.
    fOffsetCacheChar = 0;
    fOffsetCacheBytes = 0;

    TSearchBufferRec b;
    b.filename = FullFilename();
    b.text_start = StartOfText;
    b.characters = n;
    b.unicode = ChunkIsUnicode();
    b.kinds_start = Wchar_Kinds();
    b.file_byte_pos = StartReadingFromByte;
    b.file_size = FileSize();
    b.valid_characters = wide_allowables;
    b.tag_handling = fHolder->ftextsettings.Get<uint8_t>(TTextSettingsRec::kQuindleTagHandling);
    b.skip_punctuation = fSkipPunctuation;
    fSearchAndDoEngine->SetTextMarkersFound(&BufferDetailsRec.Arr_OfTextMarkersFound);
    fSearchAndDoEngine->PrepareForConcordancing(
        b, [this](TSearchAndDoEngine& e, const TSearchStatsRec& s) { DoWordCount(e, s); },
        [this](TSearchAndDoEngine& e, const TSearchFound_Rec& f) { return DoSearchFound(e, f); });

    const int32_t words = fSearchWordItems->Count();
    const int32_t wanted = entriesWanted();
    if (PlainWordsInOnePass && words > 1 && !fSearchWordItems->NamesASingleWord())
        fSearchAndDoEngine->FindPlainWordsInOnePass(*fSearchWordItems);
    // The first number is the words counted before this chunk plus 1, the same base DoSearchFound
    // uses for word_num, so a hit in the chunk falls on a bit. Without a gap test no bits are set
    // aside.
    TWordNumbersTaken taken(
        Search_engines::global_running_stats.Get<int32_t>(0) + 1,
        Checking_avoid_hits_within_X_chars ? fSearchAndDoEngine->WordCount() : 0);
    for (int32_t i = 0; i < words; ++i) {
        if (My_types_mini::global_cancel_state != 0) continue;
        if (fSearchWordItems->NamesASingleWord() && fSearchWordItems->SingleWordToSearch() != i)
            continue;
        fSearchAndDoEngine->SetCurrentWord(i);
        My_kpsmall::MyYieldProcess();
        const int32_t firstRowOfWord = fList->Count();
        // A word that already has its wanted lines is not searched for again.
        if (fList->FoundCounter(i) < wanted) {
            // A negative value means no hit yet: the gap test in FilterAndAddConcordanceLine runs
            // only from 0 up, so this word's first hit is not measured against the last hit of the
            // word before.
            last_hit_word_num = -1000;
            fSearchAndDoEngine->ClearChunkStats();
            fSearchAndDoEngine->SearchAndDo(fSearchWordItems->Get(i));
        }
        // The gap across words (RemoveHitsWithinGap), the earlier lines kept as it goes.
        if (Checking_avoid_hits_within_X_chars) {
            if (i > 0)
                removeLinesWithinGap(*fList, taken, allowed_last_word_gap, firstRowOfWord,
                                     fList->Count());
            // Added after the removal, and with Count read again since packing may have shortened
            // the list, so that a removed line does not drive out others. With a gap of 5 and word
            // 0 at 100, word 1 at 103 is removed; word 2 at 107 stays, being 7 words after 100,
            // although only 4 after 103.
            taken.AddLines(*fList, firstRowOfWord, fList->Count());
        }
        if (words > 10)
            fList->ReportProgressShortMessage(fSearchWordItems->TypedWord(i) + u" (" +
                                              Utf8ToU16(std::to_string(i + 1)) + u"/" +
                                              Utf8ToU16(std::to_string(words)) + u")");
    }
    // Taken over only after the loop, because DoSearchFound adds these totals to every hit's word
    // number. Moving them on earlier would shift the hits of the remaining search words.
    Search_engines::global_running_stats = fSearchAndDoEngine->RunningStatsAfterBuffer();
    return true;
}

void TQuindleBufferProcessor::recaptureKnownLine() {
    TQuindleEntryRec& r = *fKnownQuindleEntryPtr;
    // Undoes the sum made in DoSearchFound. For byte_position 5,010, a TextByteOffset of 10 and a
    // chunk read from byte 4,000, the offset is 1,000, which is character 500 in a UTF-16 text.
    const int32_t at =
        charIndexOfByteOffset(r.byte_position - fHolder->TextByteOffset - StartReadingFromByte);
    // The position lies outside this chunk or inside a character. fLineRecaptured stays false,
    // which RecaptureConcordanceLine reports as 2.
    if (at < 0) return;
    TSearchFound_Rec f;
    f.text_start = StartOfText;
    f.kind_index = at;
    f.hit = static_cast<const uint8_t*>(StartOfText) + static_cast<int64_t>(at) * CharSize();
    f.hit_characters = r.hit_characters;
    f.buffer_file_pos = StartReadingFromByte;
    TCapturedLine line;
    if (!fCapture.CaptureConcordanceLine(0, f, line)) return;
    r.conc_line = std::move(line.line);
    r.midpoint = static_cast<int16_t>(line.midpoint);
    r.conc_line_chars =
        std::min(static_cast<int32_t>(r.conc_line.size()), CharactersToSaveOnDisk());
    auto tags = std::make_unique<TTagPositionsList>();
    TTagColourSource colours;
    colours.tagfile_tags = &TagHandler()->ArrayOfTagfileTags;
    const int32_t chars =
        static_cast<int32_t>(std::min(r.conc_line.size(), fCapture.LineKinds().size()));
    tags->MakeTagPositions(fCapture.LineKinds().data(), chars, colours);
    r.tag_positions_in_line = std::move(tags);
    // A tag context the line already has is kept; only a missing or empty one is filled from the
    // new capture.
    if ((!r.tagfile_tag_context || r.tagfile_tag_context->empty()) &&
        r.tag_positions_in_line->Count() > 0) {
        const int32_t tag = FindTagContext(r);
        if (!fCurrent_tagfile_tag_Context.empty()) {
            r.tagfile_tag_context = fCurrent_tagfile_tag_Context;
            r.tag_number_1_based = tag;
        }
    }
    fLineRecaptured = true;
}

namespace {
using Fields = T1ChosenFileAlteredFields;
}  // namespace

// Works back from a decoded character to its size in a UTF-8 file. The uncomposed text has to be
// used where there is one: e followed by a combining acute accent takes 1 + 2 = 3 bytes, while the
// composed letter would count as 2.
int32_t TQuindleBufferProcessor::utf8Length(int32_t i) const {
    if (!ChunkIsUnicode()) return 1;
    const std::u16string* uncomposed = UncomposedChunk();
    const char16_t c = uncomposed ? (*uncomposed)[static_cast<size_t>(i)]
                                  : static_cast<const char16_t*>(StartOfText)[i];
    if (c < 0x80) return 1;
    if (c < 0x800) return 2;
    if (c >= 0xD800 && c <= 0xDBFF) return 4;  // the pair's high half holds its 4 bytes
    if (c >= 0xDC00 && c <= 0xDFFF) return 0;
    return 3;
}

int64_t TQuindleBufferProcessor::byteOffsetOfChar(int32_t i) {
    // A composed chunk counts the text's own characters.
    i = UncomposedIndex(i);
    const std::u16string* uncomposed = UncomposedChunk();
    const int32_t chars =
        uncomposed ? static_cast<int32_t>(uncomposed->size()) : ValidBufferCharacters;
    const uint8_t format = fHolder->filechanges.bytes[Fields::kDetectedFormat];
    if (format == File_utils::kFormatUtf16 || format == File_utils::kFormatUtf16BE)
        return 2 * static_cast<int64_t>(i);
    if (format != File_utils::kFormatUtf8) return i;  // one byte a character
    // The walk resumes where the last call stopped, so hits in rising order read each character
    // once. An earlier index starts again from 0, as happens when the next search word begins at
    // the top of the chunk.
    if (i < fOffsetCacheChar) {
        fOffsetCacheChar = 0;
        fOffsetCacheBytes = 0;
    }
    for (; fOffsetCacheChar < i && fOffsetCacheChar < chars; ++fOffsetCacheChar)
        fOffsetCacheBytes += utf8Length(fOffsetCacheChar);
    return fOffsetCacheBytes;
}

int32_t TQuindleBufferProcessor::charIndexOfByteOffset(int64_t bytes) const {
    if (bytes < 0) return -1;
    // Counted in the text's own characters, then found in a composed chunk.
    const std::u16string* uncomposed = UncomposedChunk();
    const int32_t chars =
        uncomposed ? static_cast<int32_t>(uncomposed->size()) : ValidBufferCharacters;
    const uint8_t format = fHolder->filechanges.bytes[Fields::kDetectedFormat];
    int64_t i = bytes;
    if (format == File_utils::kFormatUtf16 || format == File_utils::kFormatUtf16BE) {
        // An odd offset falls between the two bytes of a unit.
        if (bytes % 2 != 0) return -1;
        i = bytes / 2;
    } else if (format == File_utils::kFormatUtf8) {
        int64_t b = 0;
        for (i = 0; i < chars && b < bytes; ++i) b += utf8Length(static_cast<int32_t>(i));
        // The count stepped past the offset, so it lies inside a character: offset 1 in a text
        // starting with a 2-byte letter gives b = 2 and the result -1.
        if (b != bytes) return -1;
    }
    return i < chars ? ComposedIndex(static_cast<int32_t>(i)) : -1;
}

// Returns 1 when the line was captured anew, 0 when the text could not be run and 2 when the run
// did not find the line's place. Only on 1 are line and atFileEdge written, as the work is done on
// a copy.
int32_t RecaptureConcordanceLine(TQuindleHolderPart& holder, TTextTagHandler& handler,
                                 const std::u16string& fullFilename, TQuindleEntryRec& line,
                                 int32_t newWidth, bool& atFileEdge) {
    newWidth = std::clamp(newWidth, 1, TConcLineCapture::kMaxCharactersToSave);
    // An engine and an empty word list are there to satisfy the processor's constructor. They are
    // declared before p so that they are destroyed after it, since p's destructor still calls the
    // engine.
    TSearchAndDoEngine engine;
    TSearchWordItems none;
    TQuindleBufferProcessor p(&holder, &handler, 0, u"", 0, fullFilename, nullptr, false, false,
                              holder.RequiringPrecomposedCharacters, kListTypeConcordance, &engine,
                              &none, nullptr, false);
    // Replaces the width the constructor took from the holder's settings.
    p.SetCharactersToSaveOnDisk(newWidth);
    TQuindleEntryRec copy(line);
    p.SetKnownLine(&copy);
    // Two bytes a character covers UTF-16 texts; the reader rounds the start down.
    const int64_t half = static_cast<int64_t>(newWidth / 2) * 2;
    // Half the width is read ahead of the hit: a width of 1,000 and a hit at text byte 5,000 start
    // the reading at 4,000. A hit near the beginning starts at 0.
    const int64_t from = std::max<int64_t>(line.byte_position - holder.TextByteOffset - half, 0);
    p.StartReadingFromByte = from;
    p.SpareBufferSize = static_cast<int32_t>(2 * (static_cast<int64_t>(newWidth) + 512) + 2);
    p.SetReadTheWholeFile(false);
    if (p.RunTheText(-1) != 1) return 0;
    if (!p.LineRecaptured()) return 2;
    atFileEdge = p.StartReadingFromByte == 0;
    line = std::move(copy);
    return 1;
}

void TQuindleBufferProcessor::HandleTextStatsAtEndOfBuffer(int32_t ThisChunk,
                                                           int32_t TotalChunksOfFile) {
    Vm_log::AddToLog(Vm_format::Format("End of buffer %d of %d: hits so far = %d", ThisChunk,
                                       TotalChunksOfFile, fList->Count()));
}

int32_t TQuindleBufferProcessor::entriesWanted() const {
    const int32_t wanted = fHolder->fConcSettings.Get<int32_t>(Conc_settings::kEntriesWanted);
    // 0 or less means no limit. The largest integer stands for that, so callers can compare with
    // it without a special case.
    return wanted > 0 ? wanted : std::numeric_limits<int32_t>::max();
}

// Builds a line's record from one hit and returns true only if the line was added. Hits over the
// limit or left out by the random choice are dropped first, before any capture; with a range of 10
// a hit stays only when the draw from 0 to 9 gives 0, about one in ten. Any exception on the way
// is replaced by one general message.
bool TQuindleBufferProcessor::DoSearchFound(TSearchAndDoEngine& Sender,
                                            const TSearchFound_Rec& SearchFound) {
    // A hit left out for the limit says so, also when every word has its lines.
    if (fList->WantedPerSearchWordReached(entriesWanted())) {
        fList->sw_limit_reached = true;
        return false;
    }
    // A range of 1 or less keeps every line.
    if (fRandomising && fRandomRange > 1 &&
        std::uniform_int_distribution<int32_t>(0, fRandomRange - 1)(fRandom) != 0)
        return false;
    try {
        const TSearchWordRec& sw = fSearchWordItems->Get(Sender.CurrentWord());
        TQuindleEntryRec r;
        r.pExtraBase = std::make_unique<TQuindleEntryRecExtraBase>();
        std::copy_n(SearchFound.stats.bytes.begin(), kStatsBytes, r.extras.bytes.begin());
        r.ExtraQuindleEntryDatNum = TQuindleEntryRecBase::kExtraDatNum;
        // Place in the chunk, plus where the chunk starts, plus the holder's text offset.
        // recaptureKnownLine takes the last two away again, so both must change together.
        r.byte_position = clampedToInt32(byteOffsetOfChar(SearchFound.kind_index) +
                                         SearchFound.buffer_file_pos + fHolder->TextByteOffset);
        r.percent_of_file = SearchFound.percent;
        r.has_percent = 1;
        r.converted_to_Unicode = fHolder->Unicode ? 1 : 0;
        r.other_context_words = std::make_unique<TSortInfoRecList>();
        r.other_left_collocs = std::make_unique<TSortInfoRecList>();
        r.other_right_collocs = std::make_unique<TSortInfoRecList>();
        r.tag_positions_in_line = std::make_unique<TTagPositionsList>();
        // Words before the chunk, plus the hit's count within the chunk, plus 1: totals of 1,000
        // and 41 give word 1,042.
        r.word_num = Search_engines::global_running_stats.Get<int32_t>(0) +
                     SearchFound.stats.Get<int32_t>(0) + 1;
        r.filenum_1_based_original = fCurrent_filenum;
        r.hit_characters = SearchFound.hit_characters;

        TCapturedLine line;
        // fCapture also keeps the kinds of the captured characters, which the tag positions are
        // made from later, so this line has to be finished before the next capture.
        if (!fCapture.CaptureConcordanceLine(spacesIn(sw.Plain()), SearchFound, line)) return false;
        r.conc_line = std::move(line.line);
        r.midpoint = static_cast<int16_t>(line.midpoint);
        r.conc_line_chars =
            std::min(static_cast<int32_t>(r.conc_line.size()), CharactersToSaveOnDisk());
        fLastHitSpaces = line.hit_spaces;

        // A search word's own context span widens the positions kept.
        const Search_engines::TSpanPositions own =
            sw.HasOwnContextWords()
                ? Search_engines::SpanPositionsOfWords(sw.own_context_left, sw.own_context_right)
                : Search_engines::TSpanPositions{};
        const Search_engines::TSpanPositions limits =
            SortPositionLimits({context_spans, colloc_spans, own});
        fCapture.ComputeLineSortPositions(SearchFound, limits.left, limits.right, sw.contains_tag);
        fCapture.CopySortPositionsTo(r, limits.left, limits.right);
        r.sw_contains_a_tag = sw.contains_tag ? 1 : 0;
        if (!PassesContextAndExclusionTests(r, sw)) return false;
        return FilterAndAddConcordanceLine(std::move(r), sw);
    } catch (const std::exception&) {
        throw std::runtime_error(Quindle_processor_texts::_VMSearchCopyProblem);
    }
}

// Works out the line's tags, then applies the remaining tests. The tag context must be found first
// because the two tests after it read it, and the line reaches AddConcordanceEntryToList, where it
// is counted, only when nothing has rejected it.
bool TQuindleBufferProcessor::FilterAndAddConcordanceLine(TQuindleEntryRec&& r,
                                                          const TSearchWordRec& sw) {
    TTagColourSource colours;
    colours.tagfile_tags = &TagHandler()->ArrayOfTagfileTags;
    const int32_t chars =
        static_cast<int32_t>(std::min(r.conc_line.size(), fCapture.LineKinds().size()));
    r.tag_positions_in_line->MakeTagPositions(fCapture.LineKinds().data(), chars, colours);
    if (r.tag_positions_in_line->Count() > 0) {
        const int32_t tag = FindTagContext(r);
        if (!fCurrent_tagfile_tag_Context.empty()) {
            r.tagfile_tag_context = fCurrent_tagfile_tag_Context;
            r.tag_context_distance_from_SW = fCurrent_tag_context_sw_nearness;
            r.tag_context_sort_Ptrpos = static_cast<uint8_t>(fCurrent_tag_context_Ptrpos);
            r.tag_number_1_based = tag;
        }
    }
    if (!passesTagContextTest(r)) return false;
    if (r.tagfile_tag_context && !r.tagfile_tag_context->empty() &&
        (fIgnoreTagMode == 0 || fIgnoreTagMode == 2))
        return false;
    // Measures from the last hit that got through, not the last one found. With a gap of 5 and a
    // line at 100, 104 and 105 are dropped and 106 is kept.
    if (Checking_avoid_hits_within_X_chars && last_hit_word_num >= 0 &&
        r.word_num - last_hit_word_num <= allowed_last_word_gap)
        return false;
    // The flag also guards the pointer: passesUserFilter uses fUserFilter without testing it.
    if (fCanUserFilter && !passesUserFilter(r)) return false;
    return AddConcordanceEntryToList(std::move(r), sw);
}

bool TQuindleBufferProcessor::passesUserFilter(const TQuindleEntryRec& r) {
    return fUserFilter->KeepsLine(r.conc_line, ChunkIsUnicode(), r.midpoint, r.hit_characters,
                                  r.byte_position, fHolder->FirstField, U16ToUtf8(FullFilename()));
}

bool TQuindleBufferProcessor::AddConcordanceEntryToList(TQuindleEntryRec&& r,
                                                        const TSearchWordRec& sw) {
    last_hit_word_num = r.word_num;
    const int32_t word = fSearchAndDoEngine->CurrentWord();
    // The counter goes up before the comparison, so with 100 wanted the hundredth line is kept,
    // and the next one brings the counter to 101 and is refused. The counter can therefore exceed
    // the number of lines.
    if (fList->IncrementFoundCounter(word) > entriesWanted()) {
        fList->sw_limit_reached = true;
        return false;
    }
    // While a jump position is in force the line carries no statistics and no word number.
    // last_hit_word_num was set above, so the gap test still has the real one.
    if (Search_engines::global_lowest_jump > 0) {
        r.extras = TSearchStatsRec{};
        r.word_num = 0;
        advanceJump();
    }
    r.sw_number = word;
    r.textfile_date = FileDate;
    const TSortInfoRec node = SortInfoAtSpanPosition(r, kNodePosition);
    if (sw.record_sw_position) {
        // The node's start is relative to the midpoint: midpoint 80, start 0 and length 5 give a
        // search word from 80 up to 85.
        r.sw_starts = static_cast<int16_t>(r.midpoint + node.start_position);
        r.sw_finishes = static_cast<int16_t>(r.sw_starts + node.coll_length);
    }
    fStructureEnds.LineAdded();
    if (r.tag_positions_in_line->Count() > 0) fList->fHasTagFileData = true;
    AlignTagPositionsWithSortPositions(r);
    r.tag_positions_in_line->extrainfo.centre_sw_position = node.start_position + r.midpoint;
    // The record is moved into the list here, so whatever reads or changes r must come before this
    // line.
    const int32_t row = fList->Add(std::make_unique<TConcordanceEntry>(fList, std::move(r)));
    // The search word as typed is noted on the line only when lines can come from more than one
    // word. A negative column means there is nowhere to put it.
    if (fSearchWordItems->Count() > 1 || DoingSWsOneAtATime) {
        const int32_t set = fList->PredefinedSetColumn();
        if (set >= 0) fList->SetACategoryString(row, set, sw.typed);
    }
    return true;
}

// Moves to the first jump after the current one, or tells the engine it has found enough when none
// is left. The list holds places in the file, the global a distance from the chunk's start: with a
// chunk at 10,000 and a jump of 500, a next entry of 12,000 sets it to 2,000. The list must
// ascend, as the first larger entry is taken.
void TQuindleBufferProcessor::advanceJump() {
    const int64_t at = StartReadingFromByte + Search_engines::global_lowest_jump;
    if (JumpList) {
        for (int32_t j : *JumpList) {
            if (j > at) {
                Search_engines::global_lowest_jump = clampedToInt32(j - StartReadingFromByte);
                return;
            }
        }
    }
    fSearchAndDoEngine->SetFoundEnough();
}

// Walks back from the last tag to the nearest usable one at or before the midpoint: of tags at 10,
// 40 and 90 with midpoint 60 it takes the one at 40. The number returned is 1-based, or -1 for
// none. Text, distance and index are left in the fCurrent fields, which the next call clears, so
// the caller must copy them at once.
int32_t TQuindleBufferProcessor::FindTagContext(TQuindleEntryRec& r) {
    fCurrent_tagfile_tag_Context.clear();
    fCurrent_tag_context_sw_nearness = 0;
    fCurrent_tag_context_Ptrpos = 0;
    const TTagPositionsList& tags = *r.tag_positions_in_line;
    const std::vector<TextTagRec>& tagfileTags = TagHandler()->ArrayOfTagfileTags;
    for (int32_t i = tags.Count() - 1; i >= 0; --i) {
        const TTagPositionRec t = tags.Item(i);
        if (t.tag_position > r.midpoint) continue;
        const int32_t number = t.tagnumber_1Based;
        // A number that matches no tag-file tag is passed over, and an earlier tag may still be
        // taken.
        if (number < 1 || number > static_cast<int32_t>(tagfileTags.size())) continue;
        const TPointerAnd3Integersrec shown = TagHandler()->TagToDisplay(number - 1, false);
        const std::u16string text = TagHandler()->Above32PointerToWide(shown.p, shown.length);
        fCurrent_tagfile_tag_Context = text + fCurrent_tagfile_tag_Context;
        // Only a tag of type 0 records its distance from the search word; for other types it stays
        // 0.
        if (static_cast<int32_t>(
                tagfileTags[static_cast<size_t>(number - 1)].FromSwapFile.tag_type) == 0)
            fCurrent_tag_context_sw_nearness = r.midpoint - t.tag_position;
        fCurrent_tag_context_Ptrpos = i;
        return number;
    }
    return -1;
}

void TQuindleBufferProcessor::RemoveHitsWithinGap(int32_t firstRowOfChunk, int32_t firstRowOfWord,
                                                  int32_t rowCount) {
    // Without a gap, or when the word is the chunk's first and has no rows before it, there is
    // nothing to compare with. Otherwise the earlier rows are collected afresh, where
    // ProcessAChunkOfFile builds up its collection word by word.
    if (allowed_last_word_gap < 0 || firstRowOfWord <= firstRowOfChunk) return;
    TWordNumbersTaken earlier(0, 0);
    earlier.AddLines(*fList, firstRowOfChunk, firstRowOfWord);
    removeLinesWithinGap(*fList, earlier, allowed_last_word_gap, firstRowOfWord, rowCount);
}

void TQuindleBufferProcessor::DoWordCount(TSearchAndDoEngine& Sender,
                                          const TSearchStatsRec& Word_count) {
    (void)Sender;
    fStructureEnds.HandleEnds(Word_count, *fList);
}

// Keeps the whole list in one text format when a text of another format arrives. An empty list
// takes the text's format, and an 8-bit list with lines is widened when a Unicode text comes. A
// Unicode list stays Unicode when an 8-bit text follows, so lines are never narrowed.
void TQuindleBufferProcessor::UnicodeMatchTo(File_utils::TVMFileFormat NewFormat) {
    const int32_t wanted =
        NewFormat == File_utils::kFormatUtf16 ? kTextFormatUnicode : kTextFormatAnsi;
    const int32_t current = fList->GetTextFormat();
    if (current != wanted) {
        // An empty concordance takes the first text's format.
        if (fList->Count() == 0)
            fList->SetUnicode(wanted == kTextFormatUnicode);
        else if (wanted == kTextFormatUnicode)
            fList->ConvertEntriesToUnicode(TextCodePage());
    }
    if (fList->GetTextFormat() == kTextFormatUnicode) fHolder->Unicode = true;
    // The kind follows the list and not the text, so an 8-bit text joining a Unicode list is
    // searched as kind 4. All the engines must be given the same kind.
    const int32_t kind = fList->GetTextFormat() == kTextFormatUnicode ? 4 : 1;
    fSearchAndDoEngine->SetTextKind(kind);
    if (fContextEngine) fContextEngine->SetTextKind(kind);
    if (fExclusionEngine) fExclusionEngine->SetTextKind(kind);
}
