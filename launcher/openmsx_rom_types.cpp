#include "launcher/openmsx_rom_types.h"

#include <array>

namespace tolvex {

namespace {

struct TypeName {
  std::string_view name;
  uint8_t megarom_type;
};

// Every name openMSX accepts for one of the six types, its aliases included.
constexpr std::array kTypeNames = {
    TypeName{"8kB", 0},     TypeName{"GenericKonami", 0},
    TypeName{"0", 0},       TypeName{"16kB", 1},
    TypeName{"1", 1},       TypeName{"KonamiSCC", 2},
    TypeName{"SCC", 2},     TypeName{"KONAMI5", 2},
    TypeName{"2", 2},       TypeName{"Konami", 3},
    TypeName{"KONAMI4", 3}, TypeName{"3", 3},
    TypeName{"ASCII8", 4},  TypeName{"4", 4},
    TypeName{"ASCII16", 5}, TypeName{"5", 5},
};

constexpr uint8_t kDefaultMegaromType = 6;

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// openMSX looks its type names up without regard to case.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

uint8_t LauncherMegaromType(std::string_view openmsx_type) {
  for (const TypeName& type : kTypeNames) {
    if (SameName(type.name, openmsx_type)) {
      return type.megarom_type;
    }
  }
  return kDefaultMegaromType;
}

}  // namespace tolvex
