/*
 * Teaches the desktop's MIME database a *.pb glob for text/x-purebasic by writing a package file
 * below mimeFolder and running update-mime-database on it. Success needs the tool to start, finish
 * within 10 seconds and exit with 0.
 */
#include "PureBasicMimeType.h"

#include "ChildProcess.h"
#include "ProgramDirFixture.h"

namespace testsupport {

bool InstallPureBasicMimeType(const QString& mimeFolder) {
    WriteBytes(mimeFolder + "/packages/purebasic.xml",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"text/x-purebasic\">\n"
               "    <comment>PureBasic source</comment>\n"
               "    <glob pattern=\"*.pb\"/>\n"
               "  </mime-type>\n"
               "</mime-info>\n");
    ChildProcess update;
    return update.start("update-mime-database", {mimeFolder}) && update.waitForFinished(10000) &&
           update.exitCode() == 0;
}

}  // namespace testsupport
