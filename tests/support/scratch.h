// Test helpers: a scratch folder removed at the end of the test, and a guard
// that gives a test its own settings store, message port and dialogs.
#pragma once

#include <memory>
#include <string>

#include "platform/runtime/dialogs.h"
#include "platform/runtime/messages.h"

class TScratchDir {
public:
    TScratchDir();
    ~TScratchDir();
    const std::string& Path() const { return fPath; }
    std::string File(const std::string& name) const { return fPath + "/" + name; }

private:
    std::string fPath;
};

// Installs an in-memory settings store, a recording message port, scripted
// dialogs and a fresh temporary folder; restores the defaults afterwards.
class TEnvironmentGuard {
public:
    TEnvironmentGuard();
    ~TEnvironmentGuard();
    TRecordingMessagePort port;
    TScriptedDialogs dialogs;
    TScratchDir temp;
};
