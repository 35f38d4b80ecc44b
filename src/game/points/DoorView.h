#pragma once
// A door that opens for staff and visitors (the unit layer) walking through its trigger and
// closes _cooldownClose seconds after the last one has left. Room doors stay as they are.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "game/base/BaseView.h"
#include "game/base/IInvoke.h"

namespace engine {
class ClipPlayer;
class Collider;
}  // namespace engine

namespace game {

class DoorView : public BaseView, public IInvoke {
public:
    enum class DoorType : std::int32_t { Street = 0, Room = 1, Cell = 2 };

    void PlayAnimation(const std::string& animation);
    bool SomeoneInside() const { return _inside; }
    bool IsOpen() const { return _open; }

    // Listens to the first trigger collider on its own object.
    void Init() override;
    void OnDestroy() override;
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    void Close();

    engine::ClipPlayer* _animationOpen = nullptr;
    engine::ClipPlayer* _animationClose = nullptr;
    DoorType _doorType = DoorType::Street;
    float _cooldownClose = 2.0f;
    bool _isPrisonerEnter = false;

    bool _inside = false;
    bool _open = false;
    engine::ScopedSubscription _enter, _stay, _exit;
};

}  // namespace game
