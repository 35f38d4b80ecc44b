#pragma once
// Keeps the preferences in memory only (tests, runs that must leave no file behind).
#include "engine/prefs/IPrefsBackend.h"

namespace engine {

class MemoryPrefsBackend : public IPrefsBackend {
public:
    MemoryPrefsBackend() = default;
    explicit MemoryPrefsBackend(Entries initial) : _stored(std::move(initial)) {}
    Entries Load() override { return _stored; }
    bool Save(const Entries& entries) override {
        _stored = entries;
        ++_saves;
        return true;
    }
    std::string Describe() const override { return "memory"; }

    const Entries& Stored() const { return _stored; }
    int SaveCount() const { return _saves; }

private:
    Entries _stored;
    int _saves = 0;
};

}  // namespace engine
