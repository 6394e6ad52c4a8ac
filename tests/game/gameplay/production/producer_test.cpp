// The machine base: upgrade-table repair, the stack slot rule, input checks, upgrades.
#include <gtest/gtest.h>

#include "game/gameplay/production/parts_producer.h"
#include "game/gameplay/production/stack_data.h"
#include "production_fixture.h"

using game::ECollectableItemType;
using game::ProducerData;
using game::StackData;

namespace {

using testing_support::MakeArea;
using testing_support::MakeGood;
using testing_support::MakeTemplate;
// The base class behaviour is tested through PartsProducer, a concrete machine that is quick to
// set up. A test passes in the upgrade rows, runs one frame so that the machine checks and loads
// them, and then reads the repaired values and the error log. The slot rule and the row repair are
// also tested directly, without a machine.
class ProducerTest : public production_test::ProductionTest {
 protected:
  game::PartsProducer* MakePartsMachine(std::vector<ProducerData> rows) {
    engine::GameObject* machine = engine::GameObject::Create("Machine");
    auto* p = machine->AddComponent<game::PartsProducer>();
    p->producerDatasList = std::move(rows);
    p->outputArea = MakeArea(machine, "OutputArea", {2, 0, 0}, "OutputArea");
    p->finalPart = MakeTemplate(machine, ECollectableItemType::Parts);
    return p;
  }
};

// count is the number of the good being placed, starting at 1, so the first good has count 1 and
// lies at height 0.
struct SlotCase {
  const char* name;
  bool useStack;
  int perColumn;
  int count;
  glm::vec3 expected;
};

class StackSlotTest : public ProducerTest, public ::testing::WithParamInterface<SlotCase> {};

}  // namespace

TEST_P(StackSlotTest, PlacesTheCountedGood) {
  const SlotCase& c = GetParam();
  engine::GameObject* c0 = engine::GameObject::Create("C0");
  engine::GameObject* c1 = engine::GameObject::Create("C1");
  c0->transform()->SetPosition({10, 0, 0});
  c1->transform()->SetPosition({20, 0, 0});
  StackData data;
  data.useStack = c.useStack;
  data.stackMaxItemsCount = c.perColumn;
  data.parentsList = {c0->transform(), c1->transform()};
  // The base {1, 0, 1} differs from both columns in x and z, so the result shows which one the
  // slot was built on.
  game::StackSlot slot = game::StackSlotPosition(data, {1, 0, 1}, 0.5f, c.count);
  // This has to be an ASSERT, because the lines below dereference the position, which is empty
  // when no slot is found.
  ASSERT_TRUE(slot.position) << c.name << ": " << slot.error;
  EXPECT_FLOAT_EQ(slot.position->x, c.expected.x) << c.name;
  EXPECT_FLOAT_EQ(slot.position->y, c.expected.y) << c.name;
  EXPECT_FLOAT_EQ(slot.position->z, c.expected.z) << c.name;
}

// With three per column, good 4 has index 3: column 3 / 3 = 1, row 3 % 3 = 0, so it lies at the
// bottom of x 20. Good 6 has index 5, column 1 and row 2, at height 2 * 0.5 = 1.0. Without columns
// the limit of 3 plays no part, and good 4 lies at 3 * 0.5 = 1.5.
INSTANTIATE_TEST_SUITE_P(Layouts, StackSlotTest,
                         ::testing::Values(SlotCase{"column, first", false, 3, 1, {1, 0, 1}},
                                           SlotCase{"column, fourth", false, 3, 4, {1, 1.5f, 1}},
                                           SlotCase{"columns, third on column 0", true, 3, 3, {10, 1.0f, 0}},
                                           SlotCase{"columns, fourth at the bottom of column 1", true, 3, 4, {20, 0, 0}},
                                           SlotCase{"columns, sixth", true, 3, 6, {20, 1.0f, 0}}));

TEST_F(ProducerTest, AStackLayoutTooSmallReportsTheMissingColumn) {
  StackData data;
  data.useStack = true;
  data.stackMaxItemsCount = 3;
  data.parentsList = {engine::GameObject::Create("C0")->transform()};
  // The fourth good needs the column with index 1, but the list holds just index 0. The error
  // names the column by that zero-based index.
  game::StackSlot slot = game::StackSlotPosition(data, {0, 0, 0}, 0.5f, 4);
  EXPECT_FALSE(slot.position);
  EXPECT_NE(slot.error.find("column 1"), std::string::npos);
}

TEST_F(ProducerTest, AnEmptyUpgradeTableGetsOneDefaultRowAndOneError) {
  auto* p = MakePartsMachine({});
  Frames(1);
  ASSERT_EQ(p->producerDatasList.size(), 1u);
  EXPECT_FLOAT_EQ(p->ProduceInterval(), 1.0f);
  EXPECT_EQ(p->MaxOutputAreaCount(), 1);
  // The whole error list is compared, so the default row must not set off the repair messages for
  // bad rows as well.
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            (std::vector<std::string>{"升级表未初始化，系统已自动初始化，请检查设置！"}));
}

TEST_F(ProducerTest, ABadRowIsRepairedWithTwoMessagesInOrder) {
  ProducerData row;
  // The messages name the level stored in the row, here 2, and not its index in the table, which
  // is 0.
  row.level = 2;
  // The fields are written directly, so the zeros are still in the table when the machine starts
  // and its own repair has to catch them.
  row.produceInterval = 0.0f;
  row.maxOutputAreaCount = 0;
  auto* p = MakePartsMachine({row});
  Frames(1);
  EXPECT_FLOAT_EQ(p->producerDatasList[0].produceInterval, 1.0f);
  EXPECT_EQ(p->producerDatasList[0].maxOutputAreaCount, 1);
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            (std::vector<std::string>{"级别2生产机的生产时间间隔<=0，系统已重置为1，请检查设置！",
                                      "级别2生产机的收集区域数量上限<=0，系统已重置为1，请检查设置！"}));
}

TEST_F(ProducerTest, RowPropertiesRepairWhatTheyAreGiven) {
  // The last argument fills both area limits, so a single 0 is repaired to 1 for input and output
  // alike.
  ProducerData row(-3, -1.0f, -5, 0);
  EXPECT_EQ(row.Level(), 0);
  EXPECT_FLOAT_EQ(row.ProduceInterval(), 1.0f);
  EXPECT_EQ(row.GoldForUpdate(), 1000);
  EXPECT_EQ(row.MaxInputAreaCount(), 1);
  EXPECT_EQ(row.MaxOutputAreaCount(), 1);
}

TEST_F(ProducerTest, UpgradingLoadsTheNextRowAndRefusesPastTheLast) {
  auto* p = MakePartsMachine({ProducerData(0, 2.0f, 100, 5), ProducerData(1, 1.0f, 200, 9)});
  Frames(1);
  // The price comes from the row of the current level, so level 0 reports 100 and not the 200 of
  // the next row.
  EXPECT_EQ(p->GoldForUpdate(), 100);
  p->UpgradeProducer();
  EXPECT_EQ(p->NowLevel(), 1);
  EXPECT_FLOAT_EQ(p->ProduceInterval(), 1.0f);
  EXPECT_EQ(p->MaxOutputAreaCount(), 9);
  EXPECT_TRUE(p->IsFullLevel());
  // Two rows make level 1 the last. A further call leaves the level as it is and logs a message.
  p->UpgradeProducer();
  EXPECT_EQ(p->NowLevel(), 1);
  EXPECT_TRUE(log.Contains("已升到满级，无法再升级了"));
}

TEST_F(ProducerTest, AcceptInputRefusesForeignGoodsAndParksAcceptedOnesUnderTheGoodsContainer) {
  engine::GameObject* machine = engine::GameObject::Create("Pack");
  auto* p = machine->AddComponent<game::PartsProducer>();  // any machine: the base does the check
  // The interval of 100 s keeps production from coming due during the test, which sets no output
  // area or part template.
  p->producerDatasList = {ProducerData(0, 100.0f, 10, 5)};
  p->inputArea = MakeArea(machine, "InputArea", {-2, 0, 0}, "InputArea");
  // Goods are checked against the type set on the input area, not against the kind of machine.
  p->inputArea->SetCollectableItemType(ECollectableItemType::Parts);
  Frames(1);

  engine::GameObject* plain = engine::GameObject::Create("Plain");
  p->AcceptInput(plain);
  // The first good has no CollectableItem and the second has one of the wrong type, so each
  // refusal logs its own message, in this order.
  p->AcceptInput(MakeGood(ECollectableItemType::Boxes));
  EXPECT_EQ(log.Messages(engine::LogType::Error),
            (std::vector<std::string>{"接受的物品不是可收集物品", "接受的物品与预设的接收区类型不符"}));
  EXPECT_EQ(p->NowInputAreaCount(), 0);

  engine::GameObject* part = MakeGood(ECollectableItemType::Parts);
  p->AcceptInput(part);
  EXPECT_EQ(p->NowInputAreaCount(), 1);
  ASSERT_EQ(p->InputAreaItemList().size(), 1u);
  EXPECT_EQ(part->transform()->parent(), goods->transform());
}
