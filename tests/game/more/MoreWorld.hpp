#pragma once
// A started game with ways to open the More panel, press its buttons and read
// what its lists show.
#include "engine/widgets/Switch.hpp"
#include "engine/widgets/TableView.hpp"
#include "game/app/components/more.hpp"
#include "game/app/components/more/statistic.hpp"
#include "game/app/models/settingsModel.hpp"
#include "game/app/models/statisticModel.hpp"
#include "game/app/views/gameView.hpp"
#include "game/config/Variant.hpp"
#include "game/support/Audio.hpp"
#include "game/support/Device.hpp"
#include "game/support/I18n.hpp"
#include "tests/game/RawDatabase.hpp"
#include "tests/game/scene/StartedGame.hpp"

#include <functional>
#include <string>
#include <vector>

namespace vorpido::testing {

// What one drawn row of a list holds: its visible texts (an outlined text
// counts once, by its inner copy) and its visible image files.
struct DrawnRow {
    std::vector<std::string> texts;
    std::vector<std::string> images;
    bool hasCloseButton = false;
};

class MoreWorld {
public:
    // `savedSettings`, when given, is the settings record data.db holds at start.
    // `beforeStart`, when given, runs on the built game before it starts.
    explicit MoreWorld(TestGameOptions options = {}, const std::string& savedSettings = {},
                       const std::function<void(Game&)>& beforeStart = {})
        : started(std::move(options), [&savedSettings, &beforeStart](Game& game) {
              if (!savedSettings.empty()) {
                  RawDatabase db(game.runtime.directories().documents / "data.db");
                  db.run("CREATE TABLE settingsTable (id INTEGER PRIMARY KEY, settings TEXT)");
                  db.run("INSERT INTO settingsTable VALUES (1, '" + savedSettings + "')");
              }
              if (beforeStart) beforeStart(game);
          }) {}

    Game& game() { return started.game(); }
    void advance(double ms) { started.advance(ms); }

    engine::DisplayObject& named(const std::string& name) {
        auto found = game().runtime.display().stage().findByName(name);
        if (!found) throw std::runtime_error("nothing named " + name);
        return *found;
    }
    // A tap on the named object, then time for the slides to end.
    void press(const std::string& name) {
        started.tap(named(name));
        advance(300);
    }
    void openPanel() {
        if (!started.view().isShowingMorePanel()) press("gameNetworkBtn");
    }
    void closePanel() {
        if (started.view().isShowingMorePanel()) press("gameNetworkBtn");
    }

    engine::Switch& volumeSwitch() { return static_cast<engine::Switch&>(named("more.volume")); }
    int volumeFrame() { return static_cast<engine::SheetImage&>(*volumeSwitch().child(0)).frame; }
    engine::TableView& list(const std::string& name = "statistic") {
        return static_cast<engine::TableView&>(named(name));
    }

    // Whether the list stands at its place on screen (not slid away below).
    bool listInView() {
        const engine::Bounds bounds = list().contentBounds();
        return bounds.yMin < game().runtime.display().contentHeight();
    }

    DrawnRow row(int index, const std::string& listName = "statistic") {
        engine::TableView& shown = list(listName);
        shown.scrollToIndex(index);
        DrawnRow drawn;
        if (engine::TableRow* row = shown.row(index); row && row->view) collectInto(*row->view, drawn);
        shown.scrollToY(0);
        return drawn;
    }

    static void collectInto(const engine::Group& group, DrawnRow& drawn) {
        for (const auto& child : group.children()) {
            if (!child->isVisible) continue;
            const bool isClose = child->name.ends_with(".close");
            if (isClose) drawn.hasCloseButton = true;
            switch (child->kind()) {
            case engine::DisplayKind::Group: {
                const auto& inner = static_cast<const engine::Group&>(*child);
                // An outlined text: a stroked copy and the text itself, saying the same.
                if (inner.numChildren() >= 2 && inner.child(0)->kind() == engine::DisplayKind::Text) {
                    drawn.texts.push_back(static_cast<const engine::Text&>(*inner.children().back()).text());
                } else if (!isClose) {
                    collectInto(inner, drawn);
                }
                break;
            }
            case engine::DisplayKind::Text:
                drawn.texts.push_back(static_cast<const engine::Text&>(*child).text());
                break;
            case engine::DisplayKind::Image:
                drawn.images.push_back(static_cast<const engine::Image&>(*child).path);
                break;
            default: break;
            }
        }
    }

    StartedGame started;
};

} // namespace vorpido::testing
