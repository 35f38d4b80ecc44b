#pragma once
// Owns and advances every tween. One instance belongs to whoever runs the frame:
//   Update(scaled, unscaled)        once per frame: the default group;
//   ManualUpdate(scaled, unscaled)  whenever the game's frame loop wants: the manual group
//                                   (tweens made with SetUpdate(UpdateType::Manual)).
// Tweens are made through the Tween / Sequence functions, which use Current(): the first
// manager built becomes current, MakeCurrent() switches, and destroying the current one
// leaves none. Destroying a manager ends its tweens without running their callbacks. Tween storage is pooled: slots are reused with a new generation, so steady
// play does not allocate (growth happens only past the largest number of tweens seen).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

struct TweenInternals;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager* Current();
    void MakeCurrent();

    void Update(float scaledDt, float unscaledDt);
    void ManualUpdate(float scaledDt, float unscaledDt);

    int KillTarget(TweenTarget target, bool complete = false);
    bool IsTweening(TweenTarget target) const;
    int KillAll(bool complete = false);

    // Live tweens and sequences, not counting those placed inside a sequence.
    std::size_t ActiveCount() const;
    // The ease of new tweens that set none (sequences always start Linear).
    void SetDefaultEase(Ease ease) { _defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease; }
    Ease DefaultEase() const { return _defaultEase; }
    // Tween slots made so far (the pool's size): it grows only past the most tweens alive within
    // one frame.
    std::size_t Capacity() const { return _slotCount; }
    // Makes room for this many tweens ahead of play.
    void Reserve(std::size_t count);

private:
    friend class Tween;
    friend class Sequence;
    friend struct TweenInternals;
    struct Slot;
    enum class Kind : std::uint8_t;

    static TweenManager* FromSerial(std::uint32_t serial);

    Slot* Resolve(const Tween& t) const;
    Slot& At(std::uint32_t index) const;
    Tween Handle(std::uint32_t index) const;
    std::uint32_t Create(Kind kind, bool topLevel);
    Tween CreateTransform(Kind kind, Transform* t, const Vec4& to, float duration, std::uint8_t axes);

    void UpdateGroup(UpdateType group, float scaledDt, float unscaledDt);
    void AdvanceTop(std::uint32_t index, float dt);
    void Startup(Slot& s);
    bool TargetAlive(const Slot& s) const;
    float Eased(const Slot& s, float pos) const;
    void Apply(Slot& s, int loop, float pos);
    // Moves a sequence to (loop, pos), playing every boundary on the way.
    bool SequenceGoto(std::uint32_t index, int loop, float pos, bool silent);
    bool SequenceRender(std::uint32_t index, int loop, float pos, bool silent);
    bool SequencePass(std::uint32_t index, float from, float to, bool silent);
    bool SequenceRewind(std::uint32_t index);
    bool ChildGoto(std::uint32_t index, float time, bool silent);
    bool Complete(std::uint32_t index);
    void Finish(std::uint32_t index);
    void KillSlot(std::uint32_t index, bool complete);
    void MarkDead(std::uint32_t index, bool fireOnKill);
    void Flush();
    // Sequence building (Sequence.cpp checks the handles first).
    void Place(std::uint32_t sequence, std::uint32_t child, float at);
    void PlaceCallback(std::uint32_t sequence, float at, Tween::Callback callback);
    void Shift(std::uint32_t sequence, float by);

    static constexpr std::uint32_t ChunkShift = 8;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkShift;

    std::uint32_t _serial;
    Ease _defaultEase = Ease::OutQuad;
    // Fixed-size blocks never move, so a slot stays put while its own callback creates more.
    std::vector<std::unique_ptr<Slot[]>> _chunks;
    std::uint32_t _slotCount = 0;
    std::vector<std::uint32_t> _free;
    std::vector<std::uint32_t> _active;  // top-level tweens in creation order (may hold stale ones)
    std::vector<std::uint32_t> _dead;    // killed, reclaimed by the next Flush
    std::vector<std::vector<std::uint32_t>> _spareChildren;  // lists of ended sequences, kept for new ones
    std::vector<std::uint32_t> _scratch;  // working room of the sequences' sorts
    int _depth = 0;                      // > 0 while updating: reclaiming waits
};

}  // namespace engine
