/*
 * Shows one of several child models by weapon type. The objects found by path are kept index for
 * index with the configurations, so a match in one list picks the model from the other.
 */
#include "game/items/BaseItem.h"

#include "engine/log/Log.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace game {

void BaseItem::DescribeFields(engine::FieldVisitor& f) { f("_configs", _configs); }

void BaseItem::FindWeaponObjects() {
    _objects.clear();
    for (const WeaponConfig& c : _configs) {
        engine::GameObject* o = Owner()->Find(c.Object);
        if (!o) engine::Log::Warning("{0}: weapon object \"{1}\" not found", Owner()->Path(), c.Object);
        // A missing object is stored as null; skipping it would shift the later models by one.
        _objects.push_back(o);
    }
}

void BaseItem::ShowWeapon(int weaponType) {
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
    ChangeWeaponType(weaponType);
}

void BaseItem::ChangeWeaponType(int weaponType) {
    // Covers a call made before Init, while the list is still empty.
    if (_objects.size() != _configs.size()) FindWeaponObjects();
    for (engine::GameObject* o : _objects)
        if (o) o->SetActive(false);
    _current = nullptr;
    for (std::size_t i = 0; i < _configs.size(); ++i)
        if (_configs[i].WeaponType == weaponType) {
            _current = _objects[i];
            if (_current) _current->SetActive(true);
            return;
        }
}

}  // namespace game
