// TRelationshipsList (list type 28): word pairs found near each other in an indexed set
// of texts, each (TRelationshipEntry) with the two frequencies, the joint frequency, the
// most frequent distance and the 11 relationship statistics. A younger sister of the
// index word list; the index handler owns it and fills it from the relationship walk
// (mutual_info_processing.h) through MIIndexCollocateInfoAddToMIList.
//
// Columns: 0 N, 1 word 1, 2 its frequency, 3 word 2, 4 its frequency, 5 texts,
// 6 distance, 7 joint, 8 MI, 9 Z, 10 MI3, 11 log likelihood, 12 T, 13 Dice, 14 log ratio,
// 15 and 16 conditional probability A and B, 17 and 18 delta P A and B, 19 category (the
// Set column); from 20 values parsed from the category.
// Stream: docs/formats/relationships-list.md.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/lists/list_sisters.h"
#include "platform/list_framework/vm_pointer_string.h"

class TIndexHandler;
struct TIndexCollocatesPairedRec;

// One pair's figures as stored (the words are kept by the entry, never as pointers).
#pragma pack(push, 1)
struct TMutualInfo_recFeb2016 {
    static constexpr int32_t kStatistics = 11;
    static constexpr size_t kStoredSize = 84;  // the part stored whole
    int32_t n_files = 0;
    int32_t freq1 = 0;
    int32_t freq2 = 0;
    int32_t joint = 0;
    int32_t gap = 0;  // the most frequent distance of word 2 from word 1
    float stats[kStatistics] = {};
    uint8_t unused[20] = {};
    uint32_t type1 = 0;
    uint32_t type2 = 0;
};
#pragma pack(pop)
static_assert(sizeof(TMutualInfo_recFeb2016) == 92);

// The sort codes; statistic i sorts by code i.
enum TRelationship_Sort_system : int32_t {
    RelatSort_by_Dice = 0,
    RelatSort_by_MI_score = 1,
    RelatSort_by_MI3_score = 2,
    RelatSort_by_Z_score = 3,
    RelatSort_by_LogL_score = 4,
    RelatSort_by_T_score = 5,
    RelatSort_by_LogRatio = 6,
    RelatSort_by_CondProbA = 7,
    RelatSort_by_CondProbB = 8,
    RelatSort_by_DeltaPA = 9,
    RelatSort_by_DEltaPB = 10,
    RelatSort_by_word1 = 11,
    RelatSort_by_word2 = 12,
    RelatSort_by_freq1 = 13,
    RelatSort_by_freq2 = 14,
    RelatSort_by_n_files = 15,
    RelatSort_by_gap = 16,
    RelatSort_by_joint = 17,
    RelatSort_by_category = 18,
};

// A view of the 180-byte relationship settings of an index.
struct TRelationshipSettings {
    static constexpr size_t kSize = 180;
    std::array<uint8_t, kSize> bytes{};

    uint8_t StopAt() const { return bytes[1]; }
    bool OmitSameWord() const { return bytes[2] != 0; }
    bool NumbersRemoved() const { return bytes[3] != 0; }
    bool BothWays() const { return bytes[4] != 0; }
    bool LeftAndRight() const { return bytes[6] != 0; }
    uint8_t StopListMode() const { return bytes[7]; }
    bool AnyThreshold() const { return bytes[8] != 0; }
    // The low 16 bits of the span; 0 is read as 5.
    int32_t Span() const;
    int32_t MinJointFreq() const { return i32(20); }
    float Threshold(int32_t i) const;
    int32_t MinTexts() const { return i32(96); }
    int32_t MinFreq2() const { return i32(100); }
    void SetI32(size_t at, int32_t v);
    void SetThreshold(int32_t i, float v);

private:
    int32_t i32(size_t at) const;
};

class TRelationshipEntry : public TVMBaseListObject {
public:
    explicit TRelationshipEntry(TVMBaseDataClass* AParent) : TVMBaseListObject(AParent) {}
    TRelationshipEntry(TVMBaseDataClass* AParent, const TMutualInfo_recFeb2016& rec,
                       std::u16string w1, std::u16string w2)
        : TVMBaseListObject(AParent), data(rec), word1(std::move(w1)), word2(std::move(w2)) {}
    ~TRelationshipEntry() override;

    // ---- virtual operations supplied, in slot order ----
    void ZeroTheDataRec() override;
    float GetAValueAsSingle(int32_t ARowNum, int32_t AColNum) const override;
    std::u16string MainWordOnly() const override;
    // Word 1 for column 1, word 2 for column 3, the category for column 19, else empty.
    std::u16string GetAWordAsString(int32_t ARowNum, int32_t AColNum) const override;
    void SetAWordAsString(int32_t ARowNum, int32_t AColNum, const std::u16string& Value) override;
    // By the list's version: below 16 an older record (56 bytes from version 4, else
    // 12), from 16 the 84 bytes; the two words; from version 14 the two type numbers.
    // False on a short or damaged stream (row unchanged).
    bool ReadFromStream(TVMStream& Stream) override;
    bool SaveToStream(TVMStream& Stream) const override;
    std::u16string_view MainWordAsPointer() const override;

    TMutualInfo_recFeb2016 data;
    TVMPointerString word1;
    TVMPointerString word2;

private:
    bool familyIsUnicode() const;
};

class TRelationshipsList : public TVMYoungerSister {
public:
    static constexpr TVelmorianList kListType = 28;
    static constexpr TGrid_alternatives kGridKind = 21;
    static constexpr int32_t kMinVersionWritten = 16;
    static constexpr uint32_t kMagic = 0xABCDFEDCu;
    static constexpr int32_t kColWord1 = 1;
    static constexpr int32_t kColFreq1 = 2;
    static constexpr int32_t kColWord2 = 3;
    static constexpr int32_t kColFreq2 = 4;
    static constexpr int32_t kColTexts = 5;
    static constexpr int32_t kColGap = 6;
    static constexpr int32_t kColJoint = 7;
    static constexpr int32_t kColCategory = 19;
    static constexpr int32_t kStandardColumns = 20;

    // A younger sister of AMainList (the index word list, may be null); keeps the
    // handler (not owned, may be null), the index base name and a copy of the settings.
    TRelationshipsList(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                       TIndexHandler* anIndexHandler, const std::u16string& aSourceIndexFilename,
                       const TRelationshipSettings& aSettings, int32_t signature,
                       TVelmorianList ListType = kListType);
    ~TRelationshipsList() override;

    // ======== virtual operations supplied ========
    TGrid_data_rec DrawgridDataRec(int32_t ATrueCol, int32_t ARow) override;
    std::u16string GetStatusbarDataAsString(int32_t ATrueCol, int32_t ARow) override;
    int32_t HeaderColumnToSortNeeded(int32_t level, int32_t ATrueCol) override;
    double NumericalData(int32_t ACol, int32_t ARow) override;
    // Old lists begin with the index name as a one-byte-length string; newer ones with
    // kMagic and the name as a stream string. Then the list stream. False (and the
    // reason in LastError()) on failure: "MutualInfoList.readfromstream" for a bad magic
    // number.
    bool ReadFromStream(TVMStream& Stream) override;
    void Remove(int32_t index) override;
    void Set1Sort(int32_t index, int32_t ColumnPressed, bool Toggle) override;
    // Version at least 16; kMagic, the index name, the list stream.
    bool SaveToStream(TVMStream& Stream) override;
    void SetSortSettingsToDefault(bool clearing) override;
    TVMStringList DetailsOfCurrentSettings() override;

    // ======== operations ========
    void Clear() { ClearButNotGridHeadings(); }
    TMutualInfo_recFeb2016 MIData(int32_t index) const;
    TRelationshipEntry* Row(int32_t i) const { return static_cast<TRelationshipEntry*>(Get(i)); }
    void CompleteResort(int32_t newLCID, int32_t ATrueCol);
    // The sorting after a computation: word 1, MI, texts; then word 1, joint, freq 2.
    void SortAfterComputing();
    // The value of sort code aSort in rec (statistics and counts).
    static double SortValue(const TMutualInfo_recFeb2016& rec, int32_t aSort);
    // Fills the statistics of rec and tells whether the pair passes the thresholds.
    bool RelationshipPassesThresholds(TMutualInfo_recFeb2016& rec, int32_t total_tokens) const;

    TIndexHandler* TheIndexHandler() const { return fIndexHandler; }
    const std::u16string& SourceIndexFilename() const { return fSourceIndexFilename; }
    const TRelationshipSettings& Settings() const { return fSettings; }
    void SetSettings(const TRelationshipSettings& s) { fSettings = s; }
    const std::u16string& StatusBarText() const { return fStatusBarText; }

    static TGridHeaderList BaseGridHeadings();

private:
    TIndexHandler* fIndexHandler;
    std::u16string fSourceIndexFilename;
    TRelationshipSettings fSettings;
    std::u16string fStatusBarText;
};
