/*
 * Checks how the bag is filled from the items table and how entries are created and looked up. The
 * base fixture writes two item rows before each test, and a test that needs other rows rewrites
 * the table before calling Init. Log lines are compared as exact text, so their wording is fixed
 * here too.
 */
#include "game/save/obj_bag.h"

#include <gtest/gtest.h>

#include "save_test_support.h"

namespace {

using save_test::LogRecorder;
using save_test::Tagged;

class ObjBagTest : public save_test::SaveTest {};

TEST_F(ObjBagTest, InitCreatesOneEntryPerItemInTableOrderWithItsInitialCount) {
  // The ids are out of numeric order, so a bag sorted by id would fail. The row with count 0 shows
  // that an item nobody holds still gets an entry.
  WriteTables({{2010102, 5}, {2010101, 100}, {2010200, 0}}, {});
  LogRecorder log;
  game::ObjBag bag;
  bag.Init();
  ASSERT_EQ(bag.items.size(), 3u);
  EXPECT_EQ(bag.items[0].itemID, 2010102);
  EXPECT_EQ(bag.items[0].count, 5);
  EXPECT_EQ(bag.items[1].itemID, 2010101);
  EXPECT_EQ(bag.items[1].count, 100);
  EXPECT_EQ(bag.items[2].count, 0);
  ASSERT_FALSE(Tagged(log).empty());
  EXPECT_EQ(Tagged(log).front(), "[Brenvo] 初始化背包，将items表的数据放到背包");
}

TEST_F(ObjBagTest, InitKeepsExistingCountsAndAddsOnlyNewItems) {
  game::ObjBag bag;
  // The table gives 2010101 a count of 100, so a 7 after Init proves the held entry was not
  // overwritten.
  bag.items.emplace_back(2010101, 7);
  bag.Init();
  ASSERT_EQ(bag.items.size(), 2u);
  EXPECT_EQ(bag.GetItem(2010101)->count, 7);
  EXPECT_EQ(bag.GetItem(2010102)->count, 5);
}

TEST_F(ObjBagTest, CreateItemRefusesADuplicateAndLogsEachStep) {
  LogRecorder log;
  game::ObjBag bag;
  bag.CreateItem(11, 3);
  bag.CreateItem(11, 99);
  ASSERT_EQ(bag.items.size(), 1u);
  EXPECT_EQ(bag.items[0].count, 3);
  EXPECT_EQ(Tagged(log), (std::vector<std::string>{
                             "[Brenvo] 创建背包道具 id=11",
                             "[Brenvo] 创建背包道具成功 id=11",
                             "[Brenvo] 创建背包道具 id=11",
                             "[Brenvo] 创建背包道具失败 已经存在 id=11",
                         }));
}

TEST_F(ObjBagTest, GetItemFindsTheEntryOrNothingAndEntriesStayPut) {
  game::ObjBag bag;
  bag.CreateItem(1, 10);
  game::ObjItem* first = bag.GetItem(1);
  ASSERT_NE(first, nullptr);
  // Adding 198 more entries would make a plain growing array move its elements, which the pointer
  // comparison below would reveal.
  for (int id = 2; id < 200; ++id) bag.CreateItem(id, 0);
  EXPECT_EQ(bag.GetItem(1), first) << "an entry handed out must survive later additions";
  EXPECT_EQ(bag.GetItem(555), nullptr);
  const game::ObjBag& constBag = bag;
  EXPECT_EQ(constBag.GetItem(199)->itemID, 199);
}

}  // namespace
