// Turns the shell's 32x32 icon into the PNG files of the desktop's icon theme:
//   IconPng ICON.bmp THEME_DIRECTORY SIZE...
// writes THEME_DIRECTORY/SIZExSIZE/apps/vortalis.png for each size. Sizes are
// whole multiples of 32, pixels doubled, so the 16-colour picture stays sharp.

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s ICON.bmp THEME_DIRECTORY SIZE...\n", argv[0]);
        return 2;
    }
    QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    // The black outside the round picture becomes see-through on a desktop.
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    const double centre = (icon.width() - 1) / 2.0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const double dx = x - centre, dy = y - centre;
            if (dx * dx + dy * dy > (centre + 0.5) * (centre + 0.5) && icon.pixel(x, y) == qRgb(0, 0, 0))
                icon.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size % icon.width() != 0) {
            std::fprintf(stderr, "%s: size %s is not a multiple of %d\n", argv[0], argv[i], icon.width());
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        const QString file = folder + QStringLiteral("/vortalis.png");
        if (!QDir().mkpath(folder) || !icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                             .save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
