/*
 * Setters write the flag before saving, so the hook sees the new value, and raise the event last.
 * Old and new values are not compared: setting the same value saves and notifies again.
 */
#include "game/economy/GameSettings.h"

namespace game {

void GameSettings::SetMuteMusic(bool value) {
    _muteMusic = value;
    Save();
    SoundChangedEvent.Raise();
}

void GameSettings::SetMuteSound(bool value) {
    _muteSound = value;
    Save();
    SoundChangedEvent.Raise();
}

void GameSettings::SetDisablePushNotification(bool value) {
    _disablePushNotifications = value;
    Save();
    NotificationsEvent.Raise();
}

void GameSettings::SetDisableVibration(bool value) {
    _disableVibration = value;
    Save();
    SoundChangedEvent.Raise();
}

// The save hook and event subscribers of both objects stay as they are.
void GameSettings::CopyFrom(const GameSettings& source) {
    _muteMusic = source._muteMusic;
    _muteSound = source._muteSound;
    _disablePushNotifications = source._disablePushNotifications;
    _disableVibration = source._disableVibration;
}

}  // namespace game
