#pragma once
// Category administration: the dialogs "Kategorie erstellen" (window 4) and "Kategorie
// entfernen" (window 5), and the removal of the whole library. GUI thread.

#include "library/LibraryDialogs.h"

namespace library {

inline constexpr int kCreateCategoryFrame = 401;
inline constexpr int kCreateCategoryImage = 402;
inline constexpr int kCreateCategoryLabel = 403;
inline constexpr int kCategoryNameField = 404;
inline constexpr int kCreateCategoryButton = 405;
inline constexpr int kCreateCategoryCancel = 406;

inline constexpr int kRemoveCategoryFrame = 501;
inline constexpr int kRemoveCategoryImage = 502;
inline constexpr int kRemoveCategoryLabel = 503;
inline constexpr int kCategoryChoice = 504;
inline constexpr int kRemoveCategoryButton = 505;
inline constexpr int kRemoveCategoryCancel = 506;

// Creates the category named by kCategoryNameField, spaces included: its two folders and an empty
// code index, its line in the sorted category index. A name already listed or unfit for a folder is
// refused with a message and nothing changes; the result is then false and the dialog is to
// stay open for a correction.
bool CreateCategory();

// Removes the chosen category without asking: its folders with all codes and links, its code
// index and every line of it in the category index. Removes nothing when no category is
// chosen or its name cannot address its own folders.
void RemoveCategory();

}  // namespace library
