// Asking the suite's concordancer for a concordance of the chosen rows of one of the
// key-words grids: one search word per row (a key word's joined forms each one more),
// with the number of hits expected, over the key-word list's texts or, for the
// database grids, over the texts of the chosen rows. The request file:
// docs/formats/request-file.md.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/list_framework/vm_list_types.h"

class T_WholeProminorHolder;
class TTellQuindleList;
class TVMBaseLemmaMatchCapableList;

namespace Prominor_quindle_request {

// The grid kinds a request can come from.
constexpr TGrid_alternatives kGridPlot = 16;
constexpr TGrid_alternatives kGridLinks = 17;
constexpr TGrid_alternatives kGridLinkClusters = 14;

// Fills request (cleared first) from the data rows `rows` (0-based) of gridList, a list
// of grid kind `kind` of holder, then writes it and tells the concordancer. Nothing is
// written without a key-word list with texts, when no source text is found (or the
// user cancels over missing ones), or when no row gives a search word. True when the
// request was written.
bool AskConcordancer(T_WholeProminorHolder& holder, TTellQuindleList& request,
                     TVMBaseLemmaMatchCapableList& gridList, TGrid_alternatives kind,
                     const std::vector<int32_t>& rows);

}  // namespace Prominor_quindle_request
