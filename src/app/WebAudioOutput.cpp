#ifdef __EMSCRIPTEN__
#include "app/WebAudioOutput.h"

#include <emscripten.h>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

namespace app {

namespace {
// clang-format off
// The context and the end times of the buffers still queued, on the module: one output at a time.
EM_JS(int, StackadeAudioOpen, (int sampleRate), {
    var C = window.AudioContext || window.webkitAudioContext;
    if (!C) return 0;
    try {
        Module['stackadeAudio'] = { ctx: new C(), rate: sampleRate, ends: [], next: 0 };
    } catch (e) {
        return 0;
    }
    return 1;
});
EM_JS(void, StackadeAudioClose, (), {
    var a = Module['stackadeAudio'];
    delete Module['stackadeAudio'];
    if (a) a.ctx.close().catch(function() {});
});
// How many buffers may be queued now: those that finished make room.
EM_JS(int, StackadeAudioRoom, (int count), {
    var a = Module['stackadeAudio'];
    var now = a.ctx.currentTime;
    while (a.ends.length && a.ends[0] <= now) a.ends.shift();
    return count - a.ends.length;
});
// Plays `frames` samples right after the last buffer; a queue that ran dry starts again now.
EM_JS(void, StackadeAudioQueue, (const float* samples, int frames), {
    var a = Module['stackadeAudio'];
    var ctx = a.ctx;
    var buffer = ctx.createBuffer(1, frames, a.rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames));
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    var at = Math.max(a.next, ctx.currentTime);
    source.start(at);
    a.next = at + frames / a.rate;
    a.ends.push(a.next);
});
// clang-format on
}  // namespace

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(int sampleRate) {
    if (sampleRate <= 0 || !StackadeAudioOpen(sampleRate)) {
        engine::Log::Info("No sound device: the game plays without sound");
        return nullptr;
    }
    std::unique_ptr<WebAudioOutput> out(new WebAudioOutput());
    out->_mix.resize(BufferFrames);
    return out;
}

WebAudioOutput::~WebAudioOutput() { StackadeAudioClose(); }

void WebAudioOutput::Pump(engine::AudioMixer& mixer, float) {
    for (int room = StackadeAudioRoom(BufferCount); room > 0; --room) {
        mixer.Mix(_mix.data(), BufferFrames);
        StackadeAudioQueue(_mix.data(), BufferFrames);
    }
}

}  // namespace app
#endif
