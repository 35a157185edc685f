#include "model/openmsx_rom_types.h"

#include <array>

#include "platform/text/dos_text.h"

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

}  // namespace

uint8_t LauncherMegaromType(std::string_view openmsx_type) {
  // openMSX looks its type names up without regard to case.
  for (const TypeName& type : kTypeNames) {
    if (EqualsIgnoringCase(type.name, openmsx_type)) {
      return type.megarom_type;
    }
  }
  return kDefaultMegaromType;
}

}  // namespace tolvex
