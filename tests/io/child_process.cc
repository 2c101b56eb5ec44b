#include "io/child_process.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace zelmo::testing {

bool plainUser(PlainUser& user) {
  if (geteuid() != 0) {
    user = {geteuid(), getegid()};
    return true;
  }
  const struct passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr || nobody->pw_uid == 0) return false;
  const struct group* nogroup = getgrnam("nogroup");
  user = {nobody->pw_uid, nogroup != nullptr ? nogroup->gr_gid : nobody->pw_gid};
  return true;
}

std::string inChild(const std::function<std::string()>& check, const PlainUser* user) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  pid_t child = fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    close(channel[0]);
    std::string result;
    if (user != nullptr && geteuid() != user->uid &&
        (setgroups(0, nullptr) != 0 || setgid(user->gid) != 0 || setuid(user->uid) != 0))
      result = "cannot become the plain user";
    else
      result = check();
    if (result.empty()) result = "ok";
    std::size_t done = 0;
    while (done < result.size()) {
      ssize_t count = write(channel[1], result.data() + done, result.size() - done);
      if (count <= 0) break;
      done += static_cast<std::size_t>(count);
    }
    _exit(0);
  }
  close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, count);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (result == "ok") return {};
  if (result.empty()) return "status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return result;
}

std::string namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string list;
  for (const auto& name : names) list += (list.empty() ? "" : " ") + name;
  return list;
}

}  // namespace zelmo::testing
