#pragma once
// A workshop: each work cycle of an assistant working there makes one item.
namespace game {

class IResourcesProcessing {
public:
    virtual ~IResourcesProcessing() = default;
    virtual void TrySpawnItem() = 0;
};

}  // namespace game
