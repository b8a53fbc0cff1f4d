/*
 * Runs idle steps one per timer shot, so the event loop gets a turn between them.
 */
#include "platform/qt/qt_idle_driver.h"

#include "platform/runtime/guarded_call.h"
#include "platform/runtime/idle_steps.h"

TQtIdleDriver::TQtIdleDriver(TIdleSteps& steps) : fSteps(steps) {
    fTimer.setSingleShot(true);
    fTimer.setInterval(0);
    QObject::connect(&fTimer, &QTimer::timeout, [this] { runOne(); });
    fSteps.SetWakeHook([this] {
        if (!fTimer.isActive()) fTimer.start();
    });
    // Steps posted before the hook was set woke nothing, so they are picked up here.
    if (fSteps.Pending() > 0) fTimer.start();
}

// The hook captures this and must not outlive the driver.
TQtIdleDriver::~TQtIdleDriver() { fSteps.SetWakeHook(nullptr); }

void TQtIdleDriver::runOne() {
    Vm_guard::Guarded("idle step", [this] { fSteps.RunOne(); });
    // The step may have posted another and started the timer already.
    if (fSteps.Pending() > 0 && !fTimer.isActive()) fTimer.start();
}
