#pragma once
// Writes the mix into a 16-bit mono WAV file, in step with the game's clock: each frame
// adds exactly the samples of the time that passed, so a headless run of a minute makes a
// minute of sound, however fast it ran.
//
//   auto rec = WavRecorder::Create("play.wav", 44100, why);   // none, with the reason
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioOutput.h"

namespace engine {

class WavRecorder : public IAudioOutput {
public:
    static std::unique_ptr<WavRecorder> Create(const std::string& path, int sampleRate, std::string& why);
    // Completes the header with the length written.
    ~WavRecorder() override;

    void Pump(AudioMixer& mixer, float unscaledDelta) override;
    std::uint64_t FramesWritten() const { return _frames; }

private:
    WavRecorder() = default;
    void WriteHeader();

    std::ofstream _file;
    std::string _path;
    int _sampleRate = 44100;
    double _owed = 0;  // fractions of a sample carried to the next frame
    std::uint64_t _frames = 0;
    bool _failed = false;
    std::vector<float> _mix;
    std::vector<std::int16_t> _pcm;
};

}  // namespace engine
