#pragma once
// What the scan benchmarks share: a headless machine whose drive C: is a folder, with the toolkit up as the
// file selector has it, and the files the ROM selector lists after its own mask (images in archives).
#include <optional>
#include <string>

#include "dialogs/directory_scan.h"
#include "gui/start.h"
#include "model/file_choices.h"
#include "platform/headless/headless_machine.h"

namespace tolvex {

inline MachineSetup DriveCOn(const std::string& folder) {
  MachineSetup setup;
  setup.drives.Clear();
  setup.drives.Map('C', folder);
  return setup;
}

class SelectorMachine {
 public:
  explicit SelectorMachine(const std::string& folder) : machine_(DriveCOn(folder)), gui_(machine_) {
    InitGuiTables(gui_);
  }

  Gui& gui() { return gui_; }
  // The ROM selector's later files; they take a file by its host path, so they need this machine's DOS view.
  LaterFiles RomArchives() const {
    const ChoiceFiles& files = DeclaredFileChoice(FileChoice::kFirstRom).files;
    const DosView& dos = machine_.Dos();
    return LaterFiles{.masks = files.archive_masks.Listed(),
                      .takes = [&files, &dos](const std::string& dos_path) {
                        const std::optional<std::string> host_path = dos.HostPath(dos_path);
                        return host_path && files.TakesFile(*host_path);
                      }};
  }

 private:
  HeadlessMachine machine_;
  Gui gui_;
};

}  // namespace tolvex
