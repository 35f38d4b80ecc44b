#pragma once
// The player's sound, vibration and notification switches. Each setter stores the flag, asks
// for a save and raises its event (music, sound and vibration: SoundChangedEvent; push
// notifications: NotificationsEvent).
//
// The save system is reached through a hook so that settings do not depend on it:
//   GameSettings settings([&save] { save.Save(); });
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace game {

class GameSettings {
public:
    explicit GameSettings(std::function<void()> save = {}) : _save(std::move(save)) {}

    engine::Event<> SoundChangedEvent;
    engine::Event<> NotificationsEvent;

    bool IsMuteMusic() const { return _muteMusic; }
    bool IsMuteSound() const { return _muteSound; }
    bool IsDisablePushNotifications() const { return _disablePushNotifications; }
    bool IsDisableVibration() const { return _disableVibration; }

    void SetMuteMusic(bool value);
    void SetMuteSound(bool value);
    void SetDisablePushNotification(bool value);
    void SetDisableVibration(bool value);

    // Copies the flags; no save, no event.
    void CopyFrom(const GameSettings& source);
    void SetSaveHook(std::function<void()> save) { _save = std::move(save); }

    // Plain read and write of the flags (no save, no event), for storing them.
    template <class V>
    void Visit(V& v) {
        v("MuteMusic", _muteMusic);
        v("MuteSound", _muteSound);
        v("DisablePushNotifications", _disablePushNotifications);
        v("DisableVibration", _disableVibration);
    }

private:
    void Save() const {
        if (_save) _save();
    }

    bool _muteMusic = false;
    bool _muteSound = false;
    bool _disablePushNotifications = true;
    bool _disableVibration = false;
    std::function<void()> _save;
};

}  // namespace game
