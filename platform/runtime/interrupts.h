// Ctrl-C and SIGTERM for the command-line programs: the first signal asks the running
// computation to stop (the cancel state becomes 3) and is remembered, so that the program
// can remove what it made and exit with 128 + the signal's number; a second signal ends
// the program at once.
#pragma once

namespace Interrupts {

// Installs the handlers for SIGINT and SIGTERM.
void InstallInterruptHandlers();
// The signal that asked the program to stop; 0 none.
int InterruptSignal();
// 130 after SIGINT, 143 after SIGTERM; 0 when no signal came.
int InterruptExitCode();
// Sets the cancel state again when a signal came (a computation clears it as it starts);
// true when a signal came.
bool Interrupted();

}  // namespace Interrupts
