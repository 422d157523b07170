/*
 * Runs a callback without root's rights when the process is root. handOver gives the folder to the
 * nobody user. A forked child drops to that group and user, runs the body and writes the returned
 * string into a pipe. The parent reads until end of file, reaps the child and expects exit status
 * 0. Status 2 marks a failed drop of rights and 3 a short write. Without root the body simply runs
 * in place.
 */
#include "Unprivileged.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace testsupport {
namespace {

constexpr uid_t kNobody = 65534;

// Owner and group of everything below folder become "nobody"; the folders above it must let
// that user pass, which the temporary folders of the tests do once their own folder is open.
void handOver(const QString& folder) {
    namespace fs = std::filesystem;
    const fs::path root = QFile::encodeName(folder).toStdString();
    std::error_code error;
    // lchown changes links themselves, never their targets.
    lchown(root.c_str(), kNobody, kNobody);
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        lchown(it->path().c_str(), kNobody, kNobody);
    }
    fs::path parent = root.parent_path();
    // Only the immediate parent gets search rights for group and others.
    fs::permissions(parent, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add,
                    error);
}

}  // namespace

std::string RunUnprivileged(const QString& folder, const std::function<std::string()>& body) {
    if (geteuid() != 0) {
        return body();
    }
    handOver(folder);
    int channel[2];
    if (pipe(channel) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The group is changed before the user because a process that has given up root can no
        // longer change its group.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(2);
        }
        const std::string result = body();
        const bool written =
            write(channel[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
        _exit(written ? 0 : 3);
    }
    // The parent closes its write end so that read sees end of file once the child exits.
    close(channel[1]);
    std::string result;
    char chunk[4096];
    for (ssize_t got; (got = read(channel[0], chunk, sizeof chunk)) > 0;) {
        result.append(chunk, static_cast<std::size_t>(got));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    return result;
}

}  // namespace testsupport
