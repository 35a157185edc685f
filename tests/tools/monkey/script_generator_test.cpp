// The monkey's scripts: valid for the replay tool, the same for the same seed, every typable byte typed,
// and never a key while a mouse button is held (which would stick the replay, not the launcher).
#include "tools/monkey/script_generator.h"

#include <gtest/gtest.h>

#include <bitset>
#include <variant>

#include "platform/devices/mouse_service.h"
#include "tools/replay/script.h"

namespace tolvex {
namespace {

// The test of typed bytes joins the keys of all these seeds, so a smaller number could leave some
// byte untyped.
constexpr int kSeeds = 150;

// A script that does not parse is recorded as a failure and comes back empty, so the calling loop
// goes on to the next seed and finds no steps in this one.
Script Parsed(uint64_t seed, int steps) {
  const auto parsed = ParseScript(GenerateMonkeyScript(seed, steps));
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    ADD_FAILURE() << "seed " << seed << ": line " << error->line << ": " << error->message;
    return {};
  }
  return std::get<Script>(parsed);
}

TEST(MonkeyScriptTest, EveryScriptIsOneTheReplayToolAccepts) {
  struct Case {
    int steps;
  };
  // With one step the lower bound is 1 / 2 = 0, so that case tests the parsing alone; 2000 steps
  // must give at least 1000.
  for (const Case c : {Case{1}, Case{50}, Case{2000}}) {
    for (uint64_t seed = 0; seed < kSeeds; ++seed) {
      const Script script = Parsed(seed, c.steps);
      // A script line is one step, two for a click.
      EXPECT_GE(script.steps.size(), static_cast<std::size_t>(c.steps) / 2) << "seed " << seed;
    }
  }
}

TEST(MonkeyScriptTest, ASeedGivesItsOwnScriptAgainAndNamesItself) {
  EXPECT_EQ(GenerateMonkeyScript(42, 500), GenerateMonkeyScript(42, 500));
  EXPECT_NE(GenerateMonkeyScript(42, 500), GenerateMonkeyScript(43, 500));
  // The largest 64-bit value shows that the seed is written and read back unsigned and in full.
  EXPECT_EQ(MonkeyScriptSeed(GenerateMonkeyScript(18446744073709551615ull, 3)), 18446744073709551615ull);
  EXPECT_EQ(MonkeyScriptSeed("click 1 2\n"), std::nullopt);
  EXPECT_EQ(MonkeyScriptSeed("# monkey seed x\n"), std::nullopt);
}

TEST(MonkeyScriptTest, TypedTextsCarryEveryByteButTheLineFeed) {
  std::bitset<256> typed;
  for (uint64_t seed = 0; seed < kSeeds; ++seed) {
    for (const Step& step : Parsed(seed, 2000).steps) {
      for (const Keystroke& key : step.keys) {
        typed.set(key.character);
      }
    }
  }
  // Both directions are tested: the line feed must never turn up, and every other byte from 1
  // must. Byte 0 is left out.
  for (int byte = 1; byte < 256; ++byte) {
    EXPECT_EQ(typed.test(byte), byte != '\n') << "byte " << byte;
  }
}

TEST(MonkeyScriptTest, NoKeyIsStruckWhileAMouseButtonIsHeld) {
  for (uint64_t seed = 0; seed < kSeeds; ++seed) {
    // A bit for each button now down, carried from step to step.
    uint8_t held = 0;
    for (const Step& step : Parsed(seed, 2000).steps) {
      switch (step.kind) {
        case StepKind::kPress:
        case StepKind::kMoveAndPress:
          held |= step.buttons;
          break;
        case StepKind::kRelease:
          // Only the buttons named are let go: with 3 held, releasing 1 leaves 2.
          held &= static_cast<uint8_t>(~step.buttons);
          break;
        case StepKind::kKeys:
          ASSERT_EQ(held, 0) << "seed " << seed << ", script line " << step.line;
          break;
        default:
          break;
      }
    }
    EXPECT_EQ(held, 0) << "seed " << seed << " ends with a button held";
  }
}

}  // namespace
}  // namespace tolvex
