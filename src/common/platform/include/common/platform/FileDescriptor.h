#pragma once
// Owning one file descriptor of the operating system: it is closed when its owner goes. Moved,
// never copied; used by one thread at a time.

namespace platform {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes over `fd`; a negative value owns nothing.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    // The descriptor, or -1 when none is owned.
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes the descriptor owned so far and takes over `fd`.
    void reset(int fd = -1);

private:
    int m_fd = -1;
};

}  // namespace platform
