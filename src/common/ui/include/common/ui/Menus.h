#pragma once
// Commands of the UI layer and what shows them: the menu bar, popup menus, the toolbar; and the
// status bar. A command is one number shared by its menu item, toolbar button and popup items,
// which are enabled, disabled and checked together.

#include <memory>
#include <string>
#include <vector>

namespace ui {

namespace detail {
struct MenuCursor;
}

// Fills one menu bar or popup menu, item by item in the order shown. Each builder keeps its own
// place (the open title and submenus), so what it adds never depends on which menu was made
// last. On a builder whose menu was not made, or is gone, every call does nothing.
class MenuBuilder {
public:
    MenuBuilder(MenuBuilder&& other) noexcept;
    ~MenuBuilder();

    // Whether the menu was made.
    bool created() const { return m_cursor != nullptr; }
    // accessKey: the letter of the text that, underlined, opens the title or submenu or chooses
    // the item from the keyboard (with Alt in the menu bar); 0 = none.
    // Menu bar only: a new title; later items go into its menu, open submenus are closed.
    MenuBuilder& title(const std::string& title, char accessKey = 0);
    // A submenu in the current menu; later items go into it until closeSubMenu.
    MenuBuilder& openSubMenu(const std::string& title, char accessKey = 0);
    MenuBuilder& closeSubMenu();
    // image 0 = no icon.
    MenuBuilder& item(int command, const std::string& text, int image = 0, char accessKey = 0);

private:
    friend MenuBuilder CreateMenuBar(int window);
    friend MenuBuilder CreatePopupMenu(int popup);
    explicit MenuBuilder(std::unique_ptr<detail::MenuCursor> cursor);

    std::unique_ptr<detail::MenuCursor> m_cursor;
};

// The menu bar of main window `window`.
MenuBuilder CreateMenuBar(int window);
// Popup menu `popup`, made anew (an existing one of that number is replaced).
MenuBuilder CreatePopupMenu(int popup);
// Shows the popup at the mouse cursor; returns at once, its choice arrives as a Menu event.
void DisplayPopupMenu(int popup, int window);
// Command numbers of a popup's items, in order (for tests and the command links).
std::vector<int> PopupMenuCommands(int popup);
// The item's text, without its access key mark.
std::string MenuItemText(int command);

void SetMenuItemChecked(int command, bool checked);
bool IsMenuItemChecked(int command);
// Enables or disables a command everywhere: menu item, toolbar button, popup items.
void DisableCommand(int command, bool disabled);
bool IsCommandEnabled(int command);
bool CommandExists(int command);

// Fills the toolbar of one main window, button by button from the left. On a builder whose
// toolbar was not made every call does nothing.
class ToolBarBuilder {
public:
    // Whether the toolbar was made.
    bool created() const { return m_created; }
    // image 0 = no picture.
    ToolBarBuilder& button(int command, int image, const std::string& tooltip);
    ToolBarBuilder& separator();

private:
    friend ToolBarBuilder CreateToolBar(int window, int iconSize);
    ToolBarBuilder(int window, bool created) : m_window(window), m_created(created) {}

    int m_window;
    bool m_created;
};

// Creates the toolbar of a main window; its icons are shown at iconSize x iconSize pixels.
ToolBarBuilder CreateToolBar(int window, int iconSize);
// Commands of the toolbar buttons left to right, 0 for a separator (for tests).
std::vector<int> ToolBarLayout(int window);
std::string ToolBarTooltip(int command);
int ToolBarIconSize(int window);

bool CreateStatusBar(int window);
void SetStatusText(int window, const std::string& text);
// Shows `text` over the status bar's text for `milliseconds` by the surroundings' clock
// (common/platform), then the status bar's text again; a text set meanwhile shows then.
void ShowStatusMessage(int window, const std::string& text, int milliseconds);
// What the status bar shows: a passing message while it lasts, else its text.
std::string StatusText(int window);

}  // namespace ui
