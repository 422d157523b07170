/*
 * Checks that the network counts as connected when no network information backend plugin can be
 * loaded.
 */
#include "common/platform/Surroundings.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(NetworkStatusTest, ConnectedWhenNoBackendCanBeLoaded) {
    const QTemporaryDir noPlugins;
    QCoreApplication::setLibraryPaths({noPlugins.path()});
    EXPECT_TRUE(platform::IsNetworkConnected());
}

}  // namespace
