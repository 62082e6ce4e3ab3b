#include "engine/script/ScriptRunner.hpp"

namespace engine {

int runScript(const Script& script, ScriptContext& context, std::ostream& errors) {
    for (const ScriptStep& step : script.steps) {
        try {
            step.run(context);
        } catch (const CommandError& error) {
            errors << ScriptError(step.line, error.what()).what() << '\n';
            return 2;
        }
        if (context.finished) break;
    }
    return 0;
}

} // namespace engine
