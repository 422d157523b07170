#include "common/text/TextLines.h"

#include <algorithm>

namespace text {

std::vector<std::string_view> SplitLines(std::string_view text, NulByte nul) {
    std::vector<std::string_view> lines;
    // Room for every line of a text with LF or CR LF line ends, so that a list of many short
    // lines is not moved again and again while it grows.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const bool nulEndsLine = nul == NulByte::EndsLine;
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c != '\r' && c != '\n' && !(nulEndsLine && c == '\0')) {
            continue;
        }
        lines.push_back(text.substr(start, pos - start));
        if (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') {
            ++pos;
        }
        start = pos + 1;
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

}  // namespace text
