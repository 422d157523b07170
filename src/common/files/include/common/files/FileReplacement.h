#pragma once
// Replacing a file only once its new version is completely written: the new content goes into a
// temporary file in the same folder, which is flushed to disk and then renamed over the file in
// one step. Until then the old file stays as it was; a failure, a cancelled replacement or a
// killed process never leaves a mix of old and new. A replaced file keeps its permissions; a
// target that is a link has the file it points to replaced, unless the link lies in a shared
// folder such as /tmp and belongs to another user: then nothing is replaced.
// Not thread-safe; one object per replacement, on any thread.

#include <QString>

#include <sys/types.h>

#include <cstdint>
#include <string_view>

namespace files {

class FileReplacement {
public:
    // Prepares replacing `target` (a path on disk). With `tempPath` given, the new content is
    // written there (a file of that name is truncated); otherwise into an unnamed file of the
    // target's folder, so that a killed process leaves nothing behind.
    explicit FileReplacement(QString target, QString tempPath = QString());
    ~FileReplacement();  // cancels unless committed
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Creates the temporary file. False when it cannot be made, when the target is a link that
    // may not be followed, or when the target exists but is no regular file or cannot be opened for
    // writing (a read-only file, or a program file in use, is never replaced; the running program's
    // own file is).
    bool open();
    // Appends bytes; false once any write has failed.
    bool write(std::string_view bytes);
    // After open(): the permissions of the new file when the target does not exist yet (default:
    // 0666 less the process's umask). Ignored when the target exists: it keeps its own.
    void setNewFileMode(mode_t mode);
    // Flushes the new content to disk and gives it a name beside the target, so that only the
    // rename is left; for replacing several files together, each prepared before any is
    // committed. False when anything failed; the temporary file is then gone.
    bool prepare();
    // Prepares, if not yet done, and renames the new content over the target. False when
    // anything failed; the target is then untouched and no temporary file remains.
    bool commit();
    // Gives up: removes the temporary file, leaves the target as it was.
    void cancel();

private:
    bool makeTempFile();
    bool nameTempFile();

    QString m_target;
    bool m_linkRefused = false;
    QString m_givenTempPath;
    QString m_tempPath;        // the given one, or the name given to an unnamed file at commit
    bool m_tempNamed = false;  // whether a temporary file exists under m_tempPath
    int m_fd = -1;
    bool m_failed = false;
    static constexpr std::uint64_t kWritebackStep = 8 << 20;
    std::uint64_t m_written = 0;           // bytes written to the temporary file
    std::uint64_t m_writebackStarted = 0;  // the bytes the disk was told to take so far
    bool m_targetExists = false;
    bool m_modeGiven = false;
    mode_t m_newFileMode = 0;
};

// Replaces `target` with `bytes` through a FileReplacement; true when the target now holds them.
bool ReplaceFile(const QString& target, std::string_view bytes,
                 const QString& tempPath = QString());

}  // namespace files
