// The icon of commands 15 and 19: the one the desktop shows for its program for ".pb" files, or
// our own editor icon where the desktop has none.

#include "common/platform/FileAssociation.h"
#include "common/text/AnsiText.h"
#include "common/ui/Images.h"
#include "ide/Ide.h"

#include <string>

namespace ide {

void LoadIdeIcon(int image) {
    const platform::ProgramIcon icon = platform::FindAssociatedProgramIcon("pb");
    if (!icon.filePath.isEmpty()) {
        const std::string path = text::FromQString(icon.filePath);
        // A path beyond the code page would name another file.
        if (text::ToQString(path) == icon.filePath) {
            ui::LoadImage(image, path);
        }
    } else if (!icon.themeName.isEmpty()) {
        ui::LoadThemeIcon(image, text::FromQString(icon.themeName));
    }
    // Without it the toolbar button would be an empty gap.
    if (!ui::ImageExists(image)) {
        ui::LoadImage(image, "Grafiken\\PureBasic_Editor.ico");
    }
}

}  // namespace ide
