#pragma once
// Deferred calls measured in game time. At most one call fires per frame: the oldest due
// one reached in the walk; entries after it are not counted down in that frame. The state is
// global to the process; the level flow clears it when a level is destroyed or restarted.
#include <vector>

#include "game/base/IInvoke.h"
#include "game/base/InvokeCallback.h"

namespace game {

class InvokeSystem {
public:
    struct InvokeClass {
        InvokeCallback Callback;
        float Time = 0;
        IInvoke* Owner = nullptr;
        unsigned long long Serial = 0;  // tells apart equal calls when one fires
    };

    static void StartInvoke(InvokeCallback method, float time, bool checkExisting = false, IInvoke* owner = nullptr);
    static void CancelInvoke(const InvokeCallback& method, bool all = false);
    static void CancelInvoke(const IInvoke* owner, bool all = false);
    static void Clear();
    static void Tick(float deltaTime);

    static const std::vector<InvokeClass>& Pending() { return Calls(); }

private:
    static std::vector<InvokeClass>& Calls();
};

}  // namespace game
