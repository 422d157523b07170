#include "Messages.h"

#include "common/text/AnsiText.h"

#include <algorithm>

namespace tools {

std::string Named(std::string_view ansi) {
    return "''" + common::ansiToUtf8(ansi) + "''";
}

std::string OneLine(std::string_view ansi) {
    std::string text = common::ansiToUtf8(ansi);
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

}  // namespace tools
