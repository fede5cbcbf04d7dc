/*
 * Trial-decodes a WAV from memory with SDL, keeping only the verdict: a failure at either step
 * becomes a ContentError carrying SDL's message.
 */
#include "engine/audio/sdl_wav_decode.h"

#include <SDL2/SDL.h>

#include "engine/content/content_error.h"

namespace eng {

void CheckSdlCanDecodeWav(const std::filesystem::path& file, const std::string& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) throw ContentError(file.generic_string(), {}, std::string("cannot read: ") + SDL_GetError());
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close rw whether or not decoding works, so neither path frees it here.
    if (SDL_LoadWAV_RW(rw, 1, &format, &samples, &length) == nullptr) {
        throw ContentError(file.generic_string(), {},
                           std::string("the WAV decoder rejects it: ") + SDL_GetError() +
                               "; export it as 16-bit PCM WAV");
    }
    SDL_FreeWAV(samples);
}

}  // namespace eng
