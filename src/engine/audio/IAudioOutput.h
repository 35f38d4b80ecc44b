#pragma once
// Where the mix goes: a sound device, a file. The audio system hands it the mixer once a
// frame with the real time that passed; the output takes as many samples as it needs.
namespace engine {

class AudioMixer;

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    virtual void Pump(AudioMixer& mixer, float unscaledDelta) = 0;
};

}  // namespace engine
