#pragma once
// A pooled object that shows one of several weapon models, chosen by weapon type:
//
//   {"type": "BaseItem", "_configs": [{"WeaponType": 0, "Object": "Pistol"},
//                                     {"WeaponType": 1, "Object": "Rifle"}]}
//   baseItem->ShowWeapon(1);   // only "Rifle" shown
//
// The weapon type is its number as the weapon data stores it.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseItem : public engine::Component {
public:
    struct WeaponConfig {
        int WeaponType = 0;
        std::string Object;  // path of the child below this object

        template <class V>
        void Visit(V& v) {
            v("WeaponType", WeaponType);
            v("Object", Object);
        }
    };

    void Init() override { FindWeaponObjects(); }
    // Local scale back to one, then the model of that weapon type.
    void ShowWeapon(int weaponType);
    // Hides every configured model, then shows the first of that weapon type, if any.
    void ChangeWeaponType(int weaponType);
    // The model shown; none when no configuration has the weapon type.
    engine::GameObject* Current() const { return _current; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // The models' objects, one per configuration, by their paths.
    void FindWeaponObjects();

    std::vector<WeaponConfig> _configs;
    std::vector<engine::GameObject*> _objects;
    engine::GameObject* _current = nullptr;
};

}  // namespace game
