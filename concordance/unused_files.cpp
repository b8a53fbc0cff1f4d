/*
 * Keeps the texts without hits in a list that can be searched, sorted and stored, and finds merge
 * records by number. In the stream the leading count also tells the form: negative or kEmptyList
 * means that a version follows, while zero or more means bare 56-byte records without names.
 */
#include "concordance/unused_files.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>

#include "platform/stream/vm_stream.h"

// Folding can change the length of a text, so "ß" equals "ss" here.
int CompareTextNoCase(std::u16string_view a, std::u16string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t r =
        u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                         reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()),
                         U_FOLD_CASE_DEFAULT, &status);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void TUnusedFileList::Clear() {
    version_num = std::max(version_num, 1);
    fItems.clear();
}

TUnusedFileRec TUnusedFileList::Item(int32_t i) const {
    if (i < 0 || i >= Count()) return {};
    return fItems[static_cast<size_t>(i)];
}

int32_t TUnusedFileList::IndexOfAFilename(const std::u16string& fname) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (CompareTextNoCase(fItems[static_cast<size_t>(i)].filename, fname) == 0) return i;
    return -1;
}

void TUnusedFileList::SortAlphabetically() {
    // Names that differ only in case compare equal and keep their earlier order.
    std::stable_sort(fItems.begin(), fItems.end(), [](const auto& a, const auto& b) {
        return CompareTextNoCase(a.filename, b.filename) < 0;
    });
}

bool TUnusedFileList::SaveToStream(TVMStream& s, bool) const {
    try {
        // Minus zero is still zero, so a minus sign cannot mark an empty list and kEmptyList
        // stands in for it. Three texts are written as -3.
        s.WriteInt32(fItems.empty() ? kEmptyList : -Count());
        s.WriteInt32(std::max(version_num, 1));
        for (const TUnusedFileRec& r : fItems) {
            s.WriteBytes(&r.old, sizeof(r.old));
            // A zero ends the name in the stream. One inside a name would end it early and put the
            // reader out of step for all that follows, so it is written as "?".
            for (char16_t c : r.filename) s.WriteUInt16(c == 0 ? u'?' : c);
            s.WriteUInt16(0);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TUnusedFileList::ReadFromStream(TVMStream& s, bool) {
    try {
        const int32_t n = s.ReadInt32();
        int32_t version = 0;
        int32_t count = 0;
        if (n == kEmptyList) {
            version = s.ReadInt32();
        } else if (n < 0) {
            if (n == INT32_MIN) s.Fail("count of texts without hits");
            count = -n;
            version = s.ReadInt32();
        } else {
            count = n;
        }
        // The least a record can take: 56 bytes, plus 2 for the terminator of an empty name when
        // names are stored. Ten versioned records need at least 580 bytes.
        const int64_t each = version > 0 ? 58 : 56;
        s.Require(static_cast<int64_t>(count) * each, "texts without hits");
        std::vector<TUnusedFileRec> items(static_cast<size_t>(count));
        for (TUnusedFileRec& r : items) {
            s.ReadExact(&r.old, sizeof(r.old));
            if (version <= 0) continue;
            for (char16_t c = s.ReadUInt16(); c != 0; c = s.ReadUInt16()) r.filename.push_back(c);
        }
        version_num = version;
        fItems = std::move(items);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int32_t TConcEntryMergeRecList::IndexOfN(int32_t n) const {
    for (int32_t i = 0; i < Count(); ++i)
        if (fItems[static_cast<size_t>(i)].merge_num == n) return i;
    return -1;
}
