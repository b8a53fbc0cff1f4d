// The list families. TVMEldestSister is the main list of a family and answers its
// own stored text format; TVMYoungerSister belongs to an eldest sister (not owned) and
// answers the eldest's text format; TVMYoungerSister_W_Overall is a younger sister
// that shows an overall row above its rows once it holds two or more rows.
// Stream layout (shared by all): docs/formats/list-stream.md.
#pragma once

#include "foundation/lists/lemma_match_capable_list.h"

class TVMEldestSister : public TVMBaseLemmaMatchCapableList {
public:
    TVMEldestSister(TVMBaseHolder* APatrao, TVMListObjectClass TheEntriesClass, int32_t ASignature,
                    TVelmorianList AlistType, TGrid_alternatives AbaseGridKind);
    ~TVMEldestSister() override;

    // The list's own stored text format (4 UTF-16).
    int32_t GetTextFormat() const override;
};

class TVMYoungerSister : public TVMBaseLemmaMatchCapableList {
public:
    // AMainList may be null (HasElderSister() is then false).
    TVMYoungerSister(TVMBaseHolder* APatrao, TVMEldestSister* AMainList,
                     TVMListObjectClass TheEntriesClass, int32_t ASignature,
                     TVelmorianList AlistType, TGrid_alternatives AbaseGridKind);
    ~TVMYoungerSister() override;

    // The eldest sister's text format. Throws std::logic_error (an assertion of unit
    // work_base) when there is no eldest sister.
    int32_t GetTextFormat() const override;

    TVMEldestSister* ElderSister() const { return fElderSister; }
    bool HasElderSister() const { return fHasElderSister; }

private:
    TVMEldestSister* fElderSister;
    bool fHasElderSister;
};

class TVMYoungerSister_W_Overall : public TVMYoungerSister {
public:
    using TVMYoungerSister::TVMYoungerSister;
    ~TVMYoungerSister_W_Overall() override;

    // 1 when the list holds two or more rows, else the framework's answer.
    int32_t OverallCount(TGrid_alternatives AGridKind) override;
    // The data row behind grid row i: max(0, i - OverallCount(window_type)).
    int32_t Converted_Freq_Overall(int32_t i, TGrid_alternatives window_type) override;
    // The list row behind grid row ARow; -1 for the overall row or outside the list.
    int32_t ListRowOfGridRow(int32_t ARow);
};
