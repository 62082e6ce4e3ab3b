#include "engine/services/desktop/SharedLibrary.hpp"

#include <dlfcn.h>

#include <iostream>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_) return;
    const char* reason = dlerror();
    error_ = "cannot load " + soname_ + (reason ? std::string(": ") + reason : "");
}

void* SharedLibrary::find(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    // Keeps the first failure only, so a later missing name does not overwrite it.
    if (!found && error_.empty()) error_ = soname_ + " has no " + name;
    return found;
}

void reportUnbound(const SharedLibrary& library) { std::cerr << library.error() << '\n'; }

} // namespace engine
