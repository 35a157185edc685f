#include "platform/sdl/sdl_drops.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

namespace tolvex {
namespace {

SDL_Event DropEvent(Uint32 type, const char* text) {
  SDL_Event event{};
  event.type = type;
  if (text != nullptr) {
    event.drop.file = static_cast<char*>(SDL_malloc(std::strlen(text) + 1));
    std::strcpy(event.drop.file, text);
  }
  return event;
}

// Whatever text a drop event carries is freed and let go of; only a file comes back, with its path as
// SDL decoded it. (The sanitizer build reports a text left unfreed.)
TEST(TakeWindowDropTest, OnlyAFileComesBackAndEveryTextIsFreed) {
  SDL_Event file = DropEvent(SDL_DROPFILE, "/home/ann/My Games/knight.rom");
  const std::optional<WindowDrop> drop = TakeWindowDrop(file);
  ASSERT_TRUE(drop.has_value());
  EXPECT_EQ(drop->host_path, "/home/ann/My Games/knight.rom");
  EXPECT_EQ(file.drop.file, nullptr);

  SDL_Event text = DropEvent(SDL_DROPTEXT, "some text");
  EXPECT_FALSE(TakeWindowDrop(text).has_value());
  EXPECT_EQ(text.drop.file, nullptr);

  for (const Uint32 type : {SDL_DROPBEGIN, SDL_DROPCOMPLETE}) {
    SDL_Event edge = DropEvent(type, nullptr);
    EXPECT_FALSE(TakeWindowDrop(edge).has_value()) << type;
  }
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  EXPECT_FALSE(TakeWindowDrop(motion).has_value());
}

}  // namespace
}  // namespace tolvex
