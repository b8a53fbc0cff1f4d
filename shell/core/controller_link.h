// The window's link to the suite's controller, as a port. The program's link goes
// through the foundation's controller link (foundation/tool_link/velmor_minimal.h):
// with no controller running nothing is posted. Tests record what the forms send.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/runtime/globals.h"

class IControllerLink {
public:
    virtual ~IControllerLink() = default;
    // Starts the controller when it does not run; true when it runs afterwards.
    virtual bool StartController() = 0;
    // Posts a command code; false when nothing was posted.
    virtual bool PostCommand(uint32_t code) = 0;
    virtual void RegisterMainToolWindow() = 0;
    // Marks a child window of the tool as active; 0 clears it.
    virtual void SetActiveChildToolWindow(TWindowId w) = 0;
};

// The program's link: Velmor_minimal and the settings library's window registry.
class TVelmorControllerLink : public IControllerLink {
public:
    bool StartController() override;
    bool PostCommand(uint32_t code) override;
    void RegisterMainToolWindow() override;
    void SetActiveChildToolWindow(TWindowId w) override;
};

// Records every call; the controller counts as running.
class TRecordingControllerLink : public IControllerLink {
public:
    bool StartController() override {
        ++starts;
        return true;
    }
    bool PostCommand(uint32_t code) override {
        codes.push_back(code);
        return true;
    }
    void RegisterMainToolWindow() override { ++registrations; }
    void SetActiveChildToolWindow(TWindowId w) override { activeChild = w; }

    int starts = 0;
    int registrations = 0;
    std::vector<uint32_t> codes;
    TWindowId activeChild = 0;
};
