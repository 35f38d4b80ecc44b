#pragma once
// The item store of a station or a unit: a holder whose layout and container are set in
// the template.
//
//   {"type": "PointStorageView", "_paramType": 5, "_storageType": 1,
//    "_inputItemContainer": {"ref": "Stack"}, "_inputStorageRows": 2, "_inputStorageColumns": 3}
#include "engine/scene/Component.h"
#include "game/base/IInvoke.h"
#include "game/economy/GameParamType.h"
#include "game/items/IStorage.h"

namespace game {

class CollectableItemsFactory;

class PointStorageView : public engine::Component, public IStorage, public IInvoke {
public:
    void Construct(engine::Container& container) override;
    // RestoreLayout, once the template has written the fields.
    void Init() override { RestoreLayout(); }
    // Copies the template's values into the holder properties (a station does it again for
    // each configuration). Without a container the items hang under the store's own object.
    void RestoreLayout();

    // The kind of item the store is meant for.
    GameParamType ParamType() const { return _paramType; }
    void SetStorageParamType(GameParamType type) { _paramType = type; }
    // Returns every item held here to the pool, without the despawn event.
    void RemoveItems();

    ItemStorageType StorageType() const override { return _type; }
    void SetStorageType(ItemStorageType type) override { _type = type; }
    engine::Transform* Transform() const override { return _transform; }
    void SetTransform(engine::Transform* transform) override { _transform = transform; }
    engine::Transform* ItemsContainer() const override { return _itemsContainer; }
    void SetItemsContainer(engine::Transform* container) override { _itemsContainer = container; }
    engine::Transform* MoneyContainer() const override { return _moneyContainer; }
    void SetMoneyContainer(engine::Transform* container) override { _moneyContainer = container; }
    int Columns() const override { return _columns; }
    void SetColumns(int columns) override { _columns = columns; }
    int Rows() const override { return _rows; }
    void SetRows(int rows) override { _rows = rows; }

    void DescribeFields(engine::FieldVisitor& f) override;

private:
    // Template values.
    GameParamType _paramType = GameParamType::None;
    ItemStorageType _storageType = ItemStorageType::None;
    engine::Transform* _inputItemContainer = nullptr;
    int _inputStorageRows = 0;
    int _inputStorageColumns = 0;

    CollectableItemsFactory* _items = nullptr;

    // Holder properties.
    ItemStorageType _type = ItemStorageType::None;
    engine::Transform* _transform = nullptr;
    engine::Transform* _itemsContainer = nullptr;
    engine::Transform* _moneyContainer = nullptr;
    int _columns = 0;
    int _rows = 0;
};

}  // namespace game
