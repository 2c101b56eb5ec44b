// Names of files on POSIX systems, shared by the output file and the lock
// on a name: links followed to the file they name, and the hidden names of
// the helper files made beside a file.
#pragma once

#include <string>
#include <string_view>

namespace zelmo {

// The folder part of a path: "." for a bare name, "/" for a name in the root.
std::string folderOf(const std::string& path);

// Follows symbolic links from `path` to the name of the file they lead to,
// which need not exist; a name that is no link is its own target. False
// with `error` set to an errno value: ELOOP for a link that leads round in
// a circle (or more than 40 links in a row), or why a link cannot be read.
bool followLinks(const std::string& path, std::string& target, int& error);

// A hidden name in the folder of `path`: ".BASE" followed by `mark`, or,
// where that would be too long for a file name, ".zelmo-" and a hash of
// BASE followed by `mark` (so that two long names still get two names).
std::string nameBeside(const std::string& path, std::string_view mark);

}  // namespace zelmo
