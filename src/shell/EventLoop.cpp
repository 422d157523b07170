/*
 * Receives every event of the program, stores it as the current event and routes it. Menu commands
 * go by command number, control events by the window that owns the control, and keys through a
 * small table that partly reuses the command paths. After each event the command states are
 * refreshed, and the returned flag decides whether RunEventLoop keeps waiting. Quitting overwrites
 * the stored event's kind with CloseRequest, so any handler can end the loop in the same pass; the
 * updater ends it through runEnd AtOnce instead.
 */
#include "EventLoop.h"

#include "CommandLinks.h"
#include "CommandStates.h"
#include "Commands.h"
#include "MainWindow.h"
#include "ShellState.h"
#include "common/numbers/ProgramNumbers.h"
#include "common/ui/Controls.h"
#include "common/ui/Events.h"
#include "common/ui/FieldRules.h"
#include "common/ui/Menus.h"
#include "ide/Ide.h"
#include "library/LibraryDialogs.h"
#include "library/LibraryTree.h"
#include "shell/Settings.h"
#include "submission/Submission.h"
#include "viewer/Viewer.h"

#include <optional>
#include <string>
#include <utility>

namespace shell {
namespace {

using namespace numbers;

// Command 15 outside the path dialog sets PBPfad at once.
void chooseIdeExecutable() {
    // When the chooser gives no value back, the stored path stays as it was.
    if (std::optional<std::string> chosen = ide::ChooseIdeExecutable()) {
        CurrentSettings().idePath = {IdeChoice::Executable, std::move(*chosen)};
    }
}

void takePathDialogAnswer(const ide::PathDialogAnswer& answer) {
    switch (answer.button) {
        case ide::PathDialogAnswer::Button::Save:
            CurrentSettings().idePath = {IdeChoice::Executable, answer.executable};
            break;
        case ide::PathDialogAnswer::Button::Cancel:
            // Cancel records a decline with an empty path, which RefreshCommandStates uses to
            // disable opening codes in the editor.
            CurrentSettings().idePath = {IdeChoice::Declined, {}};
            break;
    }
}

void dispatchCommand(int command) {
    switch (command) {
        case kCmdUpdater:
            StartUpdater();
            break;
        case kCmdQuit:
            RequestQuit();
            break;
        case kCmdExpandAll:
            library::ExpandAllItems();
            break;
        case kCmdCollapseAll:
            library::CollapseAllItems();
            break;
        case kCmdCreateCategory:
            library::OpenCreateCategoryDialog();
            break;
        case kCmdRemoveCategory:
            library::OpenRemoveCategoryDialog();
            break;
        case kCmdAddCode:
            library::OpenAddCodeDialog();
            break;
        case kCmdRemoveCode:
            library::OpenRemoveCodeDialog();
            break;
        case kCmdRemoveEverything:
            library::RemoveEverything();
            break;
        case kCmdSubmitCode:
            submission::OpenSubmissionForm();
            break;
        case kCmdAddTemplates:
            ide::AddCodesToTemplates();
            break;
        case kCmdAbout:
            ShowAbout();
            break;
        case kCmdCopy:
            viewer::CopyViewerSelection(kViewer);
            break;
        case kCmdSelectAll:
            viewer::SelectAllViewerText(kViewer);
            break;
        case kCmdChangeIdePath:
            chooseIdeExecutable();
            break;
        case kCmdIconSize16:
            SetToolbarIconSize(16);
            break;
        case kCmdIconSize24:
            SetToolbarIconSize(24);
            break;
        case kCmdIconSize32:
            SetToolbarIconSize(32);
            break;
        case kCmdOpenInIde:
            ide::OpenCodeInIde(CurrentSettings().idePath.executable);
            break;
        case kCmdShowLinks:
            ShowCommandLinks();
            break;
        default:
            // Popup entries carry kCmdFirstLink plus their index in the link file, so subtracting
            // it recovers that index. For example, kCmdFirstLink + 2 opens the third link. Numbers
            // above kCmdLastLink are ignored.
            if (command >= kCmdFirstLink && command <= kCmdLastLink) {
                OpenCommandLink(command - kCmdFirstLink);
            }
            break;
    }
}

// Keys that no menu item shows; Ctrl+Q and F1 take the way of their menu items.
void dispatchKey(int binding) {
    switch (binding) {
        case kKeyFind:
            ui::SetFocus(kSearchField);
            break;
        case kKeyQuit:
            dispatchCommand(kCmdQuit);
            break;
        case kKeyHelp:
            dispatchCommand(kCmdAbout);
            break;
        case kKeyNextMark:
            // The flag selects the direction: true for F3 (next), false for Shift+F3 (previous).
            viewer::GoToSearchHit(kViewer, true);
            break;
        case kKeyPreviousMark:
            viewer::GoToSearchHit(kViewer, false);
            break;
        default:
            break;
    }
}

void dispatchMainControl(const ui::Event& event) {
    switch (event.number) {
        case kSearchField:
            // The search routine gets the event type first, and then the button's state is updated
            // from whether the field is filled.
            library::SearchOnReturn(event.type);
            ui::EnableIfFilled(kSearchField, kSearchButton);
            break;
        case kSearchButton:
            library::OpenSearchWindow();
            break;
        case kLibraryTree:
            // Copy in the tree copies the whole current code; any other tree event shows the
            // selected code in the viewer.
            if (event.type == ui::ControlEventType::Copy) {
                CopyWholeCode();
            } else {
                viewer::ShowSelectedCode();
            }
            break;
        case kViewer:
            // The viewer's own context menu is off; its requests show the copy popup instead.
            if (event.type == ui::ControlEventType::RightClick) {
                ui::DisplayPopupMenu(kViewerPopup, kMainWindow);
            } else if (event.type == ui::ControlEventType::Copy) {
                CopyWholeCode();
            }
            break;
        default:
            break;
    }
}

// The owner of the control's window serves the event.
void dispatchControl(const ui::Event& event) {
    switch (ui::WindowOfControl(event.number)) {
        case kMainWindow:
            dispatchMainControl(event);
            break;
        case ide::kPathDialogWindow:
            // The settings change only when the dialog returns an answer.
            if (const std::optional<ide::PathDialogAnswer> answer = ide::HandleControl(event)) {
                takePathDialogAnswer(*answer);
            }
            break;
        case library::kCreateCategoryWindow:
        case library::kRemoveCategoryWindow:
        case library::kAddCodeWindow:
        case library::kAddLinkWindow:
        case library::kRemoveCodeWindow:
        case library::kSearchWindow:
            library::HandleControl(event);
            break;
        case submission::kFormWindow:
        case submission::kProgressWindow:
            submission::HandleControl(event);
            break;
        default:
            break;
    }
}

}  // namespace

bool HandleEvent(const ui::Event& event) {
    ShellState& state = State();
    // The event is stored first so that handlers, through RequestQuit, can rewrite its kind before
    // the return test below reads it.
    state.currentEvent = event;
    // Close flags are served before dispatch on every event, whatever its kind.
    submission::ServeCloseFlags();
    switch (event.kind) {
        case ui::EventKind::Resize:
            LayoutMainWindow();
            break;
        case ui::EventKind::Menu:
            dispatchCommand(event.number);
            break;
        case ui::EventKind::Control:
            dispatchControl(event);
            break;
        case ui::EventKind::Key:
            dispatchKey(event.number);
            break;
        default:
            break;
    }
    // This runs after every event, handled or not, so a selection change in any window reaches the
    // command states.
    RefreshCommandStates();
    // For example, Beenden turns a Menu event into a CloseRequest and this returns false. Starting
    // the updater ends the loop through AtOnce.
    return state.runEnd != RunEnd::AtOnce && state.currentEvent.kind != ui::EventKind::CloseRequest;
}

void RunEventLoop() {
    // All the work happens in HandleEvent; the empty body loops until it returns false.
    while (HandleEvent(ui::WaitEvent())) {
    }
}

}  // namespace shell
