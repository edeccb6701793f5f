// Tests of authored curves: Hermite evaluation, the builders and the JSON form.
#include "platform/curve/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using nlohmann::json;

// Three keys with uneven spacing and a key whose in and out tangents differ, so that a segment
// that picked the wrong tangent or the wrong neighbour shows.
Curve ThreeKeys() {
  // A key is time, value, in tangent, out tangent. The middle one arrives with slope -1 and leaves
  // with slope 3.
  Curve curve;
  curve.AddKey(Keyframe{0, 0, 0, 1});
  curve.AddKey(Keyframe{2, 4, -1, 3});
  curve.AddKey(Keyframe{3, 1, 0.5f, 0});
  return curve;
}

TEST(Curve, HermiteAtKeysAndInsideSegments) {
  const Curve curve = ThreeKeys();
  // Within a segment s = (t - t0) / dt. The tangents are slopes per unit of time, so they are
  // multiplied by dt: the case at t = 1 adds up to 0.25 + 2 + 0.25 = 2.5.
  struct Case {
    float t, expected;
  };
  // Mid-segment values by hand: p = h00 v0 + h10 dt out0 + h01 v1 + h11 dt in1.
  const Case cases[] = {
      {0, 0},
      {2, 4},
      {3, 1},
      // s = 0.5, dt = 2: 0.125 * 2 * 1 + 0.5 * 4 - 0.125 * 2 * -1
      {1, 2.5f},
      // s = 0.25, dt = 2: h10 = 0.140625, h01 = 0.15625, h11 = -0.046875
      {0.5f, 0.140625f * 2 * 1 + 0.15625f * 4 + -0.046875f * 2 * -1},
      // s = 0.5, dt = 1: 0.5 * 4 + 0.125 * 3 + 0.5 * 1 - 0.125 * 0.5
      {2.5f, 2 + 0.375f + 0.5f - 0.0625f},
  };
  for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6f) << c.t;
}

TEST(Curve, HoldsTheEndValuesBeyondTheEnds) {
  const Curve curve = ThreeKeys();
  // Exact comparison, since outside the keys the end value is returned as it is and not worked out
  // from a polynomial.
  EXPECT_EQ(curve.Evaluate(-1), 0);
  EXPECT_EQ(curve.Evaluate(-1e30f), 0);
  EXPECT_EQ(curve.Evaluate(3.5f), 1);
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::infinity()), 1);
  // NaN compares false with every key time, so it needs a defined outcome: it reads as the first
  // key's value.
  EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(Curve, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(Curve().Evaluate(0.5f), 0);
  EXPECT_EQ(Curve().Length(), 0);
  const Curve single = Curve::Constant(7);
  EXPECT_EQ(single.Length(), 1);
  for (float t : {-5.0f, 0.0f, 0.5f, 100.0f}) EXPECT_EQ(single.Evaluate(t), 7) << t;
  Curve elsewhere;
  elsewhere.AddKey(4, -2);
  // A single key holds on both sides of its time, wherever that time lies.
  EXPECT_EQ(elsewhere.Evaluate(0), -2);
  EXPECT_EQ(elsewhere.Evaluate(9), -2);
}

TEST(Curve, LinearIsExactlyAStraightLine) {
  const Curve curve = Curve::Linear(2, 10, 4, 20);
  ASSERT_EQ(curve.Length(), 2);
  for (float t : {2.0f, 2.25f, 2.5f, 3.0f, 3.7f, 4.0f}) {
    // The slope is (20 - 10) / (4 - 2) = 5, so t = 3.7 gives 18.5.
    EXPECT_NEAR(curve.Evaluate(t), 10 + (t - 2) * 5, 1e-5f) << t;
  }
  EXPECT_EQ(curve.Evaluate(1), 10);
  EXPECT_EQ(curve.Evaluate(5), 20);
  // Given the far end first, it is the same line.
  const Curve reversed = Curve::Linear(4, 20, 2, 10);
  EXPECT_NEAR(reversed.Evaluate(3), 15, 1e-5f);
  EXPECT_EQ(reversed.keys().front().time, 2);
  // No length: one key.
  EXPECT_EQ(Curve::Linear(1, 3, 1, 8).Length(), 1);
  // With equal times the value of the second point is kept, 8 and not 3.
  EXPECT_EQ(Curve::Linear(1, 3, 1, 8).Evaluate(0), 8);
}

TEST(Curve, EaseInOutIsTheSmoothStep) {
  const Curve unit = Curve::EaseInOut(0, 0, 1, 1);
  struct Case {
    float k, expected;
  };
  // With flat ends the Hermite form reduces to 3k² - 2k³: at k = 0.25 that is 0.1875 - 0.03125 =
  // 0.15625.
  const Case cases[] = {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}};
  for (const Case& c : cases) EXPECT_NEAR(unit.Evaluate(c.k), c.expected, 1e-6f) << c.k;
  // Stretched over time 2..6 and values 10..30: k = 0.25 at t = 3.
  const Curve stretched = Curve::EaseInOut(2, 10, 6, 30);
  EXPECT_NEAR(stretched.Evaluate(3), 10 + 20 * 0.15625f, 1e-5f);
  EXPECT_NEAR(stretched.Evaluate(5), 10 + 20 * 0.84375f, 1e-5f);
}

TEST(Curve, AddKeyKeepsTimeOrderAndRefusesBadKeys) {
  Curve curve;
  // AddKey returns the index at which the key landed, or -1 if it was refused. A later insertion
  // can shift the indices returned before it.
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(3, 30), 3);
  EXPECT_EQ(curve.AddKey(1, 99), -1);  // a second key at the same time
  // A NaN time has no place in the order and would break the search for a segment.
  EXPECT_EQ(curve.AddKey(std::nanf(""), 1), -1);
  EXPECT_EQ(curve.AddKey(Keyframe{5, 1, std::numeric_limits<float>::infinity(), 0}), -1);
  ASSERT_EQ(curve.Length(), 4);
  for (int i = 0; i < 4; ++i) {
    // Key i has time i and value 10i, so this also shows that the refused 99 didn't overwrite the
    // value at time 1.
    EXPECT_EQ(curve.keys()[i].time, static_cast<float>(i));
    EXPECT_EQ(curve.keys()[i].value, 10.0f * i);
  }
}

// The distance between the keys is 6e38, above the largest float, so it has to be worked out in a
// wider type. At the middle the tangent terms are about 0.75 and -0.75 and cancel, leaving half of
// the last value.
TEST(Curve, FarApartTimesStayFinite) {
  Curve curve;
  curve.AddKey(Keyframe{-3e38f, 0, 1e-38f, 1e-38f});
  curve.AddKey(Keyframe{3e38f, 1, 1e-38f, 1e-38f});
  const float mid = curve.Evaluate(0);
  EXPECT_TRUE(std::isfinite(mid));
  EXPECT_NEAR(mid, 0.5f, 1e-3f);
}

TEST(CurveJson, RoundTripsThroughText) {
  const Curve curve = ThreeKeys();
  Curve awkward = curve;
  // These values have no short exact form in binary, and the comparisons below are exact, so the
  // text must carry enough digits to give back the same floats. The key lands between the first
  // two.
  awkward.AddKey(Keyframe{0.1f, 1.0f / 3.0f, -0.7f, 1e-7f});
  for (const Curve& original : {curve, awkward, Curve(), Curve::Constant(2.5f)}) {
    const std::string text = CurveToJson(original).dump();
    // The last argument turns exceptions off: text that can't be parsed gives a discarded value,
    // which is tested next.
    const json parsed = json::parse(text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << text;
    std::string error;
    const std::optional<Curve> back = CurveFromJson(parsed, error);
    ASSERT_TRUE(back.has_value()) << error << " in " << text;
    ASSERT_EQ(back->Length(), original.Length()) << text;
    for (int i = 0; i < original.Length(); ++i) {
      const Keyframe& a = original.keys()[i];
      const Keyframe& b = back->keys()[i];
      EXPECT_EQ(a.time, b.time) << text;
      EXPECT_EQ(a.value, b.value) << text;
      EXPECT_EQ(a.inTangent, b.inTangent) << text;
      EXPECT_EQ(a.outTangent, b.outTangent) << text;
    }
  }
}

TEST(CurveJson, WritesTheKeysFormWithShortNumbers) {
  Curve curve;
  curve.AddKey(Keyframe{0.1f, 2, 0, -0.5f});
  // Widened to double, 0.1f would print as 0.10000000149011612; the writer has to choose the
  // shortest number that still reads back as the same float.
  EXPECT_EQ(CurveToJson(curve).dump(), R"({"keys":[[0.1,2.0,0.0,-0.5]]})");
}

TEST(CurveJson, ReadsTheShorthands) {
  std::string error;
  const std::optional<Curve> linear = CurveFromJson("linear", error);
  ASSERT_TRUE(linear.has_value()) << error;
  EXPECT_NEAR(linear->Evaluate(0.3f), 0.3f, 1e-6f);
  const std::optional<Curve> ease = CurveFromJson("easeInOut", error);
  ASSERT_TRUE(ease.has_value()) << error;
  EXPECT_NEAR(ease->Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_EQ(ease->Evaluate(2), 1);
}

// The values differ from key to key, so a sort that moved the times without their values would
// show.
TEST(CurveJson, SortsKeysGivenOutOfOrder) {
  std::string error;
  const std::optional<Curve> curve =
      CurveFromJson(json::parse(R"({"keys":[[1,10,0,0],[0,0,0,0],[0.5,3,0,0]]})"), error);
  ASSERT_TRUE(curve.has_value()) << error;
  ASSERT_EQ(curve->Length(), 3);
  EXPECT_EQ(curve->keys()[0].time, 0);
  EXPECT_EQ(curve->keys()[1].value, 3);
  EXPECT_EQ(curve->keys()[2].value, 10);
}

TEST(CurveJson, RefusesBadInputNamingTheKey) {
  struct Case {
    json input;
    // Only a part of the message is matched, so the rest of the wording can change freely.
    const char* errorFragment;
  };
  // JSON text can't express NaN or infinity, so the cases using these build their values directly.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 1e39 is finite as a double but not as a float, so finiteness has to be judged after narrowing.
  // In the last case the keys are numbered as given, 0 and 2, although sorting would make them
  // neighbours.
  const Case cases[] = {
      {json(42), "\"linear\""},
      {json(nullptr), "\"linear\""},
      {json::array({1, 2}), "\"linear\""},
      {json("bouncy"), "\"bouncy\""},
      {json::parse(R"({"points":[]})"), "no \"keys\""},
      {json::parse(R"({"keys":{"a":1}})"), "not an array"},
      {json::parse(R"({"keys":[[0,0,0,0],5]})"), "key 1:"},
      {json::parse(R"({"keys":[[0,0,0,0],[1,1,0]]})"), "key 1:"},
      {json::parse(R"({"keys":[[0,0,0,0,9]]})"), "key 0:"},
      {json::parse(R"({"keys":[[0,0,0,0],[1,1,0,0],[2,"3",0,0]]})"), "key 2: value is not a number"},
      {json::parse(R"({"keys":[[0,0,true,0]]})"), "key 0: inTangent is not a number"},
      {json::parse(R"({"keys":[[0,0,0,null]]})"), "key 0: outTangent is not a number"},
      {json::parse(R"({"keys":[[0,1e39,0,0]]})"), "key 0: value is not a finite number"},
      {json{{"keys", json::array({json::array({0, 0, 0, 0}), json::array({nan, 0, 0, 0})})}},
       "key 1: time is not a finite number"},
      {json{{"keys", json::array({json::array({0, inf, 0, 0})})}}, "key 0: value is not a finite"},
      {json::parse(R"({"keys":[[0.5,0,0,0],[1,1,0,0],[0.5,2,0,0]]})"), "keys 0 and 2 have the same time"},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Curve> curve = CurveFromJson(c.input, error);
    EXPECT_FALSE(curve.has_value()) << c.input.dump();
    EXPECT_NE(error.find(c.errorFragment), std::string::npos)
        << c.input.dump() << " gave: " << error;
  }
}

}  // namespace
