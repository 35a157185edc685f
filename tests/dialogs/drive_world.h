#pragma once
// A headless machine whose drives are folders of a fresh temporary folder, with the toolkit started the way
// the launcher starts it, and what the dialog tests look at: the listed rows, the texts drawn, the list
// window's rows on the screen.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/file_list_view.h"
#include "gui/gui.h"
#include "gui/input.h"
#include "gui/start.h"
#include "platform/devices/raster.h"
#include "platform/headless/headless_machine.h"
#include "tests/temp_folder.h"

namespace tolvex::tests {

struct DriveFolder {
  char letter;
  std::string folder;  // the host folder's own name, inside the temporary folder
};

enum class StartToolkit : bool { No = false, Yes = true };

class DriveWorld {
 public:
  explicit DriveWorld(std::vector<DriveFolder> drives = {{'C', "c"}}, StartToolkit start = StartToolkit::Yes)
      : drives_(std::move(drives)), machine(Setup()), gui(machine) {
    InitGuiTables(gui);
    if (start == StartToolkit::Yes) {
      StartGui(gui, kVgaHighMode);
      SetLauncherColours(gui);
      ShowPointer(gui);
    }
    machine.Screen().SetTextObserver([this](int x, int y, uint8_t, std::string_view text) {
      texts_[{x, y}] = std::string(text);
    });
  }

  std::filesystem::path Folder(char letter) const {
    for (const DriveFolder& drive : drives_) {
      if (drive.letter == letter) {
        return temp.path() / drive.folder;
      }
    }
    return {};
  }
  // A file of the given size on a drive (made sparse, so that large sizes cost nothing).
  void File(char letter, const std::filesystem::path& relative, std::uintmax_t size = 0) const {
    const auto full = Folder(letter) / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary).close();
    std::filesystem::resize_file(full, size);
  }
  void Dir(char letter, const std::filesystem::path& relative) const {
    std::filesystem::create_directories(Folder(letter) / relative);
  }

  std::vector<std::string> ListedRows() const {
    std::vector<std::string> rows;
    for (int i = 0; i <= gui.FileListLast; ++i) {
      rows.push_back(gui.FileList[static_cast<std::size_t>(i)].row.str());
    }
    return rows;
  }

  // The last text drawn with its top-left corner at (x, y), or empty.
  std::string TextAt(int x, int y) const {
    const auto it = texts_.find({x, y});
    return it == texts_.end() ? "" : it->second;
  }
  bool TextDrawn(std::string_view text) const {
    for (const auto& [place, drawn] : texts_) {
      if (drawn == text) {
        return true;
      }
    }
    return false;
  }

  TempFolder temp;

 private:
  MachineSetup Setup() const {
    MachineSetup setup;
    setup.drives.Clear();
    for (const DriveFolder& drive : drives_) {
      std::filesystem::create_directories(temp.path() / drive.folder);
      setup.drives.Map(drive.letter, (temp.path() / drive.folder).string());
    }
    return setup;
  }

  std::vector<DriveFolder> drives_;
  std::map<std::pair<int, int>, std::string> texts_;

 public:
  HeadlessMachine machine;
  Gui gui;
};

// The launcher's file selector: at (180, 120) with 25 rows. The list window's text cells start at
// (189, 141); the pointer is over row r at y = 144 + 9r.
constexpr int16_t kSelectorX = 180;
constexpr int16_t kSelectorY = 120;
constexpr int16_t kSelectorRows = 25;
constexpr int kListCellX = 189;
constexpr int kListCellTop = 141;
constexpr int kRowPointerX = 250;
inline int RowPointerY(int row) {
  return 144 + 9 * row;
}
// Texts written on the path line and the name line start here.
constexpr int kLineTextX = 189;
constexpr int kPathTextY = 378;
constexpr int kNameTextY = 398;
// Where a click lands on the name line, on Ok and on Cancel.
constexpr int kNameLineX = 200, kNameLineY = 400;
constexpr int kOkX = 200, kOkY = 420;
constexpr int kCancelX = 350, kCancelY = 420;

// Rows whose cells show the highlight's background (the cell's top pixel row is never covered by a glyph).
inline std::vector<int> HighlightedRows(const Gui& gui) {
  std::vector<int> rows;
  for (int row = 0; row < kSelectorRows; ++row) {
    if (gui.machine.Screen().GetPixel(kListCellX + 8 * 21, kListCellTop + 9 * row) ==
        gui.colours.FaceColour) {
      rows.push_back(row);
    }
  }
  return rows;
}

// Empty when row `row` of the list window shows the text exactly as WindowText draws it, on FaceColour
// when highlighted and on DarkColour otherwise; else what differs.
inline std::string RowShows(const Gui& gui, int row, std::string_view text, bool highlighted) {
  const Raster& screen = gui.machine.Screen();
  Raster expected;
  const int left = kListCellX;
  const int cell_top = kListCellTop + 9 * row;
  expected.SetFillStyle(kSolidFill, highlighted ? gui.colours.FaceColour : gui.colours.DarkColour);
  expected.Bar(left, cell_top, left + 8 * static_cast<int>(text.size()) - 1, cell_top + 8);
  expected.SetColor(gui.colours.LightColour);
  expected.OutTextXY(left, cell_top + 1, text);
  for (int y = cell_top; y <= cell_top + 8; ++y) {
    for (int x = left; x < left + 8 * static_cast<int>(text.size()); ++x) {
      if (screen.GetPixel(x, y) != expected.GetPixel(x, y)) {
        return "row " + std::to_string(row) + " does not show \"" + std::string(text) + "\"" +
               (highlighted ? " highlighted" : "") + ": pixel (" + std::to_string(x) + ", " +
               std::to_string(y) + ")";
      }
    }
  }
  return "";
}

// Empty when every row of the list window shows entry top + row, highlighted at the selected row only;
// else the first row that differs.
inline std::string ListShows(const Gui& gui, int top, int selected_row) {
  for (int row = 0; row < kSelectorRows && top + row <= gui.FileListLast; ++row) {
    const std::string difference =
        RowShows(gui, row, gui.FileList[static_cast<std::size_t>(top + row)].row, row == selected_row);
    if (!difference.empty()) {
      return difference;
    }
  }
  return "";
}

}  // namespace tolvex::tests
