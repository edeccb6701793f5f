/*
 * Checks that DemangledName turns a std::type_info into the spelling used in source code, keeping
 * namespaces and template arguments, for a built-in type, a nested struct and a template instance.
 */
#include "platform/core/type_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace lane_test::inner {
struct Marker {};
template <class T>
struct Box {};
}  // namespace lane_test::inner

TEST(DemangledName, GivesTheNameAsWrittenInTheSource) {
  struct Case {
    const std::type_info& type;
    const char* name;
  };
  const std::vector<Case> cases = {
      {typeid(int), "int"},
      {typeid(lane_test::inner::Marker), "lane_test::inner::Marker"},
      {typeid(lane_test::inner::Box<lane_test::inner::Marker>), "lane_test::inner::Box<lane_test::inner::Marker>"},
  };
  for (const Case& c : cases) EXPECT_EQ(DemangledName(c.type), c.name);
}
