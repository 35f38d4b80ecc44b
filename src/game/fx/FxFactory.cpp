#include "game/fx/FxFactory.h"

#include <algorithm>

#include "engine/core/Container.h"
#include "engine/pool/ScenePools.h"
#include "engine/scene/GameObject.h"
#include "game/core/InvokeSystem.h"
#include "game/core/LevelSystem.h"
#include "game/fx/UniversalFx.h"

namespace game {

namespace {
const char kRemoveKey = 0;  // tells the removal calls apart from other calls on the factory
}

void FxFactory::Construct(engine::Container& c) {
    auto* pools = c.Resolve<engine::ScenePools>();
    Construct(pools ? pools->Find("UniversalFx") : nullptr, c.Resolve<LevelSystem>());
}

void FxFactory::Construct(Pool* pool, LevelSystem* levels) {
    _pool = pool;
    _destroyLevel.Reset();
    _playLevel.Reset();
    if (!levels) return;
    _destroyLevel = levels->OnDestroyLevel.Subscribe([this] { OnDestroyLevel(); });
    // The pool is sized for the level by then: room for each of its effects out at once.
    _playLevel = levels->OnPlayLevel.Subscribe([this] {
        if (_pool) _live.reserve(_pool->TotalCount());
    });
}

UniversalFx* FxFactory::PlayFx(FXType fxType, float time, const engine::Vec3& position, const engine::Vec3& rotation,
                               engine::Transform* parent) {
    auto* fx = _pool ? dynamic_cast<UniversalFx*>(_pool->Spawn()) : nullptr;
    if (!fx) return nullptr;
    fx->Select(fxType);
    engine::Transform& t = fx->GetTransform();
    t.SetPosition(position);
    t.SetEulerAngles(rotation);
    if (parent) fx->Owner()->SetParent(parent->Owner(), true);
    fx->Play();
    engine::WeakRef<UniversalFx> ref(fx);
    std::erase_if(_live, [](const engine::WeakRef<UniversalFx>& r) { return !r; });
    _live.push_back(ref);
    InvokeSystem::StartInvoke(InvokeCallback::Bind(this, &kRemoveKey, [this, ref] { RemoveFx(ref); }), time);
    return fx;
}

void FxFactory::RemoveFx(const engine::WeakRef<UniversalFx>& fx) {
    UniversalFx* live = fx.Get();
    if (!live || !_pool || live->Owner()->IsDestroyed()) return;
    _pool->Despawn(live);
}

void FxFactory::OnDestroyLevel() {
    // The level change drops the pending returns; without this the effects would stay out.
    auto live = std::move(_live);
    _live.clear();
    for (auto& fx : live) RemoveFx(fx);
}

std::size_t FxFactory::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(_live.begin(), _live.end(), [](const auto& r) { return bool(r); }));
}

}  // namespace game
