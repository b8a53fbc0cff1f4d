// Streams of TVMBaseDataClass: the base part of a list and its rows.
// Layout: docs/formats/base-list.md.
#include <cstring>
#include <exception>

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/runtime/globals.h"
#include "platform/stream/vm_stream.h"

namespace {
constexpr char kBaseMark[4] = {'V', 'M', 'B', 'L'};
constexpr int32_t kProgressEvery = 1024;

bool readFlag(TVMStream& s, const char* what) {
    const uint8_t b = s.ReadByte();
    if (b > 1) s.Fail(std::string(what) + " flag " + std::to_string(b));
    return b == 1;
}

int32_t percentOf(int32_t i, int32_t n) {
    return n > 0 ? static_cast<int32_t>(static_cast<int64_t>(i) * 100 / n) : 100;
}
}  // namespace

bool TVMBaseDataClass::SaveToStream(TVMStream& Stream) {
    try {
        int32_t toSave = 0;
        for (int32_t i = 0; i < Count(); ++i)
            if (!GetNotForSaving(i)) ++toSave;
        fStoredInfo.SetEntryCount(toSave);
        fStoredInfo.SetNotSavedCount(Count() - toSave);

        Stream.WriteBytes(kBaseMark, sizeof kBaseMark);
        Stream.WriteInt32(fVersion);
        Stream.WriteInt32(fSignature);
        Stream.WriteInt32(fLCID);
        Stream.WriteByte(fListType);
        Stream.WriteByte(fGridKind);
        Stream.WriteByte(static_cast<uint8_t>(FamilyTextFormat()));
        Stream.WriteByte(fOrigin);
        fStoredInfo.SaveToStream(Stream);
        TGridHeaderList computed;
        for (const TGridHeading& h : fHeadings.Items())
            if (h.computed_kind != kColumnStandard) computed.Add(h);
        computed.SaveToStream(Stream);
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}

bool TVMBaseDataClass::ReadFromStream(TVMStream& Stream) {
    try {
        char mark[4];
        Stream.ReadExact(mark, sizeof mark);
        if (std::memcmp(mark, kBaseMark, sizeof mark) != 0)
            Stream.Fail("not a list (no VMBL mark)");
        const int32_t version = Stream.ReadInt32();
        if (version < 0) Stream.Fail("list version " + std::to_string(version));
        Stream.ReadInt32();  // the signature it was written with: for information
        const int32_t lcid = Stream.ReadInt32();
        Stream.ReadByte();  // list type and grid kind: for information
        Stream.ReadByte();
        const uint8_t textFormat = Stream.ReadByte();
        const uint8_t origin = Stream.ReadByte();
        TStoredListInfoHolder info;
        info.ReadFromStream(Stream);
        TGridHeaderList computed;
        computed.ReadFromStream(Stream);
        for (const TGridHeading& h : computed.Items())
            if (h.computed_kind == kColumnStandard)
                Stream.Fail("a standard heading among the computed ones");

        ClearButNotGridHeadings();
        TGridHeaderList headings;
        for (const TGridHeading& h : fHeadings.Items())
            if (h.computed_kind == kColumnStandard) headings.Add(h);
        for (const TGridHeading& h : computed.Items()) headings.Add(h);
        headings.SetDatesTimesRounded(fHeadings.DatesTimesRounded());
        fHeadings = std::move(headings);
        fVersion = version;
        SetLCID(lcid);
        fTextFormat = textFormat;
        fOrigin = origin;
        fStoredInfo = info;
        fLastError.clear();
        ClearModified();
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}

bool TVMBaseDataClass::SaveEntriesToStream(TVMStream& Stream) {
    try {
        const int32_t n = Count();
        int32_t written = 0;
        for (int32_t i = 0; i < n; ++i) {
            if (n >= kProgressEvery && i % kProgressEvery == 0)
                ReportProgressPercent(percentOf(i, n));
            My_kpsmall::MyYieldProcess();
            if (GetNotForSaving(i)) continue;
            const TVMBaseListObject* e = Get(i);
            if (!e->SaveToStream(Stream)) {
                fLastError = "row " + std::to_string(i) + " did not write itself" +
                             (Stream.LastError().empty() ? "" : ": " + Stream.LastError());
                return false;
            }
            const bool priv = e->HasPrivateDataToSave();
            Stream.WriteBool(priv);
            if (priv) e->SavePrivateToStream(Stream);
            const auto* joins = e->OwnJoinlist();
            Stream.WriteBool(joins != nullptr);
            if (joins) {
                Stream.WriteInt32(static_cast<int32_t>(joins->size()));
                for (const TVMJoinedForm& j : *joins) {
                    if (!j.form->SaveToStream(Stream)) {
                        fLastError =
                            "a form joined to row " + std::to_string(i) + " did not write itself";
                        return false;
                    }
                }
            }
            ++written;
        }
        if (written != fStoredInfo.EntryCount()) {
            fStoredInfo.SetEntryCount(written);
            fStoredInfo.ResaveEntries(Stream);
        }
        return true;
    } catch (const std::exception& e) {
        fLastError = e.what();
        return false;
    }
}

bool TVMBaseDataClass::ReadEntriesFromStream(TVMStream& Stream) {
    const bool wasEmpty = Count() == 0;
    const int8_t order = fWordOrder;
    const uint16_t modified = fModified;
    bool ok = false;
    try {
        const int32_t n = fStoredInfo.EntryCount();
        // Each row is followed by at least its two flag bytes.
        Stream.Require(2 * static_cast<int64_t>(n), "rows");
        SetCapacity(Count() + n);
        int32_t i = 0;
        for (; i < n; ++i) {
            if (n >= kProgressEvery && i % kProgressEvery == 0)
                ReportProgressPercent(percentOf(i, n));
            My_kpsmall::MyYieldProcess();
            if (My_types_mini::global_cancel_state > 1) {
                fLastError = "reading cancelled";
                break;
            }
            std::unique_ptr<TVMBaseListObject> e = NewEntry();
            if (!e->ReadFromStream(Stream)) {
                fLastError = "row " + std::to_string(i) + " did not read itself";
                break;
            }
            if (readFlag(Stream, "private-data")) e->ReadPrivateFromStream(Stream);
            if (readFlag(Stream, "joined")) {
                const int32_t m = Stream.ReadCount(1);
                for (int32_t j = 0; j < m; ++j) {
                    std::unique_ptr<TVMBaseListObject> form = NewEntry();
                    if (!form->ReadFromStream(Stream))
                        Stream.Fail("a form joined to row " + std::to_string(i) + " did not read");
                    e->AddPrivateJoinInstance(std::move(form));
                }
            }
            Add(std::move(e));
        }
        ok = i == n;
    } catch (const std::exception& e) {
        fLastError = e.what();
    }
    // The rows were added in their stored order, and reading them is no change.
    if (wasEmpty) fWordOrder = order;
    fModified = modified;
    return ok;
}
