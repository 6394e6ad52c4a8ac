// Type names read from the compiler: namespaces, enclosing classes and anonymous namespaces are
// cut off, template arguments are kept whole.
#include "engine/base/type_name.h"

#include <gtest/gtest.h>

#include <string>

namespace outer::inner {
struct Widget {};
template <class T>
struct Holder {};
}  // namespace outer::inner

namespace {
struct Hidden {};
struct Enclosing {
  struct Nested {};
};
}  // namespace

struct AtTheTop {};

TEST(TypeNameTest, NamesTheTypeWithoutWhereItIsDeclared) {
  EXPECT_EQ(engine::TypeName<outer::inner::Widget>(), "Widget");
  EXPECT_EQ(engine::TypeName<Hidden>(), "Hidden");
  EXPECT_EQ(engine::TypeName<Enclosing::Nested>(), "Nested");
  EXPECT_EQ(engine::TypeName<AtTheTop>(), "AtTheTop");
  // The namespaces inside template arguments are not cut: only the outer name's are.
  const std::string held(engine::TypeName<outer::inner::Holder<outer::inner::Widget>>());
  EXPECT_EQ(held.rfind("Holder<", 0), 0u) << held;
  EXPECT_NE(held.find("Widget"), std::string::npos) << held;
}

TEST(TypeNameTest, ReadsBothCompilersSpellingsOfASignature) {
  struct Case {
    const char* signature;
    const char* name;
  };
  const Case cases[] = {
      {"constexpr std::string_view engine::type_name_detail::Signature() [with T = game::Player; "
       "std::string_view = std::basic_string_view<char>]",
       "Player"},
      {"std::string_view engine::type_name_detail::Signature() [T = game::Player]", "Player"},
      {"std::string_view f() [T = (anonymous namespace)::Local]", "Local"},
      {"std::string_view f() [with T = {anonymous}::Local]", "Local"},
      {"std::string_view f() [T = a::Box<b::C>]", "Box<b::C>"},
      {"std::string_view f()", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::type_name_detail::Unqualified(c.signature), c.name) << c.signature;
}
