// Test main of the core's GoogleTest programs. The core needs no application object: its text
// engine finds fonts through fontconfig on its own.
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
