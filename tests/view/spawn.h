#pragma once
// Child programs of the window tests, started by posix_spawn. A test process has Qt's threads
// running, and a child forked from it must not allocate before its exec: under the sanitizers, a
// lock another thread held at the fork stays held in the child, which then hangs.
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace sora::test {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts `argv[0]` with this process's environment changed as `changes` say (a variable set to
// an empty value is set so; the last change of one counts). The file `inherited`, where given,
// is handed down at the same number; the child's stderr goes to `errors` where one is named. The
// child's id, or -1 when it could not be started.
inline pid_t Spawn(const std::vector<std::string>& argv, const Environment& changes = {}, int inherited = -1,
                   const std::string& errors = {}) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) {
    bool changed = false;
    for (const auto& [name, value] : changes)
      changed = changed || (std::strncmp(*e, name.c_str(), name.size()) == 0 && (*e)[name.size()] == '=');
    if (!changed) environment.emplace_back(*e);
  }
  for (auto c = changes.begin(); c != changes.end(); ++c) {
    bool changedLater = false;
    for (auto later = c + 1; later != changes.end(); ++later) changedLater = changedLater || later->first == c->first;
    if (!changedLater) environment.push_back(c->first + "=" + c->second);
  }
  std::vector<char*> args, envp;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A descriptor given to itself loses its close-on-exec mark in the child.
  if (inherited >= 0) posix_spawn_file_actions_adddup2(&actions, inherited, inherited);
  if (!errors.empty())
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = -1;
  const int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : child;
}

}  // namespace sora::test
