/*
 * Sends each clipboard call either to SDL or to a store inside the process. The constructor
 * chooses once, by whether SDL's video subsystem starts, and the other methods test that same
 * flag, so the two stores are not mixed during the object's life.
 */
#include "engine/sdl/sdl_clipboard.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace kiosa {

SdlClipboard::SdlClipboard() {
  videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!videoStarted_)
    Log::warning(std::string("kiosa : the system clipboard is not available (") + SDL_GetError() +
                 "); clipboard text stays in the application");
}

SdlClipboard::~SdlClipboard() {
  // SDL counts starts of a subsystem, so this gives back just the one taken by the constructor; a
  // window that is still open keeps video running.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string SdlClipboard::text() const {
  if (!videoStarted_) return fallback_.text();
  char* raw = SDL_GetClipboardText();  // "" (never null) when empty or on failure
  std::string result = raw ? raw : "";
  SDL_free(raw);
  return result;
}

void SdlClipboard::setText(std::string_view text) {
  if (!videoStarted_) return fallback_.setText(text);
  const std::string copy(text);  // SDL wants a terminated string; text past a NUL is dropped
  if (SDL_SetClipboardText(copy.c_str()) != 0) {
    Log::error(std::string("kiosa : the clipboard text was not set: ") + SDL_GetError());
  }
}

bool SdlClipboard::hasText() const {
  if (!videoStarted_) return fallback_.hasText();
  return SDL_HasClipboardText() == SDL_TRUE;
}

}  // namespace kiosa
