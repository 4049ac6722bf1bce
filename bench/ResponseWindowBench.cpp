// The response window, offscreen, with a sweep of 1,000,000 points: "Calcola" until the gain chart is
// painted (goal under 1 s beside the sweep's own time, BM_SweepMillion, and under 300 MB: the peakMB
// counter, read from a run of this benchmark alone), and a move of the pointer over the chart until the
// readout and the chart are painted again (goal under 50 ms).
#include <QApplication>
#include <QChartView>
#include <QLineEdit>
#include <QMouseEvent>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>

#include "commands/Commands.h"
#include "commands/DesignDocument.h"
#include "commands/MemoryViews.h"
#include "ui/ResponseWindow.h"

namespace adatta::bench {
namespace {

// One application for the whole run, on the offscreen platform unless another is asked for; left to the
// end of the process, as its windows may be.
void EnsureApplication() {
    static int argc = 1;
    static char name[] = "adatta_bench";
    static char* argv[] = {name, nullptr};
    static const QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// The input window's values matched and designed, and the response window over them.
struct DesignedWindow {
    DesignedWindow() {
        MatchCommand(document, input);
        DesignCommand(document, *input.ResultsWindow());
        window = std::make_unique<ui::ResponseWindow>(ui::AnalysisContext{document, quiet});
        window->show();
        window->findChild<QLineEdit*>(QStringLiteral("PointsField"))->setText(QStringLiteral("1000000"));
    }

    [[nodiscard]] QChartView& Gain() const { return *window->findChild<QChartView*>(QStringLiteral("GainChart")); }

    DesignDocument document;
    ui::MessageService quiet = [](QWidget*, const QString&) {};
    MemoryInputView input;
    std::unique_ptr<ui::ResponseWindow> window;
};

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_PlotMillion(benchmark::State& state) {
    EnsureApplication();
    DesignedWindow designed;
    for (auto _ : state) {
        designed.window->Recompute();
        designed.Gain().viewport()->repaint();
    }
    state.counters["peakMB"] = PeakMegabytes();
}
BENCHMARK(BM_PlotMillion)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HoverMillion(benchmark::State& state) {
    EnsureApplication();
    DesignedWindow designed;
    designed.window->Recompute();
    QWidget& viewport = *designed.Gain().viewport();
    viewport.repaint();
    int step = 0;
    for (auto _ : state) {
        const QPointF at(100 + (step++ % 7) * 100, viewport.height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, at, viewport.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&viewport, &move);
        QApplication::processEvents();
        viewport.repaint();
    }
}
BENCHMARK(BM_HoverMillion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace adatta::bench
