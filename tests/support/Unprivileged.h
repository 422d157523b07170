#pragma once
// What a file's mode forbids binds every user but root, and tests run as root in CI. A test of
// a read-only or unreadable file therefore runs its body as the unprivileged user "nobody" in a
// child process when the test runs as root, and directly otherwise.

#include <QString>

#include <functional>
#include <string>

namespace testsupport {

// Runs `body` without root's rights and returns what it returned. As root, `folder` and
// everything in it is first handed over to the user "nobody", so that the body reaches it with
// the rights the files' modes give an owner; the body runs in a forked child and must not touch
// widgets.
std::string RunUnprivileged(const QString& folder, const std::function<std::string()>& body);

}  // namespace testsupport
