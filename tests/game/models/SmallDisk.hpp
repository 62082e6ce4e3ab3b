#pragma once
// A small tmpfs mounted over a directory in a mount namespace of this test
// process alone, so it vanishes when the process ends whatever happens. Where
// the machine does not allow it, `mount` gives nothing and the test skips.
#include <sched.h>
#include <sys/mount.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/statvfs.h>

namespace vorpido::testing {

class SmallDisk {
public:
    static std::unique_ptr<SmallDisk> mount(const std::filesystem::path& dir, int kilobytes) {
        static const bool isolated =
            unshare(CLONE_NEWNS) == 0 && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!isolated) return nullptr;
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, size.c_str()) != 0) return nullptr;
        return std::unique_ptr<SmallDisk>(new SmallDisk(dir));
    }
    ~SmallDisk() { umount2(dir_.c_str(), MNT_DETACH); }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Takes all but `bytesLeft` of the free space.
    void fill(std::size_t bytesLeft = 0) {
        struct statvfs info {};
        statvfs(dir_.c_str(), &info);
        const std::size_t free = info.f_bavail * info.f_frsize;
        std::ofstream out(dir_ / "filler", std::ios::binary | std::ios::app);
        const std::string block(free > bytesLeft ? free - bytesLeft : 0, 'x');
        out << block;
    }
    void empty() { std::filesystem::remove(dir_ / "filler"); }
    void readOnly(bool on) { ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | (on ? MS_RDONLY : 0), nullptr); }

private:
    explicit SmallDisk(std::filesystem::path dir) : dir_(std::move(dir)) {}
    std::filesystem::path dir_;
};

} // namespace vorpido::testing
