/*
 * Classifies a name by testing its problems in a fixed order and returning the first one found.
 * The category check runs the title check first and then adds the reserved names and the index
 * extensions. The message function maps each problem to an ANSI sentence, and the empty string
 * stands for no problem.
 */
#include "library/NameCheck.h"

#include "common/text/AnsiText.h"
#include "library/LibraryPaths.h"

namespace library {
namespace {

// The longest extension appended to a name: ".ini" and ".tmp".
constexpr std::size_t kLongestExtension = 4;
// The byte limit that a name plus its appended extension must stay within.
constexpr std::size_t kMaxFileNameBytes = 255;

}  // namespace

NameProblem CheckName(std::string_view name) {
    if (name.empty()) {
        return NameProblem::Empty;
    }
    // These are tested before separators, so ".." reports DotName, not Separator.
    if (name == "." || name == "..") {
        return NameProblem::DotName;
    }
    if (name.find_first_of("\\/") != std::string_view::npos) {
        return NameProblem::Separator;
    }
    for (const char c : name) {
        // The cast keeps bytes of 128 and above, which are negative as signed char, from counting
        // as control characters.
        if (static_cast<unsigned char>(c) < 32) {
            return NameProblem::ControlCharacter;
        }
    }
    if (name.find_first_of("<>:\"|?*") != std::string_view::npos) {
        return NameProblem::ReservedCharacter;
    }
    // The length is measured after conversion to UTF-8. A 251-byte UTF-8 name plus 4 gives 255 and
    // passes, while 252 bytes fail. ANSI letters above 127 take more than one UTF-8 byte, so fewer
    // of them fit.
    if (text::AnsiToUtf8(name).size() + kLongestExtension > kMaxFileNameBytes) {
        return NameProblem::TooLong;
    }
    return NameProblem::None;
}

bool IsSafeName(std::string_view name) {
    return CheckName(name) == NameProblem::None;
}

NameProblem CheckCategoryName(std::string_view name) {
    const NameProblem problem = CheckName(name);
    if (problem != NameProblem::None) {
        return problem;
    }
    // The reserved-name checks run only after CheckName, so a name with both kinds of problem
    // reports the general one.
    if (text::EqualsFoldingAtoZ(name, "kategorien")) {
        return NameProblem::ReservedCategory;
    }
    if (text::EqualsFoldingAtoZ(name, kLockFileName)) {
        return NameProblem::LockName;
    }
    // Names shorter than four bytes cannot end in an index extension. "Lieder.INI" yields ".INI"
    // and is refused, since A-Z are folded.
    const std::string_view extension = name.size() >= 4 ? name.substr(name.size() - 4) : "";
    if (text::EqualsFoldingAtoZ(extension, ".ini") || text::EqualsFoldingAtoZ(extension, ".tmp")) {
        return NameProblem::IndexExtension;
    }
    return NameProblem::None;
}

bool IsSafeCategoryName(std::string_view name) {
    return CheckCategoryName(name) == NameProblem::None;
}

std::string NameProblemText(NameProblem problem) {
    switch (problem) {
        case NameProblem::None:
            return {};
        case NameProblem::Empty:
            return text::Ansi("Bitte geben Sie einen Namen ein.");
        case NameProblem::DotName:
            return text::Ansi("Die Namen ''.'' und ''..'' sind nicht erlaubt.");
        case NameProblem::Separator:
            return text::Ansi("Der Name darf die Zeichen \\ und / nicht enthalten.");
        case NameProblem::ControlCharacter:
            return text::Ansi("Der Name darf keine Steuerzeichen enthalten.");
        case NameProblem::ReservedCharacter:
            return text::Ansi("Der Name darf die Zeichen < > : \" | ? * nicht enthalten.");
        case NameProblem::TooLong:
            return text::Ansi("Der Name ist zu lang.\rBitte wählen Sie einen kürzeren Namen.");
        case NameProblem::ReservedCategory:
            return text::Ansi(
                "Der Name ''Kategorien'' ist für die Liste der Kategorien reserviert.");
        case NameProblem::LockName:
            return text::Ansi(
                "Der Name ''Bibliothek.lock'' ist für die Sperrdatei der Bibliothek reserviert.");
        case NameProblem::IndexExtension:
            return text::Ansi("Der Name einer Kategorie darf nicht auf .ini oder .tmp enden.");
    }
    // This is reached only for a value outside the enumeration, as every enumerator returns inside
    // the switch.
    return {};
}

}  // namespace library
