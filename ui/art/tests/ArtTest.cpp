/*
 * Checks the artwork against how the build renders it. Pixel probes check that each diagram has
 * its frame, wires and parts at fixed places, and that nothing is drawn where the picture boxes
 * cut the bitmap off. The English diagrams are compared with the Italian ones, and the icon and
 * fish are checked at a few pixels. art::Drawing is checked three ways: its runs must give back
 * the SVG rendering exactly, painting any area band by band must match the whole image, and stored
 * data that is not a whole picture must come out null.
 */
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "commands/Catalogue.h"
#include "ui/art/Art.h"

namespace {

// Colours as QImage::pixel reads them from an RGB32 image, so the alpha byte is always 0xFF.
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

// Colours are compared as hex strings so that a failure prints, for example, "ff008000" rather
// than a decimal number.
std::string Hex(QRgb colour) { return QString::number(colour, 16).toStdString(); }

// Every probe is checked and reported on its own, with its name and place, so one failure does not
// hide the others.
void ExpectPixels(const QImage& image, const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        EXPECT_EQ(Hex(image.pixel(p.x, p.y)), Hex(p.colour)) << p.what << " at " << p.x << ", " << p.y;
    }
}

// The picture boxes show only the top-left part of the bitmaps; beyond it only the frame may lie.
void ExpectBlankBeyond(const QImage& image, int visibleWidth, int visibleHeight) {
    // The outermost row and column are skipped because the frame lies there.
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    int drawn = 0;
    for (int y = 1; y < bottom; ++y) {
        for (int x = 1; x < right; ++x) {
            // A pixel fails when it is in the cut-off part (right of visibleWidth or below
            // visibleHeight) and is not white. For the results diagram, 988 wide with 981 visible,
            // columns 981 to 986 must be blank.
            if ((x >= visibleWidth || y >= visibleHeight) && image.pixel(x, y) != kWhite) {
                ++drawn;
            }
        }
    }
    EXPECT_EQ(drawn, 0) << "pixels drawn where the picture box cuts the bitmap off";
}

TEST(ResultsCircuit, IsDrawnWhereTheLayoutPutsIt) {
    const QImage image = adatta::art::ResultsCircuit().toImage();
    // These sizes must match the ones given in Art.h, since the layout shows the bitmaps unscaled.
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

// The English diagrams are the Italian ones with other texts: the wires and frame (green and black) stay
// pixel for pixel, the texts differ, and Italian comes back as it was.
TEST(Diagrams, EnglishVariantsShareTheGeometry) {
    using adatta::catalogue::Language;
    // The lambdas capture nothing, so they convert to plain function pointers.
    const struct {
        const char* name;
        QImage (*draw)();
    } diagrams[] = {{"input", [] { return adatta::art::InputCircuit().toImage(); }},
                    {"results", [] { return adatta::art::ResultsCircuit().toImage(); }}};
    for (const auto& diagram : diagrams) {
        SCOPED_TRACE(diagram.name);
        const QImage italian = diagram.draw();
        // The language is read each time a diagram is asked for. Italian is set back before any
        // assertion, so a failing ASSERT cannot leave later tests running in English.
        adatta::catalogue::SetLanguage(Language::English);
        const QImage english = diagram.draw();
        adatta::catalogue::SetLanguage(Language::Italian);
        ASSERT_EQ(english.size(), italian.size());
        int textPixels = 0;
        for (int y = 0; y < italian.height(); ++y) {
            for (int x = 0; x < italian.width(); ++x) {
                const QRgb it = italian.pixel(x, y);
                // Only green and black pixels must match. Text pixels, and anything they touch,
                // may differ.
                if (it == kGreen || it == kBlack) {
                    ASSERT_EQ(english.pixel(x, y), it) << x << "," << y;
                }
                textPixels += english.pixel(x, y) != it ? 1 : 0;
            }
        }
        // More than 500 differing pixels show that the texts were actually replaced.
        EXPECT_GT(textPixels, 500);
        // Drawing again after switching back must give the Italian image unchanged.
        EXPECT_EQ(diagram.draw(), italian);
    }
}

TEST(WindowIcon, IsATargetAtBothSizes) {
    const QIcon icon = adatta::art::WindowIcon();
    for (int side : {16, 32}) {
        SCOPED_TRACE(side);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(side, side)));
        const QImage image = icon.pixmap(side, side).toImage();
        ASSERT_EQ(image.size(), QSize(side, side));
        // 0xFFFFFF00 is opaque yellow. Premultiplication leaves an opaque pixel as it is.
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

// The stored runs give back the build's rendering pixel for pixel, and painting any part of them, band
// by band, puts exactly those pixels where the whole image would.
TEST(Drawing, PaintsTheRenderedSvgPixelForPixel) {
    // Each Case holds its Drawing by value, so the loop works on copies of the spans over the
    // resource data.
    struct Case {
        const char* svg;
        adatta::art::Drawing drawing;
    };
    for (const Case& c : {Case{"input-circuit.svg", adatta::art::InputCircuitDrawing()},
                          Case{"results-circuit.svg", adatta::art::ResultsCircuitDrawing()}}) {
        SCOPED_TRACE(c.svg);
        ASSERT_FALSE(c.drawing.IsNull());
        QImage rendered(c.drawing.Size(), QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter svg(&rendered);
        // The rendering is done the same way DrawArt.cpp does it: RGB32, filled white, drawn at
        // the drawing's own pixel size.
        QSvgRenderer(QStringLiteral(ADATTA_ART_SOURCE "/") + QString::fromLatin1(c.svg))
            .render(&svg, QRectF(QPointF(0, 0), QSizeF(c.drawing.Size())));
        svg.end();
        // Equality here means the runs lost nothing.
        EXPECT_EQ(c.drawing.ToImage(), rendered);

        // Areas across band edges, a single pixel, and one reaching past the picture.
        for (const QRect area : {QRect(0, 0, 1, 1), QRect(17, 5, 301, 40), QRect(200, 300, 2000, 2000)}) {
            QImage canvas(c.drawing.Size() + QSize(10, 10), QImage::Format_RGB32);
            // The canvas starts red, and it is 10 pixels larger than the drawing, so any pixel
            // painted outside the area or past the picture shows up.
            canvas.fill(Qt::red);
            QPainter painter(&canvas);
            c.drawing.Paint(painter, QPoint(7, 3), area);
            painter.end();
            QImage expected(canvas.size(), QImage::Format_RGB32);
            expected.fill(Qt::red);
            QPainter whole(&expected);
            // The expected image is the whole rendering, clipped to the part of the area inside
            // the picture and moved by the same 7,3 offset.
            whole.setClipRect(area.intersected(QRect(QPoint(0, 0), c.drawing.Size())).translated(7, 3));
            whole.drawImage(QPoint(7, 3), rendered);
            whole.end();
            EXPECT_EQ(canvas, expected) << area.x() << "," << area.y() << " " << area.width() << "x" << area.height();
        }
    }
}

TEST(Drawing, StoredDataThatIsNotAWholePictureIsNull) {
    // 3 x 2, two colours: row 0 = 2 white + 1 black, row 1 = 3 black.
    const std::vector<std::uint32_t> good{3, 2, 2, 0xFFFFFFFF, 0xFF000000, 0, 2, 3, 2, 1 | (1 << 16), 3 | (1 << 16)};
    const auto bytes = [](std::vector<std::uint32_t> words) {
        std::vector<std::uint8_t> out(words.size() * 4);
        std::memcpy(out.data(), words.data(), out.size());
        return out;
    };
    const std::vector<std::uint8_t> stored = bytes(good);
    const QImage image = adatta::art::Drawing(stored).ToImage();
    ASSERT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(image.pixel(1, 0), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(2, 0), 0xFF000000);
    EXPECT_EQ(image.pixel(0, 1), 0xFF000000);

    // The same bytes one byte off a word boundary read the same.
    std::vector<std::uint8_t> shifted(stored.size() + 1);
    std::memcpy(shifted.data() + 1, stored.data(), stored.size());
    // subspan(1) leaves the data misaligned, which takes the constructor's copying path.
    EXPECT_EQ(adatta::art::Drawing(std::span(shifted).subspan(1)).ToImage(), image);

    struct Bad {
        const char* what;
        std::vector<std::uint32_t> words;
    };
    // The cases fail as follows. "no header": 8 bytes, fewer than 12. "a row one pixel short": row
    // 1 fills 2 pixels, not 3. "a colour outside the palette": index 2 with only 2 colours. "runs
    // missing": the last row start, 3, differs from the 2 runs. "rows out of order": row start 3
    // lies past the 2 runs. "no width": width 0.
    const std::vector<Bad> bad = {
        {"no header", {3, 2}},
        {"a row one pixel short", {3, 2, 2, 0xFFFFFFFF, 0xFF000000, 0, 2, 3, 2, 1 | (1 << 16), 2 | (1 << 16)}},
        {"a colour outside the palette", {3, 2, 2, 0xFFFFFFFF, 0xFF000000, 0, 2, 3, 2, 1 | (2 << 16), 3}},
        {"runs missing", {3, 2, 2, 0xFFFFFFFF, 0xFF000000, 0, 2, 3, 2, 1 | (1 << 16)}},
        {"rows out of order", {3, 2, 2, 0xFFFFFFFF, 0xFF000000, 0, 3, 2, 2, 1 | (1 << 16)}},
        {"no width", {0, 2, 2, 0xFFFFFFFF, 0xFF000000, 0, 0, 0}},
    };
    for (const Bad& b : bad) {
        EXPECT_TRUE(adatta::art::Drawing(bytes(b.words)).IsNull()) << b.what;
    }
}

}  // namespace
