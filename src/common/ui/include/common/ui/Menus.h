#pragma once
// Commands of the UI layer and what shows them: the menu bar, popup menus, the toolbar; and the
// status bar. A command is one number shared by its menu item, toolbar button and popup items,
// which are enabled, disabled and checked together.

#include <string>
#include <vector>

namespace ui {

// Menu building works on the menu most recently created (menu bar or popup).
bool CreateMenuBar(int window);
void MenuTitle(const std::string& title);
void OpenSubMenu(const std::string& title);
void CloseSubMenu();
// image 0 = no icon.
void MenuItem(int command, const std::string& text, int image = 0);
void MenuSeparator();
// Creates popup menu `popup` anew (an existing one of that number is replaced).
bool CreatePopupMenu(int popup);
// Shows the popup at the mouse cursor; returns at once, its choice arrives as a Menu event.
void DisplayPopupMenu(int popup, int window);
// Command numbers of a popup's items, in order (for tests and the command links).
std::vector<int> PopupMenuCommands(int popup);
std::string MenuItemText(int command);

void SetMenuItemChecked(int command, bool checked);
bool IsMenuItemChecked(int command);
// Enables or disables a command everywhere: menu item, toolbar button, popup items.
void DisableCommand(int command, bool disabled);
bool IsCommandEnabled(int command);
bool CommandExists(int command);

// Creates the toolbar of a main window; its icons are shown at iconSize x iconSize pixels.
bool CreateToolBar(int window, int iconSize);
void ToolBarButton(int command, int image, const std::string& tooltip);
void ToolBarSeparator();
// Commands of the toolbar buttons left to right, 0 for a separator (for tests).
std::vector<int> ToolBarLayout(int window);
std::string ToolBarTooltip(int command);
int ToolBarIconSize(int window);

bool CreateStatusBar(int window);
void SetStatusText(int window, const std::string& text);
std::string StatusText(int window);

}  // namespace ui
