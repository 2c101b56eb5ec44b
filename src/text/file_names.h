// The parts of a file name as typed: where its folder ends and its own
// name begins. On Windows "\" and "/" both end a folder, and so does a
// drive's ":".
#pragma once

#include <cstddef>
#include <string_view>

namespace zelmo {

#ifdef _WIN32
constexpr std::string_view FOLDER_ENDS = "/\\:";
constexpr std::string_view SLASHES = "/\\";
#else
constexpr std::string_view FOLDER_ENDS = "/";
constexpr std::string_view SLASHES = "/";
#endif

inline bool isSlash(char c) { return SLASHES.find(c) != std::string_view::npos; }

// Where the file's own name begins: after the folder part, if any.
inline std::size_t fileNameStart(std::string_view name) {
  std::size_t folderEnd = name.find_last_of(FOLDER_ENDS);
  return folderEnd == std::string_view::npos ? 0 : folderEnd + 1;
}

}  // namespace zelmo
