#include "tools/openmsx_bridge/emulator_options.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tolvex {

namespace {

enum class Effect { kMachine, kMapper, kDiskA, kDiskB, kTape, kIgnored };

struct OptionSpec {
  std::string_view name;
  Effect effect;
  bool takes_value;
  uint8_t machine = 0;
};

// Every option the launcher writes into the option file.
constexpr std::array kOptions = {
    OptionSpec{"-msx1", Effect::kMachine, false, 0},
    OptionSpec{"-msx2", Effect::kMachine, false, 1},
    OptionSpec{"-msx2+", Effect::kMachine, false, 2},
    OptionSpec{"-rom", Effect::kMapper, true},
    OptionSpec{"-diska", Effect::kDiskA, true},
    OptionSpec{"-diskb", Effect::kDiskB, true},
    OptionSpec{"-tape", Effect::kTape, true},
    OptionSpec{"-verbose", Effect::kIgnored, true},
    OptionSpec{"-video", Effect::kIgnored, true},
    OptionSpec{"-chipset", Effect::kIgnored, true},
    OptionSpec{"-modeswitch", Effect::kIgnored, true},
    OptionSpec{"-fmpac", Effect::kIgnored, true},
    OptionSpec{"-sound", Effect::kIgnored, true},
    OptionSpec{"-scc", Effect::kIgnored, true},
    OptionSpec{"-volume", Effect::kIgnored, true},
    OptionSpec{"-chorus", Effect::kIgnored, true},
    OptionSpec{"-reverb", Effect::kIgnored, true},
    OptionSpec{"-joystick", Effect::kIgnored, true},
    OptionSpec{"-ram", Effect::kIgnored, true},
    OptionSpec{"-vram", Effect::kIgnored, true},
    OptionSpec{"-soundquality", Effect::kIgnored, true},
    OptionSpec{"-stereo", Effect::kIgnored, true},
    OptionSpec{"-adjust", Effect::kIgnored, true},
    OptionSpec{"-swapbuttons", Effect::kIgnored, true},
    OptionSpec{"-ifreq", Effect::kIgnored, true},
    OptionSpec{"-cpuspeed", Effect::kIgnored, true},
    OptionSpec{"-uperiod", Effect::kIgnored, true},
    OptionSpec{"-printer", Effect::kIgnored, true},
    OptionSpec{"-logsnd", Effect::kIgnored, true},
};

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

const OptionSpec* FindOption(std::string_view name) {
  for (const OptionSpec& spec : kOptions) {
    if (EqualsIgnoringCase(spec.name, name)) {
      return &spec;
    }
  }
  return nullptr;
}

// "A:" or "B:" for a disk is the PC's own floppy drive, not an image.
std::optional<std::string> RealFloppyDrive(std::string_view value) {
  if (value.size() == 2 && value[1] == ':' &&
      (EqualsIgnoringCase(value, "A:") || EqualsIgnoringCase(value, "B:"))) {
    return std::string(1, static_cast<char>(value[0] & ~0x20)) + ":";
  }
  return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

class RequestBuilder {
 public:
  explicit RequestBuilder(const OptionFileReader& read_file) : read_file_(read_file) {}

  bool CommandLine(const std::vector<std::string>& args) {
    for (std::size_t k = 0; k < args.size(); ++k) {
      const std::string& arg = args[k];
      const std::string where = "command line: ";
      if (arg.starts_with('@')) {
        if (!OptionFile(arg.substr(1))) {
          return false;
        }
      } else if (arg.starts_with('-')) {
        const OptionSpec* spec = Known(arg, where);
        if (spec == nullptr) {
          return false;
        }
        if (spec->takes_value && k + 1 == args.size()) {
          return Fail(where + std::string(spec->name) + " wants a value");
        }
        if (!Apply(*spec, spec->takes_value ? args[++k] : std::string_view{}, where)) {
          return false;
        }
      } else if (request_.roms.size() == 2) {
        return Fail(where + "a third ROM image " + arg + " (there are two cartridge slots)");
      } else {
        request_.roms.push_back(arg);
      }
    }
    return true;
  }

  EmulatorRequest& Request() { return request_; }
  const std::string& Error() const { return error_; }

 private:
  bool OptionFile(std::string_view name) {
    if (name.empty()) {
      return Fail("command line: @ wants the name of an option file");
    }
    const auto lines = read_file_(name);
    if (!lines) {
      return Fail("cannot read the option file " + std::string(name));
    }
    for (std::size_t k = 0; k < lines->size(); ++k) {
      const std::string where = std::string(name) + " line " + std::to_string(k + 1) + ": ";
      const std::string_view line = Trimmed((*lines)[k]);
      if (line.empty()) {
        continue;
      }
      if (!line.starts_with('-')) {
        return Fail(where + "\"" + std::string(line) + "\" is not an option");
      }
      const std::size_t blank = line.find_first_of(" \t");
      const std::string_view name_part = line.substr(0, blank);
      const std::string_view value =
          blank == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(blank));
      const OptionSpec* spec = Known(name_part, where);
      if (spec == nullptr) {
        return false;
      }
      if (spec->takes_value && value.empty()) {
        return Fail(where + std::string(spec->name) + " wants a value");
      }
      if (!spec->takes_value && !value.empty()) {
        return Fail(where + std::string(spec->name) + " takes no value, not \"" + std::string(value) + "\"");
      }
      if (!Apply(*spec, value, where)) {
        return false;
      }
    }
    return true;
  }

  const OptionSpec* Known(std::string_view name, const std::string& where) {
    const OptionSpec* spec = FindOption(name);
    if (spec == nullptr) {
      Fail(where + "unknown option " + std::string(name));
    }
    return spec;
  }

  bool Apply(const OptionSpec& spec, std::string_view value, const std::string& where) {
    switch (spec.effect) {
      case Effect::kMachine:
        request_.emulator_type = spec.machine;
        return true;
      case Effect::kMapper:
        return Mapper(value, where);
      case Effect::kDiskA:
        return Disk(spec, value, request_.disk_a);
      case Effect::kDiskB:
        return Disk(spec, value, request_.disk_b);
      case Effect::kTape:
        request_.tape = std::string(value);
        return true;
      case Effect::kIgnored:
        Ignore(std::string(spec.name));
        return true;
    }
    return true;
  }

  // The launcher's six mapper types are openMSX's romtypes 0 to 5; 6 is its "Default", no type at all.
  bool Mapper(std::string_view value, const std::string& where) {
    int number = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || end != value.data() + value.size() || number < 0 || number > 6) {
      return Fail(where + "-rom " + std::string(value) + " is no mapper type (0 to 5, or 6 for the default)");
    }
    request_.mapper_type = number == 6 ? std::nullopt : std::optional<int>(number);
    return true;
  }

  bool Disk(const OptionSpec& spec, std::string_view value, std::optional<std::string>& disk) {
    if (const auto drive = RealFloppyDrive(value)) {
      disk.reset();
      Ignore(std::string(spec.name) + " " + *drive);
    } else {
      disk = std::string(value);
    }
    return true;
  }

  void Ignore(std::string text) {
    if (std::find(request_.ignored.begin(), request_.ignored.end(), text) == request_.ignored.end()) {
      request_.ignored.push_back(std::move(text));
    }
  }

  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  const OptionFileReader& read_file_;
  EmulatorRequest request_;
  std::string error_;
};

}  // namespace

Outcome<EmulatorRequest> ParseEmulatorCommandLine(const std::vector<std::string>& args,
                                                  const OptionFileReader& read_file) {
  RequestBuilder builder(read_file);
  if (!builder.CommandLine(args)) {
    return Outcome<EmulatorRequest>::Fail(builder.Error());
  }
  return Outcome<EmulatorRequest>::Ok(std::move(builder.Request()));
}

}  // namespace tolvex
