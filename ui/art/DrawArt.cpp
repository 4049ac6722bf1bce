// Build step: renders one SVG drawing at its own pixel size into raw pixels, the form the program shows
// it in. Done at build time so that the program neither parses nor renders SVG when it starts.
//
//   adatta_draw_art SVG WIDTH HEIGHT opaque|transparent OUT [TEXTS]
//
// TEXTS draws a variant in another language from the same SVG: each line "Italian<TAB>English[<TAB>x,y]"
// replaces the text of the <text> elements that read the Italian (only the one at x,y when given). A line
// that replaces nothing fails the build, so the table cannot drift away from the drawing.
// opaque: RGB32 on white (the diagrams); transparent: premultiplied ARGB32 on nothing (the icon).
// OUT.rgba holds the image's rows top to bottom, 4 bytes a pixel, in the machine's byte order.
// OUT.runs holds it as runs of palette colours, 32-bit words in the machine's byte order: width,
// height, the number of colours, the colours, each row's first run (and one past the last), then the
// runs, each a length in the low 16 bits and a colour index above (art::Drawing reads it).
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// The image as runs of palette colours (the layout above); empty when it does not fit that layout.
QByteArray Runs(const QImage& image) {
    std::vector<std::uint32_t> palette;
    std::map<QRgb, std::uint32_t> index;
    std::vector<std::uint32_t> rowStarts{0};
    std::vector<std::uint32_t> runs;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            int end = x + 1;
            while (end < image.width() && row[end] == row[x]) {
                ++end;
            }
            const auto [found, added] = index.try_emplace(row[x], static_cast<std::uint32_t>(palette.size()));
            if (added) {
                palette.push_back(row[x]);
            }
            runs.push_back(static_cast<std::uint32_t>(end - x) | (found->second << 16));
            x = end;
        }
        rowStarts.push_back(static_cast<std::uint32_t>(runs.size()));
    }
    if (image.width() > 65535 || palette.size() > 65535) {
        return {};
    }
    std::vector<std::uint32_t> words{static_cast<std::uint32_t>(image.width()),
                                     static_cast<std::uint32_t>(image.height()),
                                     static_cast<std::uint32_t>(palette.size())};
    for (const auto* part : {&palette, &rowStarts, &runs}) {
        words.insert(words.end(), part->begin(), part->end());
    }
    return {reinterpret_cast<const char*>(words.data()), static_cast<qsizetype>(words.size() * sizeof(std::uint32_t))};
}

// The SVG with its texts replaced as TEXTS says; empty, with a message on stderr, when a line is malformed
// or replaces nothing.
QByteArray Translated(const QByteArray& svg, const QString& textsPath) {
    QFile file(textsPath);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "adatta_draw_art: cannot read %s\n", qPrintable(textsPath));
        return {};
    }
    QString text = QString::fromUtf8(svg);
    static const QRegularExpression element(QStringLiteral(R"re(<text x="(\d+)" y="(\d+)"([^>]*)>([^<]*)</text>)re"));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2 || fields.size() > 3) {
            std::fprintf(stderr, "adatta_draw_art: malformed line in %s: %s\n", qPrintable(textsPath),
                         qPrintable(line));
            return {};
        }
        const QString at = fields.size() == 3 ? fields[2] : QString();
        QString result;
        qsizetype copied = 0;
        int replaced = 0;
        for (auto it = element.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const QString position = match.captured(1) + QLatin1Char(',') + match.captured(2);
            if (match.captured(4) != fields[0].toHtmlEscaped() || (!at.isEmpty() && position != at)) {
                continue;
            }
            result += text.mid(copied, match.capturedStart(4) - copied) + fields[1].toHtmlEscaped();
            copied = match.capturedEnd(4);
            ++replaced;
        }
        if (replaced == 0) {
            std::fprintf(stderr, "adatta_draw_art: %s replaces nothing: %s\n", qPrintable(textsPath), qPrintable(line));
            return {};
        }
        text = result + text.mid(copied);
    }
    return text.toUtf8();
}

}  // namespace

int main(int argc, char* argv[]) {
    // Text in the drawings needs a GUI application's fonts; there is no display at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 6 && args.size() != 7) {
        std::fprintf(stderr, "usage: adatta_draw_art SVG WIDTH HEIGHT opaque|transparent OUT [TEXTS]\n");
        return 2;
    }
    const QSize size(args[2].toInt(), args[3].toInt());
    const bool opaque = args[4] == QStringLiteral("opaque");

    QFile source(args[1]);
    QByteArray svg = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    if (args.size() == 7 && !svg.isEmpty()) {
        svg = Translated(svg, args[6]);
        if (svg.isEmpty()) {
            return 1;
        }
    }
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || size.isEmpty()) {
        std::fprintf(stderr, "adatta_draw_art: cannot draw %s\n", qPrintable(args[1]));
        return 1;
    }
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();

    QByteArray stored;
    if (args[5].endsWith(QStringLiteral(".runs"))) {
        stored = Runs(image);
        if (stored.isEmpty()) {
            std::fprintf(stderr, "adatta_draw_art: %s is too large or has too many colours for runs\n",
                         qPrintable(args[1]));
            return 1;
        }
    } else {
        stored = QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    }

    QFile out(args[5]);
    if (!out.open(QIODevice::WriteOnly) || out.write(stored) != stored.size()) {
        std::fprintf(stderr, "adatta_draw_art: cannot write %s\n", qPrintable(args[5]));
        return 1;
    }
    return 0;
}
