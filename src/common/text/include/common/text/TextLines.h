#pragma once
// The line rule of every text file the programs read: a line ends at CR LF, a lone CR or a lone
// LF (and, where asked, at a NUL byte); the line end is not part of the line. A last line
// without a line end is still a line, and a text that ends with a line end has no empty line
// after it. Pure functions; any thread.

#include <string_view>
#include <vector>

namespace text {

enum class NulByte { IsText, EndsLine };

// The lines of `text`, as views into it.
std::vector<std::string_view> SplitLines(std::string_view text, NulByte nul = NulByte::IsText);

}  // namespace text
