#pragma once
// Creating and removing categories and emptying the library without any window: what the
// commands of "Kategorie erstellen", "Kategorie entfernen" and "Alle Kategorien und Codes
// entfernen" do once their questions are answered. Paths are relative to the current directory
// (the program directory). Each change holds the library's lock (LibraryLock) throughout; one
// that gets no lock in time changes nothing and reports the failure of its write. Any thread.

#include <string_view>

namespace library {

enum class StoreCategoryResult {
    Stored,
    UnsafeName,     // the name cannot be a category (see CheckCategoryName)
    AlreadyListed,  // creating it again would empty its code index and list it twice
    NotListed,      // the category index could not be rewritten
};

// Creates the category's two folders and its empty code index, then lists the name (spaces
// included) in the category index, sorted. Nothing is created for an unsafe or listed name.
StoreCategoryResult StoreCategory(std::string_view name);

// Moves the category's folders with all codes and links and its code index to the desktop's
// trash (DiscardFolder; a name that cannot be a folder name owns none), then removes every line
// of the name from the category index. False when that list could not be rewritten; it then
// lists the name still.
bool DeleteCategory(std::string_view name);

// Moves everything in the folders "Codes" and "Einstellungen" to the desktop's trash
// (EmptyFolder) and writes an empty category index. False when another writer held the lock
// past its time-out; nothing was removed then.
bool EmptyLibrary();

}  // namespace library
