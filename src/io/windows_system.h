// The few Windows system services the file code needs, in the program's
// terms: names are held in UTF-8 and given to Windows as wide characters,
// and a system error code becomes the system's own message.
#pragma once
#ifdef _WIN32

#include <string>
#include <string_view>

namespace zelmo {

// UTF-8 to the UTF-16 of Windows' wide functions, and back.
std::wstring wideName(std::string_view utf8);
std::string utf8Name(std::wstring_view wide);
// Windows' message for an error code (from GetLastError), without its final
// full stop and line end, as "Access is denied".
std::string windowsErrorText(unsigned long code);

}  // namespace zelmo

#endif
