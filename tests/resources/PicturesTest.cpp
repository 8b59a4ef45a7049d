// The compiled-in pictures: their sizes, and every drawing whole inside its frame.
#include "resources/pictures/Pictures.h"

#include <QImage>

#include <gtest/gtest.h>

namespace vortalis {
namespace {

// True when nothing but the background lies within `margin` pixels of the edge.
bool edgeIsBackground(const QImage& image, int margin)
{
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool nearEdge = x < margin || y < margin || x >= image.width() - margin
                                  || y >= image.height() - margin;
            if (nearEdge && image.pixel(x, y) != background)
                return false;
        }
    }
    return true;
}

TEST(Pictures, HaveTheirSizesAndDrawingsThatStayInsideThem)
{
    struct Case {
        const char* name;
        bool icon;
        QSize size;
        int margin;  // 0: the drawing may fill the picture
    };
    const Case cases[] = {
        {"VORLogo", false, {398, 279}, 3},
        {"VORLogotext", false, {605, 35}, 0},
        {"vortaicon", true, {32, 32}, 1},
        {"qmark", true, {32, 32}, 0},
    };
    for (const Case& c : cases) {
        const QImage image = (c.icon ? LoadIcon(c.name) : LoadBitmap(c.name)).toImage();
        ASSERT_FALSE(image.isNull()) << c.name;
        EXPECT_EQ(image.size(), c.size) << c.name;
        if (c.margin > 0) {
            EXPECT_TRUE(edgeIsBackground(image, c.margin)) << c.name << " is cut off at its edge";
        }
    }
}

} // namespace
} // namespace vortalis
