// main() of the IDE tests: the test desktop is in place before GIO or Qt can read the XDG
// environment. QH_REGISTRATION names how the editor is registered for "*.pb" files.

#include "TestDesktop.h"
#include "common/ui/Application.h"

#include <QIcon>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const QTemporaryDir desktopRoot;
    if (!desktopRoot.isValid()) {
        return 1;
    }
    testsupport::SetTestDesktopEnvironment(desktopRoot.path());
    const ui::Application application(argc, argv);
    // The offscreen platform knows no icon theme; a desktop's platform theme gives Qt these.
    QIcon::setThemeSearchPaths({desktopRoot.path() + "/xdg/data/icons"});
    QIcon::setThemeName("hicolor");
    if (!testsupport::WriteTestDesktop(testsupport::Registration::QH_REGISTRATION)) {
        std::fputs("cannot write the test desktop\n", stderr);
        return 1;
    }
    return RUN_ALL_TESTS();
}
