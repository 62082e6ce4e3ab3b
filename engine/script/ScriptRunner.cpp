/*
 * Runs the parsed steps in order, checking for a stop request before each and for `exit` or a
 * leaving runtime after it.
 */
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
    for (const ScriptStep& step : script.steps) {
        if (context.stopRequested()) break;
        try {
            // Only CommandError is turned into a status; other exceptions pass to the caller.
            step.run(context);
        } catch (const CommandError& error) {
            errors << ScriptError(step.line, error.what()).what() << '\n';
            return 2;
        }
        // Tested before isLeaving, because `exit` has already sent its event.
        if (context.finished) break;
        if (context.runtime.isLeaving()) {
            endAsClosed(context);
            return 0;
        }
    }
    if (context.stopRequested() && !context.finished) endAsClosed(context);
    return 0;
}

} // namespace engine
