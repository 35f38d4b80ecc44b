/*
 * Builds object trees from JSON templates and checks the result against values written out by
 * hand. The fixture fills a registry with small test components and points a library at the test
 * data directory; each test then loads a template by id and copies it into a scene, or expects a
 * DataError whose single line names the file and the place in it. Temporary files and texts added
 * straight to the library cover the depth and range limits. The last tests sort loaded templates
 * into a catalogue keyed by the type of their main component.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateCatalogue.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/templates/TemplateTestComponents.h"
#include "support/TempDataDir.h"

using namespace tpl;

namespace {
// Members are destroyed in reverse order of declaration: the container goes first, then the scene
// with its components, then the library and the registry. Keep `registry` above `library`, whose
// constructor takes it.
class Templates : public ::testing::Test {
protected:
    // The registry is still empty when the library receives it. The types are added in the body,
    // which is early enough because nothing is loaded until a test runs.
    Templates() : library(STACKADE_TEST_DATA_DIR "/templates", registry) {
        RegisterTestComponents(registry);
        // Recorder::Construct resolves this service and writes its value, which is where the ":42"
        // in the expected hook logs comes from.
        container.Emplace<Service>();
        // The log is one static shared by every test in the process, so entries left by an earlier
        // test would otherwise show up here.
        HookLog().clear();
    }
    // Each call creates a new "parent" object, so copies made in one test never become siblings.
    // An empty `name` or `active` leaves the template's own setting in place. A refused template
    // throws out of Load and fails the test.
    GameObject* Make(const std::string& id, std::optional<std::string> name = {}, std::optional<bool> active = {}) {
        return library.Load(id).Instantiate(scene.Create("parent"), container, std::move(name), active);
    }
    // Turns a load into comparable text: the message of the DataError, or "(loaded)" when nothing
    // was thrown. Other exceptions pass through and fail the test.
    std::string ErrorOf(const std::string& id) {
        try {
            library.Load(id);
        } catch (const DataError& e) {
            return e.what();
        }
        return "(loaded)";
    }

    ComponentRegistry registry;
    TemplateLibrary library;
    Scene scene;
    Container container;
};

void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST_F(Templates, BuildsTreeWithTransformsFieldsAndReferences) {
    GameObject* root = Make("tree");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "Root");
    EXPECT_EQ(root->Parent()->Name(), "parent");
    EXPECT_TRUE(root->ActiveInHierarchy());
    ExpectNear(root->GetTransform().LocalPosition(), {1, 2, 3});
    ExpectNear(root->GetTransform().LocalEulerAngles(), {0, 90, 0});
    // These three values explain the world position checked next: the scale of 2 turns the child's
    // 5 into 10, the 90 degree turn points it along +X, and the root's own x of 1 makes it 11.
    ExpectNear(root->GetTransform().LocalScale(), {2, 2, 2});
    // The parent's rotation and scale carry into the child: local (0, 0, 5) lands on +X.
    ExpectNear(root->Find("Spawn")->GetTransform().Position(), {11, 2, 3});
    ASSERT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(root->Child(0)->Name(), "Area");
    EXPECT_FALSE(root->Find("Area/Marker")->ActiveSelf());

    auto* s = root->GetComponent<Station>();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->_price, 12.5f);
    EXPECT_EQ(s->_count, 3);
    EXPECT_TRUE(s->_on);
    EXPECT_EQ(s->_label, "hello");
    EXPECT_EQ(s->_size, Vec2(1, 2));
    EXPECT_EQ(s->_offset, Vec3(0, 4, 0));
    EXPECT_EQ(s->_color, Vec4(0.1f, 0.2f, 0.3f, 1));
    ExpectNear(math::ToEuler(s->_turn), {0, 90, 0});
    EXPECT_EQ(s->_kind, Kind::Gun);
    EXPECT_FLOAT_EQ(s->_config.Price, 4);
    EXPECT_EQ(s->_config.Levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(s->_tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(s->_kinds, (std::vector<Kind>{Kind::None, Kind::Gun}));

    GameObject* area = root->Find("Area");
    EXPECT_EQ(s->_zone, area->GetComponent<BigZone>());  // picked by exact type
    EXPECT_EQ(s->_anyZone, area->Components()[0].get());  // first that is a Zone
    EXPECT_FLOAT_EQ(area->GetComponent<BigZone>()->_radius, 2);
    EXPECT_EQ(area->GetComponent<BigZone>()->_extra, 5);
    EXPECT_EQ(s->_spawn, &root->Find("Spawn")->GetTransform());
    EXPECT_EQ(s->_marker, root->Find("Area/Marker"));
    // The first entry is the station itself, and the null entry keeps its slot in the list instead
    // of being dropped.
    EXPECT_EQ(s->_deps, (std::vector<Station*>{s, nullptr}));
    ASSERT_EQ(s->_buyables.size(), 1u);
    // IBuy is not a Component but a second base of Gate, so the expected pointer is found by a
    // cast from the Gate rather than by comparing component addresses.
    EXPECT_EQ(s->_buyables[0], dynamic_cast<IBuy*>(root->Find("Area/Inner")->GetComponent<Gate>()));
    EXPECT_EQ(s->_points, (std::vector<Transform*>{&root->Find("Spawn")->GetTransform(), &area->GetTransform()}));

    // A second copy is independent and points into itself.
    GameObject* again = Make("tree", "Copy", false);
    EXPECT_EQ(again->Name(), "Copy");
    EXPECT_FALSE(again->ActiveSelf());
    // References are resolved anew for each copy. A pointer shared with the first tree would fail
    // here.
    EXPECT_EQ(again->GetComponent<Station>()->_zone, again->Find("Area")->GetComponent<BigZone>());
}

TEST_F(Templates, ConstructsAllThenInitsAllInHierarchyOrderThenEnables) {
    GameObject* root = Make("order");
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"C:a>d:42", "C:b:42", "C:c:42", "C:d:42", "C:e:42", "I:a", "I:b",
                                                   "I:c", "I:d", "I:e", "E:a", "E:b", "E:c", "E:d"}));
    HookLog().clear();
    GameObject* off = Make("order", {}, false);
    // Five recorders with two hooks each make the 10 entries.
    EXPECT_EQ(HookLog().size(), 10u);  // Construct and Init, no OnEnable
    HookLog().clear();
    // Switching the copy on later runs only OnEnable; Construct and Init must not run a second
    // time.
    off->SetActive(true);
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"E:a", "E:b", "E:c", "E:d"}));
    EXPECT_NE(root, off);
}

TEST_F(Templates, NestedTemplatesTakeOverridesAndStayIndependent) {
    GameObject* level = Make("levels/level1");
    ASSERT_EQ(level->ChildCount(), 4u);
    EXPECT_EQ(level->GetComponent<Level>()->_spawn, &level->Find("Spawn")->GetTransform());

    GameObject* a = level->Find("GunA");
    GameObject* b = level->Find("GunB");
    ASSERT_TRUE(a && b);
    auto* sa = a->GetComponent<Station>();
    auto* sb = b->GetComponent<Station>();
    // GunA keeps the price of 100 that the gun template has on its own, while GunB's copy is
    // overridden to 50.
    EXPECT_FLOAT_EQ(sa->_price, 100);
    EXPECT_FLOAT_EQ(sb->_price, 50);
    EXPECT_EQ(sb->_label, "Gun");  // not overridden: kept from the nested template
    ExpectNear(a->GetTransform().LocalPosition(), {5, 0, 0});
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    // Each gun must point at the zone inside its own copy. Mixing up the two copies would show
    // here, as both have a child named "Zone".
    EXPECT_EQ(sa->_zone, a->Find("Zone")->GetComponent<Zone>());
    EXPECT_EQ(sb->_zone, b->Find("Zone")->GetComponent<Zone>());
    EXPECT_FLOAT_EQ(sa->_zone->_radius, 1.5f);
    // The override reaches an object below the nested root and changes only GunB; GunA stays at
    // 1.5.
    EXPECT_FLOAT_EQ(sb->_zone->_radius, 3);
    ExpectNear(b->Find("Zone")->GetTransform().LocalScale(), {2, 2, 2});
    ExpectNear(b->Find("Zone")->GetTransform().LocalPosition(), {0, 0, 1});
    // An override can also point out of its own copy, here from GunB to the station of its sibling
    // GunA.
    EXPECT_EQ(sb->_deps, (std::vector<Station*>{sa}));
    ASSERT_EQ(b->ChildCount(), 2u);
    // A child added by the outer template comes after those the nested template brings, so Zone
    // stays at index 0.
    EXPECT_EQ(b->Child(1)->Name(), "Extra");
    EXPECT_EQ(level->Find("Last")->GetComponent<Station>()->_zone, sb->_zone);

    // The nested template itself is untouched by the overrides.
    GameObject* gun = Make("stations/Gun");
    EXPECT_EQ(gun->Name(), "Gun");
    EXPECT_FLOAT_EQ(gun->GetComponent<Station>()->_price, 100);
    EXPECT_FLOAT_EQ(gun->Find("Zone")->GetComponent<Zone>()->_radius, 1.5f);
    EXPECT_TRUE(gun->GetComponent<Station>()->_deps.empty());
}

TEST_F(Templates, RefusesBadFilesWithOneLineNamingFileAndPlace) {
    // `id` is what gets loaded and `file` is where the fault is written. They differ when the
    // fault sits in a template that the loaded one copies, as with "bad/nested_bad" and
    // "bad/wrong_type".
    struct Case {
        const char* id;
        const char* file;  // the file the line names
        const char* rest;  // what follows "file: "
    };
    const Case cases[] = {
        {"bad/malformed", "bad/malformed", "line 4, column 1: malformed JSON"},
        {"bad/unknown_type", "bad/unknown_type", "components[0].type: unknown component type \"Nope\""},
        {"bad/unknown_field", "bad/unknown_field", "children[1].components[0].Station._prise: unknown field"},
        {"bad/wrong_type", "bad/wrong_type",
         "children[2].components[0].Station._price: expected a number, found a text"},
        {"bad/unknown_member", "bad/unknown_member", "chlidren: unknown field"},
        {"bad/wrong_enum", "bad/wrong_enum",
         "components[0].Station._kind: expected a whole number, found a fractional number"},
        {"bad/bad_record", "bad/bad_record", "components[0].Station._config.Prise: unknown field"},
        {"bad/ref_nowhere", "bad/ref_nowhere", "components[0].Station._zone: no object \"Nowhere\" in this template"},
        {"bad/ref_no_component", "bad/ref_no_component", "components[0].Station._zone: object \"Empty\" has no Zone"},
        {"bad/ref_wrong_component", "bad/ref_wrong_component", "components[0].Station._zone: Station is not a Zone"},
        {"bad/ref_not_reference", "bad/ref_not_reference",
         "components[0].Station._deps[1]: expected a reference {\"ref\": \"Path\"} or null, found a text"},
        {"bad/missing_template", "bad/missing_template", "children[0].template: unknown template \"bad/none\""},
        {"bad/escaping_id", "bad/escaping_id", "children[0].template: \"../tree\" is not a template id"},
        {"bad/override_path", "bad/override_path",
         "children[0].overrides.Zon: no object \"Zon\" in template \"stations/Gun\""},
        {"bad/override_missing_component", "bad/override_missing_component",
         "children[0].components[0].type: object \"Gun\" has no further Zone to override"},
        {"bad/main_absent", "bad/main_absent", "main: the root object has no Zone"},
        // A fault inside a nested template names that template's file.
        {"bad/nested_bad", "bad/wrong_type",
         "children[2].components[0].Station._price: expected a number, found a text"},
        {"cycle/a", "cycle/b", "children[0].children[0].template: template cycle: cycle/a -> cycle/b -> cycle/a"},
        // A number no double holds is placed in the file it is written in, not in the copy.
        {"bad/overflow", "bad/overflow", "line 2, column 48: the number 1e400 is out of range"},
        {"bad/nested_overflow", "bad/overflow", "line 2, column 48: the number 1e400 is out of range"},
    };
    for (const Case& c : cases) {
        std::string expected = library.FileOf(c.file) + ": " + c.rest;
        std::string got = ErrorOf(c.id);
        // rfind with position 0 is a prefix test, so a message may carry further detail after the
        // expected text.
        EXPECT_EQ(got.rfind(expected, 0), 0u) << c.id << "\n got: " << got << "\nwant: " << expected;
        EXPECT_EQ(got.find('\n'), std::string::npos) << got;
        // Loads the same id a second time. A failed load that left a half-built entry behind would
        // answer "(loaded)" or a different line.
        EXPECT_EQ(ErrorOf(c.id), got) << "a refused template answers the same line again";
    }
    LogCapture log;
    // Unlike Load, this call does not throw: it logs one error and returns null. The capture
    // starts after the loop above, so only this call is counted.
    EXPECT_EQ(library.Instantiate("bad/wrong_type", scene.Create("p"), container), nullptr);
    EXPECT_EQ(log.Count(Log::Level::Error), 1);
    EXPECT_TRUE(log.Contains("bad/wrong_type.json: children[2]"));
    EXPECT_EQ(ErrorOf("../templates/tree"), "template id \"../templates/tree\": not a relative path of names");
}

TEST_F(Templates, RefusesValuesOutOfRangeAndNestingTooDeep) {
    // Feeds JSON text to the library under a made-up id. Messages then begin with that id instead
    // of a file path.
    auto errorOfText = [&](const std::string& id, const std::string& text) {
        try {
            library.Add(id, text);
        } catch (const DataError& e) {
            return std::string(e.what());
        }
        return std::string("(loaded)");
    };
    // Wraps an empty object in `levels` parents, so the tree is levels + 1 objects deep: nested(2)
    // gives {"children": [{"children": [{}]}]}. That is why MaxObjectDepth - 1 is the deepest tree
    // that loads.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"children": [)";
        text += "{}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    // 3e38 still fits a float, so it is the limit on positions that refuses it, not the number
    // conversion.
    EXPECT_EQ(errorOfText("t/far", R"({"children": [{"position": [0, 0, 3e38]}]})"),
              "t/far: children[0].position: 3e+38 is out of range (-100000 to 100000)");
    // 1e300 fits a double but not a float; the index in the message points at the second element.
    EXPECT_EQ(errorOfText("t/huge", R"({"scale": [1, 1e300, 1]})"), "t/huge: scale[1]: the number 1e+300 is out of range");
    // 4294967297 is 2^32 + 1 and would turn into 1 if it were cut to 32 bits.
    EXPECT_EQ(errorOfText("t/wrap", R"({"components": [{"type": "Station", "_kind": 4294967297}]})"),
              "t/wrap: components[0].Station._kind: the whole number 4294967297 is out of range (-2147483648 to "
              "2147483647)");
    // The deepest allowed tree still loads; one more level is refused, and so is a tree deep
    // enough to exhaust the stack of a recursive walk.
    EXPECT_EQ(errorOfText("t/deepest", nested(TemplateLibrary::MaxObjectDepth - 1)), "(loaded)");
    std::string deeper = errorOfText("t/deeper", nested(TemplateLibrary::MaxObjectDepth));
    EXPECT_NE(deeper.find(": objects nested deeper than 64 levels"), std::string::npos) << deeper;
    EXPECT_EQ(deeper.rfind("t/deeper: children[0].children[0]", 0), 0u) << deeper;
    // The first 8 characters are the id "t/deeper"; swapping them gives the expected line, so
    // 200000 levels must be refused at the same place as 65. The call changes `deeper`, so use it
    // above this line only.
    EXPECT_EQ(errorOfText("t/abyss", nested(200000)), deeper.replace(0, 8, "t/abyss"));

    // A chain of copies, each file copying the next, is cut at its limit too.
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "chain");
    // With the limit of 32 this makes 40 files, 0 to 39. Each copies the next one, and the last is
    // an empty object that ends the chain.
    const int links = static_cast<int>(TemplateLibrary::MaxCopyDepth) + 8;
    for (int i = 0; i < links; ++i)
        std::ofstream(dir.Path() / "chain" / (std::to_string(i) + ".json"))
            << (i + 1 < links ? R"({"template": "chain/)" + std::to_string(i + 1) + "\"}" : std::string("{}"));
    TemplateLibrary chains(dir.Path().string(), registry);
    try {
        chains.Load("chain/0");
        FAIL() << "a chain longer than the limit loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("template: templates copied inside each other deeper than 32 levels"),
                  std::string::npos)
            << e.what();
    }
    // The longest chain allowed loads.
    TemplateLibrary fresh(dir.Path().string(), registry);
    // Starts at file 40 - 32 = 8, so files 8 to 39 form a chain of exactly 32. The new library
    // holds nothing from the refused load.
    EXPECT_NO_THROW(fresh.Load("chain/" + std::to_string(links - static_cast<int>(TemplateLibrary::MaxCopyDepth))));
}

TEST_F(Templates, CatalogueCanCollectRefusalsInsteadOfLogging) {
    TemplateCatalogue catalogue(library);
    LogCapture log;
    std::vector<std::string> refused;
    // Three of the four entries fail, all because of the same fault in "bad/wrong_type": listed
    // twice and copied once by "bad/nested_bad". Equal lines are collected once.
    catalogue.Build({"stations/Gun", "bad/wrong_type", "bad/nested_bad", "bad/wrong_type"}, "prefabs.json", &refused);
    EXPECT_EQ(log.Count(Log::Level::Error), 0);
    // The file copied by another listed template is named once, with its own place.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].rfind(library.FileOf("bad/wrong_type") + ": children[2]", 0), 0u) << refused[0];
    // Refused entries do not stop the build; the good one is still filed under its type.
    EXPECT_NE(catalogue.Find<Station>(), nullptr);
}

TEST_F(Templates, CatalogueKeysByExactMainTypeWithGroupsInListedOrder) {
    TemplateCatalogue catalogue(library);
    LogCapture log;
    catalogue.Build({"stations/Gun", "", "levels/level1", "zones/Big", "bad/wrong_type", "levels/level2", "empty"},
                    "prefabs.json");
    // The three errors are the empty entry at index 1, the template with a bad field and the one
    // without a main component. The other four are catalogued.
    EXPECT_EQ(log.Count(Log::Level::Error), 3);
    EXPECT_TRUE(log.Contains("prefabs.json: [1]: empty entry"));
    EXPECT_TRUE(log.Contains("bad/wrong_type.json: children[2]"));
    EXPECT_TRUE(log.Contains("empty.json: top level: no main component"));

    // Loading an id again returns the same Template object, which is what lets the checks below
    // compare addresses with the catalogue's pointers.
    const Template& gun = library.Load("stations/Gun");
    const Template& level1 = library.Load("levels/level1");
    const Template& level2 = library.Load("levels/level2");
    EXPECT_EQ(catalogue.Find<Station>(), &gun);
    EXPECT_EQ(catalogue.FindAll<Station>(), (std::vector<const Template*>{&gun}));
    EXPECT_EQ(catalogue.Find<Level>(), &level1);  // first listed of the group
    EXPECT_EQ(catalogue.FindAll<Level>(), (std::vector<const Template*>{&level1, &level2}));
    // level2 declares "main": its Level, not the Recorder listed before it.
    EXPECT_EQ(catalogue.Find<Level>([](const Level& l) { return l._id == 2; }), &level2);
    // A predicate that matches nothing gives null, not the first of the group.
    EXPECT_EQ(catalogue.Find<Level>([](const Level& l) { return l._id == 3; }), nullptr);
    // Exact types: a BigZone template is not a Zone template.
    EXPECT_EQ(catalogue.Find<Zone>(), nullptr);
    EXPECT_NE(catalogue.Find<BigZone>(), nullptr);
    EXPECT_TRUE(catalogue.FindAll<Gate>().empty());

    // Copies the first listed Level, hence the id 1, and returns its main component rather than
    // the root object. The name and active flag apply to that component's owner.
    Level* copy = catalogue.Copy<Level>(scene.Create("levels"), container, "Live", false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->_id, 1);
    EXPECT_EQ(copy->Owner()->Name(), "Live");
    EXPECT_FALSE(copy->Owner()->ActiveSelf());
}
