#pragma once
// The submission file: the code as the form's editor holds it, then CR LF and the trailer lines
// with the form's entries, each a label followed by its entry and CR LF. The upload writes it;
// the maintainers' tool reads it back. Texts are ANSI text. Any thread.

#include <QString>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace submission {

// The labels of the trailer lines, in the order of the file and of the entries' fields.
inline constexpr std::array<std::string_view, 4> kTrailerLabels = {
    ";Autor: ", ";E-Mail-Adresse: ", ";Titel: ", ";Kategorie: "};

// The form's entries as entered (not trimmed); category "" when none is chosen.
struct SubmissionEntries {
    std::string author;
    std::string email;
    std::string title;
    std::string category;
};

// CR LF, which ends the code's last line or leaves an empty line after a code ending in a line
// break, then the four trailer lines.
std::string TrailerBytes(const SubmissionEntries& entries);

// Appends the trailer to the code in the file at path. The longer file replaces the old one
// only once it is completely written; false when it could not be, or when the code cannot be
// read (a missing file included).
bool AppendTrailer(const QString& path, const SubmissionEntries& entries);

// What a submission file holds: the code without the CR LF in front of the trailer, and the
// entries.
struct SubmissionContent {
    std::string code;
    SubmissionEntries entries;
};

// The parts of a submission file; nullopt when the bytes are not one (the four lines missing or
// out of order). A line may end with CR LF, as the upload writes it, or with LF alone, and the
// last line may lack its end, as after a transfer or an editor that changed the line ends. When
// the line end in front of the trailer is LF alone, the code's lone LFs become CR LF again.
std::optional<SubmissionContent> ParseSubmission(std::string_view bytes);

}  // namespace submission
