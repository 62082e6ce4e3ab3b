#pragma once
// A whole file mapped read-only into memory: readers share the system's copy
// of it and take no system call per read.
#include <cstddef>
#include <string>

namespace engine {

class MappedFile {
public:
    // Empty (data() null) when the file cannot be opened or mapped.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace engine
