#pragma once
// One truck kind's tab in the truck window: a button that opens the kind's page. Its image
// is white once the kind is bought and black before. A blocked tab does nothing.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/UITypes.h"
#include "game/economy/GameParamType.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace game {

class BaseButton;
class UpgradeTruckSystem;

class TruckTabUI : public engine::Component {
public:
    engine::Event<TruckTabUI*> OnClick;

    void Construct(engine::Container& container) override;
    // The tab button's click becomes the tab's.
    void InitTab();
    void Redraw();
    void OpenTab();
    void CloseTab();

    GameParamType TruckType() const { return _truckType; }
    bool IsOpen() const { return _isOpen; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Click();

    GameParamType _truckType = GameParamType::None;
    BaseButton* _tabButton = nullptr;
    engine::GameObject* _tab = nullptr;
    engine::Image* _image = nullptr;
    engine::Image* _backSprite = nullptr;
    bool _isBlock = false;
    engine::Color _activeButtonColor{1.0f, 0.85f, 0.3f, 1.0f};
    engine::Color _activeBackButtonColor{0.3f, 0.3f, 0.36f, 1.0f};
    engine::Color _inactiveButtonColor{0.7f, 0.7f, 0.7f, 1.0f};
    engine::Color _inactiveBackButtonColor{0.18f, 0.19f, 0.24f, 1.0f};
    bool _isOpen = false;
    UpgradeTruckSystem* _trucks = nullptr;
};

}  // namespace game
