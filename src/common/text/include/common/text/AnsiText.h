#pragma once
// ANSI text: std::string holding Windows-1252 bytes, the program's one text type.
// Conversions to Unicode happen only here, at the edges (widgets, paths, UTF-8 files).

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Windows-1252 to Unicode. The five bytes the code page leaves undefined (81 8D 8F 90 9D)
// map to the C1 controls of the same number, so every byte value round-trips.
QString ToQString(std::string_view ansi);
// Unicode to Windows-1252; a character the code page cannot hold becomes "?".
std::string FromQString(const QString& text);

std::string AnsiToUtf8(std::string_view ansi);
// Malformed UTF-8 and characters outside Windows-1252 become "?".
std::string Utf8ToAnsi(std::string_view utf8);
// The ANSI text only when it holds every character of the UTF-8 text; nullopt for a character
// outside Windows-1252 and for malformed UTF-8.
std::optional<std::string> Utf8ToAnsiExactly(std::string_view utf8);
// Well-formed UTF-8: no overlong form, no surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// Latin-1 mapping used by UTF-8 INI files: each byte is the code point of the same number.
std::string Latin1ToUtf8(std::string_view bytes);
// Code points above U+00FF and malformed sequences become "?".
std::string Utf8ToLatin1(std::string_view utf8);

// Lower-casing as the German Windows code page does it: A-Z, the accented capitals
// C0-DE (not the multiplication sign D7), and Š Œ Ž Ÿ.
char LowerAnsiChar(char c);
std::string LowerAnsi(std::string_view text);

// Folds only the letters A-Z to a-z, as names in INI files and the library's sort order do.
char FoldAtoZ(char c);
// Equal after folding A-Z.
bool EqualsFoldingAtoZ(std::string_view a, std::string_view b);
// Byte order (unsigned) after folding A-Z; a prefix sorts before the longer text.
bool LessFoldingAtoZ(std::string_view a, std::string_view b);

// Removes leading and trailing space characters (32) only.
std::string_view TrimSpaces(std::string_view text);
// Removes leading and trailing spaces and tabs; or only the leading or the trailing ones.
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);

// The one place that turns a library path in ANSI text ("Codes\Kategorie\Titel.pb") into a
// path on disk: backslashes become the platform's separator, the bytes become Unicode.
QString DiskPath(std::string_view ansiPath);

// Turns a UTF-8 string literal of the source into ANSI text.
inline std::string Ansi(std::string_view utf8Literal) {
    return Utf8ToAnsi(utf8Literal);
}

}  // namespace text
