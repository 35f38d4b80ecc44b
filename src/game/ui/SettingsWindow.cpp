#include "game/ui/SettingsWindow.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "game/economy/GameSettings.h"
#include "game/ui/BaseButton.h"

namespace game {

void SettingsWindow::DescribeFields(engine::FieldVisitor& f) {
    BaseWindow::DescribeFields(f);
    f("_musicToggle", _musicToggle);
    f("_soundToggle", _soundToggle);
    f("_notificationsToggle", _notificationsToggle);
}

void SettingsWindow::Construct(engine::Container& c) {
    BaseWindow::Construct(c);
    _settings = c.Resolve<GameSettings>();
    if (!_settings) return;
    _soundChanged = _settings->SoundChangedEvent.Subscribe([this] { Refresh(); });
    _notificationsChanged = _settings->NotificationsEvent.Subscribe([this] { Refresh(); });
}

void SettingsWindow::InitWindow() {
    BaseWindow::InitWindow();
    if (_musicToggle) _musicToggle->SetCallback([this] { ToggleMusic(); });
    if (_soundToggle) _soundToggle->SetCallback([this] { ToggleSound(); });
    if (_notificationsToggle) _notificationsToggle->SetCallback([this] { ToggleNotifications(); });
    Refresh();
}

void SettingsWindow::Open(const std::vector<std::any>& arguments) {
    Refresh();
    BaseWindow::Open(arguments);
}

void SettingsWindow::ToggleMusic() {
    if (_settings) _settings->SetMuteMusic(!_settings->IsMuteMusic());
}

void SettingsWindow::ToggleSound() {
    if (_settings) _settings->SetMuteSound(!_settings->IsMuteSound());
}

void SettingsWindow::ToggleNotifications() {
    if (_settings) _settings->SetDisablePushNotification(!_settings->IsDisablePushNotifications());
}

void SettingsWindow::Refresh() {
    if (!_settings) return;
    auto label = [](bool on) { return on ? "ON" : "OFF"; };
    if (_musicToggle) _musicToggle->SetText(label(!_settings->IsMuteMusic()));
    if (_soundToggle) _soundToggle->SetText(label(!_settings->IsMuteSound()));
    if (_notificationsToggle) _notificationsToggle->SetText(label(!_settings->IsDisablePushNotifications()));
}

}  // namespace game
