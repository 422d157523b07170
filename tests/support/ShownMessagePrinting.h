#pragma once
// How a failed comparison of recorded message boxes shows them: title and text escaped as the
// test framework prints strings, icon and buttons by number.

#include "common/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ui::testing {

inline void PrintTo(const ShownMessage& message, std::ostream* out) {
    *out << "{" << ::testing::PrintToString(message.title) << ", "
         << ::testing::PrintToString(message.text) << ", icon " << static_cast<int>(message.icon)
         << ", buttons " << static_cast<int>(message.buttons) << ", owner " << message.owner << "}";
}

}  // namespace ui::testing
