/*
 * A request travels between two tools as one stream in a temporary file. It starts with the
 * inclusions record, whose flags say whether a source-text list follows and which optional parts
 * each search word carries; the items do not repeat this, so the record has to be read before
 * them. SendRequest saves the request and posts the command. ReadPreliminaries and ReadAnItem
 * rebuild it, and OtherToolRequestFiles turns its jumps, whose file numbers are rows of the
 * source-text list, into chosen files with positions. The classes' stream methods report failure
 * by returning false.
 */
#include "concordance/communicate_with_quindle.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <unordered_set>

#include "concordance/quindle_filenames.h"
#include "foundation/chosen_texts/vm_file_details.h"
#include "foundation/lists/stats_list.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_base_holder.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/signatures.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"

namespace {
constexpr size_t kContextHorsOffset = 1704;  // in the concordance settings record
constexpr int32_t kJumpProgressEvery = 256;
constexpr char kBaseMark[4] = {'V', 'M', 'B', 'L'};

// A byte other than 0 or 1 is reported as a failure under the flag's name, so a damaged or shifted
// stream is noticed here instead of passing as a flag.
bool readFlag(TVMStream& s, const char* what) {
    const uint8_t b = s.ReadByte();
    if (b > 1) s.Fail(std::string("request: ") + what + " flag " + std::to_string(b));
    return b == 1;
}

// Looks at the base part of the list stream ahead without reading it: the list must
// be of a suite tool and of one of the list types wanted.
void checkListHead(TVMStream& s, TVelmorianList a, TVelmorianList b) {
    const int64_t at = s.Position();
    char mark[4];
    s.ReadExact(mark, sizeof mark);
    s.ReadInt32();  // version
    const int32_t signature = s.ReadInt32();
    s.ReadInt32();  // locale
    const uint8_t listType = s.ReadByte();
    // Back to the start before the checks, because the list's own ReadFromStream has to read these
    // 17 bytes again.
    s.Seek(at);
    if (!std::equal(mark, mark + 4, kBaseMark)) s.Fail("request: the source-text list is no list");
    if (My_types::ToolOfSignature(signature) < 0)
        s.Fail("request: the source-text list has an unknown signature " +
               std::to_string(signature));
    if (listType != a && listType != b)
        s.Fail("request: a source-text list of list type " + std::to_string(listType));
}
}  // namespace

// ======== context words and jumps ========

bool TContextWideStringList::SaveToStream(TVMStream& s) const {
    try {
        s.WriteInt32(static_cast<int32_t>(Strings.size()));
        for (const std::u16string& w : Strings) WriteAString(s, w);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Words are appended to whatever Strings holds, so the list should be new, as
// TQuindleInfoClass::ReadFromStream makes it.
bool TContextWideStringList::ReadFromStream(TVMStream& s) {
    try {
        const int32_t n = s.ReadCount(4);
        for (int32_t i = 0; i < n; ++i) Strings.push_back(ReadAString(s));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TQuindleJumpToHolder::SaveToStream(TVMStream& s) const {
    try {
        s.WriteInt32(data.file_number);
        s.WriteUInt32(data.byte_position);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TQuindleJumpToHolder::ReadFromStream(TVMStream& s) {
    try {
        s.Require(8, "a jump");
        data.file_number = s.ReadInt32();
        data.byte_position = s.ReadUInt32();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TQuindleJumpToList::Add(const TQuindleJumpTo& jump) {
    fItems.push_back(std::make_unique<TQuindleJumpToHolder>(jump));
}

bool TQuindleJumpToList::SaveToStream(TVMStream& s) {
    // Sorting changes the list in memory too, and goes by position alone, not by file. Jumps added
    // for file 2 at byte 900 and file 1 at byte 100 make Filenumbers return 2, 1 before a save and
    // 1, 2 after it. Stable sorting keeps jumps at equal positions in the order they had.
    if (fItems.size() >= 2)
        std::stable_sort(fItems.begin(), fItems.end(), [](const auto& a, const auto& b) {
            return a->data.byte_position < b->data.byte_position;
        });
    try {
        s.WriteInt32(Count());
    } catch (const std::exception&) {
        return false;
    }
    for (const auto& h : fItems)
        if (!h->SaveToStream(s)) return false;
    return true;
}

bool TQuindleJumpToList::ReadFromStream(TVMStream& s) {
    int32_t n = 0;
    try {
        n = s.ReadCount(sizeof(TQuindleJumpTo));
    } catch (const std::exception&) {
        return false;
    }
    for (int32_t i = 0; i < n; ++i) {
        auto h = std::make_unique<TQuindleJumpToHolder>();
        if (!h->ReadFromStream(s)) return false;
        fItems.push_back(std::move(h));
    }
    return true;
}

std::vector<int32_t> TQuindleJumpToList::Filenumbers() const {
    std::vector<int32_t> out;
    std::unordered_set<int32_t> seen;
    // insert reports true only for a number not met before, so out keeps the order of first
    // appearance.
    for (const auto& h : fItems)
        if (seen.insert(h->data.file_number).second) out.push_back(h->data.file_number);
    return out;
}

// ======== one search word ========

TQuindleInfoClass::TQuindleInfoClass(TQuindleInfoRec record, TBaseInterToolList* owner)
    : TInterToolListObj(owner), rec(std::move(record)) {
    // SaveToStream uses the lists without a null test, so a record that comes without them gets
    // empty ones.
    if (!rec.context_words) rec.context_words = std::make_unique<TContextWideStringList>();
    if (!rec.jumplist) rec.jumplist = std::make_unique<TQuindleJumpToList>();
}

TQuindleInfoClass::TQuindleInfoClass(TBaseInterToolList* owner)
    : TQuindleInfoClass(TQuindleInfoRec{}, owner) {}

void TQuindleInfoClass::ClearLists() {
    // Both pointers are null after this; the item must not be saved or its jumps followed until
    // new lists are put in, as ReadFromStream does at once.
    rec.context_words.reset();
    rec.jumplist.reset();
}

// The flags live in the request, not in the item. An item whose owner is not a TTellQuindleList
// throws, which SaveToStream and ReadFromStream turn into false.
const TQuindleInclusionsRec& TQuindleInfoClass::inclusions() const {
    const auto* owner = dynamic_cast<const TTellQuindleList*>(PertenceA);
    if (!owner) throw std::logic_error("a request item without its request");
    return owner->inclusions;
}

bool TQuindleInfoClass::SaveToStream(TVMStream& s) {
    try {
        const TQuindleInclusionsRec& inc = inclusions();
        const TQuindleInfoFixed& f = rec.fixed;
        s.WriteInt32(f.tag_number1Based);
        s.WriteBytes(f.spares.data(), f.spares.size());
        s.WriteBytes(f.spares_b.data(), f.spares_b.size());
        s.WriteBool(f.case_sensitively);
        s.WriteInt32(f.instances_to_find);
        s.WriteInt32(f.n_texts_to_get);
        if (inc.include_context_words && !rec.context_words->SaveToStream(s)) return false;
        if (inc.include_jumps && !rec.jumplist->SaveToStream(s)) return false;
        // No count is written: the number of strings is fixed by the record, and ReadFromStream
        // fills as many.
        for (const std::u16string& w : rec.word_details) WriteAString(s, w);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TQuindleInfoClass::ReadFromStream(TVMStream& s) {
    // The old contents go before anything is read, so a failed read leaves a blank or partly
    // filled item, not the earlier one.
    ClearLists();
    rec = TQuindleInfoRec{};
    rec.context_words = std::make_unique<TContextWideStringList>();
    rec.jumplist = std::make_unique<TQuindleJumpToList>();
    try {
        const TQuindleInclusionsRec& inc = inclusions();
        s.Require(sizeof(TQuindleInfoFixed), "a search word of the request");
        TQuindleInfoFixed& f = rec.fixed;
        f.tag_number1Based = s.ReadInt32();
        s.ReadExact(f.spares.data(), f.spares.size());
        s.ReadExact(f.spares_b.data(), f.spares_b.size());
        f.case_sensitively = readFlag(s, "case");
        f.instances_to_find = s.ReadInt32();
        f.n_texts_to_get = s.ReadInt32();
        if (inc.include_context_words && !rec.context_words->ReadFromStream(s)) return false;
        if (inc.include_jumps && !rec.jumplist->ReadFromStream(s)) return false;
        for (std::u16string& w : rec.word_details) w = ReadAString(s);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ======== the request ========

TTellQuindleList::TTellQuindleList(uint8_t AcreateTool, uint8_t AuseTool)
    : TBaseInterToolList(AcreateTool, AuseTool),
      fCreateToolHolder(std::make_unique<TVMBaseHolder>()) {
    ResetInclusions();
}

TTellQuindleList::~TTellQuindleList() {
    // The items go before the lists they may name.
    TBaseInterToolList::Clear();
}

void TTellQuindleList::Clear() { TBaseInterToolList::Clear(); }

std::string TTellQuindleList::TempFilename() const {
    // The name depends only on the two tools, so a later request between the same pair uses the
    // same name.
    return My_types::Tool_Name(fCreateTool) + "_" + My_types::Tool_Name(fUseTool) + ".tell_quindle";
}

TQuindleInfoClass* TTellQuindleList::Item(int32_t i) const {
    return static_cast<TQuindleInfoClass*>(Get(i));
}

void TTellQuindleList::AddItem(TQuindleInfoRec record) {
    Add(std::make_unique<TQuindleInfoClass>(std::move(record), this));
}

// The request only borrows list, which has to outlive its use here; a list taken over earlier by
// TakeSourceTexts is destroyed.
void TTellQuindleList::SetSourceTexts(TVMEldestSister* list) {
    fOwnedStats.reset();
    fStats = list;
}

void TTellQuindleList::TakeSourceTexts(std::unique_ptr<TVMEldestSister> list) {
    fOwnedStats = std::move(list);
    fStats = fOwnedStats.get();
}

void TTellQuindleList::ResetInclusions() {
    inclusions = TQuindleInclusionsRec{};
    TConcSettingsBytes conc;
    Velbuf::GetConcSaveRec(conc);
    inclusions.context_hors[0] = conc.Get<int16_t>(kContextHorsOffset);
    inclusions.context_hors[1] = conc.Get<int16_t>(kContextHorsOffset + 2);
}

std::unique_ptr<TInterToolListObj> TTellQuindleList::CreateBlank() {
    return std::make_unique<TQuindleInfoClass>(this);
}

bool TTellQuindleList::SavedPreliminaries(TVMStream& s) {
    try {
        Communicate_with_quindle::WriteInclusions(s, inclusions);
        if (!inclusions.include_stats) return true;
        // Asking for a source-text list without having one is a failure, although the inclusions
        // record has been written by then.
        return fStats && fStats->SaveToStream(s);
    } catch (const std::exception&) {
        return false;
    }
}

bool TTellQuindleList::ReadPreliminaries(TVMStream& s) {
    try {
        inclusions = Communicate_with_quindle::ReadInclusions(s);
        if (!inclusions.include_stats) return true;
        std::unique_ptr<TVMEldestSister> list;
        // A called_by of 1 requires a filename list; any other value makes a statistics list
        // object, whose stored head may carry either list type.
        if (inclusions.called_by == 1) {
            checkListHead(s, kListTypeFilenames, kListTypeFilenames);
            list = std::make_unique<TQuindleFilenamelist>(
                fCreateToolHolder.get(), &EntryClassOf<TQuindleFilenameEntry>,
                My_types::CurrentSignature(kToolConcordancer), kListTypeFilenames);
        } else {
            checkListHead(s, kListTypeStatistics, kListTypeFilenames);
            list = std::make_unique<TVMStatsList>(fCreateToolHolder.get(), kListTypeStatistics,
                                                  kGridStatistics, &EntryClassOf<TVMBaseStatsEntry>,
                                                  My_types::CurrentSignature(kToolWordlist));
        }
        if (!list->ReadFromStream(s)) return false;
        // Handed over only once fully read: after a failure the request keeps its earlier list,
        // though the inclusions may already be the new ones.
        TakeSourceTexts(std::move(list));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TTellQuindleList::ReadAnItem(TVMStream& s, int32_t index) {
    return Item(index)->ReadFromStream(s);
}

bool TTellQuindleList::SavedAnItem(TVMStream& s, int32_t index) {
    return Item(index)->SaveToStream(s);
}

// Returns -1 without a list, 0 when the work is to stop, else the number of texts found. With 7 of
// 10 found the user is asked: cancelling gives 0, going on gives 7.
int32_t TTellQuindleList::CheckWhetherAllFilesExist() {
    if (!fStats) return -1;
    const int32_t texts = fStats->Count();
    const int32_t found = fStats->FilesStillExisting(true);
    // The test texts > 0 sends an empty list, where 0 of 0 would match, to the message that none
    // were found.
    if (found == texts && texts > 0) return found;
    if (found == 0) {
        Velmor_error_dlgs::CancellingAsNoneOfTheSourceTextsFound(nullptr, texts);
        return 0;
    }
    return Velmor_error_dlgs::CancelAsSomeSourceTextsNotFound(nullptr, texts, found) ? 0 : found;
}

std::unique_ptr<TVMFileDetails> TTellQuindleList::newChosenTexts(
    bool restrictTo3LetterExtensions) const {
    // A filename error is thrown as an exception, which the two methods that build file lists here
    // do not catch.
    return std::make_unique<TVMFileDetails>(
        restrictTo3LetterExtensions,
        [](const std::string&) { throw std::runtime_error("Text filename handling error"); },
        fCreateTool);
}

void TTellQuindleList::AddRequestedFileJump(TSharedChosenFilesClass& chosen, int32_t row,
                                            int32_t bytePosition, bool jumpWanted) {
    if (!fStats || row < 0 || row >= fStats->Count()) return;
    if (auto* stats = dynamic_cast<TVMStatsList*>(fStats)) {
        const TVMBaseStatsEntry* e = stats->Entry(row);
        if (!e || e->fdata.filename.empty()) return;
        TChosenFileDetailsFullRec d = e->DataAsChosenFileRec();
        const int32_t at = chosen.FileIndex(d.size, d.folder, d.filename);
        // A text is matched by size, folder and name and added once; later jumps to it go to the
        // entry already there. A bytePosition of -1 means no position.
        if (at < 0) {
            TJumpPositions jumps;
            if (jumpWanted && bytePosition != -1) jumps.push_back(bytePosition);
            d.jumps = &jumps;
            chosen.AddedAFile(d, d.folder);
        } else if (bytePosition != -1) {
            chosen.Files(at)->Jumps().push_back(bytePosition);
        }
    } else if (auto* files = dynamic_cast<TQuindleFilenamelist*>(fStats)) {
        // Lists of this kind yield the file alone; bytePosition is not used.
        const TQuindleFilenameEntry* e = files->Entry(row);
        if (!e) return;
        const TChosenFileDetailsFullRec d = e->DataAsChosenFileRec();
        chosen.AddIfNotInAlready(d, d.folder);
    }
}

std::unique_ptr<TVMFileDetails> TTellQuindleList::OtherToolRequestFiles(
    bool restrictTo3LetterExtensions) {
    auto chosen = newChosenTexts(restrictTo3LetterExtensions);
    if (!inclusions.include_stats || !fStats) return chosen;
    // Without jumps every row of the source texts is wanted, so the items are not looked at.
    if (!inclusions.include_jumps) {
        for (int32_t row = 0; row < fStats->Count(); ++row)
            AddRequestedFileJump(*chosen, row, -1, false);
        return chosen;
    }
    TProgressClass* progress = Velmor_minimal_progress::Progress();
    for (int32_t i = 0; i < Count(); ++i) {
        const TQuindleJumpToList& jumps = *Item(i)->rec.jumplist;
        for (int32_t j = 0; j < jumps.Count(); ++j) {
            // The percentage is per search word and starts again at 0 with each. At j = 256 of
            // 1000 it gives 25. The product is 64-bit because j * 100 passes the int32 limit from
            // j = 21474837.
            if (progress && j % kJumpProgressEvery == 0)
                progress->ThisPercent(static_cast<int32_t>(int64_t{j} * 100 / jumps.Count()));
            const TQuindleJumpTo& jump = jumps.Item(j);
            AddRequestedFileJump(*chosen, jump.file_number,
                                 static_cast<int32_t>(jump.byte_position), true);
        }
    }
    // Several search words may add positions to one text in turn, so each text's positions are
    // sorted once all are in.
    for (int32_t f = 0; f < chosen->FileCount(); ++f) {
        TJumpPositions& p = chosen->Files(f)->Jumps();
        std::sort(p.begin(), p.end());
    }
    return chosen;
}

std::unique_ptr<TVMFileDetails> TTellQuindleList::SubSetOfOtherToolRequestFiles(
    const TQuindleJumpToList& aJumplist, bool restrictTo3LetterExtensions) {
    auto chosen = newChosenTexts(restrictTo3LetterExtensions);
    if (!inclusions.include_stats || !fStats) return chosen;
    // Positions stay in the order of aJumplist; unlike in OtherToolRequestFiles, no sort follows.
    for (int32_t j = 0; j < aJumplist.Count(); ++j) {
        const TQuindleJumpTo& jump = aJumplist.Item(j);
        AddRequestedFileJump(*chosen, jump.file_number, static_cast<int32_t>(jump.byte_position),
                             true);
    }
    return chosen;
}

namespace Communicate_with_quindle {

void WriteInclusions(TVMStream& s, const TQuindleInclusionsRec& r) {
    // The order of the writes is the stored format and has to match ReadInclusions. Spares and
    // pads are written too, because the reader asks for the size of the whole record.
    s.WriteInt32(r.context_exact_gap);
    s.WriteInt16(r.context_hors[0]);
    s.WriteInt16(r.context_hors[1]);
    s.WriteBytes(r.spares.data(), r.spares.size());
    s.WriteInt32(r.version_numero);
    s.WriteByte(r.called_by);
    s.WriteByte(r.pad29);
    s.WriteUInt16(static_cast<uint16_t>(r.drive_letter));
    s.WriteBytes(r.spareB.data(), r.spareB.size());
    s.WriteBool(r.free_stats);
    s.WriteBool(r.include_context_words);
    s.WriteBool(r.include_stats);
    s.WriteBool(r.include_jumps);
    s.WriteByte(r.pad39);
}

TQuindleInclusionsRec ReadInclusions(TVMStream& s) {
    s.Require(sizeof(TQuindleInclusionsRec), "the request's record");
    TQuindleInclusionsRec r;
    r.context_exact_gap = s.ReadInt32();
    r.context_hors[0] = s.ReadInt16();
    r.context_hors[1] = s.ReadInt16();
    s.ReadExact(r.spares.data(), r.spares.size());
    r.version_numero = s.ReadInt32();
    // Version 0 is the only one accepted, and it is checked before the flags that decide what is
    // read next.
    if (r.version_numero != 0)
        s.Fail("request: format version " + std::to_string(r.version_numero));
    r.called_by = s.ReadByte();
    r.pad29 = s.ReadByte();
    r.drive_letter = static_cast<char16_t>(s.ReadUInt16());
    s.ReadExact(r.spareB.data(), r.spareB.size());
    r.free_stats = readFlag(s, "free_stats");
    r.include_context_words = readFlag(s, "include_context_words");
    r.include_stats = readFlag(s, "include_stats");
    r.include_jumps = readFlag(s, "include_jumps");
    r.pad39 = s.ReadByte();
    return r;
}

bool SendRequest(TTellQuindleList& request, const TTextSettingsRec* textSettings) {
    if (request.Count() == 0 || !request.SavedToTempfile()) return false;
    // Settings and file are in place before the command goes out, so whatever acts on it can find
    // both; null leaves the text settings as they are.
    if (textSettings) Velbuf::SetTextSettings(*textSettings);
    Velmor_minimal::PostCommandToController(kControllerCodeConcordanceRequest);
    return true;
}

}  // namespace Communicate_with_quindle
