/*
 * Checks that digits land after the text already in the string. The smallest 64-bit value has no
 * positive counterpart to negate, and takes 20 of the buffer's 24 characters.
 */
#include "text/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

TEST(Number, AppendsDecimalDigitsAfterWhatIsThere) {
  struct Case {
    int64_t n;
    std::string text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {-25, "-25"},
      {std::numeric_limits<int32_t>::max(), "2147483647"},
      {std::numeric_limits<int32_t>::min(), "-2147483648"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    std::string out = "金币：";
    appendNumber(out, c.n);
    EXPECT_EQ(out, "金币：" + c.text);
  }
}
