#include "ui/CenterDialog.h"

#include <gtest/gtest.h>

namespace vortalis {
namespace {

TEST(CenterDialog, PlacesTheDialog25PixelsBelowTheMainWindowsCentre)
{
    const Point place = CenteredDialogPosition({100, 50, 740, 530}, {0, 0, 200, 100});
    EXPECT_EQ(place.x, 320);
    EXPECT_EQ(place.y, 265);
}

TEST(CenterDialog, IsNotKeptInsideTheScreen)
{
    // A dialog taller than the main window goes above the screen's top.
    const Point place = CenteredDialogPosition({0, 0, 640, 480}, {0, 0, 101, 801});
    EXPECT_EQ(place.x, 320 - 50);
    EXPECT_EQ(place.y, 240 - 400 + 25);
}

} // namespace
} // namespace vortalis
