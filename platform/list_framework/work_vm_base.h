// The list framework in one include: rows (TVMBaseListObject), the root list
// (TVMBaseDataClass) and the sister list (TVMSister), with their headings, grid cell
// records, sort block, stored-list information and row strings.
#pragma once

#include "platform/list_framework/vm_base_data_class.h"
#include "platform/list_framework/vm_grid_data.h"
#include "platform/list_framework/vm_grid_headings.h"
#include "platform/list_framework/vm_list_object.h"
#include "platform/list_framework/vm_list_types.h"
#include "platform/list_framework/vm_pointer_string.h"
#include "platform/list_framework/vm_sister.h"
#include "platform/list_framework/vm_sort_settings.h"
#include "platform/list_framework/vm_stored_list_info.h"
#include "platform/list_framework/vm_word_comparison.h"
