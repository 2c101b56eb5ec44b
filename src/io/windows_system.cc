#include "io/windows_system.h"

#include <windows.h>

namespace zelmo {

std::wstring wideName(std::string_view utf8) {
  if (utf8.empty()) return {};
  int size = static_cast<int>(utf8.size());
  int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string utf8Name(std::wstring_view wide) {
  if (wide.empty()) return {};
  int size = static_cast<int>(wide.size());
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

std::string windowsErrorText(unsigned long code) {
  wchar_t* message = nullptr;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text(message != nullptr ? message : L"", length);
  if (message != nullptr) LocalFree(message);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                           text.back() == L'.'))
    text.pop_back();
  if (text.empty()) return "Windows error " + std::to_string(code);
  return utf8Name(text);
}

}  // namespace zelmo

namespace zelmo {

namespace {
// The longest path, in UTF-16 units.
constexpr std::size_t PATH_LIMIT = 32767;
}  // namespace

void* openToLookAt(const std::wstring& name) {
  return CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::wstring finalPath(void* handle, const std::wstring& fallback) {
  std::wstring path(PATH_LIMIT + 1, L'\0');
  DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length == 0 || length > PATH_LIMIT) return fallback;
  path.resize(length);
  return path;
}

std::size_t fileNameStart(std::wstring_view path) {
  std::size_t end = path.find_last_of(L"\\/:");
  return end == std::wstring_view::npos ? 0 : end + 1;
}

std::wstring resolvedPath(const std::string& name) {
  std::wstring typed = wideName(name);
  HANDLE file = openToLookAt(typed);
  if (file != INVALID_HANDLE_VALUE) {
    std::wstring path = finalPath(file, typed);
    CloseHandle(file);
    return path;
  }
  std::wstring full(PATH_LIMIT + 1, L'\0');
  DWORD length = GetFullPathNameW(typed.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length > PATH_LIMIT) return typed;
  full.resize(length);
  std::size_t start = fileNameStart(full);
  HANDLE folder = openToLookAt(full.substr(0, start));
  if (folder == INVALID_HANDLE_VALUE) return full;
  std::wstring folderPath = finalPath(folder, full.substr(0, start));
  CloseHandle(folder);
  if (!folderPath.empty() && folderPath.back() != L'\\') folderPath += L'\\';
  return folderPath + full.substr(start);
}

std::wstring withoutLongPrefix(std::wstring_view path) {
  constexpr std::wstring_view LONG_UNC = L"\\\\?\\UNC\\";
  constexpr std::wstring_view LONG = L"\\\\?\\";
  if (path.substr(0, LONG_UNC.size()) == LONG_UNC) return L"\\\\" + std::wstring(path.substr(LONG_UNC.size()));
  if (path.substr(0, LONG.size()) == LONG) return std::wstring(path.substr(LONG.size()));
  return std::wstring(path);
}

}  // namespace zelmo
