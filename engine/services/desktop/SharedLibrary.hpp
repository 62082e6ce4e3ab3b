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

// Writes why `library` could not be bound to stderr.
void reportUnbound(const SharedLibrary& library);

// `Functions` bound from `soname` by `bindAll(library, functions)` at the
// first call and kept to the end of the process; null, said once on
// stderr, when the library or any function is missing.
template <typename Functions, typename BindAll>
const Functions* bindOnce(const char* soname, BindAll bindAll) {
    struct Bound {
        SharedLibrary library;
        Functions functions{};
        bool ok = false;
        Bound(const char* name, BindAll& bind) : library(name) {
            ok = bind(library, functions);
            if (!ok) reportUnbound(library);
        }
    };
    static const Bound bound(soname, bindAll);
    return bound.ok ? &bound.functions : nullptr;
}

} // namespace engine
