/*
 * Parses the test flags first, then runs all tests in one application.
 */
#include "common/ui/Application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const ui::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
