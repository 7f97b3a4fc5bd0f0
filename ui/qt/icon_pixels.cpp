// tarvik-icon-pixels: a build step that decodes one rendering of the application icon into
// its bare pixels (32-bit ARGB, row by row, in this machine's byte order). The program wraps
// them in an image as they are, so that starting it decodes no PNG and loads no image plugin.
//
//   tarvik-icon-pixels INPUT.png OUTPUT.argb

#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tarvik-icon-pixels INPUT.png OUTPUT.argb\n", stderr);
        return 2;
    }
    const QImage image =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull() || image.width() != image.height()) {
        std::fprintf(stderr, "tarvik-icon-pixels: %s is not a square image\n", argv[1]);
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "tarvik-icon-pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const char*>(image.constScanLine(y));
        if (out.write(row, qsizetype(image.width()) * 4) != qsizetype(image.width()) * 4) return 1;
    }
    return 0;
}
