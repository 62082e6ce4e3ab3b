#pragma once
// A started game whose More panel shows the offer list, with ways to read
// the list's rows as drawn, tap them and answer the promotions request.
#include "MoreWorld.hpp"

#include "engine/services/Endpoints.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/fake/FakeAnalytics.hpp"
#include "engine/services/fake/FakeHttp.hpp"
#include "engine/services/fake/FakeSystem.hpp"
#include "game/app/components/more/adList.hpp"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

namespace vorpido::testing {

struct OfferWorldOptions {
    std::string device = "android-tall";
    // The promotions service's answer; none leaves the service unconfigured.
    std::optional<engine::HttpResponse> promotion{};
    // What any other address answers (the promotion's icon).
    engine::HttpResponse otherAnswer{false, 404, {}, {}};
    // Runs on the built game before its start-up, as a saved game would be in place.
    std::function<void(Game&)> beforeStart{};
};

inline const char* const kPromotionToken = "promo-token";

class OfferWorld {
public:
    explicit OfferWorld(OfferWorldOptions options = {}) : started(testOptions(options), setUp(options)) {}

    Game& game() { return started.game(); }
    AdList& adList() { return game().adList(); }
    void advance(double ms) { started.advance(ms); }
    double total() { return game().objectModel().getTotalObjectCount(); }

    engine::TableView& list() {
        auto found = game().runtime.display().stage().findByName("adList");
        if (!found) throw std::runtime_error("no offer list");
        return static_cast<engine::TableView&>(*found);
    }
    void openPanel() {
        if (!started.view().isShowingMorePanel()) tapNamed("gameNetworkBtn");
        advance(300);
    }
    void reopenPanel() {
        tapNamed("gameNetworkBtn");
        advance(300);
        openPanel();
    }
    // Scrolls the row into view, reads what it shows and scrolls back.
    DrawnRow row(int index) {
        list().scrollToIndex(index);
        DrawnRow drawn;
        if (engine::TableRow* row = list().row(index); row && row->view) MoreWorld::collectInto(*row->view, drawn);
        list().scrollToY(0);
        return drawn;
    }
    // A tap at the row's centre, as the player's finger would, with the row
    // before it at the top so no pinned header lies over it.
    void tapRow(int index) {
        list().scrollToIndex(std::max(1, index - 1));
        started.tap(*list().row(index)->view);
        list().scrollToY(0);
    }
    int rowOf(AdRowKind kind, int nth = 1) {
        const auto rows = adList().rows();
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].kind == kind && --nth == 0) return static_cast<int>(i) + 1;
        return 0;
    }
    std::vector<AdRowKind> kinds() {
        std::vector<AdRowKind> found;
        for (const AdRow& row : adList().rows()) found.push_back(row.kind);
        return found;
    }
    const std::vector<std::string>& systemCalls() { return started.test.system->calls; }
    const std::vector<std::string>& analyticsCalls() { return started.test.analytics->calls; }

    StartedGame started;

private:
    static TestGameOptions testOptions(const OfferWorldOptions& options) {
        TestGameOptions test;
        test.device = options.device;
        for (const char* platform : {"Android", "iPhone OS"})
            test.secrets.values[std::string("/AD/APPLIFT/") + platform + "/SECURITYTOKEN"] = kPromotionToken;
        return test;
    }
    static std::function<void(Game&)> setUp(const OfferWorldOptions& options) {
        return [options](Game& game) {
            if (options.promotion) {
                game.runtime.services().endpoints.promotions = engine::Endpoint::parse("http://127.0.0.1:9");
                auto& http = dynamic_cast<engine::fake::FakeHttp&>(*game.runtime.services().http);
                http.replies.answerWith = [options](const std::string& call) {
                    return call.find("/api/partner/v1/promotions/text") != std::string::npos ? *options.promotion
                                                                                             : options.otherAnswer;
                };
            }
            if (options.beforeStart) options.beforeStart(game);
        };
    }
    void tapNamed(const std::string& name) {
        auto found = game().runtime.display().stage().findByName(name);
        if (!found) throw std::runtime_error("nothing named " + name);
        started.tap(*found);
    }
};

} // namespace vorpido::testing
