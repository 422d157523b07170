#include "CommandLinks.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/platform/Surroundings.h"
#include "common/text/AnsiText.h"
#include "common/ui/Menus.h"
#include "library/LibraryPaths.h"
#include "library/LibraryTree.h"
#include "library/Store.h"

#include <optional>

namespace shell {
namespace {

using namespace numbers;

// The link file of the code selected in the main tree, when a code is selected.
std::optional<std::string> selectedLinkFile() {
    const std::optional<library::TreeCode> code = library::CurrentCode(kLibraryTree);
    if (!code) {
        return std::nullopt;
    }
    return library::LinkFilePath(code->category, code->title);
}

}  // namespace

void ShowCommandLinks() {
    ui::MenuBuilder popup = ui::CreatePopupMenu(kLinksPopup);
    if (const auto linkFile = selectedLinkFile()) {
        int command = kCmdFirstLink;
        for (const library::CommandLink& link : library::ReadCommandLinks(*linkFile)) {
            popup.item(command++, link.command);
        }
    }
    ui::DisplayPopupMenu(kLinksPopup, kMainWindow);
}

void OpenCommandLink(int entry) {
    const auto linkFile = selectedLinkFile();
    if (!linkFile) {
        return;
    }
    const auto links = library::ReadCommandLinks(*linkFile);
    if (entry < 0 || entry >= static_cast<int>(links.size())) {
        return;
    }
    const QString link = text::ToQString(links[static_cast<std::size_t>(entry)].link);
    if (link.isEmpty()) {
        return;
    }
    // A link may name a program; anything else goes to the system's handler (the browser).
    if (!platform::StartProgram(link, {}, QString())) {
        platform::OpenWithDefaultHandler(link);
    }
}

}  // namespace shell
