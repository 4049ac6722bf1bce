// Build step: renders one SVG drawing at its own pixel size into raw pixels, the form the program shows
// it in. Done at build time so that the program neither parses nor renders SVG when it starts.
//
//   adatta_draw_art SVG WIDTH HEIGHT opaque|transparent OUT
//
// opaque: RGB32 on white (the diagrams); transparent: premultiplied ARGB32 on nothing (the icon).
// OUT holds the image's rows top to bottom, 4 bytes a pixel, in the machine's byte order.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Text in the drawings needs a GUI application's fonts; there is no display at build time.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: adatta_draw_art SVG WIDTH HEIGHT opaque|transparent OUT\n");
        return 2;
    }
    const QSize size(args[2].toInt(), args[3].toInt());
    const bool opaque = args[4] == QStringLiteral("opaque");

    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid() || size.isEmpty()) {
        std::fprintf(stderr, "adatta_draw_art: cannot draw %s\n", qPrintable(args[1]));
        return 1;
    }
    QImage image(size, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    image.fill(opaque ? QColor(Qt::white) : QColor(Qt::transparent));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();

    QFile out(args[5]);
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(reinterpret_cast<const char*>(image.constBits()), bytes) != bytes) {
        std::fprintf(stderr, "adatta_draw_art: cannot write %s\n", qPrintable(args[5]));
        return 1;
    }
    return 0;
}
