/*
 * Checks the base64, gzip, UTF-16 and GUID helpers. Where a system tool does the same job, data
 * crosses in both directions, so an encoder and decoder sharing one mistake cannot pass by
 * agreeing with each other. Samples gives the base64 and gzip tests the same inputs. Other tests
 * feed in damaged or malformed data and expect a failed result.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/serialization/base64.h"
#include "platform/serialization/guid.h"
#include "platform/serialization/gzip.h"
#include "platform/serialization/utf16.h"
#include "tool_runner.h"

namespace wexo::platform {
namespace {

using testing::Bytes;
using testing::RunTool;
using testing::Text;

// The fixed seed yields the same bytes on each run, so a failure can be repeated.
std::vector<uint8_t> RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> out(n);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

// Lengths 0 to 6 cover each remainder modulo 3, and so each base64 padding: "f" gives "Zg==", "fo"
// gives "Zm8=" and "foo" gives "Zm9v".
std::vector<std::vector<uint8_t>> Samples() {
  return {{}, Bytes("f"), Bytes("fo"), Bytes("foo"), Bytes("foob"), Bytes("fooba"), Bytes("foobar"),
          RandomBytes(1, 1), RandomBytes(1000, 2), RandomBytes(100001, 3)};
}

TEST(Base64, MatchesTheSystemToolBothWays) {
  for (const auto& sample : Samples()) {
    // By default the tool wraps its lines; -w0 turns that off so the texts can be compared
    // directly.
    auto tool = RunTool("base64 -w0", sample);
    ASSERT_TRUE(tool);
    std::string ours = Base64Encode(sample);
    EXPECT_EQ(ours, Text(*tool)) << "size " << sample.size();
    auto back = RunTool("base64 -d", Bytes(ours));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sample);
    auto decoded = Base64Decode(Text(*tool));
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, sample);
  }
}

TEST(Base64, SkipsLineBreaksAndRejectsBadInput) {
  auto wrapped = Base64Decode("Zm9v\r\nYmFy\n");
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(Text(*wrapped), "foobar");
  // Among these are an incomplete group, padding too many or in the wrong place, data after the
  // padding, and characters outside the alphabet.
  for (const char* bad : {"Zm9", "Zm9v=", "Z===", "Zm=v", "Zg==Zg==", "Zm9v!A==", "====", "Zm\x80v"}) {
    auto r = Base64Decode(bad);
    EXPECT_FALSE(r) << bad;
    EXPECT_FALSE(r.error().empty());
  }
}

TEST(Gzip, RoundTripsWithTheSystemTool) {
  // Compressed bytes are not compared, since two correct compressors may pack the same data
  // differently; only the unpacked result has to match.
  for (const auto& sample : Samples()) {
    auto ours = GzipCompress(sample);
    ASSERT_TRUE(ours) << ours.error();
    auto unpacked = RunTool("gzip -dc", *ours);
    ASSERT_TRUE(unpacked) << "gzip refused our output for size " << sample.size();
    EXPECT_EQ(*unpacked, sample);
    auto theirs = RunTool("gzip -c -9", sample);
    ASSERT_TRUE(theirs);
    auto back = GzipDecompress(*theirs);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, sample);
  }
}

TEST(Gzip, RefusesDamagedTruncatedAndOversizedData) {
  std::vector<uint8_t> big(1 << 20, 'a');
  auto packed = *GzipCompress(big);
  EXPECT_TRUE(GzipDecompress(packed, big.size()));
  // The limit is inclusive: exactly the unpacked size passes, one byte less fails.
  auto limited = GzipDecompress(packed, big.size() - 1);
  ASSERT_FALSE(limited);
  EXPECT_NE(limited.error().find("limit"), std::string::npos);

  auto truncated = packed;
  // A gzip member ends with a 4-byte checksum and a 4-byte length, so cutting 5 bytes leaves only
  // 3 of those 8.
  truncated.resize(truncated.size() - 5);
  EXPECT_FALSE(GzipDecompress(truncated));
  auto badCrc = packed;
  // Sixth from the end is the third byte of the checksum; the packed data itself stays intact.
  badCrc[badCrc.size() - 6] ^= 0xFF;
  EXPECT_FALSE(GzipDecompress(badCrc));
  EXPECT_FALSE(GzipDecompress(Bytes("not gzip at all")));
  EXPECT_FALSE(GzipDecompress(std::vector<uint8_t>{}));
  auto trailing = packed;
  trailing.push_back(0);
  EXPECT_FALSE(GzipDecompress(trailing));
  // Two members, as `cat a.gz b.gz` makes.
  auto two = *GzipCompress(Bytes("ab"));
  auto second = *GzipCompress(Bytes("cd"));
  two.insert(two.end(), second.begin(), second.end());
  auto joined = GzipDecompress(two);
  ASSERT_TRUE(joined) << joined.error();
  EXPECT_EQ(Text(*joined), "abcd");
}

TEST(Utf16, MatchesIconvBothWays) {
  // The samples hold UTF-8 sequences of one to four bytes, up to U+10FFFF, the last code point.
  // The explicit length 6 keeps the embedded zero byte, where the text would otherwise end.
  for (std::string text : {std::string(), std::string("plain"), std::string("H\xC3\xA9ro\xE2\x9C\x93"),
                           std::string("\xF0\x9F\x94\xA5 fire \xF0\x9F\x8C\x8A"), std::string("\xEF\xBF\xBD\x7F\x00z", 6),
                           std::string("\xF4\x8F\xBF\xBF")}) {
    // Neither side writes a byte order mark: the LE in iconv's target name already fixes the
    // order.
    auto ours = Utf16LeEncode(text);
    ASSERT_TRUE(ours) << ours.error();
    auto theirs = RunTool("iconv -f UTF-8 -t UTF-16LE", Bytes(text));
    ASSERT_TRUE(theirs);
    EXPECT_EQ(*ours, *theirs) << text;
    auto back = Utf16LeDecode(*theirs);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, text);
  }
}

TEST(Utf16, RejectsInvalidInput) {
  // In order: a cut sequence, an overlong slash, an encoded surrogate, a value past U+10FFFF, a
  // lone continuation byte, and a cut sequence after a good letter.
  for (std::string bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xE2\x9C"}) {
    EXPECT_FALSE(Utf16LeEncode(bad)) << "utf-8 " << testing::Text(Bytes(bad));
    EXPECT_FALSE(IsValidUtf8(bad));
  }
  // Units are little-endian, so the bytes 0x00, 0xD8 stand for 0xD800.
  std::vector<std::vector<uint8_t>> badUtf16 = {
      {0x41},                    // odd length
      {0x00, 0xD8},              // high surrogate at the end
      {0x00, 0xD8, 0x41, 0x00},  // high surrogate then a letter
      {0x00, 0xDC, 0x41, 0x00},  // low surrogate first
  };
  for (const auto& b : badUtf16) EXPECT_FALSE(Utf16LeDecode(b));
}

TEST(Guid, NewGuidsAreLowerCaseVersion4AndDistinct) {
  // The 4 opening the third group is the version; 8, 9, a or b opening the fourth is the variant.
  std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string g = NewGuidText();
    EXPECT_TRUE(std::regex_match(g, form)) << g;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 1000u);
  // Generators with equal seeds must give equal text, so the result depends on nothing but the
  // generator passed in.
  std::mt19937_64 a(7), b(7);
  EXPECT_EQ(NewGuidText(a), NewGuidText(b));
}

TEST(Guid, NormalizesTheAcceptedForms) {
  const std::string canonical = "0f8fad5b-d9cb-469f-a165-70867728950e";
  // Upper case, missing hyphens, braces and parentheses all lead to the same lower-case hyphenated
  // text.
  for (const char* text : {"0f8fad5b-d9cb-469f-a165-70867728950e", "0F8FAD5B-D9CB-469F-A165-70867728950E",
                           "0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
                           "(0F8FAD5B-D9CB-469F-A165-70867728950E)"}) {
    EXPECT_EQ(NormalizeGuid(text), canonical) << text;
  }
  // Refused are empty text, a digit too few, a wrong separator, a non-hex letter, an unclosed
  // brace and a plain word.
  for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b_d9cb-469f-a165-70867728950e",
                           "0f8fad5b-d9cb-469f-a165-70867728950g", "{0f8fad5bd9cb469fa16570867728950e",
                           "Fire"}) {
    EXPECT_FALSE(NormalizeGuid(text)) << text;
  }
}

}  // namespace
}  // namespace wexo::platform
