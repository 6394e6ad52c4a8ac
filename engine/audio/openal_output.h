#pragma once
// The sound device on OpenAL: the desktop's OpenAL Soft, or emscripten's OpenAL (Web Audio) in
// the page, where the browser holds the sound back until the first touch. The only place of the
// engine that includes AL.
#include <memory>

#include "engine/audio/audio_output.h"
#include "engine/base/result.h"

namespace engine {

// Opens the default device with a few effect voices and one music voice; fails with the reason
// when there is no device (the game then plays silent). Main thread; one per process.
Result<std::unique_ptr<AudioOutput>> OpenOpenAlOutput();

}  // namespace engine
