#pragma once
// Plays the mix on the default sound device through OpenAL: one streaming source fed with
// a few short buffers that are refilled as they finish. The desktop program's output; the
// page plays through Web Audio directly, in the same way.
//
//   auto out = OpenALOutput::Open(44100);   // none when there is no device (the game is silent)
//   if (out) audio.SetOutput(std::move(out));
#include <memory>
#include <vector>

#include "engine/audio/IAudioOutput.h"

namespace engine {

class OpenALOutput : public IAudioOutput {
public:
    // Frames a buffer holds, and how many are queued: about 90 ms ahead at 44.1 kHz, enough
    // for a frame that comes late without the delay of a sound being felt.
    static constexpr int BufferFrames = 1024;
    static constexpr int BufferCount = 4;

    static std::unique_ptr<OpenALOutput> Open(int sampleRate);
    ~OpenALOutput() override;
    OpenALOutput(const OpenALOutput&) = delete;
    OpenALOutput& operator=(const OpenALOutput&) = delete;

    void Pump(AudioMixer& mixer, float unscaledDelta) override;

private:
    OpenALOutput() = default;
    void Fill(AudioMixer& mixer, unsigned buffer);

    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _source = 0;
    unsigned _buffers[BufferCount] = {};
    int _sampleRate = 44100;
    bool _started = false;
    std::vector<float> _mix;
    std::vector<short> _pcm;
};

}  // namespace engine
