/*
 * Hands a list of items from tool to tool through one temporary file: saving runs the derived
 * class's write hooks into a memory stream, and reading runs the matching read hooks over the
 * file's bytes. The read hooks must consume exactly what the write hooks produced, in the same
 * order, because leftover bytes count as a failure. Both directions answer with a bool and leave
 * the reason in fLastError, which a success clears.
 */
#include "foundation/text_reading/inter_tool_list.h"

#include "foundation/tool_link/private_temp_files.h"
#include "platform/stream/vm_stream.h"
#include "platform/text/vm_format.h"

TBaseInterToolList::TBaseInterToolList(uint8_t AcreateTool, uint8_t AuseTool)
    : fCreateTool(AcreateTool), fUseTool(AuseTool) {}

TBaseInterToolList::~TBaseInterToolList() = default;

void TBaseInterToolList::Add(std::unique_ptr<TInterToolListObj> item) {
    // The item must not be null; it is tied to this list whatever owner it was made with.
    item->PertenceA = this;
    fItems.push_back(std::move(item));
}

void TBaseInterToolList::Clear() { fItems.clear(); }

bool TBaseInterToolList::SavedToTempfile() {
    TVMMemoryStream s;
    try {
        if (!SavedPreliminaries(s)) {
            fLastError = TempFilename() + ": the preliminaries cannot be written";
            return false;
        }
        s.WriteInt32(Count());
        for (int32_t i = 0; i < Count(); ++i) {
            if (!SavedAnItem(s, i)) {
                fLastError = Vm_format::Format("%s: item %d cannot be written", TempFilename(), i);
                return false;
            }
        }
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
    // Nothing goes to disk until the whole list is in memory, so an item that fails leaves an
    // earlier file as it was.
    if (!Private_temp_files::Write(TempFilename(), s.Data(), fLastError)) return false;
    fLastError.clear();
    return true;
}

bool TBaseInterToolList::ReadFromTempfile() {
    std::vector<uint8_t> bytes;
    std::string error;
    const auto r = Private_temp_files::Read(TempFilename(), bytes, error);
    if (r != Private_temp_files::TReadResult::Ok) {
        fLastError = r == Private_temp_files::TReadResult::Missing
                         ? TempFilename() + ": no such file"
                         : error;
        return false;
    }
    TVMMemoryStream s(std::move(bytes));
    s.fName = TempFilename();
    try {
        if (!ReadPreliminaries(s)) {
            fLastError = TempFilename() + ": the preliminaries cannot be read";
            return false;
        }
        const int32_t n = s.ReadCount(1);
        for (int32_t i = 0; i < n; ++i) {
            // Items already in the list stay, so with 3 of them the first one read gets index 3
            // while i is 0. The blank is added before the read so that ReadAnItem can reach it
            // through Get(index).
            const int32_t index = Count();
            Add(CreateBlank());
            bool ok = false;
            try {
                ok = ReadAnItem(s, index);
            } catch (...) {
                fItems.pop_back();
                throw;
            }
            if (!ok) {
                fItems.pop_back();
                fLastError = Vm_format::Format("%s: item %d cannot be read", TempFilename(), i);
                return false;
            }
        }
        s.ExpectEnd("the last item");
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
    fLastError.clear();
    return true;
}
