/*
 * Builds the private desktop that TestDesktop.h describes, in one TestDesktop shared by the
 * process. SetTestDesktopEnvironment must run first: it fills in the paths and the icon name and
 * points the XDG variables below the root. WriteTestDesktop then lays the icon, the fake editor
 * script, its desktop entry and the optional MIME registration at those paths. WaitForEditorRecord
 * reads back what the script recorded.
 */
#include "TestDesktop.h"

#include "support/PureBasicMimeType.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QThread>

namespace testsupport {
namespace {

constexpr int kDeadlineMs = 10000;

// Created on first use and shared by every function here.
TestDesktop& desktop() {
    static TestDesktop instance;
    return instance;
}

// Parent folders are made first; the result is true only when the file opens and takes every byte.
bool write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool writeEntry(const QString& path, const QByteArray& exec) {
    return write(path, "[Desktop Entry]\nType=Application\nName=PureBasic\nExec=" + exec +
                           "\nIcon=" + desktop().iconThemeName.toUtf8() + "\n");
}

}  // namespace

void SetTestDesktopEnvironment(const QString& root) {
    TestDesktop& d = desktop();
    d.root = root;
    const QString editorFolder = root + QString::fromUtf8("/PureBasic Editor für Tests");
    d.editor = editorFolder + "/purebasic";
    d.recordFile = editorFolder + "/aufruf.txt";
    d.desktopEntry = root + "/xdg/data/applications/purebasic-test.desktop";
    d.iconThemeName = "purebasic-test";
    qputenv("XDG_DATA_HOME", (root + "/xdg/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + "/xdg/config").toUtf8());
    qputenv("XDG_DATA_DIRS", (root + "/xdg/system-data").toUtf8());
    qputenv("XDG_CONFIG_DIRS", (root + "/xdg/system-config").toUtf8());
    qunsetenv("XDG_CURRENT_DESKTOP");
}

// Each step runs as `ok = step && ok`, so a failure skips none of the later files, and the result
// is false if any step failed.
bool WriteTestDesktop(Registration registration) {
    const TestDesktop& d = desktop();
    const QString dataHome = d.root + "/xdg/data";
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(30, 90, 200));
    QDir().mkpath(dataHome + "/icons/hicolor/32x32/apps");
    bool ok = icon.save(dataHome + "/icons/hicolor/32x32/apps/purebasic-test.png");
    ok = write(dataHome + "/icons/hicolor/index.theme",
               "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
               "[32x32/apps]\nSize=32\nType=Fixed\n") &&
         ok;
    // The script writes its record to a .tmp file and then moves it into place, so
    // WaitForEditorRecord, which waits only for the file to exist, never reads half a record.
    ok = write(d.editor,
               "#!/bin/sh\n"
               "out=\"$(dirname \"$0\")/aufruf.txt\"\n"
               "{ pwd; echo $#; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; }"
               " > \"$out.tmp\" && mv \"$out.tmp\" \"$out\"\n") &&
         ok;
    ok = QFile::setPermissions(d.editor, QFile::permissions(d.editor) | QFile::ExeOwner) && ok;
    // Quoted because the editor's folder name holds a blank.
    const QByteArray editor = "\"" + d.editor.toUtf8() + "\"";
    ok = writeEntry(d.desktopEntry, registration == Registration::Wrapper
                                        ? "env QUELLHORT_TEST=1 " + editor + " %f"
                                        : editor + " %f") &&
         ok;
    if (registration != Registration::None) {
        ok = InstallPureBasicMimeType(dataHome + "/mime") && ok;
        ok = write(d.root + "/xdg/config/mimeapps.list",
                   "[Default Applications]\ntext/x-purebasic=purebasic-test.desktop\n") &&
             ok;
    }
    return ok;
}

const TestDesktop& Desktop() {
    return desktop();
}

QStringList WaitForEditorRecord() {
    const QString record = desktop().recordFile;
    const QDeadlineTimer deadline(kDeadlineMs);
    // Checked every 10 ms for up to kDeadlineMs; if the file never appears, open fails and the
    // list is empty.
    while (!QFile::exists(record) && !deadline.hasExpired()) {
        QThread::msleep(10);
    }
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    // The script ends every line with a newline, so "dir\n1\nfile\n" splits into four parts, the
    // last one empty; dropping it leaves three.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

}  // namespace testsupport
