// The streams of T_WholeQuindleHolder: the holder part of a concordance file (".cnc")
// after the base part. Layout: docs/formats/cnc-file.md.
#include <algorithm>
#include <exception>
#include <string>

#include "concordance/conc_run_settings.h"
#include "concordance/quindle_holder.h"
#include "foundation/holder/holder_list_kinds.h"
#include "foundation/holder/holder_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/search_word_items.h"
#include "platform/runtime/signatures.h"
#include "platform/settings/velbuf.h"
#include "platform/stream/vm_stream.h"
#include "wordlist_stuff/timeline_entry.h"
#include "wordlist_stuff/timeline_list.h"

namespace {
namespace CS = Conc_holder_settings;

// Stands in the place where an unversioned tag block has its count. ReadSavedTags tells the two
// layouts apart by this one value: when it meets it, the real count and the version follow.
constexpr int32_t kTagsMarker = 0x7FFFFFFF;
// The texts without hits follow the concordance lines from this list version on. Trying to read
// them from a lower version would eat the bytes of the next block.
constexpr int32_t kUnusedFilesFromVersion = 15;

int32_t currentSignature() { return My_types::CurrentSignature(My_types_mini::current_tool_var); }

// With no tag handler the colours are value-initialised, so ReadSavedTags can compare against them
// without a null test.
TTagStyleColours styleOf(const TTextTagHandler* handler) {
    return handler ? handler->StyleColours : TTagStyleColours{};
}

// Whether the plain form holds paired markup of one of the text settings' tag pairs.
bool holdsTagMarkup(const std::u16string& plain, const TTextSettingsRec& ts) {
    // Pairs are tried in order and the first whose opening character is zero ends the search, so a
    // pair stored after a gap is not looked at. The characters are two bytes wide: for pair 3 both
    // offsets grow by 6.
    for (size_t i = 0; i < TTextSettingsRec::kIgnoreTagPairs; ++i) {
        const auto on = ts.Get<char16_t>(TTextSettingsRec::kIgnoreTagOnOffset + 2 * i);
        const auto off = ts.Get<char16_t>(TTextSettingsRec::kIgnoreTagOffOffset + 2 * i);
        if (on == 0) break;
        if (Useful_classes::FlagsFromSW(plain, false, on, off) & Search_flags::kHasTag) return true;
    }
    return false;
}

// Clears the progress message in its destructor, so each way out of ReadWholeFromStream removes
// the language name that readHolderPart puts there. The progress object is asked for anew at that
// moment and may be null.
struct TShortMessageGuard {
    ~TShortMessageGuard() {
        if (TProgressClass* p = Velmor_minimal_progress::Progress()) p->ProgressShortMessage(u"");
    }
};
}  // namespace

// What a read replaces: taken out before the read, put back when it fails.
struct T_WholeQuindleHolder::TFileLists {
    std::unique_ptr<TQuindleFilenamelist> withHits;
    std::unique_ptr<TUnusedFileList> withoutHits;
    std::unique_ptr<TConcPlotList> plot;
    std::unique_ptr<TConcordanceList> concordance;
    std::unique_ptr<TCollocateList> collocates;
    std::unique_ptr<TPatternsList> patterns;
    std::unique_ptr<TConcordanceClusterList> clusters;
    std::unique_ptr<TVMTimelineList> timeline;
    std::unique_ptr<TSearchWordItems> sws;
    TarrayOfSavedTags tags;
    TGeneralPlotSettings plotSettings;  // the plot list reads into the holder's
    TConcSettingsBytes settings;
    TConcordanceWorkDoneRec work;
    bool vm4 = false;
    bool media = false;
    bool colourTags = false;
};

// Moves the holder's lists into the returned record and puts empty, wired-up ones in their place,
// so a read can fill them freely. The caller must hand the record to putFileLists if the read
// fails; otherwise the old lists die with it.
T_WholeQuindleHolder::TFileLists T_WholeQuindleHolder::takeFileLists() {
    // Aggregate initialisation: the values must stand in the member order of TFileLists. The last
    // six are copies, and the holder's own values stay as they are until something overwrites
    // them.
    TFileLists old{std::move(fTextFilesWithSearchWord),
                   std::move(fTextFilesWithoutSearchWord),
                   std::move(fConcPlotList),
                   std::move(fConcordanceList),
                   std::move(fCollocateList),
                   std::move(fPatternsList),
                   std::move(fClusterList),
                   std::move(fTimeLineList),
                   std::move(fSWs),
                   std::move(fArrayOfSavedTags),
                   plot_settings,
                   fSettings,
                   work_done,
                   fVM4data,
                   HasMediaTags,
                   DataHasColourTags};
    const int32_t sig = currentSignature();
    fTextFilesWithSearchWord = std::make_unique<TQuindleFilenamelist>(
        this, &EntryClassOf<TQuindleFilenameEntry>, sig, kListTypeFilenames);
    fTextFilesWithoutSearchWord = std::make_unique<TUnusedFileList>();
    // Made before the cluster, plot, pattern and timeline lists, since each of those is
    // constructed with its address.
    fConcordanceList = std::make_unique<TConcordanceList>(this, sig, 0);
    fConcordanceList->SetFileList(fTextFilesWithSearchWord.get());
    fConcordanceList->SetConcSettings(&fSettings);
    fConcordanceList->SetTextSettings(&TextSettings());
    fClusterList = std::make_unique<TConcordanceClusterList>(this, fConcordanceList.get(), sig);
    fConcPlotList = std::make_unique<TConcPlotList>(this, fConcordanceList.get(), sig);
    fConcPlotList->SetHolderPlotSettings(&plot_settings);
    fPatternsList = std::make_unique<TPatternsList>(this, fConcordanceList.get(), sig);
    makeCollocateList(sig);
    fTimeLineList = std::make_unique<TVMTimelineList>(
        this, fConcordanceList.get(), &EntryClassOf<TTimeLineEntry>, sig, kListTypeTimeline);
    fSWs = std::make_unique<TSearchWordItems>();
    // A moved-from container may hold anything, so it is emptied explicitly.
    fArrayOfSavedTags.clear();
    work_done = {};
    fVM4data = false;
    // The base class and the Quindle part keep plain pointers to the lists. From here to the
    // return they are turned from the lists moved into the record to the new ones.
    SetVMBaseFilenames(fTextFilesWithSearchWord.get());
    RegisterBaseLists();
    QuindlePart().Concordance = fConcordanceList.get();
    return old;
}

// The undo of takeFileLists: the half-read lists are destroyed as the old ones are moved back, and
// the copied settings and flags return with them.
void T_WholeQuindleHolder::putFileLists(TFileLists&& lists) {
    // The base's table and file-name pointer are emptied first, because the assignments below
    // destroy the lists they refer to.
    VMBaseLists().Clear();
    SetVMBaseFilenames(nullptr);
    fTextFilesWithSearchWord = std::move(lists.withHits);
    fTextFilesWithoutSearchWord = std::move(lists.withoutHits);
    fConcPlotList = std::move(lists.plot);
    fCollocateList = std::move(lists.collocates);
    fPatternsList = std::move(lists.patterns);
    fClusterList = std::move(lists.clusters);
    fTimeLineList = std::move(lists.timeline);
    // Replaced after the plot, pattern, cluster and timeline lists, which were built with the
    // address of the concordance list that dies here.
    fConcordanceList = std::move(lists.concordance);
    fSWs = std::move(lists.sws);
    fArrayOfSavedTags = std::move(lists.tags);
    plot_settings = lists.plotSettings;
    fSettings = lists.settings;
    work_done = lists.work;
    fVM4data = lists.vm4;
    HasMediaTags = lists.media;
    DataHasColourTags = lists.colourTags;
    SetVMBaseFilenames(fTextFilesWithSearchWord.get());
    // Registers the returned lists through addOwnLists alone, without the RegisterBaseLists call
    // that takeFileLists makes for fresh ones.
    registerListsKeepingHeadings();
    QuindlePart().Concordance = fConcordanceList.get();
}

void T_WholeQuindleHolder::registerListsKeepingHeadings() {
    VMBaseLists().Clear();
    addOwnLists();
}

// The reverse of the flag bytes set in SaveToStream; a byte that is not zero counts as computed.
// It must run after the settings are read and before readComputedLists, which learns from these
// flags which blocks the stream holds.
void T_WholeQuindleHolder::WorkDoneFromSettings() {
    work_done.Plot_computed = fSettings.bytes[CS::kPlotComputed] != 0;
    work_done.Clusters_computed = fSettings.bytes[CS::kClustersComputed] != 0;
    work_done.Patterns_computed = fSettings.bytes[CS::kPatternsComputed] != 0;
    work_done.Collocates_computed = fSettings.bytes[CS::kCollocatesComputed] != 0;
    work_done.Association_computed = fSettings.bytes[CS::kAssociationComputed] != 0;
    work_done.Timeline_computed = fSettings.bytes[CS::kTimelineComputed] != 0;
}

// Derives the media flag and the two display strings from the saved tags, so it has to be called
// again whenever those are replaced. The flag is set even without a concordance list.
void T_WholeQuindleHolder::TagStringsFromSavedTags() {
    HasMediaTags = std::any_of(fArrayOfSavedTags.begin(), fArrayOfSavedTags.end(),
                               [](const TVisibleTagRec& t) { return t.tag.isMediaTag; });
    if (!fConcordanceList) return;
    // Emptied first because the loop appends; a second call would otherwise double the strings.
    fConcordanceList->tag_string_only_on.clear();
    fConcordanceList->tag_string_only_off.clear();
    for (const TVisibleTagRec& t : fArrayOfSavedTags) {
        if (!t.tag.added.isTagForTagStringOnlyDisplay) continue;
        // Tags are joined in list order with nothing between them: the opening tags <a> and <b>
        // give "<a><b>". A tag that is neither opening nor closing goes into neither string.
        if (t.tag.tag_type == on_tag) fConcordanceList->tag_string_only_on += t.tag.tag;
        if (t.tag.tag_type == off_tag) fConcordanceList->tag_string_only_off += t.tag.tag;
    }
}

// ---------------------------------------------------------------- saving

bool T_WholeQuindleHolder::SaveSavedTags(TVMStream& Stream) {
    try {
        // A version of 0, as left by reading an unversioned block, is raised to 1. The reader
        // takes 0 or less for the old layout, with its other fixed size.
        fTagFileTagsVersion = std::max(1, fTagFileTagsVersion);
        Stream.WriteInt32(kTagsMarker);
        Stream.WriteInt32(static_cast<int32_t>(fArrayOfSavedTags.size()));
        Stream.WriteInt32(fTagFileTagsVersion);
        for (const TVisibleTagRec& t : fArrayOfSavedTags) {
            Tag_swap_lists::WriteStoredTag(Stream, t.tag);
            // Follows each tag directly; ReadSavedTags takes the two in the same order.
            Stream.WriteBool(t.sem_colorir);
        }
        return true;
    } catch (const std::exception& e) {
        setFileError(std::string("saved tags: ") + e.what());
        return false;
    }
}

// Writes the blocks in exactly the order in which readHolderPart and readComputedLists take them:
// base part, settings, texts with hits, notes, text settings, tags, search words, lines, texts
// without hits, then the computed lists. A block moved here must move there too.
bool T_WholeQuindleHolder::SaveToStream(TVMStream& Stream) {
    auto failed = [this, &Stream](const char* what, const std::string& why) {
        setFileError(std::string(what) + ": " + (why.empty() ? Stream.LastError() : why));
        return false;
    };
    try {
        SetVelmorianHolderMainListCount(fConcordanceList->Count());
        if (!TVelmorianholder::SaveToStream(Stream)) return false;
        // A value other than zero tells the reader that a search-word block is in the file; with
        // zero it would build the words from the settings instead.
        fSettings.bytes[CS::kSearchWordsStored] = 3;
        // Makes the reader keep the tag flags stored with the lines rather than work them out from
        // the search words.
        fSettings.bytes[CS::kKeepStoredTagFlags] = 1;
        // These six bytes announce which computed lists follow, so they must be up to date before
        // the settings are written.
        fSettings.bytes[CS::kPlotComputed] = work_done.Plot_computed;
        fSettings.bytes[CS::kClustersComputed] = work_done.Clusters_computed;
        fSettings.bytes[CS::kPatternsComputed] = work_done.Patterns_computed;
        fSettings.bytes[CS::kCollocatesComputed] = work_done.Collocates_computed;
        fSettings.bytes[CS::kAssociationComputed] = work_done.Association_computed;
        fSettings.bytes[CS::kTimelineComputed] = work_done.Timeline_computed;
        // Written raw and without a length, so the reader expects the same array size.
        Stream.WriteBytes(fSettings.bytes.data(), fSettings.bytes.size());
        if (!fTextFilesWithSearchWord->SaveToStream(Stream))
            return failed("texts with hits", fTextFilesWithSearchWord->LastError());
        if (!SavedNotes(Stream)) return false;
        SavedTextSettings(Stream);
        if (!SaveSavedTags(Stream)) return false;
        fSWs->SaveToStream(Stream);
        if (!fConcordanceList->SaveToStream(Stream))
            return failed("concordance", fConcordanceList->LastError());
        if (!fTextFilesWithoutSearchWord->SaveToStream(Stream,
                                                       fConcordanceList->IsTextFormatUnicode()))
            return failed("texts without hits", "");
        // A list that was not computed leaves no trace in the stream, not even an empty block. The
        // same holds for collocates, plot, patterns and timeline.
        if (work_done.Clusters_computed && !fClusterList->SaveToStream(Stream))
            return failed("clusters", fClusterList->LastError());
        // The version is raised before the list is written and is never lowered: 11 becomes 13,
        // while 14 stays 14.
        fCollocateList->SetVersionNumber(std::max(13, fCollocateList->GetVersionNumber()));
        if (work_done.Collocates_computed && !fCollocateList->SaveToStream(Stream))
            return failed("collocates", fCollocateList->LastError());
        if (work_done.Plot_computed && !fConcPlotList->SaveToStream(Stream))
            return failed("plot", fConcPlotList->LastError());
        fPatternsList->SetVersionNumber(std::max(11, fPatternsList->GetVersionNumber()));
        if (work_done.Patterns_computed && !fPatternsList->SaveToStream(Stream))
            return failed("patterns", fPatternsList->LastError());
        if (work_done.Timeline_computed && !fTimeLineList->SaveToStream(Stream))
            return failed("timeline", fTimeLineList->LastError());
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// ---------------------------------------------------------------- reading

bool T_WholeQuindleHolder::ReadSavedTags(TVMStream& Stream) {
    try {
        // Either the count itself, in an unversioned block, or the marker with count and version
        // behind it.
        int32_t count = Stream.ReadInt32();
        int32_t version = 0;
        if (count == kTagsMarker) {
            count = Stream.ReadInt32();
            version = Stream.ReadInt32();
        }
        const size_t fixedBytes = version <= 0 ? kStoredTagFixedBytesV0 : kStoredTagFixedBytes;
        // Rejects a count that the rest of the stream cannot hold, before the loop starts. Each
        // tag is reckoned at fixedBytes + 9 bytes, so 100 tags need 100 * (fixedBytes + 9). The
        // negative test comes first because the cast would turn -1 into a huge number, and 64 bits
        // keep the product from overflowing.
        if (count < 0 || static_cast<uint64_t>(count) * (fixedBytes + 9) >
                             static_cast<uint64_t>(Stream.Remaining()))
            Stream.Fail("saved tags: count " + std::to_string(count));
        const TTagStyleColours style = styleOf(TextTagHandler);
        // Tags are gathered in a local list and moved to the holder after the last one is read, so
        // an exception midway leaves the holder's tags alone.
        TarrayOfSavedTags tags;
        bool colourTags = false;
        for (int32_t i = 0; i < count; ++i) {
            TVisibleTagRec t;
            Tag_swap_lists::ReadStoredTag(Stream, version <= 0 ? 0 : version, t.tag);
            // Equal colours would make the text invisible, so such a tag gets the style's pair. It
            // then passes the next test as uncoloured: with both stored as 0, it does not set
            // colourTags.
            if (t.tag.foreground_colour == t.tag.background_colour) {
                t.tag.foreground_colour = style.tagText;
                t.tag.background_colour = style.tagBackground;
            }
            if (t.tag.foreground_colour != style.tagText ||
                t.tag.background_colour != style.tagBackground)
                colourTags = true;
            // Read before the tag can be dropped for its empty text; otherwise the next tag would
            // start one value too early.
            t.sem_colorir = Stream.ReadBool();
            if (!t.tag.tag.empty()) tags.push_back(std::move(t));
        }
        fArrayOfSavedTags = std::move(tags);
        fTagFileTagsVersion = version;
        DataHasColourTags = colourTags;
        TagStringsFromSavedTags();
        return true;
    } catch (const std::exception& e) {
        setFileError(e.what());
        return false;
    }
}

// Reads a whole concordance as all or nothing. The present state is put aside, the base and holder
// parts are read into fresh lists, and any failure, returned or thrown as a std::exception, brings
// the old state back.
bool T_WholeQuindleHolder::ReadWholeFromStream(TVMStream& Stream) {
    TShortMessageGuard clearMessage;
    const TBaseState before = SaveBaseState();
    const uint32_t holderLCID = GetLCID();
    const int32_t tagsVersion = fTagFileTagsVersion;
    // This one is a global, outside both the base state and the list record, so it needs its own
    // copy.
    const uint8_t searchWordsStored = Collocate_globals::search_words_stored;
    TFileLists old = takeFileLists();
    bool ok = false;
    try {
        ok = TVelmorianholder::ReadWholeFromStream(Stream);
        if (ok) {
            // The type is known once the base part is read. It is tested before the holder part,
            // whose layout would make no sense for another kind of list.
            MainFile.list_type = Wdef::DiskFileType(Check());
            if (MainFile.list_type != kListTypeConcordance) {
                setFileError(Stream.fName + ": list type " +
                             std::to_string(static_cast<int>(MainFile.list_type)) +
                             " is not a concordance");
                ok = false;
            }
        }
        ok = ok && readHolderPart(Stream);
    } catch (const std::exception& e) {
        setFileError(e.what());
        ok = false;
    }
    if (!ok) {
        // Undoes the read with the copies taken at the start. A new member that readHolderPart
        // changes must be restored here or travel in TFileLists.
        putFileLists(std::move(old));
        RestoreBaseState(before);
        SetLCID(holderLCID);
        fTagFileTagsVersion = tagsVersion;
        Collocate_globals::search_words_stored = searchWordsStored;
    } else {
        // The file does not say how its texts were read: a run's rule for its language.
        QuindlePart().RequiringPrecomposedCharacters =
            Conc_run_settings::PrecomposedRequired(static_cast<int32_t>(GetLCID()));
        ListsNoLongerModified(true);
        MainListEntriesRead();
    }
    My_types_mini::global_busy = false;
    return ok;
}

// Takes the holder's blocks in the order in which SaveToStream writes them. On false the holder is
// half filled, and ReadWholeFromStream has to put the old state back.
bool T_WholeQuindleHolder::readHolderPart(TVMStream& Stream) {
    fVM4data = false;
    Stream.ReadExact(fSettings.bytes.data(), fSettings.bytes.size());
    WorkDoneFromSettings();
    // When the file holds zero here, the value of the shared settings is used instead.
    if (fSettings.Get<int32_t>(CS::kFilledFromLibrary) == 0) {
        TConcSettingsBytes shared;
        Velbuf::GetConcSaveRec(shared);
        fSettings.Set<int32_t>(CS::kFilledFromLibrary, shared.Get<int32_t>(CS::kFilledFromLibrary));
    }
    if (!fTextFilesWithSearchWord->ReadFromStream(Stream)) {
        setFileError("texts with hits: " + fTextFilesWithSearchWord->LastError());
        return false;
    }
    const uint8_t inPlace = fTextFilesWithSearchWord->TextFilesStillInPlace();
    // 2 gives true, 1 gives false, and any other answer leaves the matter unknown.
    SetAtLeastOneTextFileInPlace(inPlace == 2 ? tri_true : inPlace == 1 ? tri_false : tri_unknown);
    if (!ReadNotes(Stream) || !ReadTextSettings(Stream) || !ReadSavedTags(Stream)) return false;
    // The spans come from the settings just read from the file, and are set before the collocate
    // list itself is read.
    fCollocateList->ComputeLeftAndRightSpan(
        fSettings.Get<uint16_t>(Conc_settings::kCollocSpanLeft),
        fSettings.Get<uint16_t>(Conc_settings::kCollocSpanRight));
    SetVMBaseListsLCIDToTextSettingsLCID();
    if (TProgressClass* p = Velmor_minimal_progress::Progress())
        p->ProgressShortMessage(Holder_text_settings::LanguageName(TextSettings()));

    Collocate_globals::search_words_stored = fSettings.bytes[CS::kSearchWordsStored];
    std::vector<bool> tagFlags;
    if (fSettings.bytes[CS::kSearchWordsStored] != 0) {
        fSWs->ReadFromStream(Stream);
        // With the switch off the lines take their flags from the search words.
        if (fSettings.bytes[CS::kKeepStoredTagFlags] == 0)
            for (int32_t i = 0; i < fSWs->Count(); ++i)
                tagFlags.push_back(holdsTagMarkup(fSWs->Get(i).Plain(), TextSettings()));
    } else {
        // Without a stored block the search words are rebuilt from the text field in the settings,
        // and their tag flags are then worked out in every case.
        fSWs->AddedSearchWords(fSettings.GetWide(CS::kFirstSearchWord, CS::kFirstSearchWordChars));
        for (int32_t i = 0; i < fSWs->Count(); ++i)
            tagFlags.push_back(holdsTagMarkup(fSWs->Get(i).Plain(), TextSettings()));
    }
    // With stored flags kept, tagFlags is empty and the loop does nothing. It must run before the
    // move below empties the vector.
    for (int32_t i = 0; i < fSWs->Count() && i < static_cast<int32_t>(tagFlags.size()); ++i)
        if (tagFlags[static_cast<size_t>(i)]) fSWs->GetPtr(i)->contains_tag = true;
    fConcordanceList->SetSearchWordTagFlags(std::move(tagFlags));
    if (!fConcordanceList->ReadFromStream(Stream)) {
        setFileError("concordance: " + fConcordanceList->LastError());
        return false;
    }
    // The flags served this one read; they are taken back so that a later read does not start with
    // them.
    fConcordanceList->SetSearchWordTagFlags({});
    if (fConcordanceList->HoldsOldFormatData()) {
        // Old-format lines: what was read is kept, no computed list follows.
        fVM4data = true;
        // The flags read from the settings are dropped, so no later step takes the lists for
        // computed. The return leaves whatever follows in the stream unread, without the end
        // check.
        HasAllDataFields = false;
        work_done = {};
        return true;
    }
    HasAllDataFields = !fConcordanceList->StoredListInfo().SomeDataFieldsMissing();
    if (fConcordanceList->GetVersionNumber() >= kUnusedFilesFromVersion &&
        !fTextFilesWithoutSearchWord->ReadFromStream(Stream,
                                                     fConcordanceList->IsTextFormatUnicode())) {
        setFileError("texts without hits: the block is short or damaged");
        return false;
    }
    return readComputedLists(Stream);
}

// Which blocks to read is decided by work_done alone, so it has to agree with the bytes written in
// SaveToStream. The order is fixed: clusters, collocates, plot, patterns, timeline.
bool T_WholeQuindleHolder::readComputedLists(TVMStream& Stream) {
    if (work_done.Clusters_computed && !fClusterList->ReadFromStream(Stream)) {
        setFileError("clusters: " + fClusterList->LastError());
        return false;
    }
    if (work_done.Collocates_computed && !fCollocateList->ReadFromStream(Stream)) {
        setFileError("collocates: " + fCollocateList->LastError());
        return false;
    }
    if (work_done.Plot_computed) {
        if (!fConcPlotList->ReadFromStream(Stream)) {
            setFileError("plot: " + fConcPlotList->LastError());
            return false;
        }
        // The overall entry is rebuilt from the rows just read; an empty plot has nothing to build
        // it from.
        if (fConcPlotList->Count() > 0) fConcPlotList->RebuildOverallPlotEntry();
    }
    if (work_done.Patterns_computed && !fPatternsList->ReadFromStream(Stream)) {
        setFileError("patterns: " + fPatternsList->LastError());
        return false;
    }
    if (work_done.Timeline_computed && !fTimeLineList->ReadFromStream(Stream)) {
        setFileError("timeline: " + fTimeLineList->LastError());
        return false;
    }
    // Bytes left over would mean that flags and blocks do not match. No result is tested here: an
    // exception is what ReadWholeFromStream would catch.
    Stream.ExpectEnd("the concordance");
    return true;
}
