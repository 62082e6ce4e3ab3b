#include "engine/services/desktop/DesktopMicroblog.hpp"

#include "engine/services/TraceLines.hpp"
#include "engine/services/desktop/PostAnswer.hpp"

namespace engine {

void DesktopMicroblog::configure(const std::string&, const std::string&)
{
    traceline::microblogConfigure().printTo(trace_);
}

void DesktopMicroblog::fail(Callback callback)
{
    const char* error = endpoint_ ? R"({"error":"not authorised"})" : R"({"error":"microblog not configured"})";
    postAnswer(mainQueue_, std::move(callback), MicroblogAnswer{true, "failed", error});
}

void DesktopMicroblog::authorise(Callback callback)
{
    traceline::microblogAuthorise().printTo(trace_);
    fail(std::move(callback));
}

void DesktopMicroblog::postStatus(const std::string& text, Callback callback)
{
    traceline::microblogPost(text).printTo(trace_);
    fail(std::move(callback));
}

} // namespace engine
