#pragma once
// What the updater makes of a file name from the index (ANSI text, directories separated by
// backslashes): the name shown, the download address part, the folders to create and whether
// the name may be written at all. Pure functions; any thread.

#include <string>
#include <string_view>
#include <vector>

namespace updater {

// The name without its directory part: what follows the last backslash.
std::string BareFileName(std::string_view name);

// The name as it goes into a download address: each byte taken as the ISO-8859-1 character of
// its value and written in UTF-8; ASCII letters, digits, "-", ".", "_", "~", "/" and the
// backslash kept, every other byte as "%" and two upper-case hexadecimal digits; finally every
// backslash turned into "/". Bilder\Größe 1.png becomes Bilder/Gr%C3%B6%C3%9Fe%201.png.
std::string EncodeIndexName(std::string_view name);

// Whether a file of that name stays inside the program directory: not absolute, no drive letter,
// no ".." or empty part between separators (backslash, and "/", which separates on disk too),
// no control character (nor the bytes that Windows-1252 leaves undefined, which become control
// characters on disk). A name that is not safe is never read, created or written.
bool IsSafeIndexName(std::string_view name);

// The folders to create, outermost first, before a file of that name is written: the first k
// parts of the name, each followed by a backslash, for every backslash in it ("a\", "a\b\" for
// a\b\c.txt).
std::vector<std::string> FoldersOfIndexName(std::string_view name);

}  // namespace updater
