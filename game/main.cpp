// The thin executable: the engine's application runs the game.
#include "engine/backend/Application.hpp"

int main(int argc, char** argv) {
    engine::GameHooks hooks;
    hooks.appName = "vorpido";
    hooks.canvasSize = [](const engine::DeviceProfile&) { return engine::CanvasSize{320, 570}; };
    hooks.start = [](engine::Runtime&) {};
    hooks.state = [] { return nlohmann::json::object(); };
    return engine::runApplication(argc, argv, hooks);
}
