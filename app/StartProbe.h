#pragma once

class QApplication;

namespace adatta::app {

// For scripts/measure-start.sh: with ADATTA_START_PROBE set to the launch time (nanoseconds since the
// epoch), prints the time from launch to the first window on screen and the resident memory at that
// moment, then ends the program. Without the variable it does nothing.
void WatchStart(QApplication& app);

}  // namespace adatta::app
