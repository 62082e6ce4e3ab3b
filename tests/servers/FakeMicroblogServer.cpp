#include "FakeMicroblogServer.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <vector>

namespace testservers {
namespace {

// HMAC-SHA1 of `text` under `key`, in base64.
std::string hmacSha1Base64(const std::string& key, const std::string& text) {
    // Sized for the largest digest; SHA-1 fills 20 bytes and length says so.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    // Base64 turns every 3 bytes, or part of them, into 4 characters, and EVP_EncodeBlock adds a
    // closing zero that its return value leaves out. The 20 bytes of SHA-1 give 28 characters.
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int written = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
}

// What the signature must be: every parameter of the query, the form body and
// the header but the realm and the signature, encoded and sorted.
std::string signatureOf(const std::string& method, const std::string& uri,
                        const std::multimap<std::string, std::string>& requestParams,
                        const std::map<std::string, std::string>& headerFields, const std::string& consumerSecret,
                        const std::string& tokenSecret) {
    std::vector<std::string> pairs;
    // A multimap, so a parameter sent twice is signed twice.
    for (const auto& [key, value] : requestParams) pairs.push_back(percentEncoded(key) + '=' + percentEncoded(value));
    // The signature can't cover itself, and the realm is not part of what OAuth signs.
    for (const auto& [key, value] : headerFields)
        if (key != "realm" && key != "oauth_signature")
            pairs.push_back(percentEncoded(key) + '=' + percentEncoded(value));
    std::sort(pairs.begin(), pairs.end());
    std::string normalised;
    for (const std::string& pair : pairs) normalised += (normalised.empty() ? "" : "&") + pair;
    // The joined pairs are encoded a second time, so a%20b within them becomes a%2520b. That
    // leaves just two bare ampersands, which separate the three parts.
    const std::string baseString = method + '&' + percentEncoded(uri) + '&' + percentEncoded(normalised);
    // The ampersand stays even when there is no token secret yet, as in the request-token step.
    return hmacSha1Base64(percentEncoded(consumerSecret) + '&' + percentEncoded(tokenSecret), baseString);
}

std::string field(const std::map<std::string, std::string>& fields, const std::string& key) {
    // A missing field and an empty one look the same to the callers, which test with empty().
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

} // namespace

std::map<std::string, std::string> oauthFields(const std::string& header) {
    std::map<std::string, std::string> fields;
    // Any other scheme, or no header at all, gives an empty map.
    if (header.rfind("OAuth ", 0) != 0) return fields;
    // The length of "OAuth ". With OAuth a="1", b="2" the first turn finds equals at 7 and close
    // at 10, stores a as 1 and goes on at 11.
    std::size_t at = 6;
    while (at < header.size()) {
        const auto equals = header.find("=\"", at);
        // If no equals sign is found, npos is passed on; adding 2 to it would wrap round and
        // search from the start of the header.
        const auto close = equals == std::string::npos ? equals : header.find('"', equals + 2);
        // A field without its closing quote ends the reading; the fields before it are kept.
        if (close == std::string::npos) break;
        std::string key = header.substr(at, equals - at);
        // From the second field on, the key still carries the comma and space that follow the
        // previous one.
        key.erase(0, key.find_first_not_of(" ,"));
        // The false keeps a plus sign as it is: base64 signatures may contain one, and it must not
        // turn into a space.
        fields[httplib::detail::decode_url(key, false)] =
            httplib::detail::decode_url(header.substr(equals + 2, close - equals - 2), false);
        at = close + 1;
    }
    return fields;
}

FakeMicroblogServer::FakeMicroblogServer(std::string consumerKey, std::string consumerSecret)
    : consumerKey_(std::move(consumerKey)),
      consumerSecret_(std::move(consumerSecret)),
      server_([this](httplib::Server& server) {
          server.Post("/oauth/request_token", [this](const httplib::Request& request, httplib::Response& response) {
              if (!admit(request, response, Step::RequestToken)) return;
              std::optional<CannedReply> replacement;
              {
                  std::lock_guard lock(mutex_);
                  callback_ = field(oauthFields(request.get_header_value("Authorization")), "oauth_callback");
                  replacement = requestTokenReply_;
              }
              answerToken(replacement,
                          {{"oauth_token", requestToken},
                           {"oauth_token_secret", requestSecret},
                           {"oauth_callback_confirmed", "true"}},
                          response);
          });
          server.Get("/oauth/authenticate", [this](const httplib::Request& request, httplib::Response& response) {
              requests_.add(request);
              std::lock_guard lock(mutex_);
              if (callback_.empty() || request.get_param_value("oauth_token") != requestToken) {
                  response.status = 400;
                  return;
              }
              response.set_redirect(
                  refuse_ ? withQuery(callback_, {{"denied", requestToken}})
                          : withQuery(callback_, {{"oauth_token", requestToken}, {"oauth_verifier", verifier}}));
          });
          server.Post("/oauth/access_token", [this](const httplib::Request& request, httplib::Response& response) {
              if (!admit(request, response, Step::AccessToken)) return;
              std::optional<CannedReply> replacement;
              {
                  std::lock_guard lock(mutex_);
                  replacement = accessTokenReply_;
              }
              answerToken(replacement,
                          {{"oauth_token", accessToken},
                           {"oauth_token_secret", accessSecret},
                           {"user_id", "4242"},
                           {"screen_name", screenName}},
                          response);
          });
          // Read by hand: the server library turns down form bodies over 8 KB,
          // and a status may be longer.
          server.Post("/1.1/statuses/update.json", [this](const httplib::Request& request, httplib::Response& response,
                                                          const httplib::ContentReader& readContent) {
              httplib::Request withForm = request;
              readContent([&withForm](const char* data, size_t length) {
                  withForm.body.append(data, length);
                  return true;
              });
              httplib::detail::parse_query_text(withForm.body, withForm.params);
              if (!admit(withForm, response, Step::Api)) return;
              std::lock_guard lock(mutex_);
              statuses_.push_back(withForm.get_param_value("status"));
              response.set_content(statusReply_, "application/json");
          });
      }) {}

void FakeMicroblogServer::refuseAuthorisation(bool refuse) {
    std::lock_guard lock(mutex_);
    refuse_ = refuse;
}

void FakeMicroblogServer::answerRequestTokenWith(CannedReply reply) {
    std::lock_guard lock(mutex_);
    requestTokenReply_ = std::move(reply);
}

void FakeMicroblogServer::answerAccessTokenWith(CannedReply reply) {
    std::lock_guard lock(mutex_);
    accessTokenReply_ = std::move(reply);
}

void FakeMicroblogServer::answerStatusWith(std::string body) {
    std::lock_guard lock(mutex_);
    statusReply_ = std::move(body);
}

std::vector<std::string> FakeMicroblogServer::refusals() const {
    std::lock_guard lock(mutex_);
    return refusals_;
}

std::vector<std::string> FakeMicroblogServer::statuses() const {
    std::lock_guard lock(mutex_);
    return statuses_;
}

void FakeMicroblogServer::answerToken(const std::optional<CannedReply>& replacement, const Pairs& pairs,
                                      httplib::Response& response) {
    // A prepared reply goes out as it is, with its own status; otherwise the pairs are sent
    // form-encoded, as OAuth 1.0a token answers are.
    if (replacement) return server_.serve(*replacement, response);
    response.set_content(encodePairs(pairs), "application/x-www-form-urlencoded");
}

bool FakeMicroblogServer::admit(const httplib::Request& request, httplib::Response& response, Step step) {
    // Recorded before the check, so requests() also lists the refused ones.
    const RecordedRequest recorded = requests_.add(request);
    const std::string refusal = refusalOf(recorded, step);
    if (refusal.empty()) return true;
    // Taken only now, because refusalOf locks the same mutex for the nonces.
    std::lock_guard lock(mutex_);
    refusals_.push_back(request.path + ": " + refusal);
    response.status = 401;
    response.set_content(R"({"errors":[{"code":32,"message":"Could not authenticate you."}]})", "application/json");
    return false;
}

// The first check that fails names the reason. The signature comes last, since the step decides
// which token secret it is computed with.
std::string FakeMicroblogServer::refusalOf(const RecordedRequest& request, Step step) {
    const auto header = request.headers.find("Authorization");
    const auto fields = oauthFields(header == request.headers.end() ? std::string() : header->second);
    if (field(fields, "oauth_consumer_key") != consumerKey_) return "unknown consumer key";
    // The timestamp only has to be there; its value is not compared with a clock.
    if (field(fields, "oauth_signature_method") != "HMAC-SHA1" || field(fields, "oauth_timestamp").empty())
        return "not signed with HMAC-SHA1 at a time";
    const std::string token = field(fields, "oauth_token");
    // Stays empty for the request-token step, where no token has been given out yet.
    std::string tokenSecret;
    switch (step) {
    case Step::RequestToken:
        if (!token.empty() || field(fields, "oauth_callback").empty())
            return "a request token is asked for with a callback and no token";
        break;
    case Step::AccessToken:
        if (token != requestToken || field(fields, "oauth_verifier") != verifier)
            return "not the request token and its verifier";
        tokenSecret = requestSecret;
        break;
    case Step::Api:
        if (token != accessToken) return "not the access token";
        tokenSecret = accessSecret;
        break;
    }
    const std::string nonce = field(fields, "oauth_nonce");
    {
        std::lock_guard lock(mutex_);
        // insert reports false for a nonce already in the set. A new one is stored right here,
        // before the signature is checked, so a badly signed request uses up its nonce too.
        if (nonce.empty() || !nonces_.insert(nonce).second) return "a nonce used before";
    }
    // The signed address is base() plus the path without the query, whose parameters come in
    // through request.params. The client must have signed the same host and port spelling that
    // base() gives.
    const std::string expected =
        signatureOf(request.method, base() + request.path, request.params, fields, consumerSecret_, tokenSecret);
    return expected == field(fields, "oauth_signature") ? std::string() : "bad signature";
}

} // namespace testservers
