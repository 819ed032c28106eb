/*
 * Checks a list that keeps its members in the order they were added, while members are removed,
 * added again, destroyed or shared with a second list. Removal can leave holes that iteration
 * skips, so the tests compare the visited numbers through listed() and look at items() to see that
 * the storage itself empties.
 */
#include "engine/core/registrations.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using kiosa::Registrations;

namespace {

// Has a single slot even when it is in two lists at once, so what one list does with it must not
// mislead the other; the last test covers this.
struct Member : kiosa::Object {
  explicit Member(int n) : number(n) {}
  kiosa::RegistrationSlot& registrationSlot() { return slot; }
  int number;
  kiosa::RegistrationSlot slot;
};

std::vector<int> listed(const Registrations<Member>& list) {
  std::vector<int> out;
  list.forEach([&](Member& m) { out.push_back(m.number); });
  return out;
}

class RegistrationsTest : public ::testing::Test {
 protected:
  void make(int count) {
    for (int i = 0; i < count; ++i) members.push_back(std::make_unique<Member>(i));
  }
  Member& at(int i) { return *members[static_cast<size_t>(i)]; }
  std::vector<std::unique_ptr<Member>> members;
  Registrations<Member> list;
};

TEST_F(RegistrationsTest, KeepsEnableOrderAcrossRemovalsAndReadds) {
  make(4);
  for (int i = 0; i < 4; ++i) list.add(at(i));
  list.add(at(1));  // already listed: stays where it is
  EXPECT_EQ(listed(list), (std::vector<int>{0, 1, 2, 3}));
  list.remove(at(1));
  list.remove(at(1));  // not listed any more: nothing happens
  EXPECT_EQ(listed(list), (std::vector<int>{0, 2, 3}));
  list.add(at(1));  // enabled again: last
  EXPECT_EQ(listed(list), (std::vector<int>{0, 2, 3, 1}));
  list.remove(at(1));
  list.remove(at(3));
  list.remove(at(2));
  list.remove(at(0));
  // Looks at the storage because listed() would also be empty if only holes were left.
  EXPECT_TRUE(list.items().empty()) << "no holes stay behind the last member";
}

TEST_F(RegistrationsTest, MembersLeftAfterCompactionCanStillBeRemoved) {
  make(10);
  for (int i = 0; i < 10; ++i) list.add(at(i));
  for (int i : {0, 2, 3, 4, 5, 6}) list.remove(at(i));  // holes become the majority: compacted
  EXPECT_EQ(listed(list), (std::vector<int>{1, 7, 8, 9}));
  // Compaction has moved 8 from position 8 to position 2, so the removal must find it at its new
  // place.
  list.remove(at(8));
  EXPECT_EQ(listed(list), (std::vector<int>{1, 7, 9}));
  list.add(at(8));
  list.add(at(7));  // listed: a stale place would add it twice
  EXPECT_EQ(listed(list), (std::vector<int>{1, 7, 9, 8}));
  for (int i : {1, 7, 9, 8}) list.remove(at(i));
  EXPECT_TRUE(list.items().empty());
}

TEST_F(RegistrationsTest, DestroyedMembersAreSkippedAndDroppedOnCompaction) {
  make(6);
  for (int i = 0; i < 6; ++i) list.add(at(i));
  // Destroyed without being removed first. The pointer is null from here on, so the loops below
  // must leave out index 1.
  members[1].reset();
  EXPECT_EQ(listed(list), (std::vector<int>{0, 2, 3, 4, 5}));
  // Three removals and the destroyed member make four dead entries out of six, enough for a
  // compaction.
  for (int i : {0, 2, 3}) list.remove(at(i));
  EXPECT_EQ(listed(list), (std::vector<int>{4, 5}));
  list.remove(at(5));
  list.remove(at(4));
  EXPECT_TRUE(list.items().empty());
}

TEST_F(RegistrationsTest, AMemberOfTwoListsLeavesEachOfThem) {
  make(3);
  Registrations<Member> other;
  for (int i = 0; i < 3; ++i) list.add(at(i));
  other.add(at(2));
  other.add(at(1));
  // Member 1 joined the other list later, yet leaving this one must neither fail nor take it out
  // of the other.
  list.remove(at(1));
  EXPECT_EQ(listed(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(listed(other), (std::vector<int>{2, 1}));
  other.remove(at(2));
  list.remove(at(2));
  list.add(at(2));
  EXPECT_EQ(listed(list), (std::vector<int>{0, 2}));
  EXPECT_EQ(listed(other), (std::vector<int>{1}));
}

}  // namespace
