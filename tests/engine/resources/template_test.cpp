/*
 * Loads object templates from JSON and instantiates them, checking what a copy shares with its
 * original and what it gets anew. Loading builds a prototype tree that receives no lifecycle
 * messages; instantiate then copies that tree, or a live object, binds inner references to the
 * copies and lets the result wake up. References that leave the copied tree and references to
 * assets keep pointing at the same thing. The journal of the test components shows the order of
 * messages, and a large table of bad files pins down the errors. The fixture writes the Dialog
 * template and the sprite sheet that most tests build on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/instantiate.h"
#include "engine/resources/object_template.h"
#include "engine/resources/transform_kinds.h"
#include "tests/engine/resources/content_dir.h"
#include "tests/engine/resources/test_types.h"

namespace kiosa::test {
namespace {

// Covers the reference forms in one tree. Dialog's Score points down at node 2 twice, as an object
// and through its transform, and at the Score on node 3, which in turn points back up at node 1,
// so the references form a cycle. Btn is inactive and Other's Score is disabled, which lets the
// tests check that both states survive the copy. The ids matter only for references within this
// file.
constexpr const char* kDialog = R"({"root": {
  "id": 1, "name": "Dialog", "layer": "UI",
  "transform": {"position": [1, 2, 3], "scale": [2, 2, 2]},
  "components": [
    {"type": "Test.Score",
     "props": {"points": 5, "speed": 0.5, "label": "hi", "offset": [1, 2, 3], "steps": [4, 5],
               "tint": {"r": 1, "g": 0, "b": 0, "a": 1}},
     "refs": {"target": {"node": 2}, "anchor": {"node": 2}, "buddy": {"node": 3}},
     "assets": {"icon": {"path": "img/common", "sub": "btn_no"}}}],
  "children": [
    {"id": 2, "name": "Btn", "active": false, "components": [{"type": "Test.Label", "props": {"text": "ok"}}]},
    {"id": 3, "name": "Other", "tag": "Player",
     "components": [{"type": "Test.Score", "enabled": false, "refs": {"target": {"node": 1}}}]}]}})";

class Templates : public RegisteredContentTest {
 protected:
  Templates() {
    // Has to be in place before a test loads Dialog, because loading the template also resolves
    // its icon. The icon names btn_no, the second sprite, so a loader that ignored "sub" and took
    // the first one would be caught.
    content.write("img/common.png", makePng(16, 8));
    content.write("img/common.sprite.json",
                  R"({"sprites": [{"name": "btn_yes", "rect": [0, 0, 8, 8]}, {"name": "btn_no", "rect": [8, 0, 8, 8]}]})");
    content.write("prefab/Dialog.prefab.json", kDialog);
  }
};

TEST_F(Templates, LoadInstantiateAndDestroy) {
  Handle<ObjectTemplate> dialog = resources.load<ObjectTemplate>("prefab/Dialog");
  // A failed load need not have logged an error, so the message guards against an empty list.
  ASSERT_TRUE(dialog) << (log.errors().empty() ? "" : log.errors()[0]);
  EXPECT_TRUE(journal().empty()) << "prototypes get no lifecycle messages";
  EXPECT_EQ(dialog->root().name(), "Dialog");

  SceneObject* canvas = SceneObject::create("Canvas");
  SceneObject* inst = instantiate(*dialog, canvas);
  ASSERT_NE(inst, nullptr);
  EXPECT_EQ(inst->name(), "Dialog(Clone)");
  EXPECT_EQ(inst->parent(), canvas);
  // The file says "UI"; the layer table turns that name into index 5.
  EXPECT_EQ(inst->layer(), 5);
  EXPECT_EQ(inst->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_EQ(inst->transform().localScale(), (Vec3{2, 2, 2}));
  ASSERT_EQ(inst->childCount(), 2);
  SceneObject* btn = inst->child(0);
  SceneObject* other = inst->child(1);
  EXPECT_EQ(btn->name(), "Btn");
  EXPECT_FALSE(btn->activeSelf());
  EXPECT_EQ(other->tag(), "Player");

  Score* score = inst->getComponent<Score>();
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->points, 5);
  EXPECT_EQ(score->speed, 0.5f);
  EXPECT_EQ(score->label, "hi");
  EXPECT_EQ(score->offset, (Vec3{1, 2, 3}));
  EXPECT_EQ(score->steps, (std::vector<int>{4, 5}));
  EXPECT_EQ(score->tint, (Color{1, 0, 0, 1}));
  // The file writes target and anchor alike, as {"node": 2}; the type of the field decides whether
  // the object or its transform is bound. For buddy it picks the Score component on node 3.
  EXPECT_EQ(score->target.get(), btn) << "references are remapped to the copies";
  EXPECT_EQ(score->anchor.get(), &btn->transform());
  EXPECT_EQ(score->buddy.get(), other->getComponent<Score>());
  EXPECT_EQ(score->icon, resources.loadAll<Sprite>("img/common")[1]);
  Score* otherScore = other->getComponent<Score>();
  EXPECT_FALSE(otherScore->enabled());
  EXPECT_EQ(otherScore->target.get(), inst);
  EXPECT_EQ(btn->getComponent<Label>()->text, "ok");

  // The tree was complete and named before the first message, and messages ran once.
  EXPECT_EQ(journal(), (std::vector<std::string>{"Dialog(Clone):awake children=2 target=Btn(inactive)",
                                                 "Dialog(Clone):enable", "Other:awake children=0 target=Dialog(Clone)(active)"}));

  // A second copy from the same template must point at its own child, which shows that the first
  // copy did not write its references back into the prototype.
  SceneObject* second = instantiate(*dialog, canvas);
  EXPECT_NE(second->getComponent<Score>()->target.get(), btn);
  EXPECT_EQ(second->getComponent<Score>()->target.get(), second->child(0));

  Handle<SceneObject> kept(inst);
  Handle<Score> keptScore(score);
  // Destruction takes effect by the end of the frame, so a frame is stepped before the handles are
  // checked. The canvas then has one child left, the second copy.
  destroy(inst);
  frames();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(keptScore);
  EXPECT_EQ(canvas->childCount(), 1);
  EXPECT_EQ(dialog->root().childCount(), 2) << "the template is untouched";
}

TEST_F(Templates, LiveObjectsCloneWithInnerReferencesRemappedAndOuterKept) {
  SceneObject* outsider = SceneObject::create("Outsider");
  Score* outsiderScore = outsider->addComponent<Score>();
  // With a null parent the copy becomes a root of the active scene.
  SceneObject* inst = instantiate(*resources.load<ObjectTemplate>("prefab/Dialog"), nullptr);
  EXPECT_EQ(inst->parent(), nullptr);
  EXPECT_EQ(inst->scene(), &player.world().activeScene());
  Score* score = inst->getComponent<Score>();
  // Points out of the tree that is copied next. There is no copy of Outsider to map to, so the
  // twin must keep this very pointer.
  score->buddy = outsiderScore;
  score->points = 9;
  score->hidden = 3;
  // The template has Btn inactive, so an active child in the twin proves that the live object was
  // copied and not the template it came from.
  inst->child(0)->setActive(true);

  SceneObject* twin = instantiate(*inst, nullptr);
  // The suffix is added to the name of the object being copied, so a copy of a copy carries it
  // twice.
  EXPECT_EQ(twin->name(), "Dialog(Clone)(Clone)");
  Score* twinScore = twin->getComponent<Score>();
  EXPECT_EQ(twinScore->points, 9);
  EXPECT_EQ(twinScore->hidden, 3) << "non-public registered fields are copied too";
  EXPECT_EQ(twinScore->target.get(), twin->child(0));
  EXPECT_EQ(twinScore->buddy.get(), outsiderScore);
  EXPECT_TRUE(twin->child(0)->activeSelf());
  EXPECT_EQ(twinScore->icon, score->icon);
}

TEST_F(Templates, AnObjectCanBeClonedIntoItsOwnTree) {
  SceneObject* inst = instantiate(*resources.load<ObjectTemplate>("prefab/Dialog"), nullptr);
  // The new parent is itself part of the tree being copied. If the copy were attached before the
  // tree had been read to its end, it would turn up among its own source nodes; the copy's second
  // child, the counterpart of the new parent, must therefore be empty.
  SceneObject* copy = instantiate(*inst, inst->child(1));
  EXPECT_EQ(copy->parent(), inst->child(1));
  EXPECT_EQ(copy->childCount(), 2);
  EXPECT_EQ(copy->child(1)->childCount(), 0) << "the copy is made of the tree as it was";
}

TEST_F(Templates, UnregisteredComponentsAreLeftOutWithAWarning) {
  // This class is local to the test and never registered, so there is no description from which it
  // could be copied.
  struct Local : Component {};
  SceneObject* a = SceneObject::create("A");
  a->addComponent<Local>();
  a->addComponent<Marker>()->value = 4;
  SceneObject* copy = instantiate(*a, nullptr);
  // The two that remain are the transform and the Marker.
  EXPECT_EQ(copy->components().size(), 2u);
  EXPECT_EQ(copy->getComponent<Marker>()->value, 4);
  int warnings = 0;
  // The comparison gives 0 or 1, so this counts the warnings; there must be one, for the single
  // Local.
  for (const auto& r : log.records) warnings += r.type == LogType::Warning;
  EXPECT_EQ(warnings, 1);
}

TEST_F(Templates, AsynchronousTemplateLoad) {
  auto request = resources.loadAsync("prefab/Dialog", AssetKind::Template);
  // Even without latency the request does not complete within the call; the result arrives with
  // the next frame.
  EXPECT_FALSE(request->isDone());
  frames();
  ASSERT_TRUE(request->succeeded()) << request->error();
  SceneObject* inst = instantiate(*request->assetAs<ObjectTemplate>(), nullptr);
  EXPECT_EQ(inst->name(), "Dialog(Clone)");
}

// An instance owns its objects, components and inner references outright, so nothing in it depends
// on the prototype once instantiate has returned.
TEST_F(Templates, UnloadingATemplateLeavesItsInstances) {
  Handle<ObjectTemplate> dialog = resources.load<ObjectTemplate>("prefab/Dialog");
  SceneObject* inst = instantiate(*dialog, nullptr);
  EXPECT_TRUE(resources.unload(dialog));
  frames();
  EXPECT_FALSE(dialog);
  EXPECT_EQ(inst->childCount(), 2);
  EXPECT_EQ(inst->getComponent<Score>()->target.get(), inst->child(0));
}

TEST_F(Templates, TransformKindsAreCreatedAndCopied) {
  // The "rect" key is what gives Panel a Rectish transform, while "transform" still sets the
  // properties common to both kinds. The child has no such key and gets the ordinary transform, so
  // the kind is not inherited from the parent.
  content.write("prefab/Panel.prefab.json", R"({"root": {"name": "Panel", "rect": {"size": [100, 50]},
      "transform": {"euler": [0, 0, 90]}, "children": [{"name": "Plain"}]}})");
  SceneObject* panel = instantiate(*resources.load<ObjectTemplate>("prefab/Panel"), nullptr);
  auto* rect = dynamic_cast<Rectish*>(&panel->transform());
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->size, (Vec2{100, 50}));
  EXPECT_EQ(rect->localEulerAngles(), (Vec3{0, 0, 90}));
  EXPECT_EQ(dynamic_cast<Rectish*>(&panel->child(0)->transform()), nullptr);
  SceneObject* twin = instantiate(*panel, nullptr);
  ASSERT_NE(dynamic_cast<Rectish*>(&twin->transform()), nullptr);
  // The cast needs no check of its own because the assertion above has already established the
  // type.
  EXPECT_EQ(static_cast<Rectish&>(twin->transform()).size, (Vec2{100, 50}));
}

TEST_F(Templates, TemplateReferencingAnotherTemplate) {
  content.write("prefab/Spawner.prefab.json", R"({"root": {"name": "Spawner", "components": [
      {"type": "Test.Score", "assets": {"spawn": {"path": "prefab/Dialog"}}}]}})");
  Handle<ObjectTemplate> spawner = resources.load<ObjectTemplate>("prefab/Spawner");
  ASSERT_TRUE(spawner);
  SceneObject* inst = instantiate(*spawner, nullptr);
  // Loading Spawner also loads Dialog, and the instance refers to that one cached template. It is
  // shared like any other asset and not instantiated along with its owner.
  EXPECT_EQ(inst->getComponent<Score>()->spawn, resources.load<ObjectTemplate>("prefab/Dialog"));
}

TEST_F(Templates, ListsOfReferencesPointAtTheCopies) {
  // The list stages is authored in three sections, which are merged element by element. Element 1
  // gets level 2 from "props", a holder from "refs" and then level 7 from "assets", so it ends
  // with 7; it has no icon anywhere and must stay without one. The targets name node 2 twice, so a
  // loader that dropped duplicates or sorted the list would fail.
  content.write("prefab/Lists.prefab.json", R"({"root": {"id": 1, "name": "Row", "components": [
      {"type": "Test.Score",
       "props": {"stages": [{"level": 1}, {"level": 2}]},
       "refs": {"targets": [{"node": 2}, {"node": 3}, {"node": 2}], "buddies": [{"node": 3}],
                "stages": [{"holder": {"node": 2}}, {"holder": {"node": 3}}]},
       "assets": {"icons": [{"path": "img/common", "sub": "btn_no"}, {"path": "img/common", "sub": "btn_yes"}],
                  "stages": [{"icon": {"path": "img/common", "sub": "btn_yes"}}, {"level": 7}]}}],
    "children": [{"id": 2, "name": "A"},
                 {"id": 3, "name": "B", "components": [{"type": "Test.Score"}]}]}})");
  Handle<ObjectTemplate> lists = resources.load<ObjectTemplate>("prefab/Lists");
  ASSERT_TRUE(lists) << (log.errors().empty() ? "" : log.errors()[0]);
  const std::vector<Handle<Sprite>> sheet = resources.loadAll<Sprite>("img/common");

  SceneObject* first = instantiate(*lists, nullptr);
  SceneObject* second = instantiate(*first, nullptr);  // a copy of a live copy, too
  // Both rows must meet the same expectations against their own children. Had the second copy kept
  // the pointers of the first, the comparisons with a and b would fail on the second round.
  for (SceneObject* row : {first, second}) {
    SCOPED_TRACE(row->name());
    const Score& s = *row->getComponent<Score>();
    SceneObject* a = row->child(0);
    SceneObject* b = row->child(1);
    EXPECT_EQ(s.targets, (std::vector<Handle<SceneObject>>{Handle<SceneObject>(a), Handle<SceneObject>(b),
                                                           Handle<SceneObject>(a)}));
    EXPECT_EQ(s.buddies, (std::vector<Score*>{b->getComponent<Score>()}));
    // The file lists btn_no before btn_yes, the reverse of the sheet, hence sheet[1] first.
    EXPECT_EQ(s.icons, (std::vector<Handle<Sprite>>{sheet[1], sheet[0]})) << "assets are shared, in order";
    ASSERT_EQ(s.stages.size(), 2u);
    EXPECT_EQ(s.stages[0].level, 1);
    EXPECT_EQ(s.stages[1].level, 7) << "an element's plain members may be authored beside its references";
    EXPECT_EQ(s.stages[0].icon, sheet[0]);
    EXPECT_FALSE(s.stages[1].icon);
    EXPECT_EQ(s.stages[0].holder.get(), a);
    EXPECT_EQ(s.stages[1].holder.get(), b);
  }
  // The message is evaluated only when the check fails, and then the list has at least one entry,
  // so no guard is needed here.
  EXPECT_TRUE(log.errors().empty()) << log.errors()[0];
}

TEST_F(Templates, EveryReferenceOfAWideTreeFindsItsOwnCopy) {
  // Many objects and components created in no particular id order: each copy must find exactly
  // the copy of what its original pointed at, not a neighbour's.
  constexpr int kRows = 40;
  SceneObject* root = SceneObject::create("Root");
  std::vector<SceneObject*> rows;
  for (int i = 0; i < kRows; ++i) {
    rows.push_back(SceneObject::create("Row" + std::to_string(i)));
    rows.back()->setParent(root, false);
  }
  // Sized up front because the loop below fills it from the back.
  std::vector<Score*> scores(kRows);
  for (int i = kRows - 1; i >= 0; --i) {  // components made after all objects, last row first
    scores[i] = rows[i]->addComponent<Score>();
    scores[i]->points = i;
  }
  for (int i = 0; i < kRows; ++i) {
    Score& s = *scores[i];
    // 7 and 40 have no common factor, so each row is the buddy of exactly one other row: row 0
    // points at 3, row 6 at 45 % 40 = 5. The target is the mirrored row, 0 to 39, and the anchor
    // the next one, with 39 wrapping to 0. Three different patterns keep a wrong mapping from
    // matching by chance.
    s.buddy = scores[(i * 7 + 3) % kRows];
    s.target = &scores[(kRows - 1 - i)]->gameObject();
    s.anchor = &scores[(i + 1) % kRows]->transform();
  }
  SceneObject* copy = instantiate(*root, nullptr);
  // Stops the test on a mismatch, since the loop below indexes the children.
  ASSERT_EQ(copy->childCount(), kRows);
  for (int i = 0; i < kRows; ++i) {
    SCOPED_TRACE(i);
    const Score& s = *copy->child(i)->getComponent<Score>();
    EXPECT_EQ(s.points, i);
    EXPECT_EQ(s.buddy.get(), copy->child((i * 7 + 3) % kRows)->getComponent<Score>());
    EXPECT_EQ(s.target.get(), copy->child(kRows - 1 - i));
    EXPECT_EQ(s.anchor.get(), &copy->child((i + 1) % kRows)->transform());
  }
}

// One bad file. Several substrings can be given because a single error line may list more than one
// problem, as in the NoRoot row.
struct BadTemplate {
  const char* name;
  const char* text;
  std::vector<const char*> expected;  // substrings of the one error line
};

// Builds on Templates so that img/common exists: the rows about sprites need a sheet that loads,
// to fail on the one thing they test.
class BadTemplates : public Templates, public ::testing::WithParamInterface<BadTemplate> {};

TEST_P(BadTemplates, AreReportedWithFileNodeAndMember) {
  // The ItselfAsAsset row refers to this very path, so the name here and the one in the table have
  // to agree.
  content.write("prefab/Bad.prefab.json", GetParam().text);
  EXPECT_FALSE(resources.load<ObjectTemplate>("prefab/Bad"));
  // Kept in a local so that the reference e below stays bound to a living string.
  const std::vector<std::string> errors = log.errors();
  // However many problems a file has, they arrive as one log entry.
  ASSERT_EQ(errors.size(), 1u);
  const std::string& e = errors[0];
  EXPECT_NE(e.find("Asset 'prefab/Bad' ("), std::string::npos) << e;
  EXPECT_NE(e.find("Bad.prefab.json) could not be loaded: "), std::string::npos) << e;
  for (const char* part : GetParam().expected) EXPECT_NE(e.find(part), std::string::npos) << e << "\n  wanted: " << part;
  // The part of the tree that was built before the load failed must be discarded without a
  // component having been woken.
  EXPECT_TRUE(journal().empty());
}

// A node is reported by its id, if the file gives one, and its path from the root: "node 4 'A/B'",
// or just "node 'A'" without an id. Problems in lists add the index of the element. In the
// MalformedJson row, column 23 is the closing brace after the trailing comma, the first character
// the parser cannot accept. References are checked against the type of the field: node 2 in the
// ReferenceOfWrongType row exists, but has no Score for buddy to hold.
INSTANTIATE_TEST_SUITE_P(
    Table, BadTemplates,
    ::testing::Values(
        BadTemplate{"MalformedJson", R"({"root": {"name": "A",})", {"malformed JSON: parse error at line 1, column 23"}},
        BadTemplate{"UnknownClass", R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Nope"}]}})",
                    {"node 1 'A': component 0 'Test.Nope': unknown class 'Test.Nope'"}},
        BadTemplate{"UnknownMember",
                    R"({"root": {"name": "A", "children": [{"id": 4, "name": "B", "components": [
                        {"type": "Test.Score", "props": {"pionts": 1}}]}]}})",
                    {"node 4 'A/B': component 0 'Test.Score': unknown member 'pionts' of class 'Test.Score'"}},
        BadTemplate{"DanglingReference",
                    R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Score", "refs": {"target": {"node": 9}}}]}})",
                    {"node 1 'A': component 0 'Test.Score': member 'target': dangling reference: no node with id 9 in this file"}},
        BadTemplate{"WrongType",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "props": {"points": "five"}}]}})",
                    {"node 'A': component 0 'Test.Score': member 'points': expected an integer, got string"}},
        BadTemplate{"WrongNestedType",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "props": {"steps": [1, "x"]}}]}})",
                    {"member 'steps': at '[1]'"}},
        BadTemplate{"ReadOnlyMember",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "props": {"shownCount": 1}}]}})",
                    {"member 'shownCount': cannot be authored"}},
        BadTemplate{"ReferenceOfWrongType",
                    R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Score", "refs": {"buddy": {"node": 2}}}],
                        "children": [{"id": 2, "name": "B"}]}})",
                    {"member 'buddy': node 2 has nothing of type"}},
        BadTemplate{"ReferenceIntoAPlainField",
                    R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Score", "refs": {"points": {"node": 1}}}]}})",
                    {"member 'points': of type 'int' cannot hold a reference"}},
        BadTemplate{"DanglingListElement",
                    R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Score",
                        "refs": {"targets": [{"node": 1}, {"node": 9}]}}]}})",
                    {"node 1 'A': component 0 'Test.Score': member 'targets': element 1: dangling reference: no node "
                     "with id 9 in this file"}},
        BadTemplate{"ListElementOfWrongType",
                    R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Score",
                        "refs": {"buddies": [{"node": 1}, {"node": 2}]}}], "children": [{"id": 2, "name": "B"}]}})",
                    {"member 'buddies': element 1: node 2 has nothing of type"}},
        BadTemplate{"MissingListAsset",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score",
                        "assets": {"icons": [{"path": "img/common", "sub": "btn_no"}, {"path": "img/none"}]}}]}})",
                    {"member 'icons': element 1: No Sprite asset at 'img/none'."}},
        BadTemplate{"ListNotAnArray",
                    R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Score", "refs": {"targets": {"node": 1}}}]}})",
                    {"member 'targets': a list member takes an array"}},
        BadTemplate{"ListOfObjectsInProps",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "props": {"icons": []}}]}})",
                    {"member 'icons': a list of objects is authored under \"refs\" or \"assets\""}},
        BadTemplate{"BadRecordElement",
                    R"({"root": {"id": 1, "name": "A", "components": [{"type": "Test.Score",
                        "refs": {"stages": [{"holder": {"node": 1}}, {"holdr": {"node": 1}}]}}]}})",
                    {"member 'stages': element 1: member 'holdr': unknown member of class 'Test.Score.Stage'"}},
        BadTemplate{"MissingAsset",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "assets": {"icon": {"path": "img/none"}}}]}})",
                    {"member 'icon': No Sprite asset at 'img/none'."}},
        BadTemplate{"MissingSubAsset",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "assets": {"icon": {"path": "img/common", "sub": "x"}}}]}})",
                    {"member 'icon': no asset named 'x' in 'img/common'"}},
        BadTemplate{"AssetPathLeavingTheRoot",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "assets": {"icon": {"path": "../x"}}}]}})",
                    {"member 'icon': Asset path '../x' is refused"}},
        BadTemplate{"ItselfAsAsset",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Score", "assets": {"spawn": {"path": "prefab/Bad"}}}]}})",
                    {"refers to itself through its asset references"}},
        BadTemplate{"NotAComponent", R"({"root": {"name": "A", "components": [{"type": "Test.GameConfig"}]}})",
                    {"class 'Test.GameConfig' is not a component"}},
        BadTemplate{"AbstractComponent", R"({"root": {"name": "A", "components": [{"type": "Test.Shape"}]}})",
                    {"class 'Test.Shape' cannot be added to an object"}},
        BadTemplate{"EnabledOnAPlainComponent",
                    R"({"root": {"name": "A", "components": [{"type": "Test.Marker", "enabled": false}]}})",
                    {"component 0 'Test.Marker': \"enabled\" is for behaviours only"}},
        BadTemplate{"UnknownNodeKey", R"({"root": {"name": "A", "chidlren": []}})", {"node 'A': unknown key 'chidlren'"}},
        BadTemplate{"DuplicateId", R"({"root": {"id": 1, "name": "A", "children": [{"id": 1, "name": "B"}]}})",
                    {"node 1 'A/B': id 1 is used by another node"}},
        BadTemplate{"NodeWithoutName", R"({"root": {"children": []}})", {"root node: a node needs a string \"name\""}},
        BadTemplate{"UnknownLayer", R"({"root": {"name": "A", "layer": "Nowhere"}})",
                    {"node 'A': \"layer\" must be a layer index 0-31 or a layer name, got \"Nowhere\""}},
        BadTemplate{"BadTransform", R"({"root": {"name": "A", "transform": {"position": [1, 2]}}})",
                    {"node 'A': transform key 'position': expected an array of 3 numbers"}},
        BadTemplate{"TwoTransformKinds", R"({"root": {"name": "A", "rect": {"size": [1, 1]}, "transform": {}, "rect2": 1}})",
                    {"node 'A': unknown key 'rect2'"}},
        BadTemplate{"NoRoot", R"({"roots": []})", {"document: unknown key 'roots'", "document: has no \"root\""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Loading goes on after a problem: the unknown class of component 0 does not hide component 1, and
// the unknown member there does not hide its dangling reference. An author thus sees all three at
// once.
TEST_F(Templates, EveryProblemOfAFileIsListed) {
  content.write("prefab/Bad.prefab.json", R"({"root": {"id": 1, "name": "A", "components": [
      {"type": "Test.Nope"}, {"type": "Test.Score", "props": {"nope": 1}, "refs": {"target": {"node": 5}}}]}})");
  EXPECT_FALSE(resources.load<ObjectTemplate>("prefab/Bad"));
  ASSERT_EQ(log.errors().size(), 1u);
  const std::string e = log.errors()[0];
  EXPECT_NE(e.find("component 0 'Test.Nope': unknown class"), std::string::npos) << e;
  // The first problem stands on the line of the file name; later ones start on lines of their own,
  // indented by two spaces, and repeat the node so that each can be read alone.
  EXPECT_NE(e.find("\n  node 1 'A': component 1 'Test.Score': unknown member 'nope'"), std::string::npos) << e;
  EXPECT_NE(e.find("\n  node 1 'A': component 1 'Test.Score': member 'target': dangling reference"), std::string::npos) << e;
}

}  // namespace
}  // namespace kiosa::test
