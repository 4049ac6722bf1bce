#include "app/StartProbe.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace adatta::app {
namespace {

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The first expose of a window paints it; the queued call after it sees the painted window.
class FirstExpose : public QObject {
public:
    FirstExpose(QApplication& app, long long launchNs) : QObject(&app), m_launchNs(launchNs) {}

protected:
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
        const double ms =
            static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() - m_launchNs) / 1e6;
        std::printf("start_ms=%.1f rss_kib=%ld\n", ms, ResidentKiB());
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
    app.installEventFilter(new FirstExpose(app, std::atoll(launch)));
}

}  // namespace adatta::app
