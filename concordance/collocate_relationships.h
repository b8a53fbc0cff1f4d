// The relationship statistics of collocates against a reference word list: for each
// collocate row, its joint frequency with the search word (a column of the row), the
// search word's and the collocate's reference frequencies, the reference total and the
// collocate span feed the eleven statistics of Maths_routines::RelationshipComputation.
// Details of every pair can be written to a UTF-16 text file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TCollocateList;
class TVMStatsList;
class TVMWordList;

// The frequency the user gives for a search word that is not in the reference list
// (one holding a space); a value below 1 means none.
using TGetUserSpecifiedFrequency = std::function<int32_t(const std::u16string& search_word)>;

struct TCollocateRelationshipResult {
    int32_t error = 0;  // 4700: the only search word is not in the reference list
    bool computed = false;
};

namespace Collocate_relationships {
constexpr int32_t kSearchWordNotFound = 4700;
// The details file's name: aName with its extension replaced by ".details.txt".
std::u16string DetailsFilename(const std::u16string& aName);
}  // namespace Collocate_relationships

// Fills the statistics of every row of list. A row whose joint frequency (its value in
// column_for_joint, rounded) is below 1, whose search word is skipped, or whose word the
// reference list lacks gets -999998 (no value) in all eleven. A search word is looked up
// once (case by case_sensitively); one with a space that is not found is asked of
// getFrequency. With a single search word that is neither found nor given the result is
// error 4700 and the statistics are left as they were. With details_filename, the
// details are written (the user is asked before an existing file is replaced); a file
// that cannot be written leaves the statistics computed and is reported.
// REQUIRES: reference sorted alphabetically (its finds bisect).
TCollocateRelationshipResult ComputeCollocateRelationships(
    TVMWordList& reference, const TVMStatsList& referenceStats, TCollocateList& list,
    const std::u16string& details_filename, const TGetUserSpecifiedFrequency& getFrequency,
    bool Full_lemma_processing, bool case_sensitively, int32_t column_for_joint);
