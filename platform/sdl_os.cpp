/*
 * Passes links, copied text and the text input switch on to SDL; a failed link or copy is logged,
 * and the notice comes up only once the copy has succeeded.
 */
#include "platform/sdl_os.h"

#include <SDL.h>

namespace platform {

void SdlOs::openUrl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) log_.error("Cannot open " + url + ": " + SDL_GetError());
}

void SdlOs::shareText(const std::string& /*subject*/, const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log_.error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
    return;
  }
  if (notice_) notice_(kCopiedNotice);
}

void SdlOs::setTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

}  // namespace platform
