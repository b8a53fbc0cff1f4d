/*
 * Remembers the first SIGINT or SIGTERM in a signal-safe flag and raises the shared cancel state,
 * which Interrupted can raise again later.
 */
#include "platform/runtime/interrupts.h"

#include <signal.h>
#include <unistd.h>

#include "platform/runtime/globals.h"

namespace {

volatile sig_atomic_t gSignal = 0;

void onSignal(int sig) {
    // _exit may be called from a signal handler, unlike exit; it runs no destructors or atexit
    // functions.
    if (gSignal != 0) _exit(128 + sig);
    gSignal = sig;
    My_types_mini::global_cancel_state = 3;
}

}  // namespace

namespace Interrupts {

void InstallInterruptHandlers() {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

int InterruptSignal() { return gSignal; }

int InterruptExitCode() { return gSignal == 0 ? 0 : 128 + gSignal; }

bool Interrupted() {
    if (gSignal == 0) return false;
    My_types_mini::global_cancel_state = 3;
    return true;
}

}  // namespace Interrupts
