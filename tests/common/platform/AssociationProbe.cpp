// Answers one file association question per run, so that every test case meets GIO fresh with
// the XDG environment the test started it with: GIO reads that environment once per process.
//   AssociationProbe program <extension>   prints the program's path (ANSI text)
//   AssociationProbe icon <extension>      prints "<theme name>\n<icon file>"
//   AssociationProbe launch <entry> <file> exits with 0 when the entry was started

#include "common/platform/FileAssociation.h"

#include <QFile>

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (argc == 3 && command == "program") {
        const std::string path = platform::FindAssociatedProgram(argv[2]);
        std::fwrite(path.data(), 1, path.size(), stdout);
        return 0;
    }
    if (argc == 3 && command == "icon") {
        const platform::ProgramIcon icon = platform::FindAssociatedProgramIcon(argv[2]);
        std::printf("%s\n%s", icon.themeName.toUtf8().constData(),
                    QFile::encodeName(icon.filePath).constData());
        return 0;
    }
    if (argc == 4 && command == "launch") {
        return platform::LaunchDesktopEntry(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]))
                   ? 0
                   : 1;
    }
    std::fputs("usage: AssociationProbe program|icon <extension> | launch <entry> <file>\n",
               stderr);
    return 2;
}
