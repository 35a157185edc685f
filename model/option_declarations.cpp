/*
 * Holds two constant tables, one row per option button and one per slider, and derives from them
 * at compile time the order in which the settings go into the option file. Each row joins its
 * screen layout to a DeclaredSetting, which names the field, its reset value and its line. The
 * tables stay in drawing order, while a third array of pointers, sorted by `order`, serves the
 * callers that work through the settings as a file. Static checks stop the build when the line
 * places or the slider numbers do not fit together. The functions at the end only look at this
 * constant data.
 */
#include "model/option_declarations.h"

#include <algorithm>

namespace tolvex {

namespace {

using S = LauncherSettings;

// In the order the screen draws them. FMSX.CFG's lines come in their own `order`, with the sliders' lines
// among the buttons' lines.
constexpr OptionButton kOptionButtons[] = {
    {.button = kEmulatorTypeButton,
     .x = 48,
     .y = 90,
     .width = 30,
     .label = "Emulator type: ",
     .texts = {{0, "MSX1"}, {1, "MSX2"}, {2, "MSX2+"}},
     .cycle = CycleRule::kWrap,
     .hook = OptionHook::kFirstRomMachine,
     .setting = {.name = "EmulatorType",
                 .field = &S::EmulatorType,
                 .reset_to = 0,
                 .line = {.order = 1, .key = "-msx", .offset = 1, .word_alias = WordAlias{2, "-msx2+"}}}},
    {.button = kVideoModeButton,
     .x = 48,
     .y = 105,
     .width = 30,
     .label = "Video: ",
     .texts = {{0, "320x200"}, {1, "320x240"}, {2, "640x480"}, {3, "256x212"}},
     .cycle = CycleRule::kWrap,
     .setting = {.name = "VideoMode",
                 .field = &S::VideoMode,
                 .reset_to = 0,
                 .line = {.order = 2, .key = "-video "}}},
    {.button = kChipsetButton,
     .x = 48,
     .y = 120,
     .width = 30,
     .label = "Chipset: ",
     .texts = {{0, "VESA"}, {1, "S3"}, {2, "Autodetect"}},
     .cycle = CycleRule::kWrap,
     .setting = {.name = "Chipset",
                 .field = &S::Chipset,
                 .reset_to = 0,
                 .line = {.order = 3, .key = "-chipset ", .number_alias = NumberAlias{2, 255}}}},
    {.button = kModeSwitchesButton,
     .x = 48,
     .y = 135,
     .width = 30,
     .label = "",
     .texts = {{0, "No VGA mode switches"}, {1, "Allow VGA mode switches"}},
     .others = "No VGA mode switches",
     .cycle = CycleRule::kWrap,
     .setting = {.name = "ModeSwitches",
                 .field = &S::ModeSwitches,
                 .reset_to = 0,
                 .line = {.order = 4, .key = "-modeswitch "}}},
    {.button = kSoundDeviceButton,
     .x = 48,
     .y = 150,
     .width = 30,
     .label = "Sound: ",
     .texts = {{0, "No sound"},
               {1, "Internal speaker"},
               {2, "Adlib"},
               {3, "Sound Blaster"},
               {4, "Gravis Ultrasound"},
               {5, "SB AWE32"},
               {6, "Autodetect"}},
     .cycle = CycleRule::kWrap,
     .setting = {.name = "SoundDevice",
                 .field = &S::SoundDevice,
                 .reset_to = 0,
                 .line = {.order = 6, .key = "-sound ", .number_alias = NumberAlias{6, 255}}}},
    {.button = kMegaromTypeButton,
     .x = 48,
     .y = 165,
     .width = 24,
     .label = "Megaromtype: ",
     .texts = {{0, "Konami 8kB"},
               {1, "Konami 16kB"},
               {2, "Konami5 8kB"},
               {3, "Konami4 8kB"},
               {4, "ASCII 8kB"},
               {5, "ASCII 16kB"},
               {6, "Default"}},
     .cycle = CycleRule::kWrap,
     .hook = OptionHook::kFirstRomMapper,
     .setting = {.name = "MegaromType",
                 .field = &S::MegaromType,
                 .reset_to = 6,
                 .line = {.order = 18, .key = "-rom ", .unwritten = ValueRange{6, 6}}}},
    {.button = kVerboseButton,
     .x = 305,
     .y = 305,
     .width = 32,
     .label = "Verbose: ",
     .texts = {{0, "Silent"},
               {1, "Startup messages"},
               {2, "V9938 ops"},
               {4, "Disk"},
               {8, "Memory"},
               {16, "Illegal Z80 ops"}},
     .cycle = CycleRule::kNextBit,
     .setting =
         {.name = "Verbose", .field = &S::Verbose, .reset_to = 0, .line = {.order = 0, .key = "-verbose "}}},
    {.button = kSccButton,
     .x = 48,
     .y = 275,
     .width = 8,
     .label = "Scc: ",
     .texts = {{0, "Off"}, {1, "On"}},
     .others = "On",
     .cycle = CycleRule::kToggle,
     .setting = {.name = "Scc",
                 .field = &S::Scc,
                 .reset_to = 1,
                 .line = {.order = 7, .key = "-scc ", .rule = LineRule::kFlagAnyNonZero}}},
    // Only 4 wraps round: a value read from a hand-edited file counts on up from where it is.
    {.button = kFmPacButton,
     .x = 128,
     .y = 275,
     .width = 20,
     .label = "FMPac: ",
     .texts = {{0, "Off"}, {1, "OPL2"}, {2, "MPU401"}, {3, "MPU401 & OPL2"}},
     .cycle = CycleRule::kWrapJustAfter,
     .setting = {.name = "FmPac", .field = &S::FmPac, .reset_to = 0, .line = {.order = 5, .key = "-fmpac "}}},
    {.button = kJoystickButton,
     .x = 305,
     .y = 275,
     .width = 32,
     .label = "Joystick emulation: ",
     .texts = {{0, "Off"}, {1, "Port 1"}, {2, "Port 2"}},
     .cycle = CycleRule::kWrap,
     .setting = {.name = "Joystick", .field = &S::Joystick, .line = {.order = 11, .key = "-joystick "}}},
    {.button = kSwapButtonsButton,
     .x = 305,
     .y = 290,
     .width = 32,
     .label = "Swap buttons: ",
     .texts = {{0, "Noswap"}, {1, "Swap"}},
     .others = "Swap",
     .cycle = CycleRule::kToggle,
     .setting = {.name = "SwapButtons",
                 .field = &S::SwapButtons,
                 .line = {.order = 17, .key = "-swapbuttons ", .rule = LineRule::kFlagExactlyOne}}},
    {.button = kScreenAdjustButton,
     .x = 48,
     .y = 305,
     .width = 30,
     .label = "Emulate VDP scr.adj: ",
     .texts = {{0, "Off"}, {1, "Horiz"}, {2, "Vertic"}, {3, "Fully"}},
     .cycle = CycleRule::kWrap,
     .setting = {.name = "ScreenAdjust",
                 .field = &S::ScreenAdjust,
                 .line = {.order = 16, .key = "-adjust "}}},
};

// Chorus's value text comes before reverb's, unlike the sliders' numbering. Each slider stands on the text
// line of its label.
constexpr SliderDeclaration kSliders[] = {
    {.slider = kVolumeSlider,
     .label_column = 2,
     .row = 11,
     .label = "Volume:",
     .x = 160,
     .y = 188,
     .length = 133,
     .maximum = 15,
     .page = 1,
     .field_column = 9,
     .field_length = 4,
     .setting =
         {.name = "Volume", .field = &S::Volume, .reset_to = 15, .line = {.order = 8, .key = "-volume "}}},
    {.slider = kChorusSlider,
     .label_column = 2,
     .row = 15,
     .label = "Chorus:",
     .x = 160,
     .y = 224,
     .length = 133,
     .maximum = 100,
     .page = 10,
     .field_column = 9,
     .field_length = 4,
     .setting =
         {.name = "Chorus", .field = &S::Chorus, .reset_to = 0, .line = {.order = 9, .key = "-chorus "}}},
    {.slider = kReverbSlider,
     .label_column = 2,
     .row = 13,
     .label = "Reverb:",
     .x = 160,
     .y = 206,
     .length = 133,
     .maximum = 100,
     .page = 10,
     .field_column = 9,
     .field_length = 4,
     .setting =
         {.name = "Reverb", .field = &S::Reverb, .reset_to = 0, .line = {.order = 10, .key = "-reverb "}}},
    // The emulator's own default covers every frequency below 10; the writer gives it none of them.
    {.slider = kInterruptFreqSlider,
     .label_column = 34,
     .row = 11,
     .label = "IFreq  :",
     .x = 465,
     .y = 188,
     .length = 100,
     .maximum = 200,
     .page = 10,
     .field_column = 42,
     .field_length = 9,
     .unwritten_text = "Default",
     .setting = {.name = "InterruptFreq",
                 .field = &S::InterruptFreq,
                 .reset_to = 0,
                 .line = {.order = 19, .key = "-ifreq ", .unwritten = ValueRange{0, 9}}}},
    {.slider = kCpuSpeedSlider,
     .label_column = 34,
     .row = 13,
     .label = "Cpu    :",
     .x = 465,
     .y = 206,
     .length = 100,
     .maximum = 500,
     .page = 50,
     .field_column = 42,
     .field_length = 9,
     .unit = "%",
     .setting = {.name = "CpuSpeed",
                 .field = &S::CpuSpeed,
                 .reset_to = 100,
                 .line = {.order = 20, .key = "-cpuspeed "}}},
    {.slider = kUpdatePeriodSlider,
     .label_column = 34,
     .row = 15,
     .label = "Uperiod:",
     .x = 465,
     .y = 224,
     .length = 100,
     .maximum = 10,
     .page = 1,
     .field_column = 42,
     .field_length = 9,
     .unwritten_text = "Default",
     .setting = {.name = "UpdatePeriod",
                 .field = &S::UpdatePeriod,
                 .reset_to = 0,
                 .line = {.order = 21, .key = "-uperiod ", .unwritten = ValueRange{0, 0}}}},
    {.slider = kStereoSlider,
     .label_column = 2,
     .row = 17,
     .label = "Stereo:",
     .x = 160,
     .y = 242,
     .length = 133,
     .maximum = 100,
     .page = 10,
     .field_column = 9,
     .field_length = 4,
     .setting = {.name = "Stereo",
                 .field = &S::Stereo,
                 .reset_to = 0,
                 .line = {.order = 15, .key = "-stereo ", .unwritten = ValueRange{0, 0}}}},
    // 0 is "not set"; n stands for the emulator's quality n - 1.
    {.slider = kSoundQualitySlider,
     .label_column = 2,
     .row = 19,
     .label = "SB Qlt:",
     .x = 160,
     .y = 260,
     .length = 133,
     .maximum = 6,
     .page = 1,
     .field_column = 9,
     .field_length = 4,
     .unwritten_text = "--",
     .setting =
         {.name = "SoundQuality",
          .field = &S::SoundQuality,
          .line = {.order = 14, .key = "-soundquality ", .offset = -1, .unwritten = ValueRange{0, 0}}}},
    {.slider = kRamPagesSlider,
     .label_column = 34,
     .row = 17,
     .label = "RAM pages:",
     .x = 465,
     .y = 242,
     .length = 100,
     .maximum = 12,
     .page = 1,
     .field_column = 47,
     .field_length = 4,
     .setting = {.name = "RamPages",
                 .field = &S::RamPages,
                 .reset_to = 0,
                 .line = {.order = 12, .key = "-ram ", .offset = 4}}},
    {.slider = kVramPagesSlider,
     .label_column = 34,
     .row = 19,
     .label = "VRAM pages:",
     .x = 465,
     .y = 260,
     .length = 100,
     .maximum = 6,
     .page = 1,
     .field_column = 47,
     .field_length = 4,
     .setting = {.name = "VramPages",
                 .field = &S::VramPages,
                 .reset_to = 0,
                 .line = {.order = 13, .key = "-vram ", .offset = 2}}},
};

// Taken from the tables, so a new row in either one enlarges the file order without a count to
// keep by hand. With 12 buttons and 10 sliders it is 22, and the line places run from 0 to 21.
constexpr std::size_t kDeclaredCount = std::size(kOptionButtons) + std::size(kSliders);

// The settings of both tables in the order of their lines. The entries point into the rows rather
// than copy them, which works because the tables live as long as the program. For example, Verbose
// is the seventh button row but has order 0, so it comes first; EmulatorType, the first row, has
// order 1 and comes second; the Volume slider, with order 8, follows the Scc button with 7.
constexpr std::array<const DeclaredSetting*, kDeclaredCount> kFileOrder = [] {
  std::array<const DeclaredSetting*, kDeclaredCount> all{};
  // One index runs through both loops. As this is worked out at compile time, a write past the end
  // of the array would be a build error.
  std::size_t n = 0;
  for (const OptionButton& option : kOptionButtons) {
    all[n++] = &option.setting;
  }
  // The sliders carry on where the buttons stopped: the buttons took places 0 to 11, the sliders
  // take 12 to 21.
  for (const SliderDeclaration& slider : kSliders) {
    all[n++] = &slider.setting;
  }
  // Until here the array is in table order, buttons before sliders. The sort does not promise to
  // keep equal elements in their old order, so two rows with the same place could land either way
  // round; the check below rules that out.
  std::sort(all.begin(), all.end(),
            [](const DeclaredSetting* a, const DeclaredSetting* b) { return a->line.order < b->line.order; });
  return all;
}();

// Every line has a place of its own, and the places leave no gap.
static_assert([] {
  // After the sort, the entry at index i must have order i. Two rows sharing place 5 would push a
  // 5 to index 6 and fail, and a skipped place fails at the first index after the gap. To put a
  // new line at place 5, therefore, raise the order of FmPac, which has it now, and of every row
  // after it by one.
  for (std::size_t i = 0; i < kFileOrder.size(); ++i) {
    if (kFileOrder[i]->line.order != i) {
      return false;
    }
  }
  return true;
}());

// Sliders are numbered from 0 without a gap.
static_assert([] {
  // One mark per slider number. As there are as many marks as rows, numbers that are all in range
  // and all different must fill 0 to 9 exactly, so no separate search for gaps is needed.
  std::array<bool, std::size(kSliders)> seen{};
  for (const SliderDeclaration& slider : kSliders) {
    // The range test has to come first, since it guards the index into `seen`. A number of 10 with
    // ten rows fails here, as does a second slider numbered 3.
    if (slider.slider >= seen.size() || seen[slider.slider]) {
      return false;
    }
    seen[slider.slider] = true;
  }
  return true;
}());

}  // namespace

// The span views the constant table itself, so it and pointers to its rows stay valid for the
// whole run. A row's index is not its button number: Verbose is at index 6 and has number 13.
std::span<const OptionButton> OptionButtons() {
  return kOptionButtons;
}

// Here too the index is not the slider's number: index 1 is Chorus, whose number is 2, and index 2
// is Reverb, whose number is 1. Use FindSlider to get from a number to its row.
std::span<const SliderDeclaration> SliderDeclarations() {
  return kSliders;
}

// Neither the pointers nor the settings behind them can be changed through this span. The values
// themselves are in LauncherSettings, reached through each entry's `field`.
std::span<const DeclaredSetting* const> DeclaredSettingsInFileOrder() {
  return kFileOrder;
}

// Searches by number because the rows are in drawing order and the numbers have gaps: 6 to 12, 16
// and 19 belong to no option button and give null. The parameter is an int, so a code such as -1
// or 256 matches nothing instead of being cut down to a valid byte. The caller must test for null
// before using the row.
const OptionButton* FindOptionButton(int button) {
  for (const OptionButton& option : kOptionButtons) {
    if (option.button == button) {
      return &option;
    }
  }
  return nullptr;
}

// Compares the declared number, not the position: 1 finds the Reverb row, which stands third.
// Numbers below 0 or above 9 give null.
const SliderDeclaration* FindSlider(int slider) {
  for (const SliderDeclaration& declared : kSliders) {
    if (declared.slider == slider) {
      return &declared;
    }
  }
  return nullptr;
}

// The number of rows is also one past the highest slider number only because the static check
// above holds the numbers to 0 upward without a gap.
uint8_t DeclaredSliderCount() {
  return static_cast<uint8_t>(std::size(kSliders));
}

// Unlike the sliders, the buttons have gaps in their numbers, so the row count would not do: there
// are 12 rows, but the highest number is 20.
uint8_t LastOptionButtonNumber() {
  uint8_t last = 0;
  for (const OptionButton& option : kOptionButtons) {
    // Looks at every row, so the result does not depend on the highest number standing last in the
    // table.
    last = std::max(last, option.button);
  }
  return last;
}

}  // namespace tolvex
