#pragma once
// Plays the mix in the page through Web Audio (browser build only): short buffers of the mix
// scheduled back to back on one audio context, refilled as they finish, a few ahead, as the
// desktop's OpenAL output does. Web Audio takes the float samples as they are and resamples
// them to the device.
//
//   auto out = WebAudioOutput::Open(44100);   // none when the browser has no Web Audio
//   if (out) audio.SetOutput(std::move(out));
//
// The context starts suspended until the player's first touch (web/page.js resumes it); its
// clock stands still meanwhile, so the mix waits with it.
#ifdef __EMSCRIPTEN__
#include <memory>
#include <vector>

#include "engine/audio/IAudioOutput.h"

namespace app {

class WebAudioOutput : public engine::IAudioOutput {
public:
    // About 90 ms ahead at 44.1 kHz: a frame that comes late finds sound still queued.
    static constexpr int BufferFrames = 1024;
    static constexpr int BufferCount = 4;

    static std::unique_ptr<WebAudioOutput> Open(int sampleRate);
    ~WebAudioOutput() override;
    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;

    void Pump(engine::AudioMixer& mixer, float unscaledDelta) override;

private:
    WebAudioOutput() = default;

    std::vector<float> _mix;
};

}  // namespace app
#endif
