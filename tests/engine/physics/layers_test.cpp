/*
 * Checks the table of layer names and the rules that keep pairs from touching. Names are defined
 * or set in the table and turned into numbers and masks; those numbers then go to the world, which
 * can ignore a pair of layers or of single colliders. The later tests step a small scene and count
 * the messages its objects hear, to show that an ignored pair sends none.
 */
#include "engine/physics/layers.h"

#include "tests/engine/physics/physics_fixture.h"

namespace kiosa::test {
namespace {

TEST_F(PhysicsTest, LayerNamesAndMasks) {
  Layers& table = layers();
  EXPECT_EQ(table.nameToLayer("Default"), 0);
  EXPECT_EQ(table.nameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(table.nameToLayer("UI"), 5);
  EXPECT_EQ(table.nameToLayer("bullet"), -1);
  // New names take the free layers from 8 upwards. Defining a name again returns its number and
  // uses up no further layer, so the next new name gets 9.
  EXPECT_EQ(table.define("bullet"), 8);
  EXPECT_EQ(table.define("bullet"), 8);
  EXPECT_EQ(table.define("enemy"), 9);
  EXPECT_TRUE(table.setName(3, "ground"));
  EXPECT_EQ(table.layerToName(3), "ground");
  // A layer without a name gives an empty string, not an error.
  EXPECT_EQ(table.layerToName(31), "");
  EXPECT_EQ(table.mask({"bullet", "ground"}), (1u << 8) | (1u << 3));
}

TEST_F(PhysicsTest, BadLayerInputIsRefusedWithALogLine) {
  Layers& table = layers();
  table.define("bullet");
  LogCapture log;
  EXPECT_FALSE(table.setName(32, "far"));
  EXPECT_FALSE(table.setName(9, "bullet"));  // already layer 8
  // An unknown name is skipped with a warning and the known ones still count, so the mask is just
  // bit 8.
  EXPECT_EQ(table.mask({"bullet", "nowhere"}), 1u << 8);
  world.ignoreLayerCollision(-1, 3);
  EXPECT_TRUE(log.contains(LogType::Error, "index 32"));
  EXPECT_TRUE(log.contains(LogType::Error, "'bullet' is already layer 8"));
  EXPECT_TRUE(log.contains(LogType::Warning, "unknown layer 'nowhere'"));
  EXPECT_TRUE(log.contains(LogType::Error, "layer -1"));
  // Asks for as many names as there are user layers while "bullet" already holds one, so the table
  // is surely full afterwards and the next name gets -1.
  for (int i = kFirstUserLayer; i < kLayerCount; ++i) table.define("user" + std::to_string(i));
  EXPECT_EQ(table.define("one too many"), -1);
  EXPECT_TRUE(log.contains(LogType::Error, "no free layer left for 'one too many'"));
}

// The collision matrix decides for triggers and solid contacts alike, in both directions.
struct MatrixCase {
  const char* name;
  bool ignoreBulletEnemy;
  bool ignoreBulletGround;
  int enemyMessages;   // trigger enters heard by the enemy
  int groundMessages;  // collision enters heard by the ground
};

class LayerMatrix : public PhysicsTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(LayerMatrix, FiltersPairs) {
  const int bulletLayer = layers().define("bullet");
  const int enemyLayer = layers().define("enemy");
  const int groundLayer = layers().define("ground");
  // The two calls name the bullet's layer in different positions, and the check below asks in the
  // reverse order of the first, so the order of the arguments must not matter.
  if (GetParam().ignoreBulletEnemy) world.ignoreLayerCollision(enemyLayer, bulletLayer);
  if (GetParam().ignoreBulletGround) world.ignoreLayerCollision(bulletLayer, groundLayer);
  EXPECT_EQ(world.getIgnoreLayerCollision(bulletLayer, enemyLayer), GetParam().ignoreBulletEnemy);

  // The bullet meets the enemy's trigger at z = 2 before the solid ground at z = 6. A trigger does
  // not stop it, so one flight tests both pairs.
  SceneObject* enemy = object("enemy", {0, 0, 2});
  enemy->setLayer(enemyLayer);
  capsule(enemy, 0.35f, 1.8f, true);
  record(enemy);
  SceneObject* ground = object("ground", {0, 0, 6});
  ground->setLayer(groundLayer);
  box(ground, {4, 4, 1});
  record(ground);
  SceneObject* bullet = object("bullet", {0, 0, 0});
  bullet->setLayer(bulletLayer);
  sphere(bullet, 0.08f);
  body(bullet, {0, 0, 40});
  steps(15);
  EXPECT_EQ(count("enemy:triggerEnter:bullet"), GetParam().enemyMessages);
  EXPECT_EQ(count("ground:collisionEnter:bullet"), GetParam().groundMessages);
  // A bullet the ground ignores flies through it.
  EXPECT_EQ(bullet->transform().position().z > 6, GetParam().ignoreBulletGround);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerMatrix,
                         ::testing::Values(MatrixCase{"allCollide", false, false, 1, 1},
                                           MatrixCase{"enemyIgnored", true, false, 0, 1},
                                           MatrixCase{"groundIgnored", false, true, 1, 0},
                                           MatrixCase{"bothIgnored", true, true, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoredLayerPairCanBeRestored) {
  world.ignoreLayerCollision(4, 7);
  EXPECT_TRUE(world.getIgnoreLayerCollision(7, 4));
  // The third argument, false, lifts the rule again, here with the layers named the other way
  // round.
  world.ignoreLayerCollision(7, 4, false);
  EXPECT_FALSE(world.getIgnoreLayerCollision(4, 7));
}

TEST_F(PhysicsTest, IgnoredColliderPairTouchesNoMore) {
  SceneObject* a = object("a", {0, 0, 0});
  SphereCollider* ca = sphere(a, 1, true);
  record(a);
  SceneObject* b = object("b", {0.5f, 0, 0});
  SphereCollider* cb = sphere(b, 1);
  body(b)->setKinematic(true);
  steps(1);
  EXPECT_EQ(take(), (Journal{"a:triggerEnter:b"}));
  // The spheres overlap the whole time, 0.5 apart with radius 1 each, so the exit that follows
  // comes from the new rule and not from any movement. The pair is set in one order and asked for
  // in the other.
  world.ignoreCollision(*cb, *ca);
  EXPECT_TRUE(world.getIgnoreCollision(*ca, *cb));
  steps(1);
  EXPECT_EQ(take(), (Journal{"a:triggerExit:b"}));
}

}  // namespace
}  // namespace kiosa::test
