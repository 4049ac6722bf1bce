/*
 * When ADATTA_START_PROBE is set, WatchStart adds a FirstExpose filter to the application, and
 * that filter sees every event delivered anywhere in the program. It waits for the first Expose of
 * a window that reports itself exposed, then queues Report with a zero-delay timer so Report runs
 * after that expose has been handled. Report prints the wall time since launch, the resident
 * memory and the CPU time on one line, then ends the event loop with status 0.
 */
#include "app/StartProbe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace adatta::app {
namespace {

// Reads the VmRSS line of /proc/self/status; stol skips the spaces after the prefix and stops at
// the " kB" unit; -1 when no such line is read.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind from position 0 only matches at the start of the line, so this is a prefix test.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// User plus system time so far: unlike the wall clock, barely moved by other programs on the machine.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The first expose of a window paints it; the queued call after it sees the painted window.
class FirstExpose : public QObject {
public:
    FirstExpose(QApplication& app, long long launchNs) : QObject(&app), m_launchNs(launchNs) {}

protected:
    // Returning false in every case passes each event on to its target, so the filter only
    // watches; m_seen keeps the report to the first qualifying expose.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_seen && event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] { Report(); });
        }
        return false;
    }

private:
    void Report() const {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        // The launch time is compared with system_clock, the wall clock since the epoch, so the
        // script must stamp the variable on that same clock.
        const double ms =
            static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - m_launchNs) / 1e6;
        std::printf("start_ms=%.1f rss_kib=%ld cpu_ms=%.1f\n", ms, ResidentKiB(), CpuMs());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    long long m_launchNs;
    bool m_seen = false;
};

}  // namespace

void WatchStart(QApplication& app) {
    const char* launch = std::getenv("ADATTA_START_PROBE");
    if (launch == nullptr) {
        return;
    }
    // The filter is parented to app in its constructor, so the application owns and deletes it.
    app.installEventFilter(new FirstExpose(app, std::atoll(launch)));
}

}  // namespace adatta::app
