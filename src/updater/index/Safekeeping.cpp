/*
 * Copies a file named in the index to the same name below a folder named after the run's moment,
 * and counts each copy that completes. The copy goes through a FileReplacement that is committed
 * only after every block was written and the source was read without error.
 */
#include "updater/Safekeeping.h"

#include "common/files/FileReplacement.h"
#include "common/text/AnsiText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace updater {
namespace {

bool copyFile(const QString& source, const QString& target) {
    QFile input(source);
    // The target's folders are made before its file is opened.
    if (!input.open(QIODevice::ReadOnly) || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        return false;
    }
    files::FileReplacement output(target);
    if (!output.open()) {
        return false;
    }
    char block[1 << 16];
    for (qint64 got; (got = input.read(block, sizeof block)) > 0;) {
        if (!output.write(std::string_view(block, static_cast<std::size_t>(got)))) {
            return false;
        }
    }
    // A read error ends the loop like the end of the file would; checking it here stops a partial
    // copy from being committed.
    return input.error() == QFileDevice::NoError && output.commit();
}

}  // namespace

Safekeeping::Safekeeping(const QDateTime& moment)
    : m_folder(std::string(kSafekeepingFolder) + "\\" +
               moment.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")).toStdString()) {}

bool Safekeeping::keep(const std::string& name) {
    // Both paths are index names turned into disk paths; the count grows only on a complete copy.
    if (!copyFile(text::DiskPath(name), text::DiskPath(m_folder + "\\" + name))) {
        return false;
    }
    ++m_count;
    return true;
}

}  // namespace updater
