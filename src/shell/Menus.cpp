/*
 * Loads the images that the menus and toolbar refer to by number, then builds the menu bar, the
 * viewer popup, the toolbar and the extra key bindings of the main window. Start-up calls
 * LoadImages first, so the builders' image numbers refer to pictures already loaded. The
 * administrator setting decides whether the editing commands (categories, codes, removing
 * everything) appear in the menu bar and toolbar. The icon size setting picks the toolbar size and
 * the checked item of the icon size submenu. The key bindings deliver KeyBinding numbers, which
 * the event dispatch maps to actions.
 */
#include "Menus.h"

#include "common/numbers/ProgramNumbers.h"
#include "common/text/AnsiText.h"
#include "common/ui/Images.h"
#include "common/ui/Keys.h"
#include "common/ui/Menus.h"
#include "common/ui/Windows.h"
#include "ide/Ide.h"
#include "shell/Settings.h"

namespace shell {
namespace {

using namespace numbers;

// The setting is read on each call, so the menu bar and toolbar see the value loaded at start-up.
bool administratorMode() {
    return CurrentSettings().administratorMode;
}

}  // namespace

void LoadImages() {
    struct ImageFile {
        int image;
        const char* path;
    };
    static constexpr ImageFile kImages[] = {
        {kImageRemoveCode, "Grafiken\\Code_entfernen.ico"},
        {kImageAddCode, "Grafiken\\Code_hinzufuegen.ico"},
        {kImageRemoveCategory, "Grafiken\\Kategorie_entfernen.ico"},
        {kImageCreateCategory, "Grafiken\\Kategorie_erstellen.ico"},
        {kImageSubmitCode, "Grafiken\\WinAPI-Code_online_einreichen.ico"},
        {kImageUpdater, "Grafiken\\Vedezorevavaze.ico"},
        {kImageRemoveEverything, "Grafiken\\Alles_entfernen.ico"},
        {kImageExpand, "Grafiken\\Aufklappen.ico"},
        {kImageTemplates, "Grafiken\\Bausteine_hinzufuegen.ico"},
        {kImageInformation, "Grafiken\\Informationen.ico"},
        {kImageCollapse, "Grafiken\\Zuklappen.ico"},
        {kImageLinks, "Grafiken\\MSDN_Links.ico"},
        {kImageBanner, "Grafiken\\Banner.png"},
        {kImageProgram, "Grafiken\\Quellhort.ico"},
    };
    for (const ImageFile& file : kImages) {
        ui::LoadImage(file.image, file.path);  // a missing picture simply stays absent
    }
    ide::LoadIdeIcon(kImageIde);
    // This must follow the loop, since the program icon is one of the table's images.
    ui::SetWindowIcon(kMainWindow, kImageProgram);
}

// Each title, submenu and item carries the letter that reaches it from the keyboard, unique
// within its menu.
void BuildMenuBar() {
    ui::MenuBuilder menu = ui::CreateMenuBar(kMainWindow);
    menu.title("Programm", 'P')
        .item(kCmdUpdater, "Vedezorevavaze", kImageUpdater, 'V')
        .item(kCmdQuit, "Beenden", kImageRemoveCode, 'B');

    // The two Kategorie submenus lie in different menus, so both can use K.
    menu.title("Ansicht", 'A')
        .openSubMenu("Kategorie", 'K')
        .item(kCmdExpandAll, "Alle aufklappen", kImageExpand, 'a')
        .item(kCmdCollapseAll, "Alle zuklappen", kImageCollapse, 'z')
        .closeSubMenu()
        .openSubMenu(text::Ansi("ToolBar-Icongröße"), 'T')
        .item(kCmdIconSize16, "16x16", 0, '1')
        .item(kCmdIconSize24, "24x24", 0, '2')
        .item(kCmdIconSize32, "32x32", 0, '3')
        .closeSubMenu();

    // Editing commands are shown only in administrator mode. The setting is read while the menus
    // are built, so a change shows only after a new start.
    if (administratorMode()) {
        menu.title("Bearbeitung", 'B')
            .openSubMenu("Kategorie", 'K')
            .item(kCmdCreateCategory, "Erstellen", kImageCreateCategory, 'E')
            .item(kCmdRemoveCategory, "Entfernen", kImageRemoveCategory, 'f')
            .closeSubMenu()
            .openSubMenu("Code", 'C')
            .item(kCmdAddCode, text::Ansi("Hinzufügen"), kImageAddCode, 'H')
            .item(kCmdRemoveCode, "Entfernen", kImageRemoveCode, 'E')
            .closeSubMenu()
            .item(kCmdRemoveEverything, "Alle Kategorien und Codes entfernen",
                  kImageRemoveEverything, 'A');
    }

    menu.title("Code", 'C')
        .item(kCmdOpenInIde, text::Ansi("Code in PureBasic öffnen"), kImageIde, 'C')
        .item(kCmdShowLinks, "MSDN-Links anzeigen", kImageLinks, 'M')
        .item(kCmdChangeIdePath, text::Ansi("Pfad zum PureBasic-Editor ändern"), kImageIde, 'P');

    menu.title("Extras", 'E')
        .item(kCmdSubmitCode, "WinAPI-Code online einreichen", kImageSubmitCode, 'W')
        .item(kCmdAddTemplates, text::Ansi("Bausteine in PureBasic hinzufügen"), kImageTemplates,
              'B');

    menu.title("Hilfe", 'H').item(kCmdAbout, "Informationen", kImageInformation, 'I');

    // A stored size other than 16, 24 or 32 leaves all three items unchecked.
    const int size = CurrentSettings().toolbarIconSize;
    ui::SetMenuItemChecked(kCmdIconSize16, size == 16);
    ui::SetMenuItemChecked(kCmdIconSize24, size == 24);
    ui::SetMenuItemChecked(kCmdIconSize32, size == 32);
}

void BuildViewerPopup() {
    // The event loop shows this popup on a right-click in the viewer, in place of the viewer's own
    // menu.
    ui::CreatePopupMenu(kViewerPopup)
        .item(kCmdCopy, "Kopieren", 0, 'K')
        .item(kCmdSelectAll, "Alles markieren", 0, 'A');
}

void BuildToolBar() {
    // The icon size is fixed when the toolbar is created, which is why changing it offers a
    // restart.
    ui::ToolBarBuilder toolBar = ui::CreateToolBar(kMainWindow, CurrentSettings().toolbarIconSize);
    toolBar.button(kCmdExpandAll, kImageExpand, "Kategorie aufklappen")
        .button(kCmdCollapseAll, kImageCollapse, "Kategorie zuklappen");
    if (administratorMode()) {
        toolBar.button(kCmdCreateCategory, kImageCreateCategory, "Kategorie erstellen")
            .button(kCmdRemoveCategory, kImageRemoveCategory, "Kategorie entfernen")
            .button(kCmdAddCode, kImageAddCode, text::Ansi("Code hinzufügen"))
            .button(kCmdRemoveCode, kImageRemoveCode, "Code entfernen")
            .button(kCmdRemoveEverything, kImageRemoveEverything,
                    "Alle Kategorien und Codes entfernen");
    }
    // Separators split the buttons into three groups after the view and editing ones.
    toolBar.separator()
        .button(kCmdSubmitCode, kImageSubmitCode, "WinAPI-Code online einreichen")
        .button(kCmdAddTemplates, kImageTemplates, text::Ansi("Bausteine in PureBasic hinzufügen"))
        .separator()
        .button(kCmdOpenInIde, kImageIde, text::Ansi("Code in PureBasic öffnen"))
        .button(kCmdShowLinks, kImageLinks, "MSDN-Links anzeigen")
        .separator()
        .button(kCmdUpdater, kImageUpdater, "Vedezorevavaze")
        .button(kCmdAbout, kImageInformation, "Informationen");
}

void BindMainWindowKeys() {
    // Ctrl+F and the F3 keys have no menu item; Ctrl+Q and F1 are routed through the same commands
    // as Beenden and Informationen.
    ui::AddKeyBinding(kMainWindow, "Ctrl+F", kKeyFind);
    ui::AddKeyBinding(kMainWindow, "Ctrl+Q", kKeyQuit);
    ui::AddKeyBinding(kMainWindow, "F1", kKeyHelp);
    ui::AddKeyBinding(kMainWindow, "F3", kKeyNextMark);
    ui::AddKeyBinding(kMainWindow, "Shift+F3", kKeyPreviousMark);
}

}  // namespace shell
