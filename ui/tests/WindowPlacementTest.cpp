#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/WindowPlacement.h"

namespace adatta::ui {
namespace {

// A 1366 × 768 screen, and a frame with a title bar as desktops draw it.
const QRect kScreen(0, 0, 1366, 768);
const QMargins kFrame(4, 32, 4, 4);

struct PlaceCase {
    const char* name;
    QRect available;
    QRect anchor;
    QSize preferred;
    QRect expected;
};

class PlaceBesideTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceBesideTest, FitsTheScreenBesideTheInputWindow) {
    const PlaceCase& c = GetParam();
    const QRect placed = PlaceBeside(c.available, c.anchor, c.preferred, kFrame);
    EXPECT_EQ(placed, c.expected);
    EXPECT_TRUE(c.available.contains(placed.marginsAdded(kFrame))) << "frame and all on the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceBesideTest,
    ::testing::Values(
        // Room on the right of a 600-pixel input window: the new one starts where it ends.
        PlaceCase{"RightOfTheInputWindow", kScreen, QRect(0, 0, 600, 500), QSize(700, 500), QRect(604, 32, 700, 500)},
        // Room on the left only.
        PlaceCase{"LeftOfTheInputWindow", kScreen, QRect(800, 100, 566, 500), QSize(600, 400),
                  QRect(196, 132, 600, 400)},
        // 1100 × 820 is taller than the screen: shortened to fit with its title bar, and against the far
        // edge, covering as little of the input window as it can.
        PlaceCase{"TooLargeForTheScreen", kScreen, QRect(0, 0, 520, 600), QSize(1100, 820), QRect(262, 32, 1100, 732)},
        // A panel at the top: the window stays below it; an anchor low on the screen does not push it off.
        PlaceCase{"BelowAPanelAndAboveTheEdge", QRect(0, 27, 1366, 741), QRect(0, 500, 400, 200), QSize(600, 500),
                  QRect(404, 264, 600, 500)},
        // No input window on screen: centred.
        PlaceCase{"CentredWithoutAnchor", kScreen, QRect(), QSize(400, 300), QRect(483, 248, 400, 300)}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// What the user made of a window is what it opens with next time.
TEST(KeepPlacement, ANewWindowOpensWhereTheLastOneWasLeft) {
    QSettings().remove(QStringLiteral("windows/PlacedWindow"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QWidget first;
        first.setObjectName(QStringLiteral("PlacedWindow"));
        KeepPlacement(first, QSize(5000, 300));
        EXPECT_LE(first.width(), screen.width()) << "fitted to the screen";
        first.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
        first.setGeometry(QRect(screen.topLeft() + QPoint(40, 50), QSize(320, 240)));
        QApplication::processEvents();
    }
    QWidget second;
    second.setObjectName(QStringLiteral("PlacedWindow"));
    KeepPlacement(second, QSize(700, 500));
    EXPECT_EQ(second.size(), QSize(320, 240));
    EXPECT_EQ(second.pos(), screen.topLeft() + QPoint(40, 50));
}

}  // namespace
}  // namespace adatta::ui
