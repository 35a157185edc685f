#pragma once
// openMSX's names of ROM mapper types, as its software database gives them, onto the launcher's mapper
// types.
#include <cstdint>
#include <string_view>

namespace tolvex {

// The launcher's MegaromType for an openMSX romtype name, the way openMSX's own numeric aliases 0 to 5
// stand for its types: 0 generic 8 kB, 1 generic 16 kB, 2 Konami SCC, 3 Konami, 4 ASCII 8 kB,
// 5 ASCII 16 kB. Any other name, and the empty one of a plain ROM, is 6 ("Default").
uint8_t LauncherMegaromType(std::string_view openmsx_type);

}  // namespace tolvex
