/*
 * Holds two sets of layout values: those read from the template and the working ones that the
 * setters change and the getters return. RestoreLayout overwrites the working set, discarding
 * changes made through the setters.
 */
#include "game/items/PointStorageView.h"

#include "engine/core/Container.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "game/items/CollectableItem.h"
#include "game/items/CollectableItemsFactory.h"

namespace game {

void PointStorageView::DescribeFields(engine::FieldVisitor& f) {
    f.Enum("_paramType", _paramType);
    f.Enum("_storageType", _storageType);
    f("_inputItemContainer", _inputItemContainer);
    f("_inputStorageRows", _inputStorageRows);
    f("_inputStorageColumns", _inputStorageColumns);
}

void PointStorageView::Construct(engine::Container& container) { _items = container.Resolve<CollectableItemsFactory>(); }

// The money container has no template value and is left as it is, so one given through
// SetMoneyContainer survives a restore.
void PointStorageView::RestoreLayout() {
    _type = _storageType;
    _transform = &GetTransform();
    _itemsContainer = _inputItemContainer ? _inputItemContainer : &GetTransform();
    _columns = _inputStorageColumns;
    _rows = _inputStorageRows;
}

void PointStorageView::RemoveItems() {
    if (!_items) return;
    for (CollectableItem* item : _items->GetParentItems(this)) _items->RemoveItem(item);
}

}  // namespace game
