#pragma once
// A place where idle workers or assistants wait.
#include <cstdint>

namespace game {

class AIAssistant;

enum class WaitingType : std::int32_t { Assistant = 0, Worker = 1 };

class IWaitingPoint {
public:
    virtual ~IWaitingPoint() = default;
    virtual WaitingType WaitingPointType() const = 0;
    virtual void SetIsFreePointForWorker(bool free) = 0;
    virtual void SetIsFreePointForAssistant(bool free) = 0;
    virtual AIAssistant* CurrentAssistant() const = 0;
};

}  // namespace game
