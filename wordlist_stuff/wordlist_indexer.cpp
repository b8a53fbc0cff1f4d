// TIndexHandler: creation, loading and saving of the four index files.
#include "wordlist_stuff/wordlist_indexer.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "foundation/holder/holder_texts.h"
#include "foundation/holder/velmorian_holder.h"
#include "foundation/lists/stats_list.h"
#include "foundation/lists/stats_texts.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "foundation/trees/tree_codepage.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/velmor_error_dlgs_texts.h"
#include "platform/settings/velbuf.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "wordlist_stuff/wordlist.h"
#include "wordlist_stuff/wordlist_indexer_texts.h"

namespace fs = std::filesystem;
using namespace Wordlist_indexer_texts;

namespace {
constexpr TVelmorianList kStatsListType = 19;
constexpr uint8_t kToolFour = 4;  // the tool whose loaded block is not stored back
constexpr int32_t kOldestTextSettingsLayout = 0;

// The temporary file sits beside its target, so the final rename stays within one file system and
// can replace the target in one step.
std::string tempOf(const std::string& path) { return path + ".tmp"; }

void showShort(const char* text) {
    if (TProgressClass* p = Velmor_minimal_progress::Progress())
        p->ProgressShortMessage(Utf8ToU16(text));
}

void clearBars() {
    if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ClearBarsOnly();
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The file holds the 57-byte header of the current tool naming list type t.
bool isFileOfKind(const std::string& path, TVelmorianList t) {
    // A file that is absent, too short or unreadable is simply not of the kind. Only the header is
    // looked at, so damage further on shows up during loading.
    if (!exists(path)) return false;
    try {
        TVMFileStream s(path, TFileMode::Read);
        TCheckSignature c;
        c.ReadFrom(s);
        return c.rec.signature == My_types::CurrentSignature(My_types_mini::current_tool_var) &&
               Wdef::ListTypeFromSignatureText(c.Name()) == t;
    } catch (const std::exception&) {
        return false;
    }
}

// Flushes the file to the disk and renames it over the target.
void syncAndRename(const std::string& temp, const std::string& target) {
    const int fd = ::open(temp.c_str(), O_RDONLY);
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) ::close(fd);
        throw EStreamError(temp + ": cannot sync");
    }
    ::close(fd);
    // Done after the sync so that the target name does not point at contents still waiting in
    // memory. If the sync fails, the old target is untouched.
    if (std::rename(temp.c_str(), target.c_str()) != 0)
        throw EStreamError(target + ": cannot rename");
}

void removeFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// The section-starts file: int32 count, then int64 byte positions.
void saveMarkup(const std::string& path, const std::vector<int64_t>& starts) {
    TAtomicFileWriter w(path);
    w.Stream().WriteInt32(static_cast<int32_t>(starts.size()));
    for (const int64_t p : starts) w.Stream().WriteInt64(p);
    w.Commit();
}

std::vector<int64_t> readMarkup(const std::string& path) {
    TVMFileStream s(path, TFileMode::Read);
    s.fName = path;
    const int32_t n = s.ReadCount(8);
    std::vector<int64_t> starts(static_cast<size_t>(n));
    for (int64_t& p : starts) p = s.ReadInt64();
    s.ExpectEnd("section starts");
    return starts;
}
}  // namespace

// Sets names, settings and empty trees; the index files are opened later, in LoadedTheFiles. The
// holder may be null, which gives language 0, and so may the statistics list, for which loading
// makes one of its own. An empty file name leaves fOk false, and LoadedTheFiles and
// ReadyToStartComputing then answer false. It also resets the global cancel state.
TIndexHandler::TIndexHandler(TVelmorianholder* aPai, TVMWordList* AMaelist, TVMStatsList* AStats,
                             const std::u16string& aFilename, int32_t AnIndexMode)
    : fIndexMode(AnIndexMode), fMae(aPai), fMaeList(AMaelist), fStats(AStats) {
    SetFileNameOfIndex(aFilename);
    IndexFilename = aFilename;
    fRelationshipsList = std::make_unique<TPlaceholderList>(
        fMae, My_types::CurrentSignature(My_types_mini::current_tool_var), 28);
    Velbuf::GetWordlistIndexSettings(IndexSettings);
    My_types_mini::global_cancel_state = 0;
    const uint32_t lcid = fMae ? fMae->GetLCID() : 0;
    const bool stop = IndexSettings.bytes[kUseStoplist] != 0;
    TypeIndexTree = std::make_unique<TTypeIndexTree>(this, lcid, stop);
    TokenIndexTree = std::make_unique<TTokenIndexTree>(this, lcid, stop);
    fOk = !fFilename.empty();
}

// The stream is closed before its file is removed. Outside read mode that file is the working copy
// of the tokens, so an index abandoned before Save leaves the stored one as it was. After a save
// the mode is read and there is no copy to remove.
TIndexHandler::~TIndexHandler() {
    fTokenFileStream.reset();
    if (fIndexMode != kIndexRead && !fTokenName.empty()) removeFile(tempOf(fTokenName));
}

void TIndexHandler::SetFileNameOfIndex(const std::u16string& file_name) {
    // A dot counts as the start of an extension only after the last slash: "/a/corpus.tokens"
    // gives "/a/corpus", while "/a.b/corpus" stays whole. The four file names are then built on
    // this base, so naming one of them selects the whole index.
    std::u16string base = file_name;
    const size_t slash = base.find_last_of(u'/');
    const size_t dot = base.find_last_of(u'.');
    if (dot != std::u16string::npos && (slash == std::u16string::npos || dot > slash))
        base.resize(dot);
    auto lower = [](std::u16string s) {
        for (char16_t& c : s) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
        }
        return s;
    };
    fFilename_changed = fFilename.empty() || lower(base) != lower(fFilename);
    fFilename = base;
    const std::string b = U16ToUtf8(base);
    fMarkupName = b + ".markup";
    fStatsName = b + ".stats";
    fTokenName = b + ".tokens";
    fTypeName = b + ".types";
}

bool TIndexHandler::ReadyToStartComputing() {
    this_files_index_entries = 0;
    DudSeeds = 0;
    fHapaxes = 0;
    return fOk;
}

// n counts the words of this run; fRunningWordBase adds those of texts indexed before. With a base
// of 5000, a text that starts after 1200 new words starts at 6200.
void TIndexHandler::SetRunningWordsAtFileStart(int64_t n) {
    My_kpsmall::MyYieldProcess();
    this_files_index_entries = 0;
    run_ws_atFileStart = n + fRunningWordBase;
    IndexSettings.Set<int32_t>(
        kLatestTextStart, static_cast<int32_t>(std::min<int64_t>(run_ws_atFileStart, INT32_MAX)));
}

bool TIndexHandler::UpdatedMarkupSections(std::vector<int64_t>& list) {
    fMarkupSectionStarts.insert(fMarkupSectionStarts.end(), list.begin(), list.end());
    // Emptied because the starts are now kept here; a caller that goes on filling the same list
    // will not hand them over twice.
    list.clear();
    return true;
}

void TIndexHandler::MakeLastEntryEOT() {
    if (fOk && fTokenFileStream && fIndexMode != kIndexRead) fTokenFileStream->MakeLastEntryEOT();
}

// Keeps three places in step: the handler, the main word list and the settings byte that Save
// writes to the token file, from which readBlock takes it back.
void TIndexHandler::SetIndexHandlerUnicode(bool Value) {
    fUnicode = Value;
    if (fMaeList) fMaeList->SetUnicode(Value);
    IndexSettings.bytes[kUnicodeWords] = Value ? 1 : 0;
}

// The code page follows the tree's language and must be set before the conversion. Text already in
// Unicode must not be converted again, hence the early return, and the flag changes only once the
// tree has been converted.
void TIndexHandler::ConvertTokenTreeToUnicode() {
    if (fUnicode) return;
    TokenIndexTree->temp_codepage = Tree_codepage::AnsiCodePageOfLCID(TokenIndexTree->LCID());
    TokenIndexTree->ConvertToUnicode();
    SetIndexHandlerUnicode(true);
}

void TIndexHandler::ResetTheSettingsFromTextbuf() {
    TWordlistIndexSettingsRec lib;
    Velbuf::GetWordlistIndexSettings(lib);
    IndexSettings.Set<int32_t>(kMinTypeFreq, lib.Get<int32_t>(kMinTypeFreq));
    std::copy_n(lib.bytes.begin() + kRelSettings, kRelSettingsSize,
                IndexSettings.bytes.begin() + kRelSettings);
    std::copy_n(lib.bytes.begin() + kClusterSettings, kClusterSettingsSize,
                IndexSettings.bytes.begin() + kClusterSettings);
    TConcSettingsBytes conc;
    Velbuf::GetConcSaveRec(conc);
    std::copy_n(conc.bytes.begin() + 1704, 4, IndexSettings.bytes.begin() + kContextHorizons);
}

int64_t TIndexHandler::CurrentTokenIndexSize() const {
    return fTokenFileStream ? fTokenFileStream->TokenEntries : 0;
}

TTokensFileRec TIndexHandler::IndexTokenRecFromN(int64_t n) {
    if (!fTokenFileStream) throw std::runtime_error("Index Seek problem");
    return fTokenFileStream->ReadTokenRec(n);
}

// The caller becomes the owner, while fStats goes on pointing at the same list; it must live as
// long as this handler uses it. Gives null when the list was supplied from outside.
std::unique_ptr<TVMStatsList> TIndexHandler::TakeOwnStats() { return std::move(fOwnStats); }

void TIndexHandler::failRead(const std::string& file) {
    fOk = false;
    throw std::runtime_error(Vm_format::Format(Velmor_error_dlgs_texts::kFailedToRead, file));
}

// ======== loading ========

void TIndexHandler::readBlock(TTokenFileStream& tokens) {
    tokens.JumpToIndexSettings();
    TWordlistIndexSettingsRec b;
    tokens.File().ReadExact(b.bytes.data(), b.bytes.size());
    // A zero in these fields is taken as not set: the low half of the span becomes 5, the working
    // percentage 1.5, and the three minimum frequencies come from the library settings.
    if ((b.Get<int32_t>(kSpan) & 0xFFFF) == 0) b.Set<int32_t>(kSpan, 5);
    if (b.Get<float>(kWorkingPercent) == 0.0f) b.Set<float>(kWorkingPercent, 1.5f);
    TWordlistIndexSettingsRec lib;
    Velbuf::GetWordlistIndexSettings(lib);
    for (const size_t at : {kMinJointFreq, kMinClusterFreq, kMinTypeFreq}) {
        if (b.Get<int32_t>(at) == 0) b.Set<int32_t>(at, lib.Get<int32_t>(at));
    }
    if (My_types_mini::current_tool_var != kToolFour) Velbuf::SetWordlistIndexSettings(b);
    // A base of 1200 is stored as -1201 and a base of 0 as -1, so a stored base is negative even
    // for 0 and cannot be confused with an older block.
    const int32_t first = b.Get<int32_t>(kRunningWordBase);
    // The base is stored as -(base) - 1; an older block (not negative) has none and
    // holds its text settings in the oldest layout.
    fRunningWordBase = first < 0 ? -(int64_t{first} + 1) : 0;
    fRunningWordsEnd = fRunningWordBase;
    TTextSettingsRec ts;
    std::copy_n(b.bytes.begin() + kTextSettings, TTextSettingsRec::kSize, ts.bytes.begin());
    const int32_t layout = first >= 0                    ? kOldestTextSettingsLayout
                           : tokens.CheckSaveWidth() < 0 ? 7
                                                         : 5;
    ts = ConvertedTextSettings(ts, layout);
    if (ts.Get<char16_t>(TTextSettingsRec::kLanguageName) == 0) {
        Velbuf::GetTextSettings(ts);
        if (ts.Get<int32_t>(TTextSettingsRec::kTextLimit) <= 0)
            ts.Set<int32_t>(TTextSettingsRec::kTextLimit, 2147483647);
    }
    // The holder and its lists switch to the language and text settings of the index, which
    // loadExisting relies on when it sets the language of both trees.
    if (fMae) {
        fMae->SetTextSettings(ts);
        fMae->SetVMBaseListsLCIDToTextSettingsLCID();
    }
    IndexSettings = b;
    least_frequent_entry_showing = 2147483647;
    // Runs after IndexSettings has been replaced, because it writes the flag into that block too.
    SetIndexHandlerUnicode(b.bytes[kUnicodeWords] != 0);
}

bool TIndexHandler::loadStatsAndMarkup(TVMStream* tokensAfterBlock) {
    try {
        if (!fStats) {
            fOwnStats = std::make_unique<TVMStatsList>(
                fMae, kStatsListType, kGridStatistics, nullptr,
                My_types::CurrentSignature(My_types_mini::current_tool_var));
            fStats = fOwnStats.get();
        }
        // Without a statistics file the records are looked for in the token file, right after the
        // settings block. This works only because readBlock has just left the stream at that
        // place.
        if (!exists(fStatsName)) {
            if (!tokensAfterBlock || !fStats->ReadFromStream(*tokensAfterBlock)) return false;
            stats_total_running_words = fStats->Overall_stats.tokens;
            return true;
        }
        if (!fStats->ReadFromFile(Utf8ToU16(fStatsName))) return false;
        if (exists(fMarkupName)) fMarkupSectionStarts = readMarkup(fMarkupName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Builds the .tmp token file that new tokens are written to, beginning with the records of an
// existing index. The stored file is thus not changed until Save renames the copy over it. The
// settings block is not copied, as Save writes a fresh one after the records.
void TIndexHandler::startWorkingTokens(TTokenFileStream* from) {
    const std::string work = tempOf(fTokenName);
    {
        TTokenFileStream t(work, TFileMode::Create);
        t.WriteNEntries(from ? from->TokenEntries : 0);
        if (from && from->TokenEntries > 0) {
            TVMFileStream& src = from->File();
            src.Seek(TIndexFileStream::kHeaderSize);
            std::vector<uint8_t> buf(1 << 20);
            // A record is 16 bytes. 100000 tokens make 1600000 bytes, copied as one piece of
            // 1048576 and one of 551424.
            int64_t left = 16 * from->TokenEntries;
            while (left > 0) {
                const size_t n = static_cast<size_t>(std::min<int64_t>(left, int64_t(buf.size())));
                src.ReadExact(buf.data(), n);
                t.File().WriteBytes(buf.data(), n);
                left -= static_cast<int64_t>(n);
            }
        }
        t.Close();
    }
    fTokenFileStream = std::make_unique<TTokenFileStream>(work, TFileMode::ReadWrite);
    fTokenFileStream->TokenEntries = from ? from->TokenEntries : 0;
    fTokenFileStream->CheckSignature();
}

bool TIndexHandler::loadExisting() {
    // A create request on an existing index becomes an add, so its texts are kept.
    if (fIndexMode == kIndexCreate) fIndexMode = kIndexAdd;
    bool statsOk = false;
    {
        std::unique_ptr<TTokenFileStream> tokens;
        try {
            tokens = std::make_unique<TTokenFileStream>(fTokenName, TFileMode::Read);
            const int64_t n = tokens->ReadNEntries();
            if (n < 0) throw EStreamError("not a token file");
            tokens->TokenEntries = n;
            readBlock(*tokens);
            if (fIndexMode != kIndexCreate) statsOk = loadStatsAndMarkup(&tokens->File());
            // New texts are numbered after the ones in the statistics: 3 stored texts give a base
            // of 3.
            if (statsOk && fIndexMode == kIndexAdd) fTextNumberBase = fStats->Count();
            if (fIndexMode == kIndexRead) {
                fTokenFileStream = std::move(tokens);
            } else {
                startWorkingTokens(tokens.get());
            }
        } catch (const std::exception&) {
            fTokenFileStream.reset();
            failRead(fTokenName);
        }
    }
    TypeIndexTree->SetLCID(fMae ? fMae->GetLCID() : 0);
    TokenIndexTree->SetLCID(fMae ? fMae->GetLCID() : 0);
    if (!fOk) return false;
    bool typesRead = false;
    try {
        // Opened after the tokens, because the settings block there tells whether the words are
        // stored in Unicode.
        fTypeFileStream = std::make_unique<TTypeFileStream>(fTypeName, TFileMode::Read, fUnicode);
        if (statsOk) {
            int64_t total = 0;
            int32_t least = least_frequent_entry_showing;
            const int32_t minFreq = IndexSettings.Get<int32_t>(kMinTypeFreq);
            // For reading, the types go into the type tree. For adding, they go into the token
            // tree, so that a new occurrence finds the type it belongs to instead of starting a
            // second one.
            TBaseIndexTree& into = fIndexMode == kIndexRead
                                       ? static_cast<TBaseIndexTree&>(*TypeIndexTree)
                                       : *TokenIndexTree;
            int64_t types = 0;
            typesRead = fTypeFileStream->ReadAllData(
                fIndexMode, minFreq,
                [&](TIndexTypeRec&& r) {
                    ++types;
                    auto rec = std::make_unique<TIndexTypeRec>(std::move(r));
                    if (into.AddRec(std::move(rec)) == nullptr) throw EStreamError("a type twice");
                },
                total, least);
            if (!typesRead) throw EStreamError(fTypeFileStream->LastError());
            least_frequent_entry_showing = least;
            TotalTokensInIndex = total;
            TokenIndexTree->fTotal_tokens = total;
            TypeIndexTree->fTotal_tokens = total;
            overall_index_types = fTypeFileStream->fTypeEntries;
            // The pair belongs together: every token is an occurrence of one type.
            if (total != fTokenFileStream->TokenEntries)
                throw EStreamError("types and tokens differ");
        }
    } catch (const std::exception&) {
        failRead(fTypeName);
    }
    return typesRead;
}

// Four cases: with both the type and the token file the index is loaded; with one of them the user
// is warned and the answer is false; with neither, read mode answers false and the other modes
// start an empty working file. A file that fails while being read throws instead, so callers must
// be ready for false and for an exception.
bool TIndexHandler::LoadedTheFiles() {
    if (!fOk) return false;
    const bool typesOk = isFileOfKind(fTypeName, TIndexFileStream::kIndexListType);
    const bool tokensOk = isFileOfKind(fTokenName, TIndexFileStream::kIndexListType);
    if (typesOk != tokensOk) {
        TDialogRequest r;
        r.caption = Utf8ToU16(_VMError);
        r.text = Utf8ToU16(Vm_format::Format(_VMXORYNotFoundOrFaulty, fTypeName, fTokenName));
        r.icon = TMsgIcon::Warning;
        Vm_dialogs::Dialogs().Show(r);
        return false;
    }
    TokenIndexTree->Clear();
    TokenIndexTree->Seed_Tree(fMae ? fMae->TextSettings().Get<int32_t>(TTextSettingsRec::kLocaleId)
                                   : 0);
    // A statistics file without the pair is no index: a new index replaces it on saving.
    if (typesOk) return loadExisting();
    if (fIndexMode == kIndexRead) return false;
    fRunningWordBase = 0;
    fRunningWordsEnd = 0;
    try {
        startWorkingTokens(nullptr);
    } catch (const std::exception&) {
        failRead(fTokenName);
    }
    return true;
}

// Fills the type tree again from the open type file with a minimum frequency of 1, so types below
// the index's own minimum come back too. The sorted view is dropped because it belongs to the old
// records.
void TIndexHandler::ReloadTypes() {
    SetGetAllTypes();
    if (!fTypeFileStream) return;
    int64_t total = 0;
    int32_t least = 2147483647;
    TypeIndexTree->Clear();
    if (fTypeFileStream->ReadAllData(
            kIndexRead, 1,
            [&](TIndexTypeRec&& r) {
                TypeIndexTree->AddRec(std::make_unique<TIndexTypeRec>(std::move(r)));
            },
            total, least)) {
        TotalTokensInIndex = total;
        TypeIndexTree->fTotal_tokens = total;
        least_frequent_entry_showing = least;
    }
    TypeIndexTree->SortedWords.reset();
}

// ======== saving ========

bool TIndexHandler::saveStatsAndMarkup() {
    if (!fStats) return false;
    showShort(Stats_texts::_VMStatistics);
    try {
        if (!fStats->SaveToFile(Utf8ToU16(fStatsName))) return false;
        saveMarkup(fMarkupName, fMarkupSectionStarts);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Two ways to save. In read mode the statistics, headings and notes are written again and the
// records stay. Otherwise types and tokens are both completed in temporary files before either is
// renamed, so a failure while writing them leaves the stored pair alone. An exception raised on
// the way is replaced by one general message.
void TIndexHandler::Save(const TMyStreamableStringlist& ANotes, const TGridHeaderList& AHeadings) {
    const std::string failed = Vm_format::Format(Velmor_error_dlgs_texts::kFailedToSave, _VMIndex);
    if (!fOk || !fTokenFileStream) throw std::runtime_error(failed);
    showShort(Holder_texts::_VMSaving);
    try {
        if (fIndexMode == kIndexRead) {
            if (!saveStatsAndMarkup()) throw EStreamError("statistics");
            if (!fTypeFileStream) return;
            // The type records stay; the headings and notes after them are written anew.
            const std::vector<uint8_t> all = ReadWholeFile(fTypeName);
            // The records end at fGridHeadingsStart: with 9000, the first 9000 bytes are copied
            // and the new headings and notes follow. A file now shorter than that has changed
            // since it was loaded and is refused.
            const int64_t keep = fTypeFileStream->fGridHeadingsStart;
            if (keep > static_cast<int64_t>(all.size())) throw EStreamError("type file changed");
            const std::string temp = tempOf(fTypeName);
            {
                TVMFileStream out(temp, TFileMode::Create);
                out.WriteBytes(all.data(), static_cast<size_t>(keep));
                AHeadings.SaveToStream(out);
                ANotes.SaveToStream(out);
                out.Close();
            }
            syncAndRename(temp, fTypeName);
            // The old stream still refers to the file that was replaced, so a new one is opened
            // and the fields that a full read would have filled are set by hand.
            fTypeFileStream =
                std::make_unique<TTypeFileStream>(fTypeName, TFileMode::Read, fUnicode);
            fTypeFileStream->fTypeEntries = overall_index_types;
            fTypeFileStream->ReadNEntries();
            fTypeFileStream->fGridHeadingsStart = keep;
            fTypeFileStream->fNotes = ANotes;
            fTypeFileStream->fGridHeadings = AHeadings;
            showShort(_VMDone);
            return;
        }
        // Types: out of the token tree (seeds dropped) into the type tree, then the file.
        TypeIndexTree->Clear();
        TypeIndexTree->fTotal_tokens = 0;
        TokenIndexTree->MoveTypesTo(*TypeIndexTree, DudSeeds);
        TotalTokensInIndex = TypeIndexTree->fTotal_tokens;
        const std::string typesTemp = tempOf(fTypeName);
        {
            TTypeFileStream types(typesTemp, TFileMode::Create, fUnicode);
            types.fTypeEntries = overall_index_types;
            types.fNotes = ANotes;
            if (AHeadings.Count() > 0) types.fGridHeadings = AHeadings;
            if (!TypeIndexTree->DoInOrderAddingToFile(types)) throw EStreamError(types.LastError());
            types.Close();
        }
        // Tokens: the header and the settings block after the records.
        TTokenFileStream& t = *fTokenFileStream;
        t.Saved();
        t.JumpToIndexSettings();
        IndexSettings.Set<int32_t>(kBlockVersion,
                                   std::max(1, IndexSettings.Get<int32_t>(kBlockVersion)));
        // Stored as -(end) - 1: 6200 words become -6201. The cap at 2147483646 keeps the result
        // within 32 bits, and the next load takes the value as its base.
        IndexSettings.Set<int32_t>(
            kRunningWordBase,
            static_cast<int32_t>(-std::min<int64_t>(fRunningWordsEnd, INT32_MAX - 1) - 1));
        if (fMae) {
            std::copy_n(fMae->TextSettings().bytes.begin(), TTextSettingsRec::kSize,
                        IndexSettings.bytes.begin() + kTextSettings);
        }
        t.File().WriteBytes(IndexSettings.bytes.data(), IndexSettings.bytes.size());
        t.Close();
        fTokenFileStream.reset();
        if (fStats && !saveStatsAndMarkup()) throw EStreamError("statistics");
        const std::string tokensTemp = tempOf(fTokenName);
        syncAndRename(tokensTemp, fTokenName);
        syncAndRename(typesTemp, fTypeName);
        // The saved index is read from now on: its types by number, its tokens.
        fRunningWordBase = fRunningWordsEnd;
        // From here the destructor treats the handler as a reader and leaves the temporary name
        // alone.
        fIndexMode = kIndexRead;
        fTokenFileStream = std::make_unique<TTokenFileStream>(fTokenName, TFileMode::Read);
        fTokenFileStream->TokenEntries = fTokenFileStream->ReadNEntries();
        fTypeFileStream = std::make_unique<TTypeFileStream>(fTypeName, TFileMode::Read, fUnicode);
        TokenIndexTree->Clear();
        ReloadTypes();
        showShort(_VMDone);
    } catch (const std::exception&) {
        // The temporary token file is not removed here; the destructor does that if the mode is
        // still not read.
        removeFile(tempOf(fTypeName));
        throw std::runtime_error(failed);
    }
}

void TIndexHandler::ProcessAfterWordHandling(int32_t /*n_files*/,
                                             const TMyStreamableStringlist& NotesToAdd) {
    TMyStreamableStringlist notes;
    TGridHeaderList headings;
    // Copies are taken because Save replaces the type stream that holds the originals. Old notes
    // come first, then the line about adding, then the new notes.
    if (fTypeFileStream) {
        notes = fTypeFileStream->fNotes;
        headings = fTypeFileStream->fGridHeadings;
    }
    if (fIndexMode == kIndexAdd) notes.Add(Utf8ToU16(_VMAddingToIndex));
    for (const auto& item : NotesToAdd.Items()) notes.Add(item.text);
    try {
        Save(notes, headings);
    } catch (...) {
        // The bars are cleared on failure too, and the exception goes on to finishIndex, which
        // turns it into a refusal.
        clearBars();
        throw;
    }
    clearBars();
}
