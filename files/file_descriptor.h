// A file descriptor owned by one object and closed with it.
#pragma once

#include <unistd.h>
#include <utility>

namespace pelvoran {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes now and gives close()'s result: 0, or -1 with errno (a write error that the
    // file system reports only here, as NFS may).
    int close()
    {
        if (fd_ < 0)
            return 0;
        return ::close(std::exchange(fd_, -1));
    }
    void reset() { close(); }
    // Gives the descriptor up to a new owner.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

} // namespace pelvoran
