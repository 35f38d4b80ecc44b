#pragma once
// A record the balance import fills from sheets; OnParsed runs once it is filled, to tidy
// what the sheets leave rough. The game itself never calls it.
namespace game {

class IParsable {
public:
    virtual ~IParsable() = default;
    virtual void OnParsed() = 0;
};

}  // namespace game
