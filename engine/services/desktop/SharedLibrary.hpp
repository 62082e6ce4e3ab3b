#pragma once
// A shared library opened by its soname when first needed, not linked in, and
// kept open to the end of the process.
#include <string>

namespace engine {

class SharedLibrary {
public:
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `function` at the library's `name`; false, with error() saying
    // which, when the library is not open or lacks it.
    template <typename Function>
    bool bind(const char* name, Function& function) {
        function = reinterpret_cast<Function>(find(name));
        return function != nullptr;
    }

    // Empty while every step so far has worked.
    const std::string& error() const { return error_; }

private:
    void* find(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};

} // namespace engine
