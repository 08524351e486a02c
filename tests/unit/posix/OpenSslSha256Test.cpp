#include <gtest/gtest.h>

#include "port/Sha256.h"
#include "support/Sha256Vectors.h"
#include "posix/OpenSslSha256.h"

namespace {

TEST(OpenSslSha256, GivesThePublishedDigestsAndTheirHexReadsBack) {
  const OpenSslSha256 sha256;
  for (const Sha256Vector& v : kSha256Vectors) {
    SCOPED_TRACE(v.name);
    const auto digest = sha256.Of(v.bytes);
    ASSERT_TRUE(digest);
    EXPECT_EQ(Sha256Hex(*digest), v.hex);
    EXPECT_EQ(ParseSha256Hex(v.hex), digest);
  }
  EXPECT_FALSE(ParseSha256Hex(std::string(64, 'g')));
  EXPECT_FALSE(ParseSha256Hex(std::string(66, 'a')));
}

}  // namespace
