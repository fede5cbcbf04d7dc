// Test entry point: the engine log stays quiet on the console so test output is readable.
#include <gtest/gtest.h>

#include "engine/log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    eng::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
