// The program entry and composition root: the foundation starts, the Qt sides of the
// ports are plugged in, and the main window opens.
#include <QApplication>
#include <QFont>

#include "app/prominor_main_window.h"
#include "foundation/tool_link/velmor_minimal.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_idle_driver.h"
#include "platform/qt/qt_message_port.h"
#include "platform/qt/qt_ports.h"
#include "platform/qt/suite_lock.h"
#include "platform/runtime/dialogs.h"
#include "platform/runtime/guarded_call.h"
#include "platform/runtime/idle_steps.h"
#include "platform/runtime/messages.h"
#include "platform/settings/velbuf.h"
#include "prominor_stuff/compared_wordlists.h"
#include "shell/core/controller_link.h"
#include "shell/core/data_module.h"
#include "shell/core/ini_file_tables.h"

#if defined(__SANITIZE_ADDRESS__)
// The debug build runs under the leak checker: what the desktop's libraries keep until
// the process ends (the session bus, the font cache) is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libfontconfig.so\n";
}
#endif

namespace {
// Exceptions that reach the event loop are reported, not fatal.
class TGuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        Vm_guard::Guarded("event", [&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};
}  // namespace

int main(int argc, char** argv) {
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Prominor"));
    QApplication::setApplicationVersion(QStringLiteral(PROMINOR_VERSION_TEXT));
    QApplication::setDesktopFileName(QStringLiteral("prominor"));

    if (!Vm_guard::Guarded("start-up", [] { Velmor_minimal::FoundationStartup(kToolProminor); })) {
        return 1;
    }
    Ini_file_tables::Startup();
    // The word-list holder compares two word lists through the key-words engine.
    Compared_wordlists::Install();
    TSuiteLock suiteLock;
    suiteLock.TryLock();

    TQtDialogs dialogs;
    Vm_dialogs::SetDialogs(&dialogs);
    TQtMessagePort messages;
    Vm_messages::SetPort(&messages);
    TQtIdleDriver idle(Vm_idle::Steps());
    TQtEventPump pump;
    TQtDesktop desktop;
    TVelmorControllerLink controller;

    // The shared data module comes first and goes last.
    TVelbufMenuSettings menuSettings;
    TDataModuleVelmorian dataModule(menuSettings);
    if (!Vm_guard::Guarded("menus", [&] {
            dataModule.Create();
            dataModule.UpdateAllMenuShortCutsFromTextbuf();
        })) {
        return 1;
    }
    Data_module::SetDataModuleVelmorian(&dataModule);

    int rc = 0;
    {
        TFormProminorWindow window({&controller, &pump, &desktop}, &messages);
        TQtFileChooser chooser(&window);
        window.SetFileChooser(&chooser);
        dialogs.SetParent(&window);
        window.Start(std::vector<std::string>(argv + 1, argv + argc));
        window.show();
        // What the settings store had to say at start-up, now that it can be shown.
        Vm_guard::Guarded("settings notices", [] { Velbuf::ShowPendingNotices(); });
        rc = QApplication::exec();
        dialogs.SetParent(nullptr);
    }
    Data_module::SetDataModuleVelmorian(nullptr);
    My_kpsmall::SetYieldPump(nullptr);
    Vm_messages::SetPort(nullptr);
    Vm_dialogs::SetDialogs(nullptr);
    Vm_guard::Guarded("shut-down", [] {
        Ini_file_tables::Shutdown();
        Velmor_minimal::FoundationShutdown();
    });
    return rc;
}
