/*
 * Gives a test a uniquely named folder and swaps process-wide state for test doubles while a guard
 * lives; teardown installs defaults, not the earlier values, so guards must not overlap.
 */
#include "support/scratch.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/runtime/globals.h"
#include "platform/settings/velbuf.h"

TScratchDir::TScratchDir() {
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/prominor-test-XXXXXX";
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    fPath = tmpl;
}

TScratchDir::~TScratchDir() {
    // With an error_code, remove_all reports a failed removal without throwing filesystem_error,
    // which would end the program from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(fPath, ec);
}

TEnvironmentGuard::TEnvironmentGuard() {
    Velbuf::SetLibrary(std::make_unique<TSettingsLibrary>());
    Velbuf::SetShellWnd(0, false);
    Vm_messages::SetPort(&port);
    Vm_dialogs::SetDialogs(&dialogs);
    Velmor_paths::SetTempPathForTesting(temp.Path());
    My_types_mini::current_tool_var = kToolProminor;
    My_types_mini::global_cancel_state = 0;
    Wdef_mini::global_own_HWnd = 0;
}

TEnvironmentGuard::~TEnvironmentGuard() {
    // Members outlive this body, so the pointers are withdrawn while port and dialogs still exist.
    Vm_messages::SetPort(nullptr);
    Vm_dialogs::SetDialogs(nullptr);
    Velbuf::SetShellWnd(0, false);
    Velbuf::SetLibrary(std::make_unique<TSettingsLibrary>());
    Velmor_paths::SetTempPathForTesting("");
    Wdef_mini::global_own_HWnd = 0;
    My_types_mini::global_cancel_state = 0;
}
