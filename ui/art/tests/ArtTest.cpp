#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/art/Art.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kBlue = 0xFF0000FF;

struct Probe {
    const char* what;
    int x;
    int y;
    QRgb colour;
};

std::string Hex(QRgb colour) { return QString::number(colour, 16).toStdString(); }

void ExpectPixels(const QImage& image, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        EXPECT_EQ(Hex(image.pixel(p.x, p.y)), Hex(p.colour)) << p.what << " at " << p.x << ", " << p.y;
    }
}

// The picture boxes show only the top-left part of the bitmaps; beyond it only the frame may lie.
void ExpectBlankBeyond(const QImage& image, int visibleWidth, int visibleHeight) {
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    int drawn = 0;
    for (int y = 1; y < bottom; ++y) {
        for (int x = 1; x < right; ++x) {
            if ((x >= visibleWidth || y >= visibleHeight) && image.pixel(x, y) != kWhite) {
                ++drawn;
            }
        }
    }
    EXPECT_EQ(drawn, 0) << "pixels drawn where the picture box cuts the bitmap off";
}

TEST(ResultsCircuit, IsDrawnWhereTheLayoutPutsIt) {
    const QImage image = adatta::art::ResultsCircuit().toImage();
    ASSERT_EQ(image.size(), QSize(988, 407));
    ExpectPixels(image, {
                            {"background", 5, 5, kWhite},
                            {"background under the transistor", 700, 345, kWhite},
                            {"frame left", 0, 200, kBlack},
                            {"frame right", 987, 200, kBlack},
                            {"frame top", 500, 0, kBlack},
                            {"frame bottom", 500, 406, kBlack},
                            {"signal conductor, input side", 120, 96, kGreen},
                            {"signal conductor, output side", 850, 96, kGreen},
                            {"signal conductor stops at the transistor", 490, 96, kWhite},
                            {"ground conductor", 120, 216, kGreen},
                            {"ground conductor through the transistor", 490, 216, kGreen},
                            {"transistor left edge", 434, 150, kBlue},
                            {"transistor right edge", 546, 150, kBlue},
                            {"transistor top edge", 490, 69, kBlue},
                            {"transistor bottom edge", 490, 241, kBlue},
                            {"input transformer, thick stretch top", 240, 95, kBlue},
                            {"input transformer, thick stretch bottom", 240, 97, kBlue},
                            {"input transformer, above the stretch", 240, 94, kWhite},
                            {"output transformer, thick stretch", 750, 96, kBlue},
                            {"input stub, thick stroke", 321, 200, kBlue},
                            {"output stub, thick stroke", 576, 200, kBlue},
                            {"input stub, thin return to ground", 288, 320, kBlue},
                            {"input stub, dot on the signal conductor", 366, 96, kBlue},
                            {"input stub, dot on the ground conductor", 358, 216, kBlue},
                            {"ground symbol dot", 405, 216, kBlue},
                            {"feedback dot left of the transistor", 422, 96, kBlue},
                            {"feedback wire", 422, 60, kGreen},
                            {"feedback box", 453, 30, kBlue},
                        });
    ExpectBlankBeyond(image, 981, 405);
}

TEST(InputCircuit, IsDrawnInsideTheVisiblePart) {
    const QImage image = adatta::art::InputCircuit().toImage();
    ASSERT_EQ(image.size(), QSize(1059, 348));
    ExpectPixels(image, {
                            {"background", 5, 5, kWhite},
                            {"frame left", 0, 170, kBlack},
                            {"frame right", 1058, 170, kBlack},
                            {"frame top", 530, 0, kBlack},
                            {"frame bottom", 530, 347, kBlack},
                            {"upper wire", 100, 110, kGreen},
                            {"lower wire", 100, 250, kGreen},
                            {"upper wire stops at the transistor", 525, 110, kWhite},
                            {"transistor left edge", 465, 150, kBlue},
                            {"transistor right edge", 585, 150, kBlue},
                            {"input stub's dot on the upper wire", 358, 110, kBlue},
                            {"output stub's dot on the lower wire", 682, 250, kBlue},
                        });
    ExpectBlankBeyond(image, 1053, 341);
}

TEST(WindowIcon, IsATargetAtBothSizes) {
    const QIcon icon = adatta::art::WindowIcon();
    for (int side : {16, 32}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        const QImage image = icon.pixmap(side, side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        EXPECT_EQ(Hex(image.pixel(side / 2, side / 2)), Hex(0xFFFFFF00)) << "yellow centre";
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "transparent corner";
    }
}

TEST(Fish, IsTheSmallBevelledPicture) {
    const QImage image = adatta::art::Fish().toImage();
    ASSERT_EQ(image.size(), QSize(24, 22));
    ExpectPixels(image, {
                            {"lit top-left edge", 0, 0, kWhite},
                            {"shaded bottom-right edge", 23, 21, kBlack},
                        });
}

}  // namespace
