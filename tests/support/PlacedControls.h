#pragma once
// Checks a window's controls against a table of where each one stands and what it shows.

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

struct PlacedControl {
    int control, x, y;
    int w = -1, h = -1;          // -1: left unchecked
    const char* text = nullptr;  // UTF-8; nullptr: left unchecked
};

inline void ExpectPlacedControls(const std::vector<PlacedControl>& controls) {
    for (const PlacedControl& c : controls) {
        SCOPED_TRACE(c.control);
        if (!ui::ControlExists(c.control)) {
            ADD_FAILURE() << "no control " << c.control;
            continue;
        }
        EXPECT_EQ(ui::ControlX(c.control), c.x);
        EXPECT_EQ(ui::ControlY(c.control), c.y);
        if (c.w >= 0) {
            EXPECT_EQ(ui::ControlWidth(c.control), c.w);
        }
        if (c.h >= 0) {
            EXPECT_EQ(ui::ControlHeight(c.control), c.h);
        }
        if (c.text != nullptr) {
            EXPECT_EQ(ui::GetText(c.control), text::Ansi(c.text));
        }
    }
}

}  // namespace testsupport
