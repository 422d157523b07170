#pragma once
// Code administration: the dialogs "Code hinzufügen" (window 6) with its command-link dialog
// "Hinzufügen" (window 7), and "Entfernen" (window 8). GUI thread.

#include "library/LibraryDialogs.h"

namespace library {

inline constexpr int kAddCodeFrame = 601;
inline constexpr int kAddCodeImage = 602;
inline constexpr int kTitleLabel = 603;
inline constexpr int kCodeCategoryLabel = 604;
inline constexpr int kCodeLabel = 605;
inline constexpr int kTitleField = 606;
inline constexpr int kCodeCategoryChoice = 607;
inline constexpr int kCodeEditor = 608;
inline constexpr int kLinksLabel = 609;
inline constexpr int kLinkList = 610;
inline constexpr int kAddLinkButton = 611;
inline constexpr int kRemoveLinkButton = 612;
inline constexpr int kAddCodeButton = 613;
inline constexpr int kAddCodeCancel = 614;

inline constexpr int kAddLinkFrame = 701;
inline constexpr int kAddLinkImage = 702;
inline constexpr int kCommandLabel = 703;
inline constexpr int kLinkLabel = 708;
inline constexpr int kCommandField = 709;
inline constexpr int kLinkField = 710;
inline constexpr int kAppendLinkButton = 711;
inline constexpr int kAddLinkCancel = 712;

inline constexpr int kRemoveCodeFrame = 801;
inline constexpr int kRemoveCodeImage = 802;
inline constexpr int kRemovalTree = 803;
inline constexpr int kRemoveCodeButton = 804;
inline constexpr int kRemoveCodeCancel = 805;

// "Hinzufügen" (kAddCodeButton) is enabled exactly when title and code hold more than spaces and a
// category is chosen.
void EnableAddCode();
// Opens the command-link dialog over "Code hinzufügen" with "Hinzufügen" (kAppendLinkButton)
// disabled.
void OpenAddLinkDialog();
// Appends the command and link of the command-link dialog, unchanged, as a row of kLinkList.
void AppendCommandLink();
// Link "Entfernen" (kRemoveLinkButton) is enabled exactly while a row of kLinkList is selected.
void EnableLinkRemoval();
// Removes the selected row of kLinkList; afterwards no row is selected and kRemoveLinkButton is
// disabled.
void RemoveSelectedLink();
// Writes the code of "Code hinzufügen" into the chosen category: the code file (the editor's text,
// lines joined by CR LF, nothing added), the link file with a command line and a link line per row
// of kLinkList, and the title in the sorted code index. A title unfit for a file name is refused
// with a message; a title already listed asks whether to replace that code, and a replaced code
// keeps its one index line. Both files are written completely before either replaces what was
// there, and the title is listed only after both; when writing fails the user is told and the
// library stays as it was. False when nothing was written: the dialog is to stay open.
bool AddCode();

// Fills kRemovalTree from the indexes as the main tree is filled; nothing is counted.
void FillRemovalTree();
// "Entfernen" (kRemoveCodeButton) is enabled exactly while a code (not a category) is current in
// kRemovalTree.
void EnableCodeRemoval();
// Removes the code current in kRemovalTree from the category above it, without asking: its code
// file, its link file and every line of its title in that code index.
void RemoveCode();

}  // namespace library
