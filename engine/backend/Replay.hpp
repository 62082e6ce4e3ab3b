#pragma once
// `--replay DIR`: plays a recorded window session again, headless, on a copy
// of its start.db in a folder of its own (never the player's save), prints the
// final state line and says whether it matches the recorded end.json. With a
// data folder (one without a save) the replayed save is kept there.
#include "engine/backend/Application.hpp"

#include <filesystem>
#include <functional>

namespace engine {

// Runs a headless session launched with `options`, driven by `drive`.
using HeadlessPlay = std::function<int(const LaunchOptions& options, const std::function<int(ScriptContext&)>& drive)>;

// 0 when the replay ends as the recording did, 1 when it does not (naming the
// first field that differs), 2 for a folder that cannot be replayed.
int replaySession(const std::filesystem::path& folder, const LaunchOptions& asked, const GameHooks& hooks,
                  const HeadlessPlay& play);

} // namespace engine
