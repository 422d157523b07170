#pragma once
// How every benchmark reports: one line per aim with the figure, its reference from the same
// run, the ratio and the aim, so that a run can be read at a glance and a miss is plain. A
// benchmark ends with a non-zero status when any aim is missed or a reference is missing.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace bench {

// How a ratio meets its aim: at most the aim, strictly below it, or at least the aim.
enum class Better { AtMost, Below, AtLeast };

// Prints "  <what>: <figure> against <reference>: ratio <r> (aim: <=, < or >= <aim>) met" (or
// "MISSED") and tells whether the ratio meets the aim.
inline bool CheckAim(const std::string& what, const std::string& figure,
                     const std::string& reference, double ratio, Better better, double aim) {
    const bool met = better == Better::AtMost  ? ratio <= aim
                     : better == Better::Below ? ratio < aim
                                               : ratio >= aim;
    const char* const relation = better == Better::AtMost  ? "<="
                                 : better == Better::Below ? "<"
                                                           : ">=";
    std::printf("  %s: %s against %s: ratio %.2f (aim: %s %.2f) %s\n", what.c_str(), figure.c_str(),
                reference.c_str(), ratio, relation, aim, met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

// Whether a reference program is installed; says so on stderr when it is not.
inline bool HasProgram(const char* benchName, const char* program) {
    const char* const path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string file = std::string(folders.substr(0, colon)) + "/" + program;
        if (colon > 0 && ::access(file.c_str(), X_OK) == 0) {
            return true;
        }
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    std::fprintf(stderr,
                 "%s: the reference program \"%s\" is missing (scripts/bootstrap installs it)\n",
                 benchName, program);
    return false;
}

// "12.3 ms" and the like, for the figures of CheckAim.
inline std::string Milliseconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", ms);
    return text;
}

}  // namespace bench
