#pragma once
// The launcher started on a fresh headless machine, standing in a temporary folder that is drive C:, with
// every text drawn recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gui/start.h"
#include "launcher/run_launcher.h"
#include "model/rom_database.h"
#include "platform/headless/headless_machine.h"
#include "screen/launcher_context.h"
#include "tests/temp_folder.h"

namespace tolvex::tests {

struct DrawnText {
  int x = 0;
  int y = 0;
  uint8_t colour = 0;
  std::string text;
};

inline RomInfo MakeRomInfo(std::string_view file_name, std::string_view full_name, std::string_view publisher,
                           std::string_view info, uint8_t megarom_type, uint8_t emulator_type) {
  RomInfo rom;
  rom.FileName = file_name;
  rom.FullName = full_name;
  rom.Publisher = publisher;
  rom.Info = info;
  rom.MegaromType = megarom_type;
  rom.EmulatorType = emulator_type;
  return rom;
}

// Window 0 is at (40, 72): a text cell's glyph starts at (45 + 8 * column, 90 + 9 * row).
constexpr int MainCellX(int column) {
  return 45 + 8 * column;
}
constexpr int MainCellY(int row) {
  return 90 + 9 * row;
}

class LauncherTest : public testing::Test {
 protected:
  LauncherTest() {
    machine.Screen().SetTextObserver([this](int x, int y, uint8_t colour, std::string_view text) {
      texts.push_back({x, y, colour, std::string(text)});
    });
  }

  // Files the test needs are written before this.
  void Start() {
    InitGuiTables(gui);
    StartLauncher(launcher);
    texts.clear();
  }

  static MachineSetup Setup(const TempFolder& dir) {
    MachineSetup setup;
    setup.drives.Map('C', dir.str());
    setup.own_path = "C:\\TOLVEX.EXE";
    return setup;
  }

  // The texts drawn since the last Clear, in order.
  std::vector<std::string> TextsDrawn() const {
    std::vector<std::string> all;
    for (const DrawnText& t : texts) {
      all.push_back(t.text);
    }
    return all;
  }
  // The last text drawn at this place, or nothing.
  std::string TextAt(int x, int y) const {
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
      if (it->x == x && it->y == y) {
        return it->text;
      }
    }
    return "";
  }

  TempFolder dir;
  InFolder in_dir{dir.path()};
  HeadlessMachine machine{Setup(dir)};
  Gui gui{machine};
  Launcher launcher{gui};
  LauncherSettings& settings = launcher.settings;
  std::vector<DrawnText> texts;
};

}  // namespace tolvex::tests
