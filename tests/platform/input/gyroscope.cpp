// The gyroscope: zero without a sensor or while disabled.
#include "platform/input/gyroscope.h"

#include <gtest/gtest.h>

namespace {

TEST(GyroscopeTest, ReadsZeroUnlessEnabledWithASensor) {
  EXPECT_FALSE(Gyroscope::Available());
  // A report is stored even while the gyroscope is disabled: the same rate shows once it is
  // enabled, without a new report.
  Gyroscope::Report({1, 2, 3});
  EXPECT_EQ(Gyroscope::RotationRateUnbiased(), Vec3{}) << "not enabled";
  Gyroscope::SetEnabled(true);
  EXPECT_EQ(Gyroscope::RotationRateUnbiased(), (Vec3{1, 2, 3}));
  Gyroscope::ReportNone();
  EXPECT_FALSE(Gyroscope::Available());
  EXPECT_EQ(Gyroscope::RotationRateUnbiased(), Vec3{}) << "the controller went";
  // The state is static, so it is switched off again for the tests that follow.
  Gyroscope::SetEnabled(false);
}

}  // namespace
