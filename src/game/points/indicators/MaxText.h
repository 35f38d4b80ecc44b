#pragma once
// The label shown above the player's stack while the player can carry no more. A scene
// singleton on the label object itself, ticked every frame of play so that it rides on the
// top carried item.
#include "engine/core/Event.h"
#include "engine/core/WeakRef.h"
#include "engine/scene/Component.h"
#include "game/core/ITickableSystem.h"
#include "game/points/indicators/IFullLabelSource.h"

namespace game {

class LevelSystem;

class MaxText : public engine::Component, public ITickableSystem {
public:
    static constexpr float ItemOffset = 1.1f;    // above the top item
    static constexpr float PlayerOffset = 0.6f;  // above the player, for the criminal label

    // Resolves the level system and, when bound, the stack source; hides the label. The
    // transfers are followed from the game start on.
    void Construct(engine::Container& container) override;
    // The same with collaborators given directly (tests, tools).
    void Construct(LevelSystem* levels, IFullLabelSource* source);

    void Tick(float deltaTime) override;
    void ShowCriminalFull();
    void HideCriminalFull() { Hide(); }

    bool IsShown() const;
    engine::GameObject* LastItem() const { return _lastItem.Get(); }

private:
    void OnGameStart();
    void OnTransferStarted(const IFullLabelSource::Item& item, bool fromPlayer);
    void OnTransferEnded(bool fromPlayer, bool toPlayer);
    // The highest non-money item on the player; false when it carries only money.
    bool PickLastItem();
    void Show();
    void Hide();

    LevelSystem* _levelSystem = nullptr;
    IFullLabelSource* _source = nullptr;
    engine::WeakRef<engine::GameObject> _lastItem;
    bool _lastFlying = false;
    bool _move = false;
    engine::ScopedSubscription _gameStart, _started, _ended;
};

}  // namespace game
