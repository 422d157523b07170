#pragma once
// A home folder of the test process's own, on the file system of the tests' temporary folders,
// so that what the programs move to the desktop's trash lands in a trash below it and never in
// the user's. GLib reads HOME and XDG_DATA_HOME once per process, so a test program that removes
// library files registers it at namespace scope, before anything can ask:
//   const auto* const kHome = ::testing::AddGlobalTestEnvironment(new testsupport::PrivateHome);

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

class PrivateHome : public ::testing::Environment {
public:
    PrivateHome();
    ~PrivateHome() override;

    // The trash below the private home ($XDG_DATA_HOME/Trash).
    static QString Trash();

    // What the trash holds, each with the path it had before (as its info file records it).
    struct TrashedEntry {
        QString original;
        QString inTrash;
    };
    static std::vector<TrashedEntry> TrashedEntries();
    // Moves everything in the trash back to its path, as a file manager restores it. False when
    // something could not be (its path is taken, say).
    static bool RestoreAll();
    // Empties the trash.
    static void EmptyTrash();

private:
    QTemporaryDir m_home;
};

}  // namespace testsupport
