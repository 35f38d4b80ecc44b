/*
 * Fills a sequence's timeline by turning each call into a start time and handing the placement to
 * the TweenManager that owns the sequence. Each call first checks that the sequence can still be
 * filled, and calls that take a tween then check that tween, so a refusal places nothing. Start
 * times come from two values in the sequence's slot: its duration, which is the current end, and
 * lastInsert, which is where Join places. Each call returns the same handle, so a chain goes on
 * after a refusal.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenSlot.h"

namespace engine {

using Slot = TweenInternals::Slot;

namespace {

// The sequence's slot when it may still be filled; warns when it may not.
Slot* Open(TweenManager* m, const Sequence& seq, const char* what) {
    Slot* q = TweenInternals::Resolve(m, seq);
    // A handle that no longer resolves ends the call here without this function's warning.
    if (!q) return nullptr;
    if (q->Locked()) {
        Log::Warning("Sequence: cannot {0} once the sequence has started or sits in another sequence", what);
        return nullptr;
    }
    return q;
}

// The tween's slot when it may join this sequence; an empty handle (a tween that was never
// made, such as one on a missing transform) is skipped without a word.
Slot* Accept(TweenManager* m, const Slot* q, const Tween& t, const char* what) {
    if (t == Tween{}) return nullptr;
    Slot* c = TweenInternals::Resolve(m, t);
    if (!c) {
        Log::Warning("Sequence: cannot {0} a tween that has ended or belongs to another manager", what);
        return nullptr;
    }
    // Tested apart from Locked(), because a sequence that has passed Open is not locked and would
    // otherwise be accepted into itself.
    if (c == q) {
        Log::Warning("Sequence: cannot {0} a sequence to itself", what);
        return nullptr;
    }
    if (c->Locked()) {
        Log::Warning("Sequence: cannot {0} a tween that has started or sits in a sequence", what);
        return nullptr;
    }
    return c;
}

}  // namespace

Sequence Sequence::Append(Tween t) const {
    TweenManager* m = Manager();
    if (Slot* q = Open(m, *this, "Append"))
        if (Accept(m, q, t, "Append")) m->Place(_index, t._index, q->duration);
    return *this;
}

Sequence Sequence::Join(Tween t) const {
    TweenManager* m = Manager();
    if (Slot* q = Open(m, *this, "Join"))
        if (Accept(m, q, t, "Join")) m->Place(_index, t._index, q->lastInsert);
    return *this;
}

Sequence Sequence::Insert(float atTime, Tween t) const {
    TweenManager* m = Manager();
    if (Slot* q = Open(m, *this, "Insert"))
        if (Accept(m, q, t, "Insert")) m->Place(_index, t._index, std::max(0.0f, atTime));
    // A negative time counts as 0.
    return *this;
}

Sequence Sequence::Prepend(Tween t) const {
    TweenManager* m = Manager();
    if (Slot* q = Open(m, *this, "Prepend"))
        if (Slot* c = Accept(m, q, t, "Prepend")) {
            // Makes room for all the loops plus the delay: delay 0.5, duration 1 and 3 loops shift
            // the rest by 3.5. Endless loops (-1) count as one. The shift comes before Place so
            // the new tween itself stays at the start.
            m->Shift(_index, c->delay + c->duration * static_cast<float>(std::max(1, c->loops)));
            m->Place(_index, t._index, 0.0f);
        }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (Slot* q = Open(Manager(), *this, "AppendInterval")) {
        // Taken before the duration grows, so a following Join starts with the gap: after
        // AppendInterval(1) on a 2 second sequence it starts at 2, not 3.
        q->lastInsert = q->duration;
        q->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    TweenManager* m = Manager();
    if (Slot* q = Open(m, *this, "PrependInterval")) {
        m->Shift(_index, std::max(0.0f, seconds));
        // A following Join then starts at 0, together with the new gap.
        q->lastInsert = 0.0f;
    }
    return *this;
}

Sequence Sequence::AppendCallback(Callback callback) const {
    TweenManager* m = Manager();
    if (Slot* q = Open(m, *this, "AppendCallback")) m->PlaceCallback(_index, q->duration, std::move(callback));
    return *this;
}

// Adds no time and pushes nothing back. A refusal is logged under the name InsertCallback.
Sequence Sequence::PrependCallback(Callback callback) const { return InsertCallback(0.0f, std::move(callback)); }

Sequence Sequence::InsertCallback(float atTime, Callback callback) const {
    TweenManager* m = Manager();
    if (Open(m, *this, "InsertCallback")) m->PlaceCallback(_index, atTime, std::move(callback));
    return *this;
}

}  // namespace engine
