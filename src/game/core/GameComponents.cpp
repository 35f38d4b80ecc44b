#include "game/core/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "game/core/LevelView.h"
#include "game/core/SceneData.h"
#include "game/items/BaseItem.h"
#include "game/items/CollectableItem.h"
#include "game/items/PointStorageView.h"
#include "game/items/VisualView.h"
#include "game/points/BasePointView.h"
#include "game/points/BaseTargetView.h"
#include "game/points/CollisionListener.h"
#include "game/points/InteractiveView.h"
#include "game/points/indicators/AnimationEventsSender.h"
#include "game/points/indicators/Bubble.h"
#include "game/points/indicators/BubbleView.h"
#include "game/points/indicators/CapacityUI.h"
#include "game/points/indicators/HealthBarView.h"
#include "game/points/indicators/ItemOpenUiFx.h"
#include "game/points/indicators/ItemUpgradeFx.h"
#include "game/points/indicators/MaxText.h"
#include "game/points/indicators/MoneyFx.h"
#include "game/points/indicators/PlayerArrow.h"
#include "game/points/indicators/ProgressBarView.h"
#include "game/points/indicators/RoomUpgradeFx.h"
#include "game/points/indicators/TargetArrow.h"
#include "game/points/indicators/TextFx.h"
#include "game/points/indicators/TruckBubble.h"
#include "game/points/indicators/UniversalFx.h"
#include "game/points/BuyPointView.h"
#include "game/points/ConveyorView.h"
#include "game/ui/BadgeNotification.h"
#include "game/ui/BaseButton.h"
#include "game/ui/BaseGamePlayElement.h"
#include "game/ui/CloseWindowButton.h"
#include "game/ui/FadeWindow.h"
#include "game/ui/GameWindow.h"
#include "game/ui/LoadingWindow.h"
#include "game/ui/MainWindow.h"
#include "game/ui/MainWindowButton.h"
#include "game/ui/MessageUI.h"
#include "game/ui/ResourceBubbleUI.h"
#include "game/ui/ScaleGuiAnim.h"
#include "game/ui/SettingsWindow.h"
#include "game/ui/VictoryWindow.h"
#include "game/ui/WindowBack.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& r) {
    engine::RegisterEngineComponents(r);
    REGISTER_COMPONENT(r, SceneData);
    REGISTER_COMPONENT(r, LevelView);
    REGISTER_COMPONENT(r, LoadingWindow);
    REGISTER_COMPONENT(r, GameWindow);
    REGISTER_COMPONENT(r, CollectableItem);
    REGISTER_COMPONENT(r, VisualView);
    REGISTER_COMPONENT(r, PointStorageView);
    REGISTER_COMPONENT(r, BasePointView);
    REGISTER_COMPONENT(r, InteractiveView);
    REGISTER_COMPONENT(r, CollisionListener);
    REGISTER_COMPONENT(r, BaseTargetView);
    REGISTER_COMPONENT(r, BaseItem);
    REGISTER_COMPONENT(r, MainWindow);
    REGISTER_COMPONENT(r, VictoryWindow);
    REGISTER_COMPONENT(r, SettingsWindow);
    REGISTER_COMPONENT(r, FadeWindow);
    REGISTER_COMPONENT(r, ScaleGuiAnim);
    REGISTER_COMPONENT(r, BaseButton);
    REGISTER_COMPONENT(r, CloseWindowButton);
    REGISTER_COMPONENT(r, WindowBack);
    REGISTER_COMPONENT(r, BaseGamePlayElement);
    REGISTER_COMPONENT(r, MainWindowButton);
    REGISTER_COMPONENT(r, BadgeNotification);
    REGISTER_COMPONENT(r, MessageUI);
    REGISTER_COMPONENT(r, ResourceBubbleUI);
    REGISTER_COMPONENT(r, ProgressBarView);
    REGISTER_COMPONENT(r, HealthBarView);
    REGISTER_COMPONENT(r, Bubble);
    REGISTER_COMPONENT(r, BubbleView);
    REGISTER_COMPONENT(r, CapacityUI);
    REGISTER_COMPONENT(r, TruckBubble);
    REGISTER_COMPONENT(r, UniversalFx);
    REGISTER_COMPONENT(r, TextFx);
    REGISTER_COMPONENT(r, MoneyFx);
    REGISTER_COMPONENT(r, ItemUpgradeFx);
    REGISTER_COMPONENT(r, ItemOpenUiFx);
    REGISTER_COMPONENT(r, RoomUpgradeFx);
    REGISTER_COMPONENT(r, AnimationEventsSender);
    REGISTER_COMPONENT(r, PlayerArrow);
    REGISTER_COMPONENT(r, TargetArrow);
    REGISTER_COMPONENT(r, MaxText);
    REGISTER_COMPONENT(r, BuyPointView);
    REGISTER_COMPONENT(r, ConveyorView);
}

}  // namespace game
