#pragma once
// A small scene on the engine alone: a button, a button that asks a question
// in a native alert, a scrolling list, a box that slides across, and buttons
// that use the network services. It keeps a log of what reached it, so
// scripted sessions can be checked against it.
#include "engine/runtime/Runtime.hpp"
#include "engine/services/HttpService.hpp"
#include "engine/services/SocialSdk.hpp"
#include "engine/widgets/TableView.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine::testing {

// Keeps a reference to the runtime, which must outlive the scene. The handlers capture `this`, so
// the scene must stay in place while they can still be called.
class DemoScene : public Scene {
public:
    static constexpr double kBoxStartX = 20, kBoxEndX = 300, kSlideMs = 1000;
    // Twelve rows of 40 make 480 units of content in a list 160 high, so there is something to
    // scroll.
    static constexpr int kRows = 12;

    explicit DemoScene(Runtime& runtime) : Scene("demo"), runtime_(runtime) {}

    // Both listeners were added to the runtime rather than to the scene's view and capture this
    // scene, so they are cancelled here instead of being left to call into it.
    void destroy() override {
        systemListener_.cancel();
        keyListener_.cancel();
    }

    void create() override {
        Display& display = runtime_.display();
        auto background = display.newRect(&view(), display.contentCenterX(), display.contentCenterY(),
                                          display.contentWidth(), display.contentHeight());
        background->fill = Color::rgb255(30, 60, 120);

        auto play = display.newRect(&view(), 90, 120, 100, 50);
        play->name = "play";
        play->fill = Color::rgb255(240, 180, 40);
        play->tapHandler = [this](TapEvent&) {
            log_.push_back("tap play");
            return true;
        };

        auto ask = display.newRect(&view(), 230, 120, 100, 50);
        ask->name = "ask";
        ask->fill = Color::rgb255(60, 200, 90);
        // The tap is reported as handled at once; the answer is logged by the callback when the
        // alert closes. A dismissed alert is logged without an index.
        ask->tapHandler = [this](TapEvent&) {
            runtime_.alerts().show("Question", "Carry on?", {"Yes", "No"}, [this](const AlertResult& result) {
                log_.push_back(result.cancelled ? "answer dismissed" : "answer " + std::to_string(result.index));
            });
            return true;
        };

        // Has no tap handler and adds nothing to the log itself.
        auto hidden = display.newRect(&view(), 160, 60, 40, 40);
        hidden->name = "hidden";
        hidden->isVisible = false;

        box_ = display.newRect(&view(), kBoxStartX, 200, 30, 30);
        box_->name = "box";
        TweenParams slide;
        slide.x = kBoxEndX;
        slide.time = kSlideMs;
        // The slide begins as soon as the scene is created, covering 280 units in one second.
        slide_ = runtime_.transitions().to(box_, slide);

        TableViewOptions options;
        options.width = 240;
        options.height = 160;
        options.onRowRender = [&display](TableRow& row) {
            // Two units less than the row height leave a gap between rows. With both anchors at 0
            // the rectangle is placed by its top left corner, not its centre. Odd rows are the
            // lighter ones.
            auto fill = display.newRect(row.view, 0, 0, 240, row.height - 2);
            fill->anchorX = fill->anchorY = 0;
            fill->fill = Color::gray(row.index % 2 ? 0.9f : 0.7f);
        };
        options.onRowTap = [this](TableRow& row) { log_.push_back("row " + std::to_string(row.index)); };
        list_ = newTableView(display, runtime_.scheduler(), &view(), options);
        list_->name = "list";
        list_->x = 160;
        list_->y = 340;
        TableRowOptions row;
        row.height = 40;
        for (int i = 0; i < kRows; ++i) list_->insertRow(row);

        addNetworkButtons();

        // Returns false, so the event is noted without being claimed.
        systemListener_ = runtime_.addSystemListener([this](const SystemEvent& event) {
            log_.push_back(systemEventName(event.type));
            return false;
        });
        keyListener_ = runtime_.addKeyListener([this](const KeyEvent& event) {
            log_.push_back("key " + event.keyName + (event.down ? " down" : " up"));
            // Claims the back key, on press and release alike, and leaves the other keys unclaimed
            // after logging them.
            return event.keyName == "back";
        });
    }

    const std::vector<std::string>& log() const { return log_; }
    const TableView& list() const { return *list_; }
    const Rect& box() const { return *box_; }

    // Reads the box and the list through their pointers, which are null until create() has set
    // them.
    nlohmann::json state() const {
        return {{"log", log_},
                {"boxX", box_->x},
                {"listScrollY", list_->scrollY()},
                {"calendar", runtime_.scheduler().calendarSeconds()},
                {"documents", runtime_.directories().documents.string()}};
    }

private:
    // Callers choose only the horizontal place, as these buttons share one row. The action is
    // moved into the tap handler, which then owns it, and the tap counts as handled whatever the
    // action does.
    void addButton(const std::string& name, double x, std::function<void()> action) {
        auto button = runtime_.display().newRect(&view(), x, 455, 90, 30);
        button->name = name;
        button->fill = Color::rgb255(200, 90, 60);
        button->tapHandler = [action = std::move(action)](TapEvent&) {
            action();
            return true;
        };
    }

    // fetch: one promotions request; signin: a social login, then the
    // player's own graph record.
    void addNetworkButtons() {
        addButton("fetch", 55, [this] {
            const auto& promotions = runtime_.services().endpoints.promotions;
            // push_back returns void, so this logs and leaves in one statement, before the
            // endpoint is dereferenced.
            if (!promotions) return log_.push_back("fetch not configured");
            HttpRequest request;
            request.url = promotions->url("api/partner/v1/promotions/text?game=demo");
            // The reply is logged when it arrives. A status of 200 with the body `hi` gives
            // "fetched 200 hi"; an error gives a fixed text without status or body.
            runtime_.services().http->request(request, [this](const HttpResponse& response) {
                log_.push_back(response.isError ? "fetch failed"
                                                : "fetched " + std::to_string(response.status) + ' ' + response.body);
            });
        });
        addButton("signin", 160, [this] {
            SocialSdk& social = *runtime_.services().social;
            social.login("100000000000042",
                         [this, &social](const SocialEvent& event) {
                             if (event.phase == SocialEventPhase::Login)
                                 return social.request("me", "GET", {{"fields", "name"}});
                             log_.push_back(socialLogLine(event));
                         },
                         {"basic_info"});
        });
    }

    static std::string socialLogLine(const SocialEvent& event) {
        switch (event.phase) {
        case SocialEventPhase::LoginFailed: return "login failed: " + event.errorMessage;
        case SocialEventPhase::LoginCancelled: return "login cancelled";
        case SocialEventPhase::Request: return (event.isError ? "request failed " : "request ") + event.response;
        case SocialEventPhase::Dialog:
            // didComplete is looked at before isError, so a completed dialog is logged as
            // completed even if the error flag is set, and one with neither flag counts as
            // cancelled.
            return std::string("dialog ") +
                   (event.didComplete ? "completed "
                    : event.isError   ? "failed "
                                      : "cancelled ") +
                   event.response;
        default: return "social event";
        }
    }

    Runtime& runtime_;
    std::vector<std::string> log_;
    std::shared_ptr<Rect> box_;
    std::shared_ptr<TableView> list_;
    Subscription slide_, systemListener_, keyListener_;
};

} // namespace engine::testing
