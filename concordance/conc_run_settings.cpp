#include "concordance/conc_run_settings.h"

#include <algorithm>
#include <array>

#include "platform/settings/velbuf.h"

namespace Conc_run_settings {

bool RemoveDuplicates() { return Velbuf::GetIntValue(kRemoveDuplicatesKey, 0) != 0; }
bool SaveFilenamesAfterRun() { return Velbuf::GetIntValue(kSaveFilenamesKey, 0) != 0; }
bool RequirePrecomposed() { return Velbuf::GetIntValue(kRequirePrecomposedKey, 0) != 0; }

bool LanguageHasCombiningCharacters(int32_t lcid) {
    // Primary language ids, ascending: Arabic, Hebrew, Thai, Urdu, Persian, Vietnamese,
    // Hindi, Bengali, Punjabi, Gujarati, Odia, Tamil, Telugu, Kannada, Malayalam,
    // Assamese, Marathi, Sanskrit, Tibetan, Khmer, Lao, Burmese, Sindhi, Syriac, Sinhala,
    // Nepali, Pashto, Divehi, Yoruba.
    static constexpr std::array<int32_t, 29> kCombining = {
        0x01, 0x0D, 0x1E, 0x20, 0x29, 0x2A, 0x39, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C,
        0x4D, 0x4E, 0x4F, 0x51, 0x53, 0x54, 0x55, 0x59, 0x5A, 0x5B, 0x61, 0x63, 0x65, 0x6A};
    static_assert(std::is_sorted(kCombining.begin(), kCombining.end()));
    return std::binary_search(kCombining.begin(), kCombining.end(), lcid & 0x3FF);
}

bool PrecomposedRequired(int32_t lcid) {
    return LanguageHasCombiningCharacters(lcid) || RequirePrecomposed();
}

}  // namespace Conc_run_settings
