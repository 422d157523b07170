// Menu bar, popup menus and the shared command actions.

#include "common/ui/Menus.h"
#include "GuiThread.h"
#include "Registry.h"
#include "WidgetText.h"
#include "Window.h"
#include "common/ui/Windows.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

namespace ui {

namespace detail {

// Where a builder adds: its menu bar and the bar's window, or its popup; and the menus open in
// it, innermost last (for a menu bar, the title's menu first). GUI thread only.
struct MenuCursor {
    // Set only for a menu bar builder; popup is set only for a popup builder.
    QPointer<QMenuBar> bar;
    QPointer<Window> barOwner;
    QPointer<QMenu> popup;
    std::vector<QPointer<QMenu>> openMenus;

    // The innermost open menu, nullptr when there is none.
    QMenu* current() {
        // Menus deleted meanwhile are dropped from the innermost end, so the cursor falls back to
        // an outer menu, or to the popup when none is left.
        while (!openMenus.empty() && openMenus.back().isNull()) {
            openMenus.pop_back();
        }
        return !openMenus.empty() ? openMenus.back().data() : popup.data();
    }
};

}  // namespace detail

namespace {

using detail::MenuCursor;
using detail::runOnGui;

}  // namespace

// A null cursor makes every call on the builder do nothing, as when CreateMenuBar gets a window
// that cannot have a bar.
MenuBuilder::MenuBuilder(std::unique_ptr<MenuCursor> cursor) : m_cursor(std::move(cursor)) {}

// The moved-from builder is left with a null cursor, so its destructor skips the hand-over.
MenuBuilder::MenuBuilder(MenuBuilder&& other) noexcept = default;

MenuBuilder::~MenuBuilder() {
    if (m_cursor != nullptr) {
        // The cursor's guarded pointers are only touched on the GUI thread, so the cursor is freed
        // there too.
        runOnGui([this] { m_cursor.reset(); });
    }
}

MenuBuilder& MenuBuilder::title(const std::string& title, char accessKey) {
    if (m_cursor != nullptr) {
        runOnGui([&] {
            if (m_cursor->bar.isNull()) {
                return;
            }
            // A new title ends any submenus still open under the previous one; only the new
            // title's menu stays open.
            m_cursor->openMenus.clear();
            m_cursor->openMenus.emplace_back(
                m_cursor->bar->addMenu(detail::toActionText(title, accessKey)));
            if (!m_cursor->barOwner.isNull()) {
                // The owner lays out its bars again after each title is added.
                m_cursor->barOwner->layoutBars();
            }
        });
    }
    return *this;
}

MenuBuilder& MenuBuilder::openSubMenu(const std::string& title, char accessKey) {
    if (m_cursor != nullptr) {
        runOnGui([&] {
            // Before any title, a menu bar builder has no current menu, so the submenu is not
            // made.
            if (QMenu* menu = m_cursor->current()) {
                m_cursor->openMenus.emplace_back(
                    menu->addMenu(detail::toActionText(title, accessKey)));
            }
        });
    }
    return *this;
}

MenuBuilder& MenuBuilder::closeSubMenu() {
    if (m_cursor != nullptr) {
        runOnGui([&] {
            // The title menu of a menu bar stays open until the next title.
            const std::size_t keep = m_cursor->bar.isNull() ? 0 : 1;
            if (m_cursor->openMenus.size() > keep) {
                m_cursor->openMenus.pop_back();
            }
        });
    }
    return *this;
}

MenuBuilder& MenuBuilder::item(int command, const std::string& text, int image, char accessKey) {
    if (m_cursor != nullptr) {
        runOnGui([&] {
            QMenu* menu = m_cursor->current();
            if (menu == nullptr) {
                return;
            }
            // Text and icon are set on the action returned for this command, so they change
            // wherever that action is shown.
            QAction* action = detail::commandAction(command);
            action->setText(detail::toActionText(text, accessKey));
            // An unknown image leaves any icon the action already had.
            if (const detail::ImageEntry* entry = detail::findImage(image)) {
                action->setIcon(entry->icon);
            }
            menu->addAction(action);
        });
    }
    return *this;
}

MenuBuilder CreateMenuBar(int window) {
    std::unique_ptr<MenuCursor> cursor = runOnGui([&] {
        std::unique_ptr<MenuCursor> made;
        detail::Window* w = detail::findWindow(window);
        // Only a window flagged as a main window gets a bar; for any other window the builder has
        // a null cursor.
        if (w != nullptr && w->hasFlag(kWindowMainWindow)) {
            made = std::make_unique<MenuCursor>();
            made->bar = w->createMenuBar();
            made->barOwner = w;
        }
        return made;
    });
    return MenuBuilder(std::move(cursor));
}

MenuBuilder CreatePopupMenu(int popup) {
    std::unique_ptr<MenuCursor> cursor = runOnGui([&] {
        // The menu has no parent and is registered under the popup number in place of any earlier
        // one.
        auto* menu = new QMenu;
        detail::replacePopup(popup, menu);
        auto made = std::make_unique<MenuCursor>();
        made->popup = menu;
        return made;
    });
    return MenuBuilder(std::move(cursor));
}

void DisplayPopupMenu(int popup, int window) {
    runOnGui([&] {
        QMenu* menu = detail::findPopup(popup);
        // The window only has to exist; the menu opens at the mouse pointer whichever window was
        // named.
        if (menu == nullptr || detail::findWindow(window) == nullptr) {
            return;
        }
        // popup, not exec: the choice comes back through the event queue like any other.
        menu->popup(QCursor::pos());
    });
}

std::vector<int> PopupMenuCommands(int popup) {
    return runOnGui([&] {
        std::vector<int> commands;
        if (QMenu* menu = detail::findPopup(popup)) {
            // Separators are skipped and each action's data is read as its command, so items 10
            // and 11 around a separator give {10, 11}.
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator()) {
                    commands.push_back(action->data().toInt());
                }
            }
        }
        return commands;
    });
}

std::string MenuItemText(int command) {
    return runOnGui([&] {
        QAction* action = detail::findCommand(command);
        // An unknown command gives an empty string.
        return action != nullptr ? detail::fromActionText(action->text()) : std::string();
    });
}

void SetMenuItemChecked(int command, bool checked) {
    runOnGui([&] {
        if (QAction* action = detail::findCommand(command)) {
            detail::setCommandChecked(action, checked);
        }
    });
}

bool IsMenuItemChecked(int command) {
    return runOnGui([&] {
        QAction* action = detail::findCommand(command);
        // An unknown command reads as unchecked, and in IsCommandEnabled as disabled.
        return action != nullptr && action->isChecked();
    });
}

void DisableCommand(int command, bool disabled) {
    runOnGui([&] {
        if (QAction* action = detail::findCommand(command)) {
            action->setEnabled(!disabled);
        }
    });
}

bool IsCommandEnabled(int command) {
    return runOnGui([&] {
        QAction* action = detail::findCommand(command);
        return action != nullptr && action->isEnabled();
    });
}

bool CommandExists(int command) {
    return runOnGui([&] { return detail::findCommand(command) != nullptr; });
}

}  // namespace ui
