// The pieces of an upload that are plain functions: the server, the remote file name and the
// percentage.

#include "Connection.h"
#include "RemoteName.h"
#include "UploadWorker.h"
#include "common/numbers/ProductVersion.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

#include <climits>

namespace submission {
namespace {

// Nothing in this program points the uploads elsewhere, so they go where the build said.
TEST(SubmissionServerTest, IsTheServerAndAccountTheBuildWasConfiguredWith) {
    const UploadServer server = SubmissionServer();
    EXPECT_EQ(server.host, numbers::kSubmissionHost);
    EXPECT_EQ(server.port, numbers::kSubmissionPort);
    EXPECT_EQ(server.user, numbers::kSubmissionUser);
    EXPECT_EQ(server.password, numbers::kSubmissionPassword);
}

TEST(RemoteNameTest, DayMonthYearHourMinuteSecondWithoutSeparators) {
    const struct {
        QDate date;
        QTime time;
        const char* name;
    } cases[] = {
        {{2011, 12, 9}, {7, 5, 3}, "09122011070503.pb"},
        {{2024, 1, 31}, {0, 0, 0}, "31012024000000.pb"},
        {{1999, 10, 1}, {23, 59, 59}, "01101999235959.pb"},
        {{812, 6, 7}, {13, 4, 9}, "07060812130409.pb"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RemoteFileName(QDateTime(c.date, c.time)), c.name);
    }
}

TEST(ProgressPercentTest, TruncatesInSixtyFourBitsAndStaysAtZeroForAnEmptyFile) {
    const struct {
        int position;
        long long size;
        int percent;
    } cases[] = {
        {0, 51300, 0},       {4096, 51300, 7},        {51299, 51300, 99},
        {51300, 51300, 100}, {INT_MAX, INT_MAX, 100}, {INT_MAX / 2, INT_MAX, 49},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProgressPercent(c.position, c.size), c.percent) << c.position << "/" << c.size;
    }
}

}  // namespace
}  // namespace submission
