#pragma once
// Physics layers of combat. Enemies keep a collider on EnemyLayer so that weapons find them
// through the physics world's sphere queries rather than by walking every enemy.
namespace game {

constexpr int EnemyLayer = 13;
constexpr int BulletLayer = 12;
// The compound's walls and gate: they stop people, but our weapons fire over them.
constexpr int RampartLayer = 14;

}  // namespace game
