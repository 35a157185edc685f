// Start-up in a big working folder: the launcher's own start (its three files looked up and read, the
// main screen built) on the headless machine, the program's own DOS path worked out first as the real
// program does, with the program itself in that same folder. The folder holds 0, 100,000 or 1,000,000
// empty files besides the program (made under TMPDIR, so TMPDIR=/dev/shm measures tmpfs); the start in the
// empty folder is the floor the others are held to.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "gui/start.h"
#include "launcher/run_launcher.h"
#include "platform/headless/headless_machine.h"
#include "screen/launcher_context.h"

namespace tolvex {
namespace {

// A folder of files named as a big folder of images is (kept 8.3 names) and the program. Making a million
// files takes far longer than the starts: with TOLVEX_BENCH_FOLDERS=DIR the folders are DIR/files-N, made
// there once (finished when DIR/files-N/.complete is there) and kept for later runs.
class WorkingFolder {
 public:
  explicit WorkingFolder(int files) {
    const char* kept = std::getenv("TOLVEX_BENCH_FOLDERS");
    if (kept != nullptr && *kept != '\0') {
      path_ = std::string(kept) + "/files-" + std::to_string(files);
      keep_ = true;
      if (std::filesystem::exists(path_ + "/.complete")) {
        return;
      }
      std::filesystem::create_directories(path_);
    } else {
      std::string pattern = (std::filesystem::temp_directory_path() / "tolvex-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
      }
      path_ = pattern;
    }
    for (int i = 0; i < files; ++i) {
      Make("G" + std::to_string((i * 7919) % files) + ".ROM", 0644);
    }
    Make("tolvex", 0755);
    if (keep_) {
      Make(".complete", 0644);
    }
  }
  ~WorkingFolder() {
    if (!keep_) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }
  const std::string& path() const { return path_; }

 private:
  void Make(const std::string& name, mode_t mode) const {
    const int fd = ::open((path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0 || ::close(fd) != 0) {
      throw std::runtime_error("could not write " + name);
    }
  }

  std::string path_;
  bool keep_ = false;
};

// One folder of each size for the whole run.
const WorkingFolder& FolderOf(int files) {
  static std::map<int, std::unique_ptr<WorkingFolder>> folders;
  auto& folder = folders[files];
  if (!folder) {
    folder = std::make_unique<WorkingFolder>(files);
  }
  return *folder;
}

void StartInFolder(benchmark::State& state) {
  const WorkingFolder& folder = FolderOf(static_cast<int>(state.range(0)));
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  for (auto _ : state) {
    MachineSetup setup;
    setup.own_path = DosView(setup.drives).DosPathOf(folder.path() + "/tolvex").value_or("");
    HeadlessMachine machine(std::move(setup));
    Gui gui(machine);
    InitGuiTables(gui);
    Launcher launcher(gui);
    StartLauncher(launcher);
    benchmark::DoNotOptimize(machine.Screen().Pixels());
  }
  std::filesystem::current_path(previous);
}
BENCHMARK(StartInFolder)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex
