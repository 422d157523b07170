#pragma once
// The submission file: the code as the form's editor holds it, then the trailer lines with the
// form's entries. Any thread.

#include <QString>

#include <string>

namespace submission {

// The form's entries as entered (ANSI text, not trimmed); category "" when none is chosen.
struct SubmissionEntries {
    std::string author;
    std::string email;
    std::string title;
    std::string category;
};

// "qhort_sendcode.pb" in the temporary folder.
QString SubmissionFilePath();

// CR LF, which ends the code's last line or leaves an empty line after a code ending in a line
// break, then ";Autor: ", ";E-Mail-Adresse: ", ";Titel: " and ";Kategorie: " lines, each
// followed by its entry and CR LF.
std::string TrailerBytes(const SubmissionEntries& entries);

// Appends the trailer to the code in the file at path. The longer file replaces the old one
// only once it is completely written; false when it could not be, or when the code cannot be
// read (a missing file included).
bool AppendTrailer(const QString& path, const SubmissionEntries& entries);

// The size in bytes of the file at path; -1 when there is no file.
long long SubmissionFileSize(const QString& path);

}  // namespace submission
