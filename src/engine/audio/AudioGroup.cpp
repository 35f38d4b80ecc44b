/*
 * Names a group by a switch, so Count or a stray cast answers "Unknown".
 */
#include "engine/audio/AudioGroup.h"

namespace engine {

std::string_view AudioGroupName(AudioGroup group) {
    switch (group) {
        case AudioGroup::Effects: return "Effects";
        case AudioGroup::Music: return "Music";
        default: return "Unknown";
    }
}

}  // namespace engine
