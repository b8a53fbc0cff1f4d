// One-shot steps that run when the message loop is idle, in the order they were
// posted; each runs once. The window layer drives them from its event loop
// (platform/qt/qt_idle_driver.h); tests run them by hand with RunAll.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

class TIdleSteps {
public:
    using Step = std::function<void()>;
    // Queues a step; the wake hook (if any) tells the event loop there is work.
    void Post(Step step);
    // Runs the oldest step; false when none was waiting. A step may post more.
    bool RunOne();
    // Runs the steps waiting now and those they post; returns how many ran.
    size_t RunAll();
    size_t Pending() const { return fSteps.size(); }
    void Clear() { fSteps.clear(); }
    // Called after every Post; the event-loop driver installs it.
    void SetWakeHook(std::function<void()> wake) { fWake = std::move(wake); }

private:
    std::deque<Step> fSteps;
    std::function<void()> fWake;
};

namespace Vm_idle {
// The program-wide idle steps.
TIdleSteps& Steps();
}  // namespace Vm_idle
