#pragma once
// A bin. When the player walks in, everything the player carries (money too) is thrown in,
// top first, one item every 0.1 s, and disappears on arrival. Leaving does not stop it.
// The bin has no price, level or dependencies: the base set-up is not run.
#include "engine/routine/RoutineHandle.h"
#include "game/items/IStorage.h"
#include "game/points/BasePointView.h"

namespace engine {
class ClipPlayer;
class Routine;
class RoutineRunner;
}  // namespace engine

namespace game {

class CollectableItemsFactory;
class InteractiveView;

class TrashPointView : public BasePointView, public IStorage {
public:
    static constexpr float DropInterval = 0.1f;

    void SetConfig(const BasePointConfig* config) override;
    void TearDown() override;
    bool IsEmptying() const { return _emptying.IsRunning(); }

    ItemStorageType StorageType() const override { return _storageType; }
    void SetStorageType(ItemStorageType type) override { _storageType = type; }
    engine::Transform* Transform() const override { return _transform; }
    void SetTransform(engine::Transform* transform) override { _transform = transform; }
    engine::Transform* ItemsContainer() const override { return _itemsContainer; }
    void SetItemsContainer(engine::Transform* container) override { _itemsContainer = container; }
    engine::Transform* MoneyContainer() const override { return nullptr; }
    void SetMoneyContainer(engine::Transform*) override {}
    int Columns() const override { return _columns; }
    void SetColumns(int columns) override { _columns = columns; }
    int Rows() const override { return _rows; }
    void SetRows(int rows) override { _rows = rows; }

    void Construct(engine::Container& container) override;
    // The base fields and _inputPoint, _animation, Columns, Rows.
    void DescribeFields(engine::FieldVisitor& f) override;

private:
    static engine::Routine Empty(TrashPointView* self);

    CollectableItemsFactory* _items = nullptr;
    engine::RoutineRunner* _routines = nullptr;

    InteractiveView* _inputPoint = nullptr;
    engine::ClipPlayer* _animation = nullptr;

    ItemStorageType _storageType = ItemStorageType::Center;
    engine::Transform* _transform = nullptr;
    engine::Transform* _itemsContainer = nullptr;
    int _columns = 1;
    int _rows = 1;
    engine::RoutineHandle _emptying;
    engine::ScopedSubscription _enter;
};

}  // namespace game
