/*
 * A first-in, first-out queue of callbacks, with an optional wake call on posting.
 */
#include "platform/runtime/idle_steps.h"

void TIdleSteps::Post(Step step) {
    fSteps.push_back(std::move(step));
    if (fWake) fWake();
}

bool TIdleSteps::RunOne() {
    if (fSteps.empty()) return false;
    Step step = std::move(fSteps.front());
    // The step leaves the queue before it runs, so a throwing step is not repeated.
    fSteps.pop_front();
    if (step) step();
    return true;
}

size_t TIdleSteps::RunAll() {
    size_t n = 0;
    while (RunOne()) ++n;
    return n;
}

namespace Vm_idle {
TIdleSteps& Steps() {
    static TIdleSteps steps;
    return steps;
}
}  // namespace Vm_idle
