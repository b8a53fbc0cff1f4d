// The rows of the settings table (setting_fields.h), built once by SettingFields().
#pragma once

#include <vector>

#include "platform/settings/setting_fields.h"

namespace Setting_fields_table {
std::vector<TSettingField> BuildTable();
}  // namespace Setting_fields_table
