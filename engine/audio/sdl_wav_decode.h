#pragma once
// Inside the audio layer: the decoder check both outputs share.
#include <filesystem>
#include <string>

namespace eng {

// Runs SDL's WAV decoder over `bytes` and throws ContentError naming `file` with SDL's
// reason when it rejects them (an unsupported codec, damaged samples). Needs no audio
// device, so the silent output rejects exactly the files a real device would.
void CheckSdlCanDecodeWav(const std::filesystem::path& file, const std::string& bytes);

}  // namespace eng
