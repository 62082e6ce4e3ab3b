#include "FakeMicroblogServer.hpp"

namespace testservers {

std::map<std::string, std::string> oauthFields(const std::string& header)
{
    std::map<std::string, std::string> fields;
    if (header.rfind("OAuth ", 0) != 0)
        return fields;
    std::size_t at = 6;
    while (at < header.size()) {
        const auto equals = header.find("=\"", at);
        const auto close = equals == std::string::npos ? equals : header.find('"', equals + 2);
        if (close == std::string::npos)
            break;
        std::string key = header.substr(at, equals - at);
        key.erase(0, key.find_first_not_of(" ,"));
        fields[httplib::detail::decode_url(key, false)] =
            httplib::detail::decode_url(header.substr(equals + 2, close - equals - 2), false);
        at = close + 1;
    }
    return fields;
}

FakeMicroblogServer::FakeMicroblogServer()
    : server_([this](httplib::Server& server) {
          server.Post("/oauth/request_token", [this](const httplib::Request& request, httplib::Response& response) {
              if (!admit(request, response))
                  return;
              const auto fields = oauthFields(request.get_header_value("Authorization"));
              const auto callback = fields.find("oauth_callback");
              std::lock_guard lock(mutex_);
              callback_ = callback == fields.end() ? "" : callback->second;
              response.set_content(encodePairs({{"oauth_token", requestToken},
                                                {"oauth_token_secret", "request-secret-42"},
                                                {"oauth_callback_confirmed", "true"}}),
                                   "application/x-www-form-urlencoded");
          });
          server.Get("/oauth/authenticate", [this](const httplib::Request& request, httplib::Response& response) {
              requests_.add(request);
              std::lock_guard lock(mutex_);
              if (callback_.empty()) {
                  response.status = 400;
                  return;
              }
              response.set_redirect(refuse_ ? withQuery(callback_, {{"denied", requestToken}})
                                            : withQuery(callback_, {{"oauth_token", requestToken},
                                                                    {"oauth_verifier", verifier}}));
          });
          server.Post("/oauth/access_token", [this](const httplib::Request& request, httplib::Response& response) {
              if (!admit(request, response))
                  return;
              response.set_content(encodePairs({{"oauth_token", accessToken},
                                                {"oauth_token_secret", accessSecret},
                                                {"user_id", "4242"},
                                                {"screen_name", "player"}}),
                                   "application/x-www-form-urlencoded");
          });
          server.Post("/1.1/statuses/update.json", [this](const httplib::Request& request, httplib::Response& response) {
              if (!admit(request, response))
                  return;
              response.set_content(R"({"id_str":"4242000001"})", "application/json");
          });
      })
{
}

void FakeMicroblogServer::checkRequests(std::function<bool(const RecordedRequest&)> check)
{
    std::lock_guard lock(mutex_);
    check_ = std::move(check);
}

void FakeMicroblogServer::refuseAuthorisation(bool refuse)
{
    std::lock_guard lock(mutex_);
    refuse_ = refuse;
}

bool FakeMicroblogServer::admit(const httplib::Request& request, httplib::Response& response)
{
    const RecordedRequest recorded = requests_.add(request);
    std::lock_guard lock(mutex_);
    if (!check_ || check_(recorded))
        return true;
    response.status = 401;
    response.set_content(R"({"errors":[{"code":32,"message":"Could not authenticate you."}]})", "application/json");
    return false;
}

} // namespace testservers
