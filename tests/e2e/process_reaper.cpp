// e2e_reaper COMMAND [ARGUMENT...]
//   runs the command as a child and becomes the reaper of everything it starts, so a daemon that leaves
//   its parent (double fork, setsid) still comes back to us. When the command has ended it waits a moment
//   for stragglers, names each process still left on standard error, ends them, and exits with 3; with
//   none left it exits with the command's own status (128 + the signal when one ended it).
#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kLeftBehind = 3;
constexpr auto kStragglerWait = std::chrono::milliseconds(300);

struct Process {
  pid_t pid = 0;
  std::string name;
};

// The processes whose parent is this one: with the reaper role, every descendant still alive ends up so.
std::vector<Process> OwnChildren() {
  std::vector<Process> children;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) {
    return children;
  }
  while (dirent* entry = readdir(proc)) {
    const std::string pid_text = entry->d_name;
    if (pid_text.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    std::ifstream stat_file("/proc/" + pid_text + "/stat");
    std::string stat_line;
    if (!std::getline(stat_file, stat_line)) {
      continue;
    }
    // pid (name) state ppid ...; the name may hold blanks and parentheses, so it ends at the last ')'.
    const std::size_t name_end = stat_line.rfind(')');
    const std::size_t name_start = stat_line.find('(');
    if (name_end == std::string::npos || name_start == std::string::npos) {
      continue;
    }
    std::istringstream rest(stat_line.substr(name_end + 1));
    char state = 0;
    pid_t parent = 0;
    rest >> state >> parent;
    if (parent == getpid()) {
      children.push_back({static_cast<pid_t>(std::stol(pid_text)),
                          stat_line.substr(name_start + 1, name_end - name_start - 1)});
    }
  }
  closedir(proc);
  return children;
}

void ReapEnded() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: e2e_reaper COMMAND [ARGUMENT...]\n";
    return 2;
  }
  if (prctl(PR_SET_CHILD_SUBREAPER, 1) != 0) {
    std::perror("e2e_reaper: PR_SET_CHILD_SUBREAPER");
    return 2;
  }
  const pid_t command = fork();
  if (command < 0) {
    std::perror("e2e_reaper: fork");
    return 2;
  }
  if (command == 0) {
    execvp(argv[1], argv + 1);
    std::perror("e2e_reaper: exec");
    _exit(127);
  }
  int status = 0;
  while (waitpid(command, &status, 0) < 0) {
  }
  std::this_thread::sleep_for(kStragglerWait);
  ReapEnded();
  const std::vector<Process> left = OwnChildren();
  for (const Process& process : left) {
    std::cerr << "e2e_reaper: left behind: " << process.pid << " " << process.name << "\n";
    kill(process.pid, SIGKILL);
  }
  if (!left.empty()) {
    std::this_thread::sleep_for(kStragglerWait);
    ReapEnded();
    return kLeftBehind;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
