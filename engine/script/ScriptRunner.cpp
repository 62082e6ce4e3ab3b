#include "engine/script/ScriptRunner.hpp"

#include "engine/runtime/Runtime.hpp"

namespace engine {
namespace {

// As closing the window does: the game is suspended, then exits.
void endAsClosed(ScriptContext& context) {
    context.runtime.dispatchSystemEvent(SystemEventType::ApplicationSuspend);
    context.runtime.dispatchSystemEvent(SystemEventType::ApplicationExit);
}

} // namespace

int runScript(const Script& script, ScriptContext& context, std::ostream& errors) {
    int status = 0;
    bool closed = false;
    script.eachStep([&](int line, const ScriptAction& run) {
        if (context.stopRequested()) return false;
        try {
            run(context);
        } catch (const CommandError& error) {
            errors << ScriptError(line, error.what()).what() << '\n';
            status = 2;
            return false;
        }
        if (context.finished) return false;
        closed = context.runtime.isLeaving();
        return !closed;
    });
    if (status != 0) return status;
    if (closed || (context.stopRequested() && !context.finished)) endAsClosed(context);
    return 0;
}

} // namespace engine
