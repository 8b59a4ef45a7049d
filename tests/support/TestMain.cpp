// The main of every test without widgets: the tests' environment, then the cases.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    vortalis::test::SetTestEnvironment();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
