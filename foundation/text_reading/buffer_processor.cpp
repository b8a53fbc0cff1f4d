// The buffer processor's life cycle: creation, set-up, the chunk loop over one
// text, the conversion of a text into a UTF-16 copy, and the loop over chosen texts.
#include "foundation/text_reading/buffer_processor.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "foundation/text_reading/buffer_char_routines.h"
#include "foundation/text_reading/buffer_chunks.h"
#include "foundation/text_reading/buffer_settings.h"
#include "foundation/text_reading/text_tag_handler.h"
#include "foundation/tool_link/velmor_minimal_progress.h"
#include "platform/list_framework/vm_texts.h"
#include "platform/runtime/globals.h"
#include "platform/runtime/search_state.h"
#include "platform/runtime/velmor_error_dlgs.h"
#include "platform/runtime/vm_log.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/utf.h"
#include "platform/text/vm_format.h"
#include "platform/zip/vm_zip.h"
#include "platform/zip/zip_names.h"

namespace Buffer_processor_texts {
const char* const _VMSaveUsingXAsLanguage = "Convert this text to Unicode, reading it as %s";
}  // namespace Buffer_processor_texts

namespace {

using Fields = T1ChosenFileAlteredFields;

std::string withThousands(int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return v < 0 ? "-" + out : out;
}

std::string timeNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return buf;
}

const char* yesNo(bool b) { return b ? "True" : "False"; }

// The file name with its parent folder, for the progress message.
std::u16string nameWithParent(const std::u16string& full) {
    const size_t last = full.find_last_of(u"/\\");
    if (last == std::u16string::npos || last == 0) return full;
    const size_t parent = full.find_last_of(u"/\\", last - 1);
    return parent == std::u16string::npos ? full : full.substr(parent + 1);
}

std::u16string extensionOf(const std::u16string& name) {
    const size_t dot = name.rfind(u'.');
    const size_t slash = name.find_last_of(u"/\\|");
    if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
    return name.substr(dot);
}

bool sameTextIgnoringCase(const std::u16string& a, const char* b) {
    const std::u16string w = U16(b);
    if (a.size() != w.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(a[i]) != lower(w[i])) return false;
    }
    return true;
}

}  // namespace

TBufferProcessor::TBufferProcessor(TBufferHolderPart* AWH, bool aIsFirstFile,
                                   bool ALanguageWithSpecialCharacters, bool aEncrypted,
                                   TVelmorianList AListType, TJumpPositions* aJumpList,
                                   const std::u16string& AFullFilename, int32_t aZipnum,
                                   const std::u16string& ATextualDateAndTime, double AFileDate,
                                   TTextTagHandler* ATagHandler,
                                   TOnUnicodeDetermined AnOnUnicodeDetermined,
                                   TOnUpdateAllFileHandledInfo aOnUpdateAllFileHandledInfo)
    : JumpList(aJumpList),
      FileDate(AFileDate),
      TextualDateAndTime(ATextualDateAndTime),
      fThis_List(AListType),
      IsFirstFile(aIsFirstFile),
      fEncrypted(aEncrypted),
      LanguageWithSpecialCharacters(ALanguageWithSpecialCharacters),
      fZipnum(std::max(aZipnum, 0)),
      fFullFilename(AFullFilename),
      fTagHandler(ATagHandler),
      OnUnicodeDetermined(std::move(AnOnUnicodeDetermined)),
      fOnUpdateAllFileHandledInfo(std::move(aOnUpdateAllFileHandledInfo)),
      WH(AWH) {
    if (WH == nullptr || fTagHandler == nullptr) {
        throw std::invalid_argument("TBufferProcessor needs a holder and a tag handler");
    }
    WH->filechanges = T1ChosenFileAlteredFields{};
    WH->filechanges.bytes[Fields::kIsZipEntry] = fZipnum > 0 ? 1 : 0;
    BufferDetailsRec.SectionStarts = std::make_unique<std::vector<int64_t>>();
    fTagHandler->ArrayOfTextMarkersFoundPtr = &BufferDetailsRec.Arr_OfTextMarkersFound;
    fTagHandler->BufsSectionStarts = BufferDetailsRec.SectionStarts.get();
    Search_engines::global_lowest_jump = 0;
}

TBufferProcessor::~TBufferProcessor() {
    try {
        if (fOnUpdateAllFileHandledInfo) fOnUpdateAllFileHandledInfo(IsFirstFile);
    } catch (const std::exception& e) {
        Vm_log::AddToLog(std::string("file-handled report: ") + e.what());
    }
    // The handler outlives this processor: it must not keep our addresses.
    if (fTagHandler->ArrayOfTextMarkersFoundPtr == &BufferDetailsRec.Arr_OfTextMarkersFound) {
        fTagHandler->ArrayOfTextMarkersFoundPtr = nullptr;
    }
    if (fTagHandler->BufsSectionStarts == BufferDetailsRec.SectionStarts.get()) {
        fTagHandler->BufsSectionStarts = nullptr;
    }
}

bool TBufferProcessor::ProcessAChunkOfFile(int32_t, int32_t, int32_t) { return false; }

void TBufferProcessor::SetFullFilename(const std::u16string& name) {
    filename_changed = name != fFullFilename;
    fFullFilename = name;
    FullFilenameChanged();
}

int32_t TBufferProcessor::TextCodePage() const {
    return Buffer_settings::CodePageOf(WH->ftextsettings);
}
int32_t TBufferProcessor::TextLocaleId() const {
    return Buffer_settings::LocaleIdOf(WH->ftextsettings);
}
int64_t TBufferProcessor::FileSize() const { return WH->filechanges.GetInt64(Fields::kFileSize); }
uint8_t TBufferProcessor::SelectionState() const {
    return WH->filechanges.bytes[Fields::kSelection];
}

bool TBufferProcessor::IsEncipheredText() const {
    const std::u16string ext = extensionOf(fFullFilename);
    return ext.size() >= 5 && (fEncrypted || sameTextIgnoringCase(ext, ".VMencrypted"));
}

void TBufferProcessor::refuseEnciphered() {
    const std::string text = Vm_format::Format(Vm_texts::_VMEncipheredTextRefused, fFullFilename);
    Vm_log::AddToLog(text);
    Velmor_error_dlgs::ReportedAFact(this, U16(text));
}

int64_t TBufferProcessor::findFileSize() {
    fZipIndex = -1;
    if (fZipnum > 0) {
        const Zip_utils::TZipNameParts parts = Zip_utils::SplitZipName(fFullFilename);
        const std::string archive = U16ToPath(parts.archive);
        const std::string entry = U16ToPath(parts.entry);
        try {
            if (archive.empty())
                throw Vm_zip::EZipError(U16ToUtf8(fFullFilename) + ": no zip archive named");
            if (!entry.empty() && Zip_utils::EntryNameRefused(entry)) {
                throw Vm_zip::EZipError(archive + ": " + entry + ": entry name refused");
            }
            if (!fZipper || fZipper->Path() != archive) fZipper = Vm_zip::SharedReader(archive);
            const int32_t at = !entry.empty()                ? fZipper->Find(entry)
                               : fZipnum <= fZipper->Count() ? fZipnum - 1
                                                             : -1;
            if (at < 0) throw Vm_zip::EZipError(archive + ": " + entry + ": no such entry");
            const Vm_zip::TZipEntryInfo info = fZipper->Entry(at);
            if (info.isDirectory)
                throw Vm_zip::EZipError(archive + ": " + info.name + ": a folder");
            if (info.encrypted)
                throw Vm_zip::EZipError(archive + ": " + info.name + ": enciphered entry");
            if (info.size > Vm_zip::kDefaultEntryCap) {
                throw Vm_zip::EZipError(archive + ": " + info.name + ": unpacks to " +
                                        withThousands(info.size) + " bytes, more than the " +
                                        withThousands(Vm_zip::kDefaultEntryCap) +
                                        " bytes a text in a zip archive may have");
            }
            fZipIndex = at;
            return info.size;
        } catch (const std::exception& e) {
            Vm_log::AddToLog(e.what());
            Buffer_settings::NoteTextNotRead(fFullFilename, e.what());
            return 0;
        }
    }
    struct stat st;
    const std::string path = U16ToPath(fFullFilename);
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        Vm_log::AddToLog(path + ": not found");
        return 0;
    }
    if (Vm_log::global_keeping_log) {
        Vm_log::AddToLog("Analysing " + path + ": " + withThousands(st.st_size) + " bytes");
    }
    return st.st_size;
}

int32_t TBufferProcessor::SetupTheBuffer() {
    Search_engines::global_running_stats = TSearchStatsRec{};
    fFormatKnown = false;
    if (IsEncipheredText()) {
        WH->filechanges.SetInt64(Fields::kFileSize, 0);
        refuseEnciphered();
        return 0;
    }
    const int64_t size = findFileSize();
    WH->filechanges.SetInt64(Fields::kFileSize, size);
    fChunksToDo = static_cast<int32_t>(size / kChunkBytes);
    if (size == 0) {
        Vm_log::AddToLog("SetupTheBuffer failed");
        return 0;
    }
    ftag_clearing_max = Tag_settings::GetIgnoreTagsSpan();
    Clearing_Excess_Spaces = false;
    Translating_Tags = Tag_settings::GetTagsTranslateWanted() > 0;
    Retaining_TagFileTags = Tag_settings::GetTagsWanted() > 0;
    End_Of_Header = Buffer_settings::GetEndOfDocHeader();
    Cutting_Header = !End_Of_Header.empty();

    const TTextSettingsRec& ts = WH->ftextsettings;
    Has_ignoreTags = ts.HasIgnoreTags();
    Removing_Punctuation = true;
    fMarking_Text_Elements = true;

    wide_allowables = ts.AllowedSymbols();
    if (!ts.HyphensSeparateWords()) wide_allowables += u"-";
    wide_allowables = Wdef::CheckForCurlyApostrophes(wide_allowables);
    Removing_unwanted_TagFile_Tags = Tag_settings::GetTagsExcludeWanted() > 0;

    if (Buffer_settings::GetTextSelectingBetween()) {
        for (int32_t i = 0; i < 15; ++i) {
            Buffer_settings::GetTextSelectBetweenContext(i + 1, ftext_select_atall_W[size_t(i)]);
            ftext_select_atall_A[size_t(i)] =
                TContextRecA::FromWide(ftext_select_atall_W[size_t(i)], TextCodePage());
        }
    }
    fHandlingOnlyPartsOfTexts = fTagHandler->HandlingOnlyPartsOfText;
    fTagHandler->ClearArrayOfTagsPresent();
    return 1;
}

int32_t TBufferProcessor::ReadAndProcess(int32_t fnum) {
    if (IsEncipheredText()) {
        refuseEnciphered();
        return 0;
    }
    TMyMemoryStream mem(this, fZipper.get(), fZipnum > 0 ? fZipIndex : -1);
    fPreparsedIn.reset();
    fPreparsedOut.reset();
    if (!bufferFilename.empty()) {
        if (Saving_Preparsed_Buffer) {
            fPreparsedOut = std::make_unique<TVMMemoryStream>();
        } else {
            struct stat st;
            mem.has_VMBufferFile = ::stat(U16ToUtf8(bufferFilename).c_str(), &st) == 0;
        }
    }
    if (TProgressClass* progress = Velmor_minimal_progress::Progress()) {
        progress->ProgressLongMessage(u"..." + nameWithParent(fFullFilename));
    }
    Vm_log::AddToLog(Vm_format::Format("TEXT FILE %d = %s at %s", fnum, fFullFilename, timeNow()));
    const int64_t size = FileSize();
    if (size == 0) return 1;

    int32_t answer = 1;
    if (fReadTheWholeFile) {
        for (int32_t chunk = 0; answer == 1 && My_types_mini::global_cancel_state != 3 &&
                                mem.Last_chunk_ended_at < size;
             ++chunk) {
            Vm_log::AddToLog(Vm_format::Format("%s chunk %d of %d ********", fFullFilename,
                                               chunk + 1, fChunksToDo + 1));
            const int64_t before = mem.Last_chunk_ended_at;
            answer = ProcessOneChunk(mem, fnum, chunk);
            if (answer == 1 && mem.Last_chunk_ended_at <= before) answer = 0;  // no progress
            if (answer == 0) Vm_log::AddToLog(Vm_format::Format("*** ERROR in File %d", fnum));
            if (answer != 1) break;
            HandleTextStatsAtEndOfBuffer(chunk + 1, fChunksToDo + 1);
            if (chunk == fChunksToDo && mem.Last_chunk_ended_at < size) ++fChunksToDo;
        }
    } else {
        answer = ProcessOneChunk(mem, fnum, -1);
    }
    file_analysed = answer == 1;
    if (answer == 1 && fPreparsedOut) {
        try {
            const std::vector<uint8_t>& bytes = fPreparsedOut->Data();
            WriteWholeFileAtomically(U16ToUtf8(bufferFilename), bytes.data(), bytes.size());
        } catch (const std::exception& e) {
            Vm_log::AddToLog(std::string("pre-parsed buffer not written: ") + e.what());
        }
    }
    Vm_log::AddToLog("TEXT FILE analysed. " +
                     Vm_format::Format("Size = %d (whole file = %s) and processed = %s", size,
                                       yesNo(fReadTheWholeFile), yesNo(answer == 1)));
    return answer;
}

int32_t TBufferProcessor::ProcessOneChunk(TMyMemoryStream& mem, int32_t fnum, int32_t c) {
    My_kpsmall::MyYieldProcess();
    ValidBufferCharacters = 0;
    fTagHandler->FileBytePos = mem.Last_chunk_ended_at;
    int32_t answer;
    if (mem.has_VMBufferFile) {
        answer = readPreparsedChunk(mem, c);
    } else {
        const int32_t loaded = mem.LoadChunk();
        if (loaded == 0) return 0;
        StartOfText = mem.Data().data();
        StartReadingFromByte = mem.fGetChunkFrom;
        fTagHandler->FileBytePos = mem.fGetChunkFrom;
        answer = AllocationDone(mem, c);
        StartReadingFromByte = mem.fGetChunkFrom;
        if (answer == 1 && !PreProcessing(loaded, c, fChunksToDo)) answer = 0;
        if (answer == 1 && fPreparsedOut) {
            if (c <= 0) Save_VMbufferfile_check.Write(*fPreparsedOut);
            SavePreparsedBuffer(*fPreparsedOut, std::max(c, 0), fChunksToDo);
        }
    }
    const uint8_t selection = SelectionState();
    if (answer != 1 || selection == 2) {
        if (answer == 0) Vm_log::AddToLog(Vm_format::Format("*** ERROR in File %d", fnum));
        if (selection == 0 || selection == 2) {
            Vm_log::AddToLog(Vm_format::Format("*** file %d may not be wanted", fnum));
        }
    } else {
        const int32_t first = FirstJumpPosition(JumpList);
        const int64_t lowest = first > 0 ? first - StartReadingFromByte : 0;
        Search_engines::global_lowest_jump =
            static_cast<int32_t>(std::clamp<int64_t>(lowest, INT32_MIN, INT32_MAX));
        if (mem.Last_chunk_ended_at - StartReadingFromByte >= lowest &&
            !ProcessAChunkOfFile(fnum, c, fChunksToDo)) {
            answer = 0;
        }
    }
    fwchar_kinds.clear();
    fWCharKindsEnd = nullptr;
    return answer;
}

bool TBufferProcessor::HandleDelayedMidStreamFileConversion(TChosenFileDetailsFullRec& details) {
    fConversionTried = true;
    if (fZipnum > 0) {
        Vm_log::AddToLog(U16ToUtf8(fFullFilename) +
                         ": a text inside a zip archive is read into UTF-16 in memory");
        return false;
    }
    try {
        const std::filesystem::path source(U16ToPath(fFullFilename));
        const std::string copies =
            File_utils::MadeTempCopyFolderFor(source.parent_path().string() + "/");
        const std::string dest = copies + source.filename().string();
        File_utils::ConvertTextFileToUnicode(source.string(), dest, fFormat, TextCodePage());
        WH->filechanges.bytes[Fields::kCopiedToTemp] = 1;
        WH->filechanges.bytes[Fields::kConverted] = 1;
        details.folder = PathToU16(copies);
        SetFullFilename(PathToU16(dest));
        return true;
    } catch (const std::exception& e) {
        Vm_log::AddToLog(std::string("HandleDelayedMidStreamFileConversion: ") + e.what());
        return false;
    }
}

int32_t TBufferProcessor::RunTheText(int32_t fnum, TChosenFileDetailsFullRec* details) {
    TChosenFileDetailsFullRec own;
    int32_t answer;
    do {
        if (SetupTheBuffer() == 0) return 0;
        answer = ReadAndProcess(fnum);
        // A failed conversion is not asked for again: the text is then read in memory.
        if (answer == 2) HandleDelayedMidStreamFileConversion(details ? *details : own);
    } while (answer == 2);
    return answer;
}

int32_t ProcessChosenTexts(TSharedChosenFilesClass& files, TBufferHolderPart& holder,
                           const TBufferProcessorMaker& make) {
    int32_t done = 0;
    for (int32_t i = 0; i < files.FileCount(); ++i) {
        if (My_types_mini::global_cancel_state >= 1) break;
        TChosenFileDetailsFullRec details = files.GetFullFileDetails(i);
        std::unique_ptr<TBufferProcessor> processor = make(i, details, i == 0);
        if (!processor) continue;
        const int32_t answer = processor->RunTheText(i, &details);
        processor.reset();
        if (answer != 1) continue;
        ++done;
        files.AdjustDetailsOf(i, holder.filechanges);
    }
    return done;
}
