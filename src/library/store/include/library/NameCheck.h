#pragma once
// Which category names and code titles may become folder and file names. A name is used
// unchanged as a file name, so these checks are what keeps a name inside its own folder.
// Pure functions on ANSI text; any thread.

#include <string>
#include <string_view>

namespace library {

// Why a name is refused.
enum class NameProblem {
    None,
    Empty,
    DotName,            // "." or ".."
    Separator,          // \ or /
    ControlCharacter,   // below 32
    ReservedCharacter,  // one of < > : " | ? *, which Windows file systems refuse
    TooLong,            // its file name on disk, with the longest extension appended, exceeds
                        // 255 bytes
    ReservedCategory,   // a category named "Kategorien"
    LockName,           // a category named "Bibliothek.lock", the library's lock file
    IndexExtension,     // a category name ending in ".ini" or ".tmp"
};

// The first problem of the name as a title, in the order of the enumeration.
NameProblem CheckName(std::string_view name);
bool IsSafeName(std::string_view name);

// A category name must also leave the category index and the lock file alone: "Kategorien"
// would name the index as its code index, "Bibliothek.lock" the lock file as its link folder, and
// a name ending in ".ini" or ".tmp" another category's code index (all compared with A-Z folded,
// as Windows file systems do).
NameProblem CheckCategoryName(std::string_view name);
bool IsSafeCategoryName(std::string_view name);

// The sentence the library's dialogs and the maintainers' tool show for a problem, for a message
// box (ANSI text, lines broken by CR); "" for NameProblem::None.
std::string NameProblemText(NameProblem problem);

}  // namespace library
