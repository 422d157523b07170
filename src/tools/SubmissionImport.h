#pragma once
// Bringing a submitted code into the library, stored as "Code hinzufügen" stores a code. Texts
// are ANSI text. Works in the current directory, which is the program directory.

#include "submission/SubmissionFile.h"

#include <string>

namespace tools {

enum class ImportResult {
    Imported,
    NoCode,             // the submission's code is empty
    CategoryNotListed,  // the category is not in the category index
    CategoryUnfit,      // the category cannot hold codes (see library::CheckCategoryName)
    TitleUnfit,         // the title cannot be a file name (see library::CheckName)
    AlreadyListed,      // the category lists the title already, and replacing was not asked for
    NotStored,          // writing failed; the library is as it was
};

// Stores the submission's code under its title in `category` (the submission's own or another).
// The category must be in the category index; a title that is already there is refused unless
// `replace`, and a replaced code keeps its links. Anything but Imported leaves the library as
// it was; NotStored also when another writer held the library's lock past its time-out.
ImportResult ImportSubmission(const submission::SubmissionContent& content,
                              const std::string& category, bool replace);

}  // namespace tools
