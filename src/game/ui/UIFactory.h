#pragma once
// Pools of transient interface objects; arrive with the window system.
namespace game {

class UIFactory {
public:
    void Init() {}
};

}  // namespace game
