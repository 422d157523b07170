#pragma once
// What the maintainers' command line says: the sentences for the results of its operations, and
// the library's ANSI texts in UTF-8 on one line, quoted as a terminal quotes. German, UTF-8.

#include "Publish.h"
#include "SubmissionImport.h"

#include <string>
#include <string_view>

namespace tools {

// A name between ordinary quotes, as a terminal shows it.
std::string Named(std::string_view ansi);
// A text of the program's message boxes as part of one line: its breaks become spaces and its
// quotes, two apostrophes each, ordinary quotes.
std::string OneLine(std::string_view ansi);

// Why the publication stopped; "" when it did not.
std::string PublishFailureText(const PublishResult& result, const PublishOptions& options);

// Why the import changed nothing, for the submission's title and the category it was to go to
// (ANSI text); "" when it did not fail.
std::string ImportFailureText(ImportResult result, std::string_view title,
                              std::string_view category);

// The submission file at `file` cannot be read, or is none.
std::string UnreadableFileText(std::string_view file);
std::string NotASubmissionText(std::string_view file);

}  // namespace tools
