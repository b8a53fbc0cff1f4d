// Drives the program-wide idle steps (platform/runtime/idle_steps.h) from the Qt
// event loop: when a step is posted, a zero-time timer runs one step once the
// pending events are processed, and re-arms while steps remain.
#pragma once

#include <QTimer>

class TIdleSteps;

class TQtIdleDriver {
public:
    // Installs itself as the steps' wake hook; uninstalls on destruction.
    explicit TQtIdleDriver(TIdleSteps& steps);
    ~TQtIdleDriver();

private:
    void runOne();
    TIdleSteps& fSteps;
    QTimer fTimer;
};
