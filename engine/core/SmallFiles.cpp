#include "engine/core/SmallFiles.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Closes on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Lets the caller see a failed close, which the destructor would swallow. fd_ is cleared first
    // so that the destructor does not close the same number again.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes counts as failure, otherwise the loop could spin for ever. A short
        // write is normal: 4096 taken out of 10000 leaves 5904 for the next turn.
        if (written <= 0) return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// So that the rename itself survives a power cut.
void flushDirectory(const std::filesystem::path& directory) {
    // A bare file name has an empty parent path, which stands for the current directory.
    const FileDescriptor dir(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.isOpen()) ::fsync(dir.get());
}

} // namespace

FileRead readRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead result;
    const auto refuse = [&](std::string problem) {
        result.outcome = FileRead::Outcome::Refused;
        result.problem = file.string() + ": " + std::move(problem);
        return result;
    };
    // Non-blocking, so a FIFO in the file's place cannot hold the start up.
    const FileDescriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    // ENOENT leaves the outcome at its default, Missing; other open errors become Refused.
    if (!in.isOpen()) return errno == ENOENT ? result : refuse(std::strerror(errno));
    struct stat facts {};
    if (::fstat(in.get(), &facts) != 0 || !S_ISREG(facts.st_mode)) return refuse("not a regular file");
    // Refuses by the reported size before reading anything. A file of exactly maxBytes is still
    // accepted.
    if (facts.st_size < 0 || static_cast<std::size_t>(facts.st_size) > maxBytes) return refuse("too large");
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(std::strerror(errno));
        if (got == 0) break;
        result.contents.append(buffer, static_cast<std::size_t>(got));
        // The file grew while it was read.
        if (result.contents.size() > maxBytes) return refuse("too large");
    }
    result.outcome = FileRead::Outcome::Read;
    return result;
}

bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    // O_TRUNC clears what an interrupted write left behind; O_NOFOLLOW makes the open fail if the
    // temporary name is a symbolic link.
    FileDescriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!out.isOpen()) return false;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    const bool written = writeAll(out.get(), contents) && ::fsync(out.get()) == 0;
    // close() comes first in the condition so that it runs even when writing failed, before the
    // temporary file is unlinked.
    if (!out.close() || !written || std::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    flushDirectory(file.parent_path());
    return true;
}

std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file, int64_t calendarSeconds) {
    const auto time = static_cast<std::time_t>(calendarSeconds);
    std::tm local{};
    localtime_r(&time, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.string() + ".unreadable-" + stamp;
    std::filesystem::path kept = base;
    std::error_code error;
    for (int n = 2;; ++n) {
        // rename would replace an existing file, so a free name is looked for first.
        // symlink_status does not follow links, so a dangling link also counts as taken. After the
        // plain name come -2, -3 and so on; the last one tried is -1000.
        if (std::filesystem::symlink_status(kept, error).type() == std::filesystem::file_type::not_found) break;
        if (error || n > 1000) return std::nullopt;
        kept = base + "-" + std::to_string(n);
    }
    if (std::rename(file.c_str(), kept.c_str()) != 0) return std::nullopt;
    return kept;
}

bool keepUnreadableAside(const std::filesystem::path& file, const std::string& problem, std::string_view who) {
    const auto kept = keepAside(file, std::time(nullptr));
    std::cerr << who << ": " << (problem.empty() ? file.string() + " is unreadable" : problem)
              << (kept ? "; kept as " + kept->filename().string() + ", the game goes on with a new one"
                       : "; left as it is and not written over, the game goes on")
              << '\n';
    return kept.has_value();
}

} // namespace engine
