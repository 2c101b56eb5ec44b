// Finds which codes of a code table stand in a parameter text, in one pass
// over the text instead of one search per code.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "conditions/code_tables.h"

namespace zelmo {

template <std::size_t N>
constexpr std::array<bool, 256> firstBytesOf(const CodeWord (&codes)[N]) {
  std::array<bool, 256> starts{};
  for (const CodeWord& code : codes) starts[static_cast<unsigned char>(code.code[0])] = true;
  return starts;
}

// The bytes every code of a table starts with.
template <std::size_t N>
constexpr std::string_view sharedStart(const CodeWord (&codes)[N]) {
  std::string_view shared = codes[0].code;
  for (const CodeWord& code : codes) {
    std::size_t k = 0;
    while (k < shared.size() && k < code.code.size() && code.code[k] == shared[k]) ++k;
    shared = shared.substr(0, k);
  }
  return shared;
}

template <std::size_t N>
constexpr bool noCodeIsEmpty(const CodeWord (&codes)[N]) {
  for (const CodeWord& code : codes)
    if (code.code.empty()) return false;
  return true;
}

// Whether `code` stands at the start of `text`, its first `known` bytes
// known to.
constexpr bool codeStands(std::string_view text, std::string_view code, std::size_t known) {
  if (code.size() > text.size()) return false;
  for (std::size_t k = known; k < code.size(); ++k)
    if (text[k] != code[k]) return false;
  return true;
}

// The codes of CODES that stand in `text`, as bits in table order (bit i for
// CODES[i]). The texts are a few bytes long: each place where the bytes all
// the codes start with stand is tried against each code.
template <const auto& CODES>
std::uint32_t presentCodes(std::string_view text) {
  static_assert(std::size(CODES) <= 32, "the codes fit their bits");
  static_assert(noCodeIsEmpty(CODES), "each code has a first byte to be found by");
  static constexpr std::array<bool, 256> STARTS = firstBytesOf(CODES);
  constexpr std::string_view SHARED = sharedStart(CODES);
  std::uint32_t present = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (!STARTS[static_cast<unsigned char>(text[at])]) continue;
    std::string_view from = text.substr(at);
    if (!codeStands(from, SHARED, 1)) continue;
    // Each code compared as a constant, the compiler writing out its bytes.
    [&]<std::size_t... I>(std::index_sequence<I...>) {
      ((present |= std::uint32_t{codeStands(from, CODES[I].code, SHARED.size())} << I), ...);
    }(std::make_index_sequence<std::size(CODES)>{});
  }
  return present;
}

}  // namespace zelmo
