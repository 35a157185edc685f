/*
 * Reads the emulator's arguments, and the option files they name, into one EmulatorRequest.
 * RequestBuilder walks the arguments in order and opens an option file at the point where its
 * "@NAME" stands; both sources look options up in kOptions and hand them to the same Apply, which
 * is why a later setting wins wherever it comes from. The first error is stored and ends the walk,
 * with false passed up through the calls. ParseEmulatorCommandLine then returns either that error
 * or the finished request.
 */
#include "tools/openmsx_bridge/emulator_options.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tolvex {

namespace {

enum class Effect { kMachine, kMapper, kDiskA, kDiskB, kTape, kVerbose, kIgnored };

// `takes_value` decides whether the parser reads a value at all, and `machine` matters only for
// Effect::kMachine. An option missing from the table is an error, so one that is merely to be
// skipped still needs a kIgnored row.
struct KnownOption {
  std::string_view name;
  Effect effect;
  bool takes_value;
  uint8_t machine = 0;
};

// Every option the launcher writes into the option file.
constexpr std::array kOptions = {
    KnownOption{"-msx1", Effect::kMachine, false, 0},
    KnownOption{"-msx2", Effect::kMachine, false, 1},
    KnownOption{"-msx2+", Effect::kMachine, false, 2},
    KnownOption{"-rom", Effect::kMapper, true},
    KnownOption{"-diska", Effect::kDiskA, true},
    KnownOption{"-diskb", Effect::kDiskB, true},
    KnownOption{"-tape", Effect::kTape, true},
    KnownOption{"-verbose", Effect::kVerbose, true},
    KnownOption{"-video", Effect::kIgnored, true},
    KnownOption{"-chipset", Effect::kIgnored, true},
    KnownOption{"-modeswitch", Effect::kIgnored, true},
    KnownOption{"-fmpac", Effect::kIgnored, true},
    KnownOption{"-sound", Effect::kIgnored, true},
    KnownOption{"-scc", Effect::kIgnored, true},
    KnownOption{"-volume", Effect::kIgnored, true},
    KnownOption{"-chorus", Effect::kIgnored, true},
    KnownOption{"-reverb", Effect::kIgnored, true},
    KnownOption{"-joystick", Effect::kIgnored, true},
    KnownOption{"-ram", Effect::kIgnored, true},
    KnownOption{"-vram", Effect::kIgnored, true},
    KnownOption{"-soundquality", Effect::kIgnored, true},
    KnownOption{"-stereo", Effect::kIgnored, true},
    KnownOption{"-adjust", Effect::kIgnored, true},
    KnownOption{"-swapbuttons", Effect::kIgnored, true},
    KnownOption{"-ifreq", Effect::kIgnored, true},
    KnownOption{"-cpuspeed", Effect::kIgnored, true},
    KnownOption{"-uperiod", Effect::kIgnored, true},
    KnownOption{"-printer", Effect::kIgnored, true},
    KnownOption{"-logsnd", Effect::kIgnored, true},
};

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must be compared first: std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Whole names are compared, so "-msx2" does not match "-msx2+". The pointer leads into the
// constant table and stays valid for the whole run.
const KnownOption* FindOption(std::string_view name) {
  for (const KnownOption& option : kOptions) {
    if (EqualsIgnoringCase(option.name, name)) {
      return &option;
    }
  }
  return nullptr;
}

// "A:" or "B:" for a disk is the PC's own floppy drive, not an image.
std::optional<std::string> RealFloppyDrive(std::string_view value) {
  if (value.size() == 2 && value[1] == ':' &&
      (EqualsIgnoringCase(value, "A:") || EqualsIgnoringCase(value, "B:"))) {
    // Clearing bit 0x20 makes the letter a capital: 'a' is 0x61 and becomes 0x41, 'A'. This works
    // only because the test above lets nothing but A and B through.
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

  // False means that Error() holds the message and the request is only partly filled.
  bool CommandLine(const std::vector<std::string>& args) {
    for (std::size_t k = 0; k < args.size(); ++k) {
      const std::string& arg = args[k];
      const std::string where = "command line: ";
      if (arg.starts_with('@')) {
        if (!OptionFile(arg.substr(1))) {
          return false;
        }
      } else if (arg.starts_with('-')) {
        const KnownOption* option = Known(arg, where);
        if (option == nullptr) {
          return false;
        }
        // Checked before the index moves on, since args[++k] below would otherwise read past the
        // end.
        if (option->takes_value && k + 1 == args.size()) {
          return Fail(where + std::string(option->name) + " wants a value");
        }
        // The next argument is taken as the value even when it starts with '-' or '@', and ++k
        // keeps the loop from reading it again as an argument of its own.
        if (!Apply(*option, option->takes_value ? args[++k] : std::string_view{}, where)) {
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

  // Not const, so that the caller can move the finished request out of the builder.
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
      // Blank lines are counted as well, so the number is the one an editor would show.
      const std::string where = std::string(name) + " line " + std::to_string(k + 1) + ": ";
      const std::string_view line = Trimmed((*lines)[k]);
      if (line.empty()) {
        continue;
      }
      // This also refuses "@NAME" and ROM names inside an option file, so option files cannot
      // nest.
      if (!line.starts_with('-')) {
        return Fail(where + "\"" + std::string(line) + "\" is not an option");
      }
      // The name ends at the first blank and the trimmed rest is the value: "-rom   3" gives
      // "-rom" and "3".
      const std::size_t blank = line.find_first_of(" \t");
      const std::string_view name_part = line.substr(0, blank);
      const std::string_view value =
          blank == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(blank));
      const KnownOption* option = Known(name_part, where);
      if (option == nullptr) {
        return false;
      }
      if (option->takes_value && value.empty()) {
        return Fail(where + std::string(option->name) + " wants a value");
      }
      // On a line of its own, extra text can only be a mistake. On the command line the word after
      // such an option is simply the next argument.
      if (!option->takes_value && !value.empty()) {
        return Fail(where + std::string(option->name) + " takes no value, not \"" + std::string(value) +
                    "\"");
      }
      if (!Apply(*option, value, where)) {
        return false;
      }
    }
    return true;
  }

  const KnownOption* Known(std::string_view name, const std::string& where) {
    const KnownOption* option = FindOption(name);
    if (option == nullptr) {
      Fail(where + "unknown option " + std::string(name));
    }
    return option;
  }

  bool Apply(const KnownOption& option, std::string_view value, const std::string& where) {
    switch (option.effect) {
      case Effect::kMachine:
        request_.emulator_type = option.machine;
        return true;
      case Effect::kMapper:
        return Mapper(value, where);
      case Effect::kDiskA:
        return Disk(option, value, request_.disk_a);
      case Effect::kDiskB:
        return Disk(option, value, request_.disk_b);
      case Effect::kTape:
        request_.tape = std::string(value);
        return true;
      case Effect::kVerbose:
        // The name is listed without its value, so several "-verbose" options leave one entry,
        // while the level is still kept in the request.
        Ignore(std::string(option.name));
        return Verbose(value, where);
      case Effect::kIgnored:
        Ignore(std::string(option.name));
        return true;
    }
    return true;
  }

  // The emulator's message kinds, one bit each; 0 is silent.
  bool Verbose(std::string_view value, const std::string& where) {
    int number = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be a number: "4x" stops short of the end, "" and "x" give an error, and
    // a number too large for int gives one too. The range check makes the cast to uint8_t below
    // lossless.
    if (error != std::errc{} || end != value.data() + value.size() || number < 0 || number > 255) {
      return Fail(where + "-verbose " + std::string(value) + " is no message level (0 to 255)");
    }
    request_.verbose = static_cast<uint8_t>(number);
    return true;
  }

  // The launcher's six mapper types are openMSX's romtypes 0 to 5; 6 is its "Default", no type at all.
  bool Mapper(std::string_view value, const std::string& where) {
    int number = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc{} || end != value.data() + value.size() || number < 0 || number > 6) {
      return Fail(where + "-rom " + std::string(value) + " is no mapper type (0 to 5, or 6 for the default)");
    }
    // A 6 also clears a type set by an earlier "-rom".
    request_.mapper_type = number == 6 ? std::nullopt : std::optional<int>(number);
    return true;
  }

  bool Disk(const KnownOption& option, std::string_view value, std::optional<std::string>& disk) {
    if (const auto drive = RealFloppyDrive(value)) {
      // An image named by an earlier option must go, or it would still be inserted although the
      // later option asked for the real drive. For "-diska a:" the list then gets "-diska A:".
      disk.reset();
      Ignore(std::string(option.name) + " " + *drive);
    } else {
      disk = std::string(value);
    }
    return true;
  }

  void Ignore(std::string text) {
    // A linear search keeps the order in which the options were first seen, which a sorted set
    // would lose.
    if (std::find(request_.ignored.begin(), request_.ignored.end(), text) == request_.ignored.end()) {
      request_.ignored.push_back(std::move(text));
    }
  }

  // Returns false in every case, so a caller can store the message and give up in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // Only a reference, so the reader must live as long as the builder; in ParseEmulatorCommandLine
  // it is the caller's argument and does.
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
