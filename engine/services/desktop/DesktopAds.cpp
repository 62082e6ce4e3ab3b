#include "engine/services/desktop/DesktopAds.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/PostAnswer.hpp"

namespace engine {

namespace {

constexpr const char* noNetwork = R"({"error":"no ad network on this computer"})";

} // namespace

void DesktopAds::answer(const std::string& network, const std::string& phase, Listener listener)
{
    postAnswer(mainQueue_, std::move(listener), AdEvent{network, phase, true, noNetwork});
}

void DesktopAds::init(const std::string& network, const std::string&, Listener listener)
{
    traceline::adInit(network).printTo(trace_);
    answer(network, "init", std::move(listener));
}

void DesktopAds::showBanner(const std::string& network, double x, double y)
{
    traceline::adBanner(network, x, y).printTo(trace_);
}

void DesktopAds::showFullscreen(const std::string& network, Listener listener)
{
    traceline::adFullscreen(network).printTo(trace_);
    answer(network, "failed", std::move(listener));
}

void DesktopAds::hide(const std::string& network)
{
    traceline::adHide(network).printTo(trace_);
}

void DesktopAds::requestAdLink(const std::string& network, Listener listener)
{
    traceline::adLink(network).printTo(trace_);
    answer(network, "failed", std::move(listener));
}

} // namespace engine
