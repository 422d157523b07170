#pragma once
// Bringing a submitted code into the library: the submission file as the upload writes it read
// back, and stored as "Code hinzufügen" stores a code. Texts are ANSI text. Works in the current
// directory, which is the program directory.

#include <optional>
#include <string>

namespace tools {

struct ImportOptions {
    std::optional<std::string> category;  // instead of the submission's own
    bool replace = false;                 // a code of that title may be replaced
};

// Stores the submission file's code under its title in its category (or options.category).
// The category must be in the category index; a title that is already there is refused unless
// options.replace, and a replaced code keeps its links. Returns "" on success, else a German
// sentence (UTF-8) that says why nothing was changed.
std::string ImportSubmission(const std::string& fileOnDisk, const ImportOptions& options);

}  // namespace tools
