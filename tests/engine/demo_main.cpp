// A program on the engine alone, for end-to-end runs of the application
// entry: the demo scene on a canvas chosen by the screen's shape.
#include "engine/backend/Application.hpp"

#include "engine/DemoScene.hpp"

int main(int argc, char** argv) {
    std::shared_ptr<engine::testing::DemoScene> scene;
    engine::GameHooks hooks;
    hooks.appName = "enginedemo";
    hooks.appVersion = "0.1";
    hooks.resources.installedRelative = "."; // the demo reads no files of its own
    hooks.serviceVariables = {.graphUrl = "ENGINEDEMO_GRAPH_URL",
                              .graphToken = "ENGINEDEMO_GRAPH_TOKEN",
                              .promotionsUrl = "ENGINEDEMO_PROMOTIONS_URL"};
    hooks.canvasSize = [](const engine::DeviceProfile& device) {
        const bool tall = static_cast<double>(device.pixelHeight) / device.pixelWidth > 1.72;
        return engine::CanvasSize{320, tall ? 570.0 : 480.0};
    };
    hooks.start = [&](engine::Runtime& runtime) {
        scene = std::make_shared<engine::testing::DemoScene>(runtime);
        runtime.scenes().gotoScene(scene);
    };
    hooks.state = [&] { return scene->state(); };
    hooks.stop = [&] { scene.reset(); };
    return engine::runApplication(argc, argv, hooks);
}
