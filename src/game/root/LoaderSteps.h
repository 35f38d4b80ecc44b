#pragma once
// The loading steps, in the order the loader runs them for a game load.
#include "engine/core/Container.h"
#include "engine/core/Event.h"
#include "game/core/BaseComponent.h"

namespace game {

// Ends when the analytics adapters report ready.
class AnalyticsComponent : public BaseComponent {
public:
    explicit AnalyticsComponent(engine::Container& c) : _c(c) {}
    void Start() override;
    const char* Name() const override { return "AnalyticsComponent"; }

private:
    engine::Container& _c;
    engine::ScopedSubscription _connected;
};

// Makes the shipped balance the one the game reads.
class GameBalanceInitializeComponent : public BaseComponent {
public:
    explicit GameBalanceInitializeComponent(engine::Container& c) : _c(c) {}
    void Start() override;
    const char* Name() const override { return "GameBalanceInitializeComponent"; }

private:
    engine::Container& _c;
};

// Windows, heads-up elements, texts and the interface factory.
class InitGameUI : public BaseComponent {
public:
    explicit InitGameUI(engine::Container& c) : _c(c) {}
    void Start() override;
    const char* Name() const override { return "InitGameUI"; }

private:
    engine::Container& _c;
};

// Every system's Init, run by the container in binding order, then the player's parameters.
class InitGameSystems : public BaseComponent {
public:
    explicit InitGameSystems(engine::Container& c) : _c(c) {}
    void Start() override;
    const char* Name() const override { return "InitGameSystems"; }

private:
    engine::Container& _c;
};

// Applies the saved game, then tells the tutorial.
class SaveLoaderComponent : public BaseComponent {
public:
    explicit SaveLoaderComponent(engine::Container& c) : _c(c) {}
    void Start() override;
    const char* Name() const override { return "SaveLoaderComponent"; }

private:
    engine::Container& _c;
};

// Loads the level; ends when the level reports it is loaded.
class LevelLoaderComponent : public BaseComponent {
public:
    explicit LevelLoaderComponent(engine::Container& c) : _c(c) {}
    void Start() override;
    const char* Name() const override { return "LevelLoaderComponent"; }

private:
    engine::Container& _c;
    engine::ScopedSubscription _loaded;
};

}  // namespace game
