#include "engine/script/ScriptRunner.hpp"

#include "engine/runtime/Runtime.hpp"

namespace engine {

int runScript(const Script& script, ScriptContext& context, std::ostream& errors) {
    for (const ScriptStep& step : script.steps) {
        try {
            step.run(context);
        } catch (const CommandError& error) {
            errors << ScriptError(step.line, error.what()).what() << '\n';
            return 2;
        }
        // A command is an event of its own: scene changes it asked for land now.
        context.runtime.scenes().applyPending();
        if (context.finished) break;
    }
    return 0;
}

} // namespace engine
