/*
 * Pins down a linked list that keeps its removed nodes for reuse, and two structures built on
 * those nodes. A range runs from a first node up to a terminal node that is not part of it. The
 * multi-dictionary puts the values of all keys into one shared list and closes each key's block
 * with a terminal of its own. A last pair of tests covers a key made of a type and a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/collections/linked_list_range.h"
#include "kernel/collections/linked_listed.h"
#include "kernel/collections/multi_dictionary.h"
#include "kernel/collections/type_name_pair.h"

namespace Zun {
namespace {

template <class T>
std::vector<T> Values(const LinkedListed<T>& list) {
  return std::vector<T>(list.begin(), list.end());
}

TEST(LinkedListed, ReusesTheNodeItGaveBackOldestFirst) {
  LinkedListed<int> list;
  auto* first = list.AddLast(1);
  list.AddLast(2);
  EXPECT_EQ(list.CachedNodeCount(), 0);
  list.RemoveFirst();
  EXPECT_EQ(list.CachedNodeCount(), 1);
  EXPECT_EQ(first->List(), nullptr);
  EXPECT_EQ(first->Value(), 0);  // the cache keeps no value
  // The removed node went to the cache with its value reset, and this call takes it out again, so
  // the count goes from 1 back to 0. A pointer kept to a removed node can therefore later refer to
  // another value.
  auto* reused = list.AddLast(3);
  EXPECT_EQ(reused, first);
  EXPECT_EQ(list.CachedNodeCount(), 0);
  EXPECT_EQ(Values(list), (std::vector<int>{2, 3}));
}

TEST(LinkedListed, ClearGivesEveryNodeToTheCache) {
  LinkedListed<std::string> list;
  for (const char* s : {"a", "b", "c"}) list.AddLast(s);
  // Clearing frees no nodes: all three move to the cache, and only ClearCachedNodes lets go of
  // them.
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.CachedNodeCount(), 3);
  EXPECT_EQ(list.First(), nullptr);
  EXPECT_EQ(list.Last(), nullptr);
  list.ClearCachedNodes();
  EXPECT_EQ(list.CachedNodeCount(), 0);
}

TEST(LinkedListed, InsertsAroundKnownNodes) {
  LinkedListed<int> list;
  auto* two = list.AddLast(2);
  list.AddFirst(0);
  list.AddBefore(two, 1);
  list.AddAfter(two, 3);
  // This overload takes a ready-made node, and the unique_ptr hands its ownership to the list.
  list.AddLast(std::make_unique<LinkedListNode<int>>(4));
  EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(list.Last()->Value(), 4);
  EXPECT_EQ(list.First()->Next()->Previous(), list.First());
}

TEST(LinkedListed, RemoveByValueTakesOnlyTheFirstEqualNode) {
  LinkedListed<int> list;
  for (int v : {1, 2, 1, 3}) list.AddLast(v);
  // Removing 1 from 1, 2, 1, 3 leaves 2, 1, 3. A single 1 remains, which is why Find and FindLast
  // must then meet at the same node.
  EXPECT_TRUE(list.Remove(1));
  EXPECT_EQ(Values(list), (std::vector<int>{2, 1, 3}));
  EXPECT_FALSE(list.Remove(9));
  EXPECT_EQ(list.Find(1), list.FindLast(1));
  EXPECT_TRUE(list.Contains(3));
}

TEST(LinkedListed, RejectsForeignNodesWithoutChangingEitherList) {
  LinkedListed<int> a, b;
  auto* inA = a.AddLast(1);
  b.AddLast(2);
  // The checks have to come before any relinking, since both lists are compared with their old
  // contents afterwards. A null node is refused in the same way as one from another list.
  EXPECT_THROW(b.AddBefore(inA, 5), Exception);
  EXPECT_THROW(b.Remove(inA), Exception);
  EXPECT_THROW(b.AddFirst(std::unique_ptr<LinkedListNode<int>>()), Exception);
  EXPECT_EQ(Values(a), (std::vector<int>{1}));
  EXPECT_EQ(Values(b), (std::vector<int>{2}));
}

TEST(LinkedListed, EmptyEndsRaise) {
  LinkedListed<int> list;
  try {
    list.RemoveFirst();
    // Reached only if nothing was thrown. The try block is there because the test checks the
    // message as well as the exception.
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "First is invalid.");
  }
  try {
    list.RemoveLast();
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Last is invalid.");
  }
}

TEST(LinkedListed, CopyToChecksRoom) {
  LinkedListed<int> list;
  list.AddLast(7);
  list.AddLast(8);
  std::vector<int> out(3, 0);
  // Two values from index 1 just fill the three slots. From index 2 they would need a fourth, so
  // that call must throw, as must a negative index.
  list.CopyTo(out, 1);
  EXPECT_EQ(out, (std::vector<int>{0, 7, 8}));
  EXPECT_THROW(list.CopyTo(out, 2), Exception);
  EXPECT_THROW(list.CopyTo(out, -1), Exception);
}

TEST(LinkedListRange, RejectsARangeFromANodeToItself) {
  LinkedListed<int> list;
  auto* n = list.AddLast(1);
  list.AddLast(2);
  try {
    // The terminal is excluded, so a range from a node to itself would hold nothing. Emptiness is
    // expressed by the default-constructed range instead, which counts 0 but cannot be enumerated.
    LinkedListRange<int> bad(n, n);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Range is invalid.");
  }
  LinkedListRange<int> one(n, n->Next());
  EXPECT_EQ(one.Count(), 1);
  EXPECT_TRUE(one.Contains(1));
  EXPECT_FALSE(one.Contains(2));
  EXPECT_EQ(LinkedListRange<int>().Count(), 0);
  EXPECT_THROW(LinkedListRange<int>().GetEnumerator(), Exception);
}

TEST(LinkedListRange, EnumeratorSurvivesRemovalOfTheValueJustReturned) {
  LinkedListed<int> list;
  auto* first = list.AddLast(1);
  list.AddLast(2);
  auto* terminal = list.AddLast(0);
  LinkedListRange<int> range(first, terminal);
  auto e = range.GetEnumerator();
  std::vector<int> seen;
  while (e.MoveNext()) {
    seen.push_back(e.Current());
    // The removed node loses its place in the list, so the enumerator must already hold the
    // following node when it returns a value. The loop ends at the terminal, and its 0 is never
    // seen.
    list.Remove(e.Current());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// Lists the shared nodes in order, terminals included. These hold the default int and so print as
// "0", which is why the tests store no zero themselves.
std::vector<std::string> Layout(const MultiDictionary<std::string, int>& d) {
  std::vector<std::string> out;
  for (int v : d.SharedList()) out.push_back(std::to_string(v));
  return out;
}

TEST(MultiDictionary, KeepsEachKeysBlockClosedByItsTerminal) {
  MultiDictionary<std::string, int> d;
  d.Add("a", 1);
  d.Add("b", 2);
  // The 3 goes in before the terminal of "a", not at the end of the shared list, where it would
  // fall outside that key's range. The layout is thus 1, 3, 0 for "a" and 2, 0 for "b".
  d.Add("a", 3);
  EXPECT_EQ(Layout(d), (std::vector<std::string>{"1", "3", "0", "2", "0"}));
  std::vector<int> a(d["a"].begin(), d["a"].end());
  EXPECT_EQ(a, (std::vector<int>{1, 3}));
  EXPECT_EQ(d.Count(), 2);
  EXPECT_TRUE(d.Contains("a", 3));
  EXPECT_FALSE(d.Contains("b", 3));
}

TEST(MultiDictionary, RemovingValuesMovesOrDropsTheKeysRange) {
  MultiDictionary<std::string, int> d;
  d.Add("a", 1);
  d.Add("a", 2);
  d.Add("b", 5);
  // Removing the first value must move the start of the range to 2, or the range would begin at an
  // unlinked node. Removing the last value drops the key together with its terminal, leaving just
  // 5 and 0.
  ASSERT_TRUE(d.Remove("a", 1));
  EXPECT_EQ(d["a"].First()->Value(), 2);
  EXPECT_EQ(d["a"].Count(), 1);
  ASSERT_TRUE(d.Remove("a", 2));
  EXPECT_EQ(d.Count(), 1);
  EXPECT_FALSE(d["a"].IsValid());
  EXPECT_EQ(Layout(d), (std::vector<std::string>{"5", "0"}));
  EXPECT_FALSE(d.Remove("a", 2));
  EXPECT_FALSE(d.Remove("b", 9));
}

TEST(MultiDictionary, RemoveAllUnlinksValuesAndTerminal) {
  MultiDictionary<std::string, int> d;
  d.Add("a", 1);
  d.Add("b", 2);
  d.Add("b", 3);
  EXPECT_FALSE(d.RemoveAll("zz"));
  // Three values and two terminals make five nodes, and the failed removal leaves them alone.
  // Removing "b" then takes out 2, 3 and its terminal.
  EXPECT_EQ(d.SharedList().Count(), 5);
  EXPECT_TRUE(d.RemoveAll("b"));
  EXPECT_EQ(Layout(d), (std::vector<std::string>{"1", "0"}));
  EXPECT_FALSE(d.Contains("b"));
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
  EXPECT_EQ(d.SharedList().Count(), 0);
}

struct Dummy {};

TEST(TypeNamePair, EqualityAndHash) {
  struct Case {
    TypeNamePair a, b;
    bool equal;
  };
  const Case cases[] = {
      {TypeNamePair(&typeid(Dummy)), TypeNamePair(&typeid(Dummy), ""), true},
      {TypeNamePair(&typeid(Dummy), "x"), TypeNamePair(&typeid(Dummy), "x"), true},
      {TypeNamePair(&typeid(Dummy), "x"), TypeNamePair(&typeid(Dummy), "X"), false},
      {TypeNamePair(&typeid(Dummy), "x"), TypeNamePair(&typeid(int), "x"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.ToString() << " vs " << c.b.ToString();
    // Hashes are compared for equal pairs only, because unequal pairs are allowed to share one.
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode());
    }
  }
}

TEST(TypeNamePair, PrintsTheFullTypeNameAndTheName) {
  // Scopes are joined by dots, and an empty name adds neither a dot nor any text.
  EXPECT_EQ(TypeNamePair(&typeid(Dummy)).ToString(), "Zun.(anonymous namespace).Dummy");
  EXPECT_EQ(TypeNamePair(&typeid(TypeNamePair), "pool").ToString(), "Zun.TypeNamePair.pool");
  try {
    TypeNamePair bad(nullptr);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "Type is invalid.");
  }
}

}  // namespace
}  // namespace Zun
