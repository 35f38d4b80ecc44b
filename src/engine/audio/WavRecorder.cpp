/*
 * Pulls samples from the mixer and appends them to a WAV file as 16-bit integers. Create opens the
 * file and writes a header for zero frames, which reserves its 44 bytes; each Pump adds samples
 * after it and counts them, and the destructor writes the header again with the final count.
 */
#include "engine/audio/WavRecorder.h"

#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Low byte first whatever the machine: 44100 is written as 44 AC 00 00 in hex.
void Put32(char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(char* at, std::uint16_t v) {
    at[0] = static_cast<char>(v & 0xFF);
    at[1] = static_cast<char>(v >> 8);
}
}  // namespace

std::unique_ptr<WavRecorder> WavRecorder::Create(const std::string& path, int sampleRate, std::string& why) {
    std::unique_ptr<WavRecorder> r(new WavRecorder());
    r->_file.open(path, std::ios::binary | std::ios::trunc);
    if (!r->_file) {
        why = "cannot write the recording \"" + path + "\"";
        return nullptr;
    }
    r->_path = path;
    r->_sampleRate = sampleRate;
    r->WriteHeader();
    return r;
}

void WavRecorder::WriteHeader() {
    char h[44];
    const auto bytes = static_cast<std::uint32_t>(_frames * 2);
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out the first eight bytes, hence 44 - 8 = 36 plus the samples.
    Put32(h + 4, 36 + bytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // plain PCM
    Put16(h + 22, 1);  // mono
    Put32(h + 24, static_cast<std::uint32_t>(_sampleRate));
    Put32(h + 28, static_cast<std::uint32_t>(_sampleRate * 2));
    Put16(h + 32, 2);
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, bytes);
    _file.seekp(0);
    _file.write(h, sizeof h);
    _file.seekp(0, std::ios::end);
}

WavRecorder::~WavRecorder() {
    // Create drops an unopened recorder when the path fails; there is no header to finish then.
    if (!_file.is_open()) return;
    WriteHeader();
    _file.close();
    if (_failed || !_file) Log::Error("The recording \"{0}\" could not be written whole", _path);
}

void WavRecorder::Pump(AudioMixer& mixer, float unscaledDelta) {
    _owed += static_cast<double>(unscaledDelta) * _sampleRate;
    // At 44100 Hz a frame of 0.0165 seconds owes 727.65 samples: 727 are mixed now and 0.65 waits,
    // so the rounding does not add up.
    const int frames = static_cast<int>(_owed);
    if (frames <= 0) return;
    _owed -= frames;
    _mix.resize(static_cast<std::size_t>(frames));
    _pcm.resize(static_cast<std::size_t>(frames));
    mixer.Mix(_mix.data(), frames);
    for (int i = 0; i < frames; ++i)
        _pcm[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(_mix[static_cast<std::size_t>(i)] * 32767.0f);
    // WAV is little-endian, as every machine this runs on.
    _file.write(reinterpret_cast<const char*>(_pcm.data()), static_cast<std::streamsize>(frames * 2));
    if (!_file) _failed = true;
    _frames += static_cast<std::uint64_t>(frames);
}

}  // namespace engine
