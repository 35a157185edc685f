// The bridge's own time from its start to the moment it would start openMSX: the launcher's default
// FMSX.CFG with one cartridge, and the same with a disk image, which has the bridge look for a machine
// with a drive among the installed openMSX's machines (about 300) and a scratch home's one — cold, the
// cache gone and every system ROM hashed, and with the cache.
//   planning: PlanBridgeRun in this process, everything up to openMSX's command line.
//   process: the bridge executable from exec to its end, with a stand-in openMSX that ends at once
//   (/bin/true); stand_in_alone is that stand-in's own start, to be taken off. TOLVEX_BRIDGE=PATH measures
//   another build of the bridge.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/host/process.h"
#include "tools/openmsx_bridge/bridge.h"

namespace tolvex {
namespace {

const std::vector<std::string> kDefaultFile = {
    "-verbose 0", "-msx1",   "-video 0",   "-chipset 0",     "-modeswitch 0", "-fmpac 0",
    "-sound 0",   "-scc 1",  "-volume 15", "-chorus 0",      "-reverb 0",     "-joystick 0",
    "-ram 4",     "-vram 2", "-adjust 0",  "-swapbuttons 0", "-cpuspeed 100",
};

// The test's disk machine: C-BIOS's main ROM by SHA-1, a floppy controller whose ROM lies beside it.
constexpr const char* kDiskMachine = R"(<?xml version="1.0" ?>
<msxconfig>
  <info><manufacturer>Tolvex</manufacturer><type>MSX</type></info>
  <devices>
    <primary slot="0"><ROM id="Main"><rom><sha1>61be882d690ac0ba9d6067fcf33f6f40287bf52e</sha1></rom></ROM></primary>
    <primary slot="3"><secondary slot="1"><WD2793 id="FDC"><rom><filename>roms/fdc.rom</filename></rom>
      <drives>1</drives></WD2793></secondary></primary>
  </devices>
</msxconfig>
)";

class Scratch {
 public:
  Scratch() {
    std::random_device seed;
    root_ = std::filesystem::temp_directory_path() / ("tolvex-bench-bridge-" + std::to_string(seed()));
    Write("emu/FMSX.CFG", Dos(kDefaultFile));
    Write("emu/DISKS.CFG", Dos([] {
            auto file = kDefaultFile;
            file.push_back("-diska D:\\WORK.DSK");
            return file;
          }()));
    Write("media/GAME.ROM", std::string(32768, '\xFF'));
    Write("media/WORK.DSK", std::string(737280, '\0'));
    Write("openmsx/share/machines/Bench_Disk/hardwareconfig.xml", kDiskMachine);
    Write("openmsx/share/machines/Bench_Disk/roms/fdc.rom", std::string(16384, '\xFF'));
    std::filesystem::create_directories(root_ / "bin");
    std::filesystem::create_symlink("/bin/true", root_ / "bin/openmsx");
  }
  ~Scratch() { std::filesystem::remove_all(root_); }

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path Cache() const { return root_ / "cache/tolvex/openmsx-machines"; }

  BridgeInputs Inputs(const char* option_file) const {
    BridgeInputs inputs;
    inputs.args = {std::string("@") + option_file, "D:\\GAME.ROM"};
    inputs.drive_table_text = "D=" + (root_ / "media").string();
    inputs.config_path = (root_ / "emu/tolvex-openmsx.cfg").string();
    inputs.sound_places = HostSoundPlaces();
    inputs.openmsx_places.user_share = (root_ / "openmsx/share").string();
    inputs.openmsx_places.system_share = "/usr/share/openmsx";
    inputs.openmsx_places.cache_file = Cache().string();
    return inputs;
  }

  std::map<std::string, std::string> Environment() const {
    return {{"PATH", (root_ / "bin").string()},
            {"HOME", root_.string()},
            {"OPENMSX_HOME", (root_ / "openmsx").string()},
            {"XDG_CACHE_HOME", (root_ / "cache").string()},
            {"TOLVEX_DRIVES", "D=" + (root_ / "media").string()}};
  }

 private:
  static std::string Dos(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
      text += line + "\r\n";
    }
    return text;
  }
  void Write(const std::string& relative, const std::string& content) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative, std::ios::binary) << content;
  }
  std::filesystem::path root_;
};

// The bridge plans in the folder of FMSX.CFG, as the launcher starts it there.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(old_); }

 private:
  std::filesystem::path old_;
};

void Plan(benchmark::State& state, const char* option_file, bool keep_cache) {
  const Scratch scratch;
  const InFolder in(scratch.root() / "emu");
  const BridgeInputs inputs = scratch.Inputs(option_file);
  for (auto _ : state) {
    if (!keep_cache) {
      state.PauseTiming();
      std::filesystem::remove(scratch.Cache());
      state.ResumeTiming();
    }
    const auto plan = PlanBridgeRun(inputs);
    if (!plan) {
      state.SkipWithError(plan.error.c_str());
      break;
    }
    benchmark::DoNotOptimize(plan.value->arguments.data());
  }
}

void BM_Planning_Defaults(benchmark::State& state) {
  Plan(state, "FMSX.CFG", true);
}
void BM_Planning_DisksCold(benchmark::State& state) {
  Plan(state, "DISKS.CFG", false);
}
void BM_Planning_DisksCached(benchmark::State& state) {
  Plan(state, "DISKS.CFG", true);
}

std::string BridgeProgram() {
  const char* other = std::getenv("TOLVEX_BRIDGE");
  return other != nullptr ? other : TOLVEX_OPENMSX_BRIDGE;
}

void Process(benchmark::State& state, const char* option_file) {
  const Scratch scratch;
  const InFolder in(scratch.root() / "emu");
  const std::string program = BridgeProgram();
  const std::vector<std::string> arguments = {"FMSX-DOS.EXE", std::string("@") + option_file, "D:\\GAME.ROM"};
  SpawnAndWait(program, arguments, scratch.Environment());  // the cache made, where there is one
  for (auto _ : state) {
    const HostRun run = SpawnAndWait(program, arguments, scratch.Environment());
    if (!run.started || run.exit_status != 0) {
      state.SkipWithError("the bridge did not run to its end");
      break;
    }
  }
}

void BM_Process_Defaults(benchmark::State& state) {
  Process(state, "FMSX.CFG");
}
void BM_Process_DisksCached(benchmark::State& state) {
  Process(state, "DISKS.CFG");
}
void BM_Process_StandInAlone(benchmark::State& state) {
  for (auto _ : state) {
    const HostRun run = SpawnAndWait("/bin/true", {"openmsx"});
    benchmark::DoNotOptimize(run.exit_status);
  }
}

BENCHMARK(BM_Planning_Defaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Planning_DisksCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Planning_DisksCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_Defaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_DisksCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Process_StandInAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvex
