#include "ui/ChartAxes.h"

#include <QCategoryAxis>
#include <QChart>
#include <QLogValueAxis>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <vector>

namespace adatta::ui {
namespace {

// Room a tick's label needs along the axis, in pixels, and how many parts before the plot is laid out.
constexpr double kPixelsPerHorizontalTick = 80.0;
constexpr double kPixelsPerVerticalTick = 40.0;
constexpr int kFewestParts = 2;
constexpr int kPartsBeforeLayout = 6;

int Parts(const QChart& chart, Qt::Orientation orientation) {
    const QRectF area = chart.plotArea();
    const double length = orientation == Qt::Horizontal ? area.width() : area.height();
    const double room = orientation == Qt::Horizontal ? kPixelsPerHorizontalTick : kPixelsPerVerticalTick;
    if (!(length > room)) {
        return kPartsBeforeLayout;
    }
    return std::max(kFewestParts, static_cast<int>(length / room));
}

// The category axis shows the ticks: one category ends at each, labelled on it, and draws its grid line.
// On a logarithmic ruler its values are log10 of the axis's.
void ShowTicks(QCategoryAxis& ruler, const std::vector<Tick>& ticks, bool logarithmic) {
    for (const QString& label : ruler.categoriesLabels()) {
        ruler.remove(label);
    }
    ruler.setStartValue(ruler.min());
    for (const Tick& tick : ticks) {
        ruler.append(QString::fromStdString(tick.label), logarithmic ? std::log10(tick.value) : tick.value);
    }
}

QCategoryAxis* NewRuler(const QString& title) {
    auto* ruler = new QCategoryAxis;
    ruler->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    ruler->setTitleText(title);
    return ruler;
}

// Takes the ticks again now and whenever the range or the plot's size changes.
void KeepTicks(QChart& chart, QCategoryAxis* ruler, Qt::Orientation orientation, TickNumbers numbers,
               bool logarithmic) {
    const auto update = [&chart, ruler, orientation, numbers, logarithmic] {
        const int parts = Parts(chart, orientation);
        const double lo = ruler->min();
        const double hi = ruler->max();
        ShowTicks(*ruler,
                  logarithmic ? LogTicks(std::pow(10.0, lo), std::pow(10.0, hi), parts, numbers)
                              : LinearTicks(lo, hi, parts, numbers),
                  logarithmic);
    };
    QObject::connect(ruler, &QValueAxis::rangeChanged, ruler, update);
    QObject::connect(&chart, &QChart::plotAreaChanged, ruler, update);
    update();
}

}  // namespace

QValueAxis* AddRoundAxis(QChart& chart, Qt::Alignment alignment, double lo, double hi, const QString& title,
                         TickNumbers numbers) {
    QCategoryAxis* axis = NewRuler(title);
    axis->setRange(lo, hi);
    chart.addAxis(axis, alignment);
    KeepTicks(chart, axis, axis->orientation(), numbers, false);
    return axis;
}

QLogValueAxis* AddLogAxis(QChart& chart, Qt::Alignment alignment, double lo, double hi, const QString& title,
                          TickNumbers numbers) {
    auto* axis = new QLogValueAxis;
    axis->setBase(10.0);
    axis->setRange(lo, hi);
    axis->setTitleText(title);
    chart.addAxis(axis, alignment);
    axis->setVisible(false);

    QCategoryAxis* ruler = NewRuler(title);
    ruler->setRange(std::log10(lo), std::log10(hi));
    chart.addAxis(ruler, alignment);
    QObject::connect(axis, &QLogValueAxis::rangeChanged, ruler, [ruler](qreal min, qreal max) {
        if (min > 0 && max > min) {
            ruler->setRange(std::log10(min), std::log10(max));
        }
    });
    KeepTicks(chart, ruler, axis->orientation(), numbers, true);
    return axis;
}

}  // namespace adatta::ui
