// The settings a whole concordance run reads besides the concordance settings record
// (docs/settings.md, group "concordance"), and which languages are written with
// combining marks (docs/concordance-processor.md, "Precomposed characters").
#pragma once

#include <cstdint>

namespace Conc_run_settings {
// Keys of the settings library's values.
inline constexpr const char* kRemoveDuplicatesKey = "Concordance.RemoveDuplicates";
inline constexpr const char* kSaveFilenamesKey = "Concordance.SaveFilenamesAfterRun";
inline constexpr const char* kRequirePrecomposedKey = "Concordance.RequirePrecomposed";

// Lines that repeat an earlier line are removed after a run.
bool RemoveDuplicates();
// The texts with and without hits are listed in a text file after a run.
bool SaveFilenamesAfterRun();
// The user asks for precomposed characters whatever the language.
bool RequirePrecomposed();

// Whether the language of a Windows locale id is written with combining marks (vowel
// signs, tone marks, points): by its primary language (the low 10 bits).
bool LanguageHasCombiningCharacters(int32_t lcid);
// Precomposed characters are required for a run in a language of that locale id.
bool PrecomposedRequired(int32_t lcid);
}  // namespace Conc_run_settings
