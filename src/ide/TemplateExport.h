#pragma once
// Writing the editor's templates file: a new version that begins with a "Quellhort" template
// directory holding every code of the library, followed by the old file from its third line on,
// byte for byte but for the "Quellhort" directory of an earlier export, which the new one
// replaces. The new version goes completely into a temporary file first, which is then
// renamed over the old one; whatever fails, the old file stays as it was and no temporary file
// is left. Plain file work, no widgets; any thread, as long as nothing else changes the files.

#include <QString>

namespace ide {

enum class TemplatesResult {
    Written,
    OldFileUnreadable,  // nothing was written
    NewFileUnwritable,  // the temporary file could not be made, written or renamed
};

// templatesFile, tempFile and codesFolder are paths on disk. The folder's entries are taken in
// the order of their ANSI names with A-Z folded (the library's sort order), each sub-folder as a
// template directory (a linked one too, unless it leads back to a folder it lies in), each code
// file (IsCodeFileName) as a template; other files and special files are left out.
// A folder that cannot be listed gives an empty directory, a file that cannot be read an empty
// code.
TemplatesResult WriteTemplatesFile(const QString& templatesFile, const QString& tempFile,
                                   const QString& codesFolder);

}  // namespace ide
