#pragma once
// A desktop of the test process's own: the XDG folders point into a temporary folder, so the
// machine's MIME types and applications stay out. GIO reads this configuration once per
// process, so main() prepares it before anything can ask, and it stays as it is for every test
// of the executable: with nothing registered for "*.pb" files, the editor registered, or the
// editor registered through a wrapper.

#include <QString>

namespace testsupport {

struct TestDesktop {
    QString root;
    // The fake editor: a script in a folder whose name holds a blank and an umlaut. Each start
    // writes its working directory, its argument count and its arguments, one per line, into
    // recordFile (replaced as a whole).
    QString editor;
    QString recordFile;
    // Its desktop entry (Exec names the editor, or with Registration::Wrapper runs it through
    // env; Icon a theme icon installed for the desktop).
    QString desktopEntry;
    QString iconThemeName;
};

enum class Registration { None, Editor, Wrapper };

// Points the XDG variables to a desktop below `root`; before anything reads them.
void SetTestDesktopEnvironment(const QString& root);
// Writes that desktop: the editor and its entry, and unless Registration::None the entry as the
// default application of a MIME type for "*.pb" compiled by update-mime-database. False when
// something could not be made.
bool WriteTestDesktop(Registration registration);
// The desktop of this process.
const TestDesktop& Desktop();

// What the fake editor recorded, or an empty list when it did not run within the deadline.
QStringList WaitForEditorRecord();

}  // namespace testsupport
