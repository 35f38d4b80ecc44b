/*
 * Streams the mix to the default device through a queue of short buffers. Open gets the device,
 * context, source and buffers, or answers null. The first Pump fills the whole queue and starts
 * the source; later ones refill only what has been played, so the device sets the pace and the
 * frame's delta is ignored. Without STACKADE_OPENAL, Open answers null and the rest does nothing.
 */
#include "engine/audio/OpenALOutput.h"

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

#ifdef STACKADE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#endif

namespace engine {

#ifdef STACKADE_OPENAL
std::unique_ptr<OpenALOutput> OpenALOutput::Open(int sampleRate) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("No sound device: the game plays without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Info("The sound device cannot be used: the game plays without sound");
        return nullptr;
    }
    std::unique_ptr<OpenALOutput> out(new OpenALOutput());
    out->_device = device;
    out->_context = context;
    out->_sampleRate = sampleRate;
    alGenSources(1, &out->_source);
    alGenBuffers(BufferCount, out->_buffers);
    // One check covers both calls above. By now `out` owns the device and context, so returning
    // null closes them through the destructor.
    if (alGetError() != AL_NO_ERROR) {
        Log::Info("The sound device refused a source: the game plays without sound");
        return nullptr;
    }
    out->_mix.resize(BufferFrames);
    out->_pcm.resize(BufferFrames);
    return out;
}

OpenALOutput::~OpenALOutput() {
    if (_source) {
        alSourceStop(_source);
        // OpenAL refuses to delete a buffer still attached to a source, so the queue is detached
        // first. The context goes after its objects and before its device.
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
        alDeleteBuffers(BufferCount, _buffers);
    }
    alcMakeContextCurrent(nullptr);
    if (_context) alcDestroyContext(static_cast<ALCcontext*>(_context));
    if (_device) alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void OpenALOutput::Fill(AudioMixer& mixer, unsigned buffer) {
    mixer.Mix(_mix.data(), BufferFrames);
    // Mix limits its samples to -1..1, so the product stays within -32767..32767 and fits a short.
    for (int i = 0; i < BufferFrames; ++i) _pcm[static_cast<std::size_t>(i)] = static_cast<short>(_mix[static_cast<std::size_t>(i)] * 32767.0f);
    // OpenAL copies the samples, so _pcm can be reused for the next buffer at once.
    alBufferData(buffer, AL_FORMAT_MONO16, _pcm.data(), BufferFrames * static_cast<int>(sizeof(short)), _sampleRate);
    alSourceQueueBuffers(_source, 1, &buffer);
}

void OpenALOutput::Pump(AudioMixer& mixer, float) {
    if (!_source) return;
    if (!_started) {
        for (unsigned b : _buffers) Fill(mixer, b);
        alSourcePlay(_source);
        _started = true;
        return;
    }
    ALint processed = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
    // Played buffers come back oldest first and rejoin the end of the queue, which keeps the sound
    // in order.
    while (processed-- > 0) {
        ALuint b = 0;
        alSourceUnqueueBuffers(_source, 1, &b);
        Fill(mixer, b);
    }
    // A frame that came too late let the queue run dry: the source stopped and starts anew.
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    // Checked after the refill, so a restarted source has fresh buffers to play.
    if (state != AL_PLAYING) alSourcePlay(_source);
}
#else
std::unique_ptr<OpenALOutput> OpenALOutput::Open(int) {
    Log::Info("This build has no sound output: the game plays without sound");
    return nullptr;
}
OpenALOutput::~OpenALOutput() = default;
void OpenALOutput::Fill(AudioMixer&, unsigned) {}
void OpenALOutput::Pump(AudioMixer&, float) {}
#endif

}  // namespace engine
