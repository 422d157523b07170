#pragma once
// Checks a window's controls against a table of where each one stands and what it shows, and
// that every label among them shows its whole text.

#include "common/text/AnsiText.h"
#include "common/ui/Controls.h"
#include "common/ui/TestDriver.h"

#include <gtest/gtest.h>

#include <optional>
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
        if (const std::optional<ui::testing::TextRoom> room =
                ui::testing::LabelTextRoom(c.control)) {
            EXPECT_GE(room->width, 0) << "cut off at the side";
            EXPECT_GE(room->height, 0) << "cut off below";
        }
    }
}

}  // namespace testsupport
