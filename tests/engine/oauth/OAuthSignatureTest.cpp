#include "engine/services/oauth/OAuthHeader.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::oauth::Credentials;
using engine::oauth::Params;
using engine::oauth::RequestToSign;
using engine::oauth::Stamp;

// Returns the first match. The marker "<absent>" keeps a missing pair apart from one that is
// present with an empty value.
std::string valueOf(const Params& params, const std::string& name) {
    const auto found = std::find_if(params.begin(), params.end(), [&](const auto& pair) { return pair.first == name; });
    return found == params.end() ? std::string("<absent>") : found->second;
}

// The worked example of RFC 5849 section 1.2: a printing service reaching a
// photo site. Its signatures are checked as published; the resource
// request's printed base string spells the nonce "chapoh", but its header
// and signature use "chapoH".
struct WorkedRequest {
    const char* step;
    RequestToSign request;
    Credentials credentials;
    Stamp stamp;
    // Protocol pairs that belong to one step only, such as the callback or the verifier; they are
    // signed along with the standard ones.
    Params extra;
    const char* signature;
};

const Credentials kPrinter{"dpf43f3p2l4k3l03", "kd94hf93k423kf44", "", ""};

const WorkedRequest kWorkedExample[] = {
    {"initiate",
     {"POST", "https://photos.example.net/initiate", {}},
     kPrinter,
     {"wIjqoS", 137131200},
     {{"oauth_callback", "http://printer.example.com/ready"}},
     "74KNZJeDHnMBp0EMJ9ZHt/XKycU="},
    {"token",
     {"POST", "https://photos.example.net/token", {}},
     {kPrinter.consumerKey, kPrinter.consumerSecret, "hh5s93j4hdidpola", "hdhd0244k9j7ao03"},
     {"walatlh", 137131201},
     {{"oauth_verifier", "hfdp7dh39dks9884"}},
     "gKgrFCywp7rO0OXSjdot/IHF7IU="},
    {"resource",
     {"GET", "http://photos.example.net/photos", {{"file", "vacation.jpg"}, {"size", "original"}}},
     {kPrinter.consumerKey, kPrinter.consumerSecret, "nnch734d00sl2jdk", "pfkkdhi9sl3r4s00"},
     {"chapoH", 137131202},
     {},
     "MdpQcU8iPSUjWoN/UDMsK2sui9I="},
};

TEST(OAuthSignature, ReproducesTheWorkedExampleSignatures) {
    for (const WorkedRequest& worked : kWorkedExample) {
        SCOPED_TRACE(worked.step);
        const Params signedParams =
            engine::oauth::signedProtocolParameters(worked.request, worked.credentials, worked.stamp, worked.extra);
        EXPECT_EQ(valueOf(signedParams, "oauth_signature"), worked.signature);
    }
}

TEST(OAuthSignature, ReproducesTheWorkedExampleResourceBaseString) {
    // As printed, with the nonce in lower case.
    const WorkedRequest& resource = kWorkedExample[2];
    Params params = resource.request.params;
    params.insert(params.end(), {{"oauth_consumer_key", "dpf43f3p2l4k3l03"},
                                 {"oauth_token", "nnch734d00sl2jdk"},
                                 {"oauth_signature_method", "HMAC-SHA1"},
                                 {"oauth_timestamp", "137131202"},
                                 {"oauth_nonce", "chapoh"}});
    EXPECT_EQ(engine::oauth::signatureBaseString("GET", resource.request.url, params),
              "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26"
              "oauth_consumer_key%3Ddpf43f3p2l4k3l03%26oauth_nonce%3Dchapoh%26"
              "oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131202%26"
              "oauth_token%3Dnnch734d00sl2jdk%26size%3Doriginal");
}

// Section 3.4.1.1: query pairs, form-body pairs and protocol pairs together,
// with repeated names, empty values and characters that are encoded twice.
TEST(OAuthSignature, BaseStringNormalisesQueryFormAndProtocolPairs) {
    const Params params{
        {"b5", "=%3D"},
        {"a3", "a"},
        {"c@", ""},
        {"a2", "r b"}, // query
        {"c2", ""},
        {"a3", "2 q"}, // form body
        {"oauth_consumer_key", "9djdj82h48djs9d2"},
        {"oauth_token", "kkk9d7dh3k39sjv7"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "137131201"},
        {"oauth_nonce", "7d8f3e4a"},
    };
    EXPECT_EQ(engine::oauth::normalisedParameters(params),
              "a2=r%20b&a3=2%20q&a3=a&b5=%3D%253D&c%40=&c2=&oauth_consumer_key=9djdj82h48djs9d2&"
              "oauth_nonce=7d8f3e4a&oauth_signature_method=HMAC-SHA1&oauth_timestamp=137131201&"
              "oauth_token=kkk9d7dh3k39sjv7");
    EXPECT_EQ(engine::oauth::signatureBaseString("post", "http://example.com/request", params),
              "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%253D%25253D%26"
              "c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_nonce%3D7d8f3e4a%26"
              "oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D137131201%26oauth_token%3Dkkk9d7dh3k39sjv7");
}

TEST(OAuthSignature, PercentEncodesAllButTheUnreservedCharacters) {
    // A space must become "%20" and not the "+" of HTML forms, hex digits are upper case, and text
    // beyond ASCII is encoded byte by byte, so "é" gives two escapes and the emoji four.
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"1+1=2&3", "1%2B1%3D2%263"},
        {"100%", "100%25"},
        {"*!'()/:?#[]@$,;", "%2A%21%27%28%29%2F%3A%3F%23%5B%5D%40%24%2C%3B"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"\xF0\x9F\x8D\x94", "%F0%9F%8D%94"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(engine::oauth::percentEncode(text), expected) << text;
}

// RFC 4648's test vectors, and bytes with the high bit set, which a signed
// char would carry into the wrong digits.
TEST(OAuthSignature, Base64EncodesThePublishedVectorsAndEveryByte) {
    const std::pair<std::string, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xFF\xFE\xFD", "//79"},
        {std::string("\0\x80", 2), "AIA="},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(engine::oauth::base64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), expected)
            << expected;
}

TEST(OAuthSignature, BaseStringUriKeepsOnlyWhatIdentifiesTheResource) {
    // Scheme and host are put in lower case while the path keeps its case and its escapes. A port
    // is dropped only if it is the default of its own scheme: 80 goes for http but stays for
    // https. Query and fragment are cut, and an empty path becomes "/".
    const std::pair<const char*, const char*> cases[] = {
        {"http://EXAMPLE.COM:80/r%20v/X?id=123", "http://example.com/r%20v/X"},
        {"https://www.example.net:8080/?q=1", "https://www.example.net:8080/"},
        {"HTTPS://Example.com:443", "https://example.com/"},
        {"http://127.0.0.1:41234/1.1/statuses/update.json#top", "http://127.0.0.1:41234/1.1/statuses/update.json"},
        {"https://example.com:80/", "https://example.com:80/"},
    };
    for (const auto& [url, expected] : cases) EXPECT_EQ(engine::oauth::baseStringUri(url), expected) << url;
}

TEST(OAuthHeader, CarriesTheTokenAndEncodedValuesButNoSecret) {
    // Both secrets contain the word "secret" and no other input does, so one search of the header
    // covers them both. The space and the slash in key and token show that values are encoded.
    const Credentials credentials{"consumer key", "consumer-secret", "token/1", "token-secret"};
    const Params signedParams =
        engine::oauth::signedProtocolParameters({"POST", "http://127.0.0.1:1/x", {{"status", "hi"}}}, credentials,
                                                {"n0nce", 42}, {{"oauth_callback", "http://127.0.0.1:2/back"}});
    const std::string header = engine::oauth::authorizationHeader(signedParams);

    EXPECT_TRUE(header.starts_with("OAuth oauth_consumer_key=\"consumer%20key\", oauth_token=\"token%2F1\"")) << header;
    EXPECT_NE(header.find("oauth_callback=\"http%3A%2F%2F127.0.0.1%3A2%2Fback\""), std::string::npos) << header;
    EXPECT_NE(header.find("oauth_timestamp=\"42\""), std::string::npos) << header;
    EXPECT_EQ(header.find("secret"), std::string::npos) << header;
    EXPECT_EQ(header.find("status"), std::string::npos) << "request pairs travel in the body, not the header";

    // An empty token is left out altogether and not sent as an empty pair.
    const Params untokened = engine::oauth::signedProtocolParameters({"POST", "http://127.0.0.1:1/x", {}},
                                                                     {"key", "secret", "", ""}, {"n", 1});
    EXPECT_EQ(valueOf(untokened, "oauth_token"), "<absent>");
}

TEST(OAuthHeader, FreshStampsHaveUnpredictableNoncesAndTheGivenTime) {
    // Both stamps get the same time, so nothing but the nonce can tell them apart.
    const auto first = engine::oauth::freshStamp(1700000000);
    const auto second = engine::oauth::freshStamp(1700000000);
    // The results are tested before being dereferenced, as each may come back empty.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->timestamp, 1700000000);
    // Checked as 32 characters, all of them lower-case hex digits.
    EXPECT_EQ(first->nonce.size(), 32u);
    EXPECT_EQ(first->nonce.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(first->nonce, second->nonce);
}

} // namespace
