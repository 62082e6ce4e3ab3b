/*
 * Maps a regular file for the object's lifetime, leaving data_ null and size_ zero when any step
 * fails.
 */
#include "engine/render/MappedFile.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

MappedFile::MappedFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat status {};
    // mmap refuses a length of zero, so an empty file ends up like one that cannot be opened.
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        void* mapped = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            data_ = mapped;
            size_ = static_cast<std::size_t>(status.st_size);
        }
    }
    close(fd); // the mapping stays
}

MappedFile::~MappedFile() {
    if (data_) munmap(data_, size_);
}

} // namespace engine
