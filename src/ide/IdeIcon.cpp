// The icon of commands 15 and 19: the one the desktop shows for its program for ".pb" files.

#include "common/platform/FileAssociation.h"
#include "common/text/AnsiText.h"
#include "common/ui/Images.h"
#include "ide/Ide.h"

#include <string>

namespace ide {

void LoadIdeIcon(int image) {
    const common::ProgramIcon icon = common::FindAssociatedProgramIcon("pb");
    if (!icon.filePath.isEmpty()) {
        const std::string path = common::fromQString(icon.filePath);
        // A path beyond the code page would name another file.
        if (common::toQString(path) == icon.filePath) {
            ui::LoadImage(image, path);
        }
    } else if (!icon.themeName.isEmpty()) {
        ui::LoadThemeIcon(image, common::fromQString(icon.themeName));
    }
}

}  // namespace ide
