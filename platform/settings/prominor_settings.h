// TVM_prominor_settings_type32: the key-words settings record. Every key-word list
// holds one; key-word list files and holder streams store it byte for byte, so the
// layout is a file format (docs/formats/keywords-settings.md), declared as every fixed
// record is (docs/fixed-records.md). Reserved bytes are kept as they stand and never
// interpreted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct TVM_prominor_settings_type32 {
    uint8_t language_part[1040];    // 0: the text settings' language part (text_settings.h)
    float max_p_value;              // 1040
    int16_t min_freq;               // 1044
    uint8_t reserved1046[2];        // 1046
    int32_t max_wanted;             // 1048: stored as -|n|, never above -1
    int32_t text_tokens;            // 1052
    int32_t ref_tokens;             // 1056
    int32_t min_cluster_freq;       // 1060
    int32_t min_linked_words;       // 1064
    int32_t max_link_hits;          // 1068
    int32_t min_link_count;         // 1072
    int32_t min_link_span;          // 1076
    int32_t max_link_span;          // 1080
    char16_t study_wordlists[223];  // 1084
    uint8_t plot_shows_bic;         // 1530
    uint8_t text_dispersion;        // 1531
    int32_t text_files;             // 1532
    int32_t ref_files;              // 1536
    uint8_t reserved1540[20];       // 1540
    int64_t computed_tokens;        // 1560
    uint8_t reserved1568[11];       // 1568
    uint8_t negatives_excluded;     // 1579
    uint8_t kw_handling_amount;     // 1580
    uint8_t plots_computed;         // 1581
    uint8_t links_computed;         // 1582
    uint8_t reserved1583[5];        // 1583
    uint8_t many_texts;             // 1588
    uint8_t full_lemma_processing;  // 1589
    uint8_t joined_rows_skipped;    // 1590
    uint8_t reserved1591;           // 1591
    int32_t settings_version;       // 1592
    int32_t percent_found;          // 1596
    float min_texts_percent;        // 1600
    float min_log_ratio;            // 1604
    float min_bic;                  // 1608
    uint8_t reserved1612[4];        // 1612
    char16_t source_name[261];      // 1616
    char16_t reference_name[261];   // 2138
    uint8_t reserved2660[4];        // 2660

    // The int32 language identifier of the language part (TTextSettingsRec::kLocaleId).
    int32_t LanguageId() const;
    void SetLanguageId(int32_t id);
    std::u16string SourceName() const { return wide(source_name, 260); }
    void SetSourceName(const std::u16string& s) { setWide(source_name, 260, s); }
    std::u16string ReferenceName() const { return wide(reference_name, 260); }
    void SetReferenceName(const std::u16string& s) { setWide(reference_name, 260, s); }
    std::u16string StudyWordlists() const { return wide(study_wordlists, 222); }
    void SetStudyWordlists(const std::u16string& s) { setWide(study_wordlists, 222, s); }

    // The bytes as stored: byte 2 set to 1, max_wanted as -|n| (at most -1),
    // settings_version at least 7.
    TVM_prominor_settings_type32 AsWritten() const;
    // After reading: max_wanted back to its absolute value.
    void AfterRead();

private:
    static std::u16string wide(const char16_t* p, size_t maxChars);
    static void setWide(char16_t* p, size_t maxChars, const std::u16string& s);
};
#pragma pack(pop)

static_assert(sizeof(TVM_prominor_settings_type32) == 2664);
static_assert(offsetof(TVM_prominor_settings_type32, max_p_value) == 1040);
static_assert(offsetof(TVM_prominor_settings_type32, max_wanted) == 1048);
static_assert(offsetof(TVM_prominor_settings_type32, study_wordlists) == 1084);
static_assert(offsetof(TVM_prominor_settings_type32, plot_shows_bic) == 1530);
static_assert(offsetof(TVM_prominor_settings_type32, text_files) == 1532);
static_assert(offsetof(TVM_prominor_settings_type32, computed_tokens) == 1560);
static_assert(offsetof(TVM_prominor_settings_type32, negatives_excluded) == 1579);
static_assert(offsetof(TVM_prominor_settings_type32, many_texts) == 1588);
static_assert(offsetof(TVM_prominor_settings_type32, settings_version) == 1592);
static_assert(offsetof(TVM_prominor_settings_type32, min_texts_percent) == 1600);
static_assert(offsetof(TVM_prominor_settings_type32, source_name) == 1616);
static_assert(offsetof(TVM_prominor_settings_type32, reference_name) == 2138);

namespace Velbuf {
// The key-words settings record of a tool in the settings library.
void GetProminorSettings(uint8_t tool, TVM_prominor_settings_type32& r);
void SetProminorSettings(uint8_t tool, const TVM_prominor_settings_type32& r);
}  // namespace Velbuf
