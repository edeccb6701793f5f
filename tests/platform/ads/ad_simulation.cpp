// The simulated ad network's values in their command-line form.
#include "platform/ads/ad_simulation.h"

#include <gtest/gtest.h>

namespace {

// Feeds ParseAdSimulation comma-separated name=value text and checks both the values it sets and
// the errors it gives. The accepted lines are parsed one after another into the same struct, while
// each refused line gets a fresh one from the parameterised test. A refusal means a false return
// and a single-line error that holds the fragment paired with the text.
TEST(AdSimulationTest, ReadsNamedValuesOverTheDefaults) {
  AdSimulation sim;
  std::string error;
  ASSERT_TRUE(ParseAdSimulation("fill=0.7,latency=0.5, seed=3 ,closeAfter=0", sim, error)) << error;
  EXPECT_DOUBLE_EQ(sim.fill, 0.7);
  EXPECT_DOUBLE_EQ(sim.latency, 0.5);
  EXPECT_EQ(sim.seed, 3u);
  EXPECT_DOUBLE_EQ(sim.closeAfter, 0);
  EXPECT_DOUBLE_EQ(sim.initDelay, AdSimulation{}.initDelay);  // untouched
  ASSERT_TRUE(ParseAdSimulation("", sim, error));
  ASSERT_TRUE(ParseAdSimulation("loadFailure=1,", sim, error));
  EXPECT_DOUBLE_EQ(sim.loadFailure, 1);
}

struct BadCase {
  const char* text;
  const char* mentions;  // a fragment the error line must hold
};

// GoogleTest finds this by argument lookup and prints the entry itself for a failed case instead
// of the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.text; }

class AdSimulationBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(AdSimulationBadTest, IsRefusedWithALineNamingTheEntry) {
  AdSimulation sim;
  std::string error;
  EXPECT_FALSE(ParseAdSimulation(GetParam().text, sim, error));
  EXPECT_NE(error.find(GetParam().mentions), std::string::npos) << error;
  // This matters for the name with a line break in it: "fi\nll" must be reported as "fi?ll" to
  // keep the error on one line.
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Entries, AdSimulationBadTest,
                         ::testing::Values(BadCase{"fill=1.5", "fill"}, BadCase{"fill=-0.1", "fill"},
                                           BadCase{"fill=nan", "fill"}, BadCase{"latency=inf", "latency"},
                                           BadCase{"latency=7200", "latency"}, BadCase{"seed=2.5", "seed"},
                                           BadCase{"seed=-1", "seed"}, BadCase{"speed=1", "speed"},
                                           BadCase{"fill", "fill"}, BadCase{"fill=", "fill"},
                                           BadCase{"fill=0.5x", "0.5x"}, BadCase{",fill=1", "empty"},
                                           BadCase{"fi\nll=1", "fi?ll"}));

}  // namespace
