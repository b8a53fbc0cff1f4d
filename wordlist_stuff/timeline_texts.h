// The interface texts of timelines.
#pragma once

namespace Timeline_texts {
inline constexpr const char* _VMOverall = "Overall";  // the overall row's word
}  // namespace Timeline_texts
