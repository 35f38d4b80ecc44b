#pragma once
// A rendered sound: mono samples at the mixer's rate and how it may be played.
#include <string>
#include <vector>

#include "engine/audio/AudioGroup.h"

namespace engine {

struct AudioClip {
    std::string name;
    AudioGroup group = AudioGroup::Effects;
    std::vector<float> samples;
    float volume = 1.0f;
    bool loop = false;
    int maxVoices = 4;
    float minInterval = 0.0f;
    float pitchJitter = 0.0f;
    int priority = 1;
};

}  // namespace engine
