// The few Windows system services the file code needs, in the program's
// terms: names are held in UTF-8 and given to Windows as wide characters,
// and a system error code becomes the system's own message.
#pragma once
#ifdef _WIN32

#include <cstddef>
#include <string>
#include <string_view>

namespace zelmo {

// UTF-8 to the UTF-16 of Windows' wide functions, and back.
std::wstring wideName(std::string_view utf8);
std::string utf8Name(std::wstring_view wide);
// Windows' message for an error code (from GetLastError), without its final
// full stop and line end, as "Access is denied".
std::string windowsErrorText(unsigned long code);

// Opens a name for its attributes alone: files, folders and devices. Gives
// a HANDLE, INVALID_HANDLE_VALUE with GetLastError() set when it cannot.
void* openToLookAt(const std::wstring& name);
// The path the system opens through links, with the file's own spelling
// ("\\?\" first), for an open HANDLE; `fallback` when it cannot tell.
std::wstring finalPath(void* handle, const std::wstring& fallback);
// Where the folder part of a path ends: after its last "\", "/" or the
// drive's ":"; 0 for a bare file name.
std::size_t fileNameStart(std::wstring_view path);
// The full path of the file a name holds, links followed, as finalPath
// gives it; for a name that holds no file yet, its full path with the
// folder so resolved where the folder exists.
std::wstring resolvedPath(const std::string& name);
// A path as a user writes it: without the "\\?\" of the long form.
std::wstring withoutLongPrefix(std::wstring_view path);

}  // namespace zelmo

#endif
