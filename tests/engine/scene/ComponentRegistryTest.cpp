#include <gtest/gtest.h>

#include <typeinfo>

#include "engine/scene/ComponentRegistry.h"

namespace registry_probe {
struct IStation {
    virtual ~IStation() = default;
};
namespace inner {
struct Pad {};
}  // namespace inner
template <class T>
struct Box {};
}  // namespace registry_probe
struct Loose {};

// A type the data asks for but no registration names (an interface) is called by its class
// name in the message, without its namespaces.
TEST(ComponentRegistry, AnUnregisteredTypeIsNamedByItsClassAlone) {
    engine::ComponentRegistry r;
    EXPECT_EQ(r.NameOf(typeid(registry_probe::IStation)), "IStation");
    EXPECT_EQ(r.NameOf(typeid(registry_probe::inner::Pad)), "Pad");
    EXPECT_EQ(r.NameOf(typeid(Loose)), "Loose");
    EXPECT_FALSE(r.NameOf(typeid(registry_probe::Box<int>)).empty()) << "another form is given as it is";
}
