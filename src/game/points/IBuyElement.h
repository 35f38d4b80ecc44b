#pragma once
// Something a buy spot switches on: a source, the conveyor, a workshop, a waiting spot...
//   Buy()     marks it bought, shows it and starts its work;
//   Block()   pauses its work and hides it;
//   Restore() what Buy() does, for a station restored from the save.
//
// A station that is also a BasePointView has BasePointView::Buy(type, value) beside Buy():
// write `using BasePointView::Buy;` in the class so that neither hides the other. One
// Block() override serves both bases.
namespace game {

class IBuyElement {
public:
    virtual ~IBuyElement() = default;
    virtual void Buy() = 0;
    virtual void Block() = 0;
    virtual void Restore() = 0;
};

}  // namespace game
