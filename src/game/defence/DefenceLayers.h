#pragma once
// Physics layers of combat. Enemies keep a collider on EnemyLayer so that weapons find them
// through the physics world's sphere queries rather than by walking every enemy.
namespace game {

constexpr int EnemyLayer = 13;
constexpr int BulletLayer = 12;

}  // namespace game
