/*
 * Parses the emulator's command line, and the option files it names with '@', into an
 * EmulatorRequest. ParseEmulatorCommandLine drives a RequestBuilder, which looks each option up in
 * the kOptions table and lets Apply store the value as the entry's effect says. The two sources
 * differ in strictness: a malformed command line or an unreadable option file fails the parse,
 * while a bad line inside an option file is noted in skipped and passed over. Options take effect
 * in the order met, so a later valid one replaces an earlier one.
 */
#include "tools/openmsx_bridge/emulator_options.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/text/dos_text.h"

namespace tolvex {

namespace {

// Selects the branch of Apply that handles an option; a new effect needs its own case there.
enum class Effect { kMachine, kMapper, kDiskA, kDiskB, kTape, kFile, kVerbose, kNumber, kIgnored };

// One row of the option table. The member pointers say which request field receives the value, so
// options of the same kind share one branch of Apply; number must be set for kNumber and file for
// kFile.
struct KnownOption {
  std::string_view name;
  Effect effect;
  bool takes_value;
  uint8_t machine = 0;
  // The values the launcher writes for a number: low to high, and one more apart from them.
  int low = 0, high = 0, also = -1;
  std::optional<int> EmulatorRequest::*number = nullptr;
  std::optional<std::string> EmulatorRequest::*file = nullptr;
};

// The default of -1 for also means there is no extra value: DecimalNumber yields no negative
// numbers, so it cannot match.
constexpr KnownOption Number(std::string_view name, int low, int high,
                             std::optional<int> EmulatorRequest::*field, int also = -1) {
  return KnownOption{name, Effect::kNumber, true, 0, low, high, also, field, nullptr};
}

// Marked as taking a value so that the value is consumed too; on the command line it would
// otherwise be read as a ROM image.
constexpr KnownOption Ignored(std::string_view name) {
  return KnownOption{name, Effect::kIgnored, true};
}

// Every option the launcher writes into the option file.
constexpr std::array kOptions = {
    KnownOption{"-msx1", Effect::kMachine, false, 0},
    KnownOption{"-msx2", Effect::kMachine, false, 1},
    KnownOption{"-msx2+", Effect::kMachine, false, 2},
    KnownOption{"-rom", Effect::kMapper, true, 0, 0, 6},
    KnownOption{"-diska", Effect::kDiskA, true},
    KnownOption{"-diskb", Effect::kDiskB, true},
    KnownOption{"-tape", Effect::kTape, true},
    KnownOption{"-printer", Effect::kFile, true, 0, 0, 0, -1, nullptr, &EmulatorRequest::printer},
    KnownOption{"-logsnd", Effect::kFile, true, 0, 0, 0, -1, nullptr, &EmulatorRequest::sound_log},
    KnownOption{"-verbose", Effect::kVerbose, true, 0, 0, 255},
    Number("-video", 0, 3, &EmulatorRequest::video),
    Number("-sound", 0, 5, &EmulatorRequest::sound_device, 255),
    Number("-scc", 0, 1, &EmulatorRequest::scc),
    Number("-fmpac", 0, 3, &EmulatorRequest::fmpac),
    Number("-volume", 0, 15, &EmulatorRequest::volume),
    Number("-joystick", 0, 2, &EmulatorRequest::joystick),
    Number("-swapbuttons", 0, 1, &EmulatorRequest::swap_buttons),
    Number("-ram", 4, 16, &EmulatorRequest::ram_pages),
    Number("-vram", 2, 8, &EmulatorRequest::vram_pages),
    Number("-soundquality", 0, 5, &EmulatorRequest::sound_quality),
    Number("-stereo", 0, 100, &EmulatorRequest::stereo),
    Number("-ifreq", 0, 200, &EmulatorRequest::interrupt_freq),
    Number("-cpuspeed", 0, 500, &EmulatorRequest::cpu_speed),
    Number("-uperiod", 0, 10, &EmulatorRequest::update_period),
    Ignored("-chipset"),
    Ignored("-modeswitch"),
    Ignored("-chorus"),
    Ignored("-reverb"),
    Ignored("-adjust"),
};

// Whole names are compared, so "-msx2" does not catch "-msx2+", and "-MSX2" is found as well. The
// pointer leads into the constant table and stays valid; null means an unknown option.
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
  // Only the bare drive counts: "a:" gives "A:", but "A:GAME.DSK" is treated as an image.
  if (value.size() == 2 && value[1] == ':' &&
      (EqualsIgnoringCase(value, "A:") || EqualsIgnoringCase(value, "B:"))) {
    return std::string(1, UpperCaseChar(value[0])) + ":";
  }
  return std::nullopt;
}

// Carriage returns are not trimmed here, as ReadDosTextLines has already taken them for line ends.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number written with digits only, as the launcher writes them; none for anything else.
std::optional<int> DecimalNumber(std::string_view text) {
  int number = 0;
  // from_chars would accept a minus sign, so the first character has to be checked separately.
  if (text.empty() || text.front() < '0' || text.front() > '9') {
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Refuses a number too large for int, and one with anything after its digits, such as "12x".
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return number;
}

// Collects one request. CommandLine and OptionFile return false after Fail has stored the message;
// Skip and Ignore only take notes and let the parse go on.
class RequestBuilder {
 public:
  explicit RequestBuilder(const OptionFileReader& read_file) : read_file_(read_file) {}

  bool CommandLine(const std::vector<std::string>& args) {
    const std::string where = "command line: ";
    for (std::size_t k = 0; k < args.size(); ++k) {
      const std::string& arg = args[k];
      if (arg.starts_with('@')) {
        // The file's options apply at this point, so arguments after it can override them and
        // those before it can be overridden.
        if (!OptionFile(arg.substr(1))) {
          return false;
        }
      } else if (arg.starts_with('-')) {
        const KnownOption* option = FindOption(arg);
        if (option == nullptr) {
          return Fail(where + "unknown option " + arg);
        }
        if (option->takes_value && k + 1 == args.size()) {
          return Fail(where + std::string(option->name) + " wants a value");
        }
        // The next argument is taken as the value whatever it looks like: "-diska -tape" asks for
        // a disk image called "-tape". A number out of range is skipped here too, not failed.
        Apply(*option, option->takes_value ? args[++k] : std::string_view{}, where);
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
    const auto read = read_file_(name);
    if (!read) {
      return Fail("cannot read the option file " + std::string(name) + ": " + read.error);
    }
    const std::vector<std::string>& lines = *read.value;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const std::string where = std::string(name) + " line " + std::to_string(k + 1) + ": ";
      const std::string_view line = Trimmed(lines[k]);
      if (line.empty()) {
        continue;
      }
      // ROM images and further '@' files are therefore accepted on the command line only, and
      // option files cannot nest.
      if (!line.starts_with('-')) {
        Skip(where + "\"" + std::string(line) + "\" is not an option");
        continue;
      }
      // The value runs to the end of the line and keeps its inner blanks: "-tape MY TAPE.CAS"
      // names "MY TAPE.CAS".
      const std::size_t blank = line.find_first_of(" \t");
      const std::string_view name_part = line.substr(0, blank);
      const std::string_view value =
          blank == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(blank));
      const KnownOption* option = FindOption(name_part);
      if (option == nullptr) {
        Skip(where + "unknown option " + std::string(name_part));
      } else if (option->takes_value && value.empty()) {
        // On the command line the same fault ends the parse; here just this line is lost.
        Skip(where + std::string(option->name) + " wants a value");
      } else if (!option->takes_value && !value.empty()) {
        Skip(where + std::string(option->name) + " takes no value, not \"" + std::string(value) + "\"");
      } else {
        Apply(*option, value, where);
      }
    }
    return true;
  }

  void Apply(const KnownOption& option, std::string_view value, const std::string& where) {
    switch (option.effect) {
      case Effect::kMachine:
        request_.emulator_type = option.machine;
        return;
      case Effect::kMapper:
        // The launcher's six mapper types are openMSX's romtypes 0 to 5; 6 is its "Default", no type.
        if (const auto number = InRange(option, value, where)) {
          // A 6 also clears a type set earlier: "-rom 3" followed by "-rom 6" leaves none. A value
          // out of range changes nothing.
          request_.mapper_type = *number == 6 ? std::nullopt : number;
        }
        return;
      case Effect::kDiskA:
        return Disk(option, value, request_.disk_a);
      case Effect::kDiskB:
        return Disk(option, value, request_.disk_b);
      case Effect::kTape:
        request_.tape = std::string(value);
        return;
      case Effect::kFile:
        request_.*option.file = std::string(value);
        return;
      case Effect::kVerbose:
        // Noted as ignored even when the number turns out to be bad; a good one is still kept in
        // the request.
        Ignore(std::string(option.name));
        if (const auto number = InRange(option, value, where)) {
          // The table limits the value to 0 to 255, so the cast loses nothing.
          request_.verbose = static_cast<uint8_t>(*number);
        }
        return;
      case Effect::kNumber:
        if (const auto number = InRange(option, value, where)) {
          request_.*option.number = number;
        }
        return;
      case Effect::kIgnored:
        Ignore(std::string(option.name));
        return;
    }
  }

  // The value when it is one the launcher writes for the option; otherwise the line is skipped.
  std::optional<int> InRange(const KnownOption& option, std::string_view value, const std::string& where) {
    const auto number = DecimalNumber(value);
    // For "-sound", 0 to 5 and 255 pass. A 6 is skipped with the text "-sound 6 is not 0 to 5 or
    // 255, ignored", and the field keeps what it held.
    if (number && ((*number >= option.low && *number <= option.high) || *number == option.also)) {
      return number;
    }
    std::string range = std::to_string(option.low) + " to " + std::to_string(option.high);
    if (option.also >= 0) {
      range += " or " + std::to_string(option.also);
    }
    Skip(where + std::string(option.name) + " " + std::string(value) + " is not " + range);
    return std::nullopt;
  }

  void Disk(const KnownOption& option, std::string_view value, std::optional<std::string>& disk) {
    if (const auto drive = RealFloppyDrive(value)) {
      // An image named earlier for this drive is dropped, since the later option wins even though
      // a real floppy cannot be used.
      disk.reset();
      Ignore(std::string(option.name) + " " + *drive);
    } else {
      disk = std::string(value);
    }
  }

  void Ignore(std::string text) {
    // An option given in several places is listed once, where it first appeared.
    if (std::find(request_.ignored.begin(), request_.ignored.end(), text) == request_.ignored.end()) {
      request_.ignored.push_back(std::move(text));
    }
  }

  void Skip(std::string text) { request_.skipped.push_back(std::move(text) + ", ignored"); }

  // Returns false so that a caller can store the message and leave in one statement.
  bool Fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  // A reference, not a copy: the reader passed to the constructor must live as long as the
  // builder.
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
  // The request is moved out, which is why Request gives a reference that can be changed; the
  // builder is not used again.
  return Outcome<EmulatorRequest>::Ok(std::move(builder.Request()));
}

}  // namespace tolvex
