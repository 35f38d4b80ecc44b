// Slot layouts: where items sent to a holder land, computed on target positions.
#include <algorithm>

#include "ItemsScene.h"

using namespace items_test;

namespace {

// Compares axis by axis, so a failure shows which coordinate is off.
void ExpectNear(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

using StackLayout = ItemsScene;

// Slots must be worked out from where items are going, not from where they are: with none landed,
// a layout based on current positions would give all ten the same place.
TEST_F(StackLayout, TenItemsSentInOneBurstStackOnTheirTargetsBeforeAnyLands) {
    auto* source = Storage("Line", ItemStorageType::None, Vec3(5, 0, 0));
    auto* tower = Storage("Weapon", ItemStorageType::Tower, Vec3(-5, 0, 0));
    Fill(source, GameParamType::Ammo, 10);
    items->MoveItemsFromTo(source, tower, GameParamType::Ammo, 10, false);

    // The items belong to the tower as soon as they are sent, so they are found there while still
    // in the air.
    std::vector<CollectableItem*> sent = items->GetParentItems(tower);
    ASSERT_EQ(sent.size(), 10u);
    const float h = sent[0]->YScale();
    ASSERT_GT(h, 0.0f);
    std::vector<float> heights;
    for (CollectableItem* i : sent) {
        EXPECT_TRUE(i->Move()) << "nothing has landed yet";
        heights.push_back(i->FuturePosition().y);
    }
    // The registry need not list items in slot order. Once sorted, the heights must be 0, h, 2h up
    // to 9h, which also proves that no slot is used twice or skipped.
    std::sort(heights.begin(), heights.end());
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(heights[k], h * k, 1e-4f) << "slot " << k;

    // Another kind stacks on the top by half of each height; money piles at the origin.
    auto* box = items->SpawnItem(source, GameParamType::Box);
    auto* coin = items->SpawnItem(source, GameParamType::Soft);
    items->MoveItem(ItemBehaviorType::MoveJump, box, tower, false, 0);
    items->MoveItem(ItemBehaviorType::MoveJump, coin, tower, false, 0);
    // Positions are centres: the top ammo lies at 9h, and the box is raised by half of each
    // height. With heights of 0.2 and 0.4, say, that is 1.8 + 0.3 = 2.1.
    EXPECT_NEAR(box->FuturePosition().y, 9 * h + (h + box->YScale()) / 2, 1e-4f);
    ExpectNear(coin->FuturePosition(), Vec3(0.0f), "money");

    Seconds(box->ItemConfig().JumpTime + 0.3f);
    for (CollectableItem* i : items->GetParentItems(tower)) {
        EXPECT_FALSE(i->Move());
        // FuturePosition of a jump is relative to the parent, so it is compared with the local
        // position.
        ExpectNear(i->GetTransform().LocalPosition(), i->FuturePosition(), "landed in its slot");
    }
}

// Ten items go to nine cells, so the last one shows what happens when the grid is full: it lands
// at the container's origin, at height 0 and not 0.7.
TEST_F(StackLayout, CenterGridFillsRowsAroundTheMiddleThenPilesAtTheOrigin) {
    auto* source = Storage("Source", ItemStorageType::None);
    auto* table = Storage("Table", ItemStorageType::Center, Vec3(2, 0.7f, 3), 3, 3);
    auto sent = Fill(source, GameParamType::Coffee, 10);
    const float s = sent[0]->ItemConfig().PositionStep;
    const float y = 0.7f;  // the container's world height, used as the local height
    // (x, z) in grid steps: rows along x (the third row at -3 steps), columns along z.
    const Vec3 expected[] = {{s, y, s},      {s, y, 0},      {s, y, -s},      {0, y, s},      {0, y, 0},
                             {0, y, -s},     {-3 * s, y, s}, {-3 * s, y, 0},  {-3 * s, y, -s}, {0, 0, 0}};
    for (int k = 0; k < 10; ++k) {
        // Sent one at a time, so each target is chosen with the earlier items already counted in
        // the table, though still flying.
        items->MoveItem(ItemBehaviorType::MoveJump, sent[k], table, false, 0);
        ExpectNear(sent[k]->FuturePosition(), expected[k], "item " + std::to_string(k));
    }
    // Other kinds have their own grid.
    auto* wheel = items->SpawnItem(source, GameParamType::Wheel);
    // The slot depends on the number of items of the same kind, so ten coffees do not push the
    // first wheel out of cell 0.
    items->MoveItem(ItemBehaviorType::MoveJump, wheel, table, false, 0);
    ExpectNear(wheel->FuturePosition(), expected[0], "first of its kind");
}

// For item k the expected steps are x = k % rows, z = (k / rows) % columns, y = k / (rows *
// columns). In the 2 by 2 wall item 5 gives x 1, z 0, y 1.
TEST_F(StackLayout, WallFillsAlongXThenZThenLayers) {
    struct Case {
        int rows, columns;
        std::vector<Vec3> steps;  // (x in -PositionStep, y in YScale, z in -PositionStepX)
    };
    // With zero rows or zero columns that division has no meaning; such a wall acts as a single
    // cell and each item goes one layer up.
    const Case cases[] = {
        {2, 2, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0, 1, 0}, {1, 1, 0}}},
        {3, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}}},
        {0, 4, {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}},  // no cells: one slot, piled up
        {2, 0, {{0, 0, 0}, {0, 1, 0}}},
    };
    auto* source = Storage("Source", ItemStorageType::None);
    for (const Case& c : cases) {
        // A new wall for each case, because items left from the case before would shift the slots.
        auto* wall = Storage("Wall", ItemStorageType::Wall, Vec3(0.0f), c.rows, c.columns);
        for (std::size_t k = 0; k < c.steps.size(); ++k) {
            CollectableItem* item = items->SpawnItem(source, GameParamType::Box);
            const game::ItemConfig& cfg = item->ItemConfig();
            items->MoveItem(ItemBehaviorType::MoveJump, item, wall, false, 0);
            // Both horizontal directions run to the negative side, and each axis has its own unit:
            // the two config steps for x and z, the item's height for y.
            const Vec3 want(-cfg.PositionStep * c.steps[k].x, item->YScale() * c.steps[k].y,
                            -cfg.PositionStepX * c.steps[k].z);
            ExpectNear(item->FuturePosition(), want,
                       std::to_string(c.rows) + "x" + std::to_string(c.columns) + " item " + std::to_string(k));
        }
    }
}

TEST_F(StackLayout, TopItemDependsOnTheLayout) {
    auto* source = Storage("Source", ItemStorageType::None);
    auto* tower = Storage("Tower", ItemStorageType::Tower);
    auto* center = Storage("Center", ItemStorageType::Center, Vec3(0.0f), 2, 2);
    auto placed = Fill(source, GameParamType::Ammo, 3);
    // Lowest first in the registry, so "highest" and "last" tell different items.
    placed[0]->SetPosition(Vec3(0, 2, 0));
    EXPECT_EQ(items->GetLastItemFrom(source, GameParamType::Ammo), placed[2]) << "no layout: last registered";
    // All three start at the same height, so lifting the first shows that height decides, and
    // putting it back shows that a tie goes to the one registered last.
    for (CollectableItem* i : Fill(tower, GameParamType::Ammo, 3)) i->SetPosition(Vec3(0, 1, 0));
    auto towerItems = items->GetParentItems(tower);
    towerItems[0]->SetPosition(Vec3(0, 3, 0));
    EXPECT_EQ(items->GetLastItemFrom(tower, GameParamType::Ammo), towerItems[0]) << "tower: highest";
    towerItems[0]->SetPosition(Vec3(0, 1, 0));
    EXPECT_EQ(items->GetLastItemFrom(tower, GameParamType::Ammo), towerItems[2]) << "tower: last of equals";
    Fill(center, GameParamType::Ammo, 2);
    // A center store answers null even though it holds two such items, so null does not mean that
    // the store is empty.
    EXPECT_EQ(items->GetLastItemFrom(center, GameParamType::Ammo), nullptr) << "center: none";
    // Null here because the tower holds no item of that kind.
    EXPECT_EQ(items->GetLastItemFrom(tower, GameParamType::Box), nullptr);
}
