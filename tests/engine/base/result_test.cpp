// A fallible call's result: its value, or its one error line, never both and never neither.
#include "engine/base/result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace result_test {

using engine::Fail;
using engine::Result;
using engine::Status;

// Small functions that either return a value or fail with one line feed the tests, which read the
// outcome through ok(), the bool conversion, error() and the value accessors. Here 8 gives the
// value 4, while 7 leaves a remainder and gives the error line. Other helpers do the same for a
// move-only pointer, a vector built in place and a status without a value. The last test reads a
// value that is not there and expects the process to die.
Result<int> Half(int n) {
  if (n % 2 != 0) return Fail("numbers.txt:3: " + std::to_string(n) + " is odd");
  return n / 2;
}

TEST(ResultTest, HoldsTheValueOrTheErrorLine) {
  const Result<int> even = Half(8);
  ASSERT_TRUE(even.ok());
  EXPECT_TRUE(static_cast<bool>(even));
  EXPECT_EQ(*even, 4);
  EXPECT_EQ(even.value(), 4);
  EXPECT_EQ(even.error(), "");

  const Result<int> odd = Half(7);
  EXPECT_FALSE(odd.ok());
  EXPECT_FALSE(static_cast<bool>(odd));
  EXPECT_EQ(odd.error(), "numbers.txt:3: 7 is odd");
}

TEST(ResultTest, AStringValueIsNotMistakenForAnError) {
  const Result<std::string> text = std::string("scene.json:1: not an error");
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text, "scene.json:1: not an error");
  EXPECT_EQ(text.error(), "");
  // The arrow reaches the string itself, so this is the length of the text, 26 characters.
  EXPECT_EQ(text->size(), 26u);

  // An empty line still fails: whether a call failed never depends on the text.
  const Result<std::string> failed = Fail("");
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.error(), "");
}

struct Base {
  // Derived objects are deleted through a pointer to Base, which needs a virtual destructor.
  virtual ~Base() = default;
  virtual int Kind() const { return 0; }
};
struct Derived : Base {
  int Kind() const override { return 1; }
};

Result<std::unique_ptr<Base>> Make(bool good) {
  if (!good) return Fail("cannot make one");
  return std::make_unique<Derived>();  // a convertible value becomes the result's value
}

TEST(ResultTest, MovesOnlyValuesOutWhole) {
  Result<std::unique_ptr<Base>> made = Make(true);
  ASSERT_TRUE(made.ok());
  // A unique_ptr cannot be copied, so the result must be an rvalue for value() to give the pointer
  // away.
  std::unique_ptr<Base> taken = std::move(made).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(taken->Kind(), 1);

  Result<std::vector<int>> list = std::vector<int>{1, 2, 3};
  std::vector<int> moved = *std::move(list);
  EXPECT_EQ(moved.size(), 3u);

  EXPECT_EQ(Make(false).error(), "cannot make one");
}

// A large value is filled where it is returned, and the same result turns into a failure when
// the filling fails.
Result<std::vector<int>> Filled(bool good) {
  // The arguments after the tag go to the vector's (count, value) constructor: three sevens, not
  // the two elements 3 and 7 that a braced list would give.
  Result<std::vector<int>> result(std::in_place, 3, 7);
  result->push_back(8);
  // The assignment replaces the four elements already filled in, leaving only the error.
  if (!good) result = Fail("table.bin: truncated at byte 4");
  return result;
}

TEST(ResultTest, AValueMadeInPlaceCanStillFail) {
  const Result<std::vector<int>> good = Filled(true);
  ASSERT_TRUE(good) << good.error();
  EXPECT_EQ(*good, (std::vector<int>{7, 7, 7, 8}));
  const Result<std::vector<int>> bad = Filled(false);
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.error(), "table.bin: truncated at byte 4");
}

TEST(ResultTest, ValueOrGivesTheFallbackOnlyOnFailure) {
  EXPECT_EQ(Half(10).ValueOr(-1), 5);
  EXPECT_EQ(Half(3).ValueOr(-1), -1);
}

Status Check(bool good) {
  if (!good) return Fail("settings.json:2: bad");
  // There is no value to return, so success has to be stated with Ok().
  return engine::Ok();
}

TEST(ResultTest, StatusCarriesOnlyTheError) {
  const Status fine = Check(true);
  EXPECT_TRUE(fine.ok());
  EXPECT_EQ(fine.error(), "");
  const Status bad = Check(false);
  EXPECT_FALSE(bad.ok());
  EXPECT_FALSE(static_cast<bool>(bad));
  EXPECT_EQ(bad.error(), "settings.json:2: bad");
}

TEST(ResultDeathTest, ReadingTheValueOfAFailureStops) {
  // The statement runs in a child process, so its death does not end the test run. The volatile
  // variable keeps the unused read from being optimized away, and the empty pattern accepts
  // whatever is printed on the way out.
  EXPECT_DEATH(
      {
        const Result<int> odd = Half(1);
        volatile int value = *odd;
        (void)value;
      },
      "");
}

}  // namespace result_test
