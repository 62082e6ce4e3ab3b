/*
 * Asks the desktop through xdg-mime whether a scheme has a handler and passes links to xdg-open
 * or, in the offline variant, reports links to a callback and starts no process. The query needs
 * its child's output and exit status, so it goes through capture(), which blocks until the child
 * ends. The factory functions at the end are the way to get either variant.
 */
#include "engine/services/desktop/UrlOpener.hpp"

#include "engine/services/desktop/ChildProcess.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace engine {

namespace {

// Runs `argv` to its end and returns what it printed, or nothing on failure.
std::string capture(std::vector<std::string> args) {
    std::array<int, 2> pipeEnds{};
    if (::pipe(pipeEnds.data()) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const pid_t pid = childProcess::spawn(std::move(args), &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    // read() reports the end only when no write end is open any more, so the parent's copy has to
    // be closed before this loop or it would wait forever.
    for (ssize_t n; pid > 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    // Output counts only if the child exited normally with status 0; waitpid() also reaps it, so
    // no zombie is left.
    if (pid <= 0 || ::waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return output;
}

class XdgUrlOpener : public UrlOpener {
public:
    bool handlesScheme(const std::string& scheme) override {
        // xdg-mime prints the handler's desktop entry, or nothing when there is none, so blanks
        // and newlines alone mean no handler.
        return capture({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme}).find_first_not_of(" \n") !=
               std::string::npos;
    }

    bool open(const std::string& url) override { return childProcess::launch({"xdg-open", url}); }
};

class OfflineUrlOpener : public UrlOpener {
public:
    explicit OfflineUrlOpener(std::function<void(const std::string&)> opened) : opened_(std::move(opened)) {}
    bool handlesScheme(const std::string& scheme) override { return scheme == "http" || scheme == "https"; }
    bool open(const std::string& url) override {
        if (opened_) opened_(url);
        return true;
    }

private:
    std::function<void(const std::string&)> opened_;
};

} // namespace

std::unique_ptr<UrlOpener> makeXdgUrlOpener() { return std::make_unique<XdgUrlOpener>(); }
std::unique_ptr<UrlOpener> makeOfflineUrlOpener(std::function<void(const std::string&)> opened) {
    return std::make_unique<OfflineUrlOpener>(std::move(opened));
}

} // namespace engine
