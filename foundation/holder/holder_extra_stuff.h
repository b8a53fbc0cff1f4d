// The extra block of a results file: the holder's version, the count of its main
// list, the relative-entropy basis, spare values and the parent file name.
// Stored after the 57-byte check header: docs/formats/results-file.md ("Extra block").
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TVMStream;

struct TVelmorianHolderExtraStuff {
    int32_t VelmorianHolderVersion = 0;
    std::array<uint8_t, 52> spare_Bools{};
    int32_t main_list_count = 0;
    int32_t Saved_RelativeEntropyBasis = 0;
    std::array<int32_t, 24> spare_integers{};
    std::array<float, 26> spare_singles{};
    std::array<double, 25> spare_doubles{};
    std::u16string parent_filename;  // stored from version 18
    int32_t spare_extra = 0;         // never stored

    // The bytes before the parent file name.
    static constexpr size_t kFixedSize = 4 + 52 + 4 + 4 + 24 * 4 + 26 * 4 + 25 * 8;
    // The bytes an older block (version 17 or below) has in place of the name.
    static constexpr size_t kOldNameBytes = 20;
    static constexpr int32_t kFirstVersionWithParentName = 18;
    static constexpr int32_t kLowestVersionWritten = 19;
    // The longest parent file name a reader accepts (UTF-16 units).
    static constexpr int32_t kMaxParentName = 32767;

    bool operator==(const TVelmorianHolderExtraStuff&) const = default;
};
static_assert(TVelmorianHolderExtraStuff::kFixedSize == 464);

class TVelmorianHolderExtraStuffHolder {
public:
    TVelmorianHolderExtraStuff data;

    // Keeps the larger of the stored and the new version.
    void SetVelmorianHolderVersionNumber(int32_t v) {
        if (v > data.VelmorianHolderVersion) data.VelmorianHolderVersion = v;
    }
    int32_t VelmorianHolderVersionNumber() const { return data.VelmorianHolderVersion; }
    int32_t VelmorianHolderMainListCount() const { return data.main_list_count; }
    void SetVelmorianHolderMainListCount(int32_t n) { data.main_list_count = n; }
    int32_t RelativeEntropyBasis() const { return data.Saved_RelativeEntropyBasis; }
    void SetRelativeEntropyBasis(int32_t v) { data.Saved_RelativeEntropyBasis = v; }
    void SaveAParentFilenameInExtraStuff(const std::u16string& name) {
        data.parent_filename = name;
    }
    const std::u16string& ExtraStuffParentFilename() const { return data.parent_filename; }

    // Writes the block; the version is written as at least 19 (and the name with it).
    void SaveToStream(TVMStream& s) const;
    // Throws EStreamError on a short or damaged block; data is then unchanged.
    void ReadFromStream(TVMStream& s);
};
