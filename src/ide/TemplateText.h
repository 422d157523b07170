#pragma once
// The text pieces of the editor's Templates.prefs that depend on nothing but bytes: the name of
// a template, the one-line form of a code, and where the content kept from an old file begins.
// Pure functions over ANSI text; any thread.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ide {

// The template name of a code file: its name without the last three characters ("Fenster.pb"
// gives "Fenster"); "" for a name of three characters or fewer.
std::string_view TemplateName(std::string_view fileName);
// Whether a file is a code: its name ends in ".pb", in any letter case, and has more before it.
bool IsCodeFileName(std::string_view fileName);

// Appends the code text as the value of a "  Code: " line: the text's lines (ended by CR LF,
// CR or LF) with every "\" doubled, joined by the two characters "\n". Nothing else is
// escaped, so an empty text adds nothing and a text ending in an empty line ends with "\n".
void AppendTemplateCode(std::string_view code, std::string& out);

// Where the third line of a file begins, given its first bytes `head` (lines end at CR LF, CR
// or LF). nullopt when `head` does not tell yet: fewer than two line ends so far, or a CR at
// its end that an LF may follow. With complete = true `head` is the whole file and a file of
// fewer than three lines gives head.size().
std::optional<std::size_t> ThirdLineStart(std::string_view head, bool complete);

}  // namespace ide
