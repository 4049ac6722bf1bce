#include "ui/ChartCurves.h"

#include <QChart>
#include <QGuiApplication>
#include <QLineSeries>
#include <QList>
#include <QLogValueAxis>
#include <QPointF>
#include <QPointer>
#include <QScreen>
#include <QValueAxis>

#include <algorithm>
#include <utility>

#include "commands/Decimation.h"

namespace adatta::ui {
namespace {

// Columns to thin for without a screen to measure.
constexpr int kColumnsWithoutScreen = 2000;

// Curves thinned for as many columns as the screen is wide stay exact however the plot is resized on it,
// so a window that changes size (a longer readout) costs no pass over the points.
int ScreenColumns() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? std::max(screen->virtualSize().width(), 1) : kColumnsWithoutScreen;
}

// Keeps the series' points in step with the x axis's range and the plot's width. A child of the chart,
// so it goes with it.
class LongCurves : public QObject {
public:
    LongCurves(QChart& chart, QAbstractAxis* x, std::size_t count, CurveX xAt, const std::vector<LongCurve>& curves)
        : QObject(&chart), m_chart(chart), m_x(x), m_count(count), m_xAt(std::move(xAt)) {
        for (const LongCurve& curve : curves) {
            m_series.emplace_back(curve.series);
            m_ys.push_back(curve.y);
        }
    }

    void Show() {
        double lo = 0.0;
        double hi = 0.0;
        PlotScale scale = PlotScale::Linear;
        if (const auto* log = qobject_cast<const QLogValueAxis*>(m_x)) {
            lo = log->min();
            hi = log->max();
            scale = PlotScale::Logarithmic;
        } else if (const auto* linear = qobject_cast<const QValueAxis*>(m_x)) {
            lo = linear->min();
            hi = linear->max();
        }
        const int columns = std::max(static_cast<int>(m_chart.plotArea().width()), ScreenColumns());
        if (m_shown && lo == m_lo && hi == m_hi && columns <= m_columns) {
            return;
        }
        m_shown = true;
        m_lo = lo;
        m_hi = hi;
        m_columns = columns;
        const std::vector<std::vector<PlotPoint>> kept = DecimateColumns(m_count, m_xAt, m_ys, lo, hi, columns, scale);
        for (std::size_t k = 0; k < m_series.size(); ++k) {
            if (m_series[k].isNull()) {
                continue;
            }
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(kept[k].size()));
            for (const PlotPoint& p : kept[k]) {
                points.append({p.x, p.y});
            }
            m_series[k]->replace(points);
        }
    }

private:
    QChart& m_chart;
    QAbstractAxis* m_x;
    std::size_t m_count;
    CurveX m_xAt;
    std::vector<QPointer<QLineSeries>> m_series;
    std::vector<CurveY> m_ys;
    bool m_shown = false;
    double m_lo = 0.0;
    double m_hi = 0.0;
    int m_columns = 0;
};

}  // namespace

void AddLongCurves(QChart& chart, QAbstractAxis* x, QAbstractAxis* y, std::size_t count, CurveX xAt,
                   const std::vector<LongCurve>& curves) {
    for (const LongCurve& curve : curves) {
        chart.addSeries(curve.series);
        curve.series->attachAxis(x);
        curve.series->attachAxis(y);
    }
    auto* shown = new LongCurves(chart, x, count, std::move(xAt), curves);
    const auto show = [shown] { shown->Show(); };
    if (const auto* log = qobject_cast<const QLogValueAxis*>(x)) {
        QObject::connect(log, &QLogValueAxis::rangeChanged, shown, show);
    } else if (const auto* linear = qobject_cast<const QValueAxis*>(x)) {
        QObject::connect(linear, &QValueAxis::rangeChanged, shown, show);
    }
    QObject::connect(&chart, &QChart::plotAreaChanged, shown, show);
    shown->Show();
}

}  // namespace adatta::ui
