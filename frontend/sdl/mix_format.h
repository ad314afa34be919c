#pragma once
// The format the sound device mixes in. Every clip the game ships is 22,050 Hz with one channel
// (tools/make_sounds.py makes them so) and nothing is panned, so mixing in that format sounds the
// same as 44.1 kHz stereo while each decoded clip takes a quarter of the memory.

namespace frontend {

struct MixFormat {
    static constexpr int kRate = 22050;
    static constexpr int kChannels = 1;
    /// Samples per device buffer: about 23 ms, as 1,024 at 44.1 kHz.
    static constexpr int kBufferSamples = 512;
};

/// Opens SDL_mixer's device in MixFormat (SDL's audio must be started); false with Mix_GetError().
bool openMixer();

}  // namespace frontend
