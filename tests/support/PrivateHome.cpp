#include "PrivateHome.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace testsupport {
namespace {

QString g_trash;

// What a test left read-only in the trash has to go with the home.
void makeWritable(const QString& folder) {
    std::error_code error;
    // The error_code overloads end the walk quietly on the first error instead of throwing.
    for (std::filesystem::recursive_directory_iterator it(folder.toStdString(), error), end;
         !error && it != end; it.increment(error)) {
        // Symlinks are skipped so that no rights are added to whatever a link points at.
        if (!it->is_symlink(error)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, error);
        }
    }
}

}  // namespace

PrivateHome::PrivateHome() {
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/.local/share").toUtf8());
    g_trash = m_home.path() + "/.local/share/Trash";
}

PrivateHome::~PrivateHome() {
    makeWritable(m_home.path());
}

QString PrivateHome::Trash() {
    return g_trash;
}

std::vector<PrivateHome::TrashedEntry> PrivateHome::TrashedEntries() {
    std::vector<TrashedEntry> entries;
    QDirIterator it(g_trash + "/info", {"*.trashinfo"}, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        const QString info = it.next();
        QFile file(info);
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("Path=")) {
                // Path= holds the percent-encoded original path. The trashed item is named after
                // the info file with ".trashinfo" dropped, so "a.txt.trashinfo" gives files/a.txt.
                entries.push_back({QUrl::fromPercentEncoding(line.mid(5)),
                                   g_trash + "/files/" + it.fileInfo().completeBaseName()});
            }
        }
    }
    return entries;
}

bool PrivateHome::RestoreAll() {
    bool restored = true;
    for (const TrashedEntry& entry : TrashedEntries()) {
        QDir().mkpath(QFileInfo(entry.original).absolutePath());
        const QString info =
            g_trash + "/info/" + QFileInfo(entry.inTrash).fileName() + ".trashinfo";
        // A taken original path counts as a failure and is left alone. Because of the
        // short-circuit, the info file is only removed after a successful rename.
        if (QFileInfo::exists(entry.original) || !QFile::rename(entry.inTrash, entry.original) ||
            !QFile::remove(info)) {
            restored = false;
        }
    }
    return restored;
}

void PrivateHome::EmptyTrash() {
    makeWritable(g_trash);
    QDir(g_trash).removeRecursively();
}

}  // namespace testsupport
