// Instantiating a compiled template: a 50-object station tree (one root, 49 children, two
// components each, fields and references), as a level or a pool would copy it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateLibrary.h"

namespace {
using namespace engine;

// The names given to the visitor are the keys used in the text of FiftyObjects; rename one and the
// other must follow.
struct BenchZone : Component {
    float _radius = 0;
    Vec3 _offset{0};
    void DescribeFields(FieldVisitor& f) override {
        f("_radius", _radius);
        f("_offset", _offset);
    }
};
struct BenchPoint : Component {
    int _type = 0;
    float _price = 0;
    std::string _label;
    // References to other components, written in the text as "ref" objects, beside the plain
    // values above.
    BenchZone* _zone = nullptr;
    std::vector<BenchPoint*> _deps;
    void DescribeFields(FieldVisitor& f) override {
        f("_type", _type);
        f("_price", _price);
        f("_label", _label);
        f("_zone", _zone);
        f("_deps", _deps);
    }
};

// Builds the template text by hand. The root carries one BenchPoint and each of the 49 children a
// BenchZone and a BenchPoint, 99 components in all.
std::string FiftyObjects() {
    std::string s = R"({"components": [{"type": "BenchPoint", "_label": "root"}], "children": [)";
    for (int i = 0; i < 49; ++i) {
        std::string n = "P" + std::to_string(i);
        if (i) s += ",";
        // For i = 3 this writes child "P3" at [3, 0, 2], whose _zone refers to "P3" itself, the
        // object that holds its BenchZone.
        s += R"({"name": ")" + n + R"(", "position": [)" + std::to_string(i) + R"(, 0, 2], "rotation": [0, 90, 0],)" +
             R"("components": [{"type": "BenchZone", "_radius": 1.5, "_offset": [0, 1, 0]},)" +
             R"({"type": "BenchPoint", "_type": 7, "_price": 100, "_label": "gun", "_zone": {"ref": ")" + n +
             R"("}, "_deps": [{"ref": "."}]}]})";
    }
    return s + "]}";
}

// Member order matters: the library is constructed with the registry, so the registry has to come
// first. The tree points at what the library returned, so it is used only while the fixture lives.
struct Fixture {
    ComponentRegistry registry;
    TemplateLibrary library{"", registry};
    Container container;
    Scene scene;
    GameObject* parent;
    const Template* tree;
    Fixture() {
        // Both types are registered before Add is given a text that names them.
        REGISTER_COMPONENT(registry, BenchZone);
        REGISTER_COMPONENT(registry, BenchPoint);
        tree = &library.Add("bench/fifty", FiftyObjects());
        parent = scene.Create("parent");
    }
};

void BM_TemplateInstantiate50(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        GameObject* copy = f.tree->Instantiate(f.parent, f.container);
        benchmark::DoNotOptimize(copy);
        state.PauseTiming();
        // Destroyed at once and off the clock, so copies do not pile up under the parent and each
        // pass starts from the same scene.
        f.scene.DestroyImmediate(copy);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(f.tree->ObjectCount());
}
BENCHMARK(BM_TemplateInstantiate50)->Unit(benchmark::kMicrosecond);

// Instantiate and destroy together, without the timer pauses.
void BM_TemplateInstantiateDestroy50(benchmark::State& state) {
    // Pausing and resuming the timer has a cost of its own, which can colour a figure in
    // microseconds; this loop does without it and pays for the destruction instead.
    Fixture f;
    for (auto _ : state) {
        GameObject* copy = f.tree->Instantiate(f.parent, f.container);
        f.scene.DestroyImmediate(copy);
    }
}
BENCHMARK(BM_TemplateInstantiateDestroy50)->Unit(benchmark::kMicrosecond);

void BM_TemplateCompile50(benchmark::State& state) {
    ComponentRegistry registry;
    REGISTER_COMPONENT(registry, BenchZone);
    REGISTER_COMPONENT(registry, BenchPoint);
    // Built once outside the loop, so assembling the string is not timed.
    std::string text = FiftyObjects();
    for (auto _ : state) {
        // A new library each pass means the name is never already present when Add runs; its
        // construction and destruction are therefore part of the time.
        TemplateLibrary library("", registry);
        benchmark::DoNotOptimize(&library.Add("bench/fifty", text));
    }
}
BENCHMARK(BM_TemplateCompile50)->Unit(benchmark::kMicrosecond);
}  // namespace
