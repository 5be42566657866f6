// Build step: renders one of the program's SVG drawings at its own size into a raw picture
// (PictureFile.h), which the program shows straight from its resources: no SVG parsing and
// no image decoding at start-up.
//   vialto-render-picture DRAWING.svg PICTURE.raw
#include "../PictureFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vialto-render-picture DRAWING.svg PICTURE.raw\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a drawing\n", argv[1]);
        return 1;
    }
    QImage picture(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();

    // An opaque picture is kept without alpha: the program then draws it without blending.
    if (picture.convertToFormat(QImage::Format_RGB32).convertToFormat(picture.format()) == picture)
        picture = picture.convertToFormat(QImage::Format_RGB32);

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || file.write(PictureFile::Encode(picture)) < 0) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
