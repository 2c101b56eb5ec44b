#include "text/solver_syntax.h"

#include <gtest/gtest.h>

namespace zelmo {
namespace {

// The table of word bytes agrees with the plain rule for every byte value.
TEST(SolverSyntax, WordByteTableAgreesWithThePlainRule) {
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(isSolverWordByte(static_cast<char>(byte)), isSolverWordBytePlainly(static_cast<char>(byte))) << byte;
  EXPECT_TRUE(isSolverWordByte('#'));
  EXPECT_TRUE(isSolverWordByte('z'));
  EXPECT_FALSE(isSolverWordByte(','));
  EXPECT_FALSE(isSolverWordByte(' '));
  EXPECT_FALSE(isSolverWordByte('\xE8'));
}

}  // namespace
}  // namespace zelmo
