// The surroundings in force: a test's stand-ins, and the system's wherever it sets none.

#include "common/platform/Surroundings.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class SurroundingsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetSurroundings({}); }
};

TEST_F(SurroundingsTest, TheOperationsUseTheStandInsSet) {
    const QDateTime time(QDate(2011, 12, 9), QTime(7, 5, 3));
    std::vector<QString> calls;
    platform::SetSurroundings({
        .localTime = [time] { return time; },
        .startProgram =
            [&calls](const QString& program, const std::vector<QString>& arguments,
                     const QString& workingDir) {
                // Records program, first argument and folder joined by '|', so the final
                // comparison checks both the content and the order of the calls.
                calls.push_back(program + "|" + arguments.at(0) + "|" + workingDir);
                return false;
            },
        .openLink =
            [&calls](const QString& target) {
                calls.push_back(target);
                return true;
            },
        .networkConnected = [] { return false; },
    });
    EXPECT_EQ(platform::LocalTime(), time);
    EXPECT_FALSE(platform::StartProgram("/opt/pb/purebasic", {"Code.pb"}, "/tmp"));
    EXPECT_TRUE(platform::OpenWithDefaultHandler("https://example.invalid/"));
    EXPECT_FALSE(platform::IsNetworkConnected());
    EXPECT_EQ(calls,
              (std::vector<QString>{"/opt/pb/purebasic|Code.pb|/tmp", "https://example.invalid/"}));
}

TEST_F(SurroundingsTest, WhatATestLeavesEmptyIsTheSystems) {
    platform::SetSurroundings({.networkConnected = [] { return false; }});
    const platform::Surroundings current = platform::CurrentSurroundings();
    // Members left empty when setting are filled with the system's own, so CurrentSurroundings
    // never hands back an empty one of these three.
    ASSERT_TRUE(current.localTime && current.startProgram && current.openLink);
    // The system's clock: the time goes on.
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_GE(platform::LocalTime(), before);
    EXPECT_LE(platform::LocalTime(), QDateTime::currentDateTime());
    // A path that does not exist: the system's own start reports failure.
    EXPECT_FALSE(platform::StartProgram("/fehlt/kein-programm", {}));
    EXPECT_FALSE(platform::IsNetworkConnected());

    // Changing one member of the surroundings in force keeps the others.
    platform::Surroundings changed = platform::CurrentSurroundings();
    changed.localTime = [] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); };
    platform::SetSurroundings(changed);
    EXPECT_EQ(platform::LocalTime().date().year(), 2000);
    EXPECT_FALSE(platform::IsNetworkConnected());

    // Setting empty surroundings again restores the system's clock, which cannot be behind the
    // time taken before.
    platform::SetSurroundings({});
    EXPECT_GE(platform::LocalTime(), before);
}

}  // namespace
