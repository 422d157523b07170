#pragma once
// How the maintainers' messages show the library's ANSI texts: in UTF-8, on one line.

#include <string>
#include <string_view>

namespace tools {

// A name between the two apostrophes the program's messages quote with.
std::string Named(std::string_view ansi);
// A text of the program's message boxes as part of one line: its breaks become spaces.
std::string OneLine(std::string_view ansi);

}  // namespace tools
