// Generated inputs for the property tests: damaged records, lines that look
// like size lines, lines of 0 to 300 bytes with every byte value, all three
// line-end styles, mixed, a last line without an end, a final 0x1A.
#pragma once

#include <random>
#include <string>

namespace zelmo::testing {

std::string randomInput(std::mt19937& random);

}  // namespace zelmo::testing
