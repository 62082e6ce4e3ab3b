// The sign-in secrets of the browser sign-in: the S256 challenge of the
// published example, and fresh secrets in the form the standard asks for.
#include "engine/services/oauth/Pkce.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine::oauth {
namespace {

TEST(PkceTest, TheChallengeOfThePublishedExample) {
    EXPECT_EQ(s256Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(PkceTest, FreshSecretsAreUrlSafeUnguessableAndNeverTheSame) {
    const auto first = freshSecret();
    const auto second = freshSecret();
    ASSERT_TRUE(first && second);
    for (const std::string& text : {*first, *second, s256Challenge(*first)}) {
        EXPECT_EQ(text.size(), 43u) << text; // 32 bytes, as the standard recommends for a verifier
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char c) {
            return std::isalnum(c) || c == '-' || c == '_';
        })) << text;
    }
    EXPECT_NE(*first, *second);
}

} // namespace
} // namespace engine::oauth
