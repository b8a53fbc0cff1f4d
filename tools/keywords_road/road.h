// The key-words window's road without a window: the key words of each text word list
// against the reference word list, computed by the key-words holder as a batch; each
// list saved as DIR/<text>.kws and exported as DIR/<text>.txt; per text its running
// words, the reference's, the number of key words, the time of each phase and the peak
// memory are printed.
#pragma once

#include "road_options.h"

// Exit status: 0 done, 1 a text, the reference or an output failed.
int RunRoad(const TOptions& options);
