/*
 * Turns key names, single characters and typed text into the keystrokes a BIOS would report, and
 * takes waiting keystrokes off a queue in order of arrival. Two constant tables hold the
 * knowledge: one maps key names to keystrokes, the other maps scan codes to US-layout characters.
 * Name lookup falls back on character lookup for letters and other printable characters, and typed
 * text goes through character lookup byte by byte. The conversions keep no state and do not touch
 * the queue; their callers push the results.
 */
#include "platform/devices/keyboard.h"

#include <array>
#include <string_view>

#include "platform/text/cp437_text.h"

namespace tolvex {

// An empty queue gives a keystroke of nothing (character 0, scan code 0) instead of reading past the end.
Keystroke KeyQueue::Pop() {
  if (keys_.empty()) {
    return Keystroke{};
  }
  // Copied before the pop, because pop_front destroys the element that front refers to.
  const Keystroke key = keys_.front();
  keys_.pop_front();
  return key;
}

namespace {

struct NamedKey {
  std::string_view name;
  Keystroke key;
};

// Keys the BIOS reports with a scan code; those without a character come with character 0.
constexpr std::array<NamedKey, 24> kNamedKeys = {{
    {"Escape", {kCharEscape, kScanEscape}},
    {"Enter", {kCharEnter, kScanEnter}},
    {"Backspace", {kCharBackspace, kScanBackspace}},
    {"Tab", {kCharTab, kScanTab}},
    {"Up", {kCharNone, kScanUp}},
    {"Down", {kCharNone, kScanDown}},
    {"Left", {kCharNone, kScanLeft}},
    {"Right", {kCharNone, kScanRight}},
    {"PgUp", {kCharNone, kScanPgUp}},
    {"PgDn", {kCharNone, kScanPgDn}},
    {"Home", {kCharNone, kScanHome}},
    {"End", {kCharNone, kScanEnd}},
    {"Insert", {kCharNone, kScanInsert}},
    {"Delete", {kCharNone, kScanDelete}},
    {"F1", {kCharNone, kScanF1}},
    {"F2", {kCharNone, kScanF2}},
    {"F3", {kCharNone, kScanF3}},
    {"F4", {kCharNone, kScanF4}},
    {"F5", {kCharNone, kScanF5}},
    {"F6", {kCharNone, kScanF6}},
    {"F7", {kCharNone, kScanF7}},
    {"F8", {kCharNone, kScanF8}},
    {"F9", {kCharNone, kScanF9}},
    {"F10", {kCharNone, kScanF10}},
}};

// The US layout: each key's scan code with its unshifted and shifted character.
struct KeyCap {
  uint8_t scan;
  char plain;
  char shifted;
};

// No character stands in two rows, so the order of the rows does not affect a lookup.
constexpr std::array<KeyCap, 48> kKeyCaps = {{
    {2, '1', '!'},   {3, '2', '@'},  {4, '3', '#'},  {5, '4', '$'},  {6, '5', '%'},   {7, '6', '^'},
    {8, '7', '&'},   {9, '8', '*'},  {10, '9', '('}, {11, '0', ')'}, {12, '-', '_'},  {13, '=', '+'},
    {16, 'q', 'Q'},  {17, 'w', 'W'}, {18, 'e', 'E'}, {19, 'r', 'R'}, {20, 't', 'T'},  {21, 'y', 'Y'},
    {22, 'u', 'U'},  {23, 'i', 'I'}, {24, 'o', 'O'}, {25, 'p', 'P'}, {26, '[', '{'},  {27, ']', '}'},
    {30, 'a', 'A'},  {31, 's', 'S'}, {32, 'd', 'D'}, {33, 'f', 'F'}, {34, 'g', 'G'},  {35, 'h', 'H'},
    {36, 'j', 'J'},  {37, 'k', 'K'}, {38, 'l', 'L'}, {39, ';', ':'}, {40, '\'', '"'}, {41, '`', '~'},
    {43, '\\', '|'}, {44, 'z', 'Z'}, {45, 'x', 'X'}, {46, 'c', 'C'}, {47, 'v', 'V'},  {48, 'b', 'B'},
    {49, 'n', 'N'},  {50, 'm', 'M'}, {51, ',', '<'}, {52, '.', '>'}, {53, '/', '?'},  {57, ' ', ' '},
}};

}  // namespace

std::optional<Keystroke> KeystrokeForName(std::string_view name) {
  constexpr std::string_view kShift = "Shift+";
  constexpr std::string_view kCtrl = "Ctrl+";
  if (name.starts_with(kShift)) {
    for (const NamedKey& named : kNamedKeys) {
      if (named.name == name.substr(kShift.size())) {
        return Keystroke{named.key.character, named.key.scan, kShiftLeft};
      }
    }
    // Shift+ is accepted only before a named key: "Shift+a" ends here with no keystroke.
    return std::nullopt;
  }
  // Ctrl with a letter types the control character of the letter's place in the alphabet.
  if (name.starts_with(kCtrl) && name.size() == kCtrl.size() + 1) {
    // Setting bit 0x20 folds upper case to lower, so "Ctrl+C" and "Ctrl+c" are the same; a digit
    // or sign still falls outside a to z.
    const char letter = static_cast<char>(name.back() | 0x20);
    if (letter >= 'a' && letter <= 'z') {
      const Keystroke key = KeystrokeForCharacter(static_cast<uint8_t>(letter));
      // For c this gives character 3 with the scan code of the C key, 46.
      return Keystroke{static_cast<uint8_t>(letter - 'a' + 1), key.scan, kShiftCtrl};
    }
    return std::nullopt;
  }
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == name) {
      return named.key;
    }
  }
  if (name.size() == 1 && name[0] >= 32 && name[0] < 127) {
    return KeystrokeForCharacter(static_cast<uint8_t>(name[0]));
  }
  return std::nullopt;
}

Keystroke KeystrokeForCharacter(uint8_t character) {
  for (const KeyCap& cap : kKeyCaps) {
    // Either character of a key gives its scan code: both '1' and '!' come back with scan code 2.
    if (character == static_cast<uint8_t>(cap.plain) || character == static_cast<uint8_t>(cap.shifted)) {
      return Keystroke{character, cap.scan};
    }
  }
  for (const NamedKey& named : kNamedKeys) {
    // Without the kCharNone test, character 0 would match Up, the first key in the table that has
    // no character.
    if (named.key.character != kCharNone && named.key.character == character) {
      return named.key;
    }
  }
  return Keystroke{character, kScanNone};
}

std::vector<Keystroke> KeystrokesForTypedText(std::string_view utf8) {
  std::vector<Keystroke> keys;
  std::size_t at = 0;
  while (at < utf8.size()) {
    // Nothing else in the loop changes at, so the loop ends only if DecodeUtf8 moves it forward,
    // for a malformed sequence too.
    const std::optional<uint32_t> code = DecodeUtf8(utf8, at);
    const std::optional<uint8_t> byte = code ? Cp437ByteFor(*code) : std::nullopt;
    // The range test keeps a line end or tab in the text from acting as Enter or Tab.
    if (byte && *byte >= 0x20 && *byte != 0x7F) {
      keys.push_back(KeystrokeForCharacter(*byte));
    }
  }
  return keys;
}

}  // namespace tolvex
