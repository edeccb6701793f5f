// HTTP HEAD requests against a local server: the outcomes, the timeout, the protocols.
#include "platform/net/http_head.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/engine_fixture.h"
#include "tests/support/test_http_server.h"

namespace {

class HttpHeadTest : public EngineFixture {
 protected:
  // Steps frames (each a short real pause, so that the transfer can go on) until the request is
  // done; gives up after about 20 s of real time.
  void StepUntilDone(const HttpHeadRequest& request) {
    for (int i = 0; i < 4000 && !request.isDone(); ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

struct AnswerCase {
  const char* name;
  TestHttpServer::Answer answer;
  bool succeeds;
  long code;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class HttpHeadAnswerTest : public HttpHeadTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(HttpHeadAnswerTest, SucceedsOnlyForA200) {
  TestHttpServer server(GetParam().answer);
  ASSERT_TRUE(server.started());
  HttpHeadRequest request(server.url(), 5);
  StepUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_EQ(request.Succeeded(), GetParam().succeeds);
  EXPECT_EQ(request.responseCode(), GetParam().code);
  EXPECT_EQ(server.lastMethod(), "HEAD");
}

// The 200 answer announces a body of five bytes that never comes: a request that read bodies
// would wait for it and time out.
INSTANTIATE_TEST_SUITE_P(Answers, HttpHeadAnswerTest,
                         ::testing::Values(AnswerCase{"ok", TestHttpServer::Answer::Ok, true, 200},
                                           AnswerCase{"not_found", TestHttpServer::Answer::NotFound, false, 404},
                                           AnswerCase{"redirect_to_ftp", TestHttpServer::Answer::RedirectToFtp, false,
                                                      302}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpHeadTest, AServerThatNeverAnswersEndsInTheTimeoutWithoutBlockingAFrame) {
  TestHttpServer server(TestHttpServer::Answer::Never);
  ASSERT_TRUE(server.started());
  HttpHeadRequest request(server.url(), 1);
  Step();
  EXPECT_FALSE(request.isDone()) << "a frame returned while the request was still waiting";
  StepUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_FALSE(request.Succeeded());
  EXPECT_EQ(request.responseCode(), 0);
  EXPECT_NE(request.error(), "");
}

TEST_F(HttpHeadTest, ARefusedConnectionFails) {
  HttpHeadRequest request(RefusedUrl(), 5);
  StepUntilDone(request);
  ASSERT_TRUE(request.isDone());
  EXPECT_FALSE(request.Succeeded());
  EXPECT_NE(request.error(), "");
}

TEST_F(HttpHeadTest, OnlyHttpAndHttpsAreSpoken) {
  for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    HttpHeadRequest request(url, 5);
    StepUntilDone(request);
    ASSERT_TRUE(request.isDone()) << url;
    EXPECT_FALSE(request.Succeeded()) << url;
    EXPECT_NE(request.error(), "") << url;
  }
}

// In a test (CASHLANE_LOOPBACK_ONLY) an address off the machine is never sent to: the request
// fails at once with its error line, which the test fixture takes as the test's failure (this
// test clears it).
TEST_F(HttpHeadTest, UnderLoopbackOnlyAnAddressOffTheMachineIsNotSent) {
  HttpHeadRequest request("https://example.com/", 5);
  Step();
  ASSERT_TRUE(request.isDone());
  EXPECT_FALSE(request.Succeeded());
  EXPECT_EQ(request.error(), "only loopback addresses are allowed here");
  EXPECT_TRUE(Log::Contains(LogLevel::Error, std::string(HttpSystem::kLoopbackOnlyRefusal) + "https://example.com/"));
  Log::Clear();
}

TEST(HttpHostTest, OnlyLoopbackHostsCountAsLoopback) {
  struct Case {
    const char* url;
    const char* host;
    bool loopback;
  } cases[] = {
      {"http://127.0.0.1:9/", "127.0.0.1", true},
      {"HTTP://LocalHost/probe", "localhost", true},
      {"http://[::1]:8080/", "[::1]", true},
      {"https://example.com/", "example.com", false},
      {"http://127.0.0.1.example.com/", "127.0.0.1.example.com", false},
      {"http://127.0.0.1@example.com/", "example.com", false},
      {"http://user@127.0.0.2:81/x?y#z", "127.0.0.2", true},
      {"ftp://127.0.0.1/", "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HttpSystem::HttpHost(c.url), c.host) << c.url;
    EXPECT_EQ(HttpSystem::IsLoopbackHost(HttpSystem::HttpHost(c.url)), c.loopback) << c.url;
  }
}

TEST_F(HttpHeadTest, DroppingARunningRequestCancelsIt) {
  TestHttpServer server(TestHttpServer::Answer::Never);
  auto request = std::make_unique<HttpHeadRequest>(server.url(), 30);
  Step();
  HttpSystem& system = engine->System<HttpSystem>();
  EXPECT_EQ(system.runningCount(), 1u);
  request.reset();
  EXPECT_EQ(system.runningCount(), 0u);
  Step();
}

// Checks started one after the other are done in that order, each with its own outcome, however
// quickly each server answers: the fast second check waits for the slow first one.
struct OrderCase {
  const char* name;
  TestHttpServer::Answer firstAnswer;
  int firstTimeout;
  bool firstSucceeds;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class HttpHeadOrderTest : public HttpHeadTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(HttpHeadOrderTest, RequestsAreDoneInTheOrderTheyStarted) {
  TestHttpServer slow(GetParam().firstAnswer);
  TestHttpServer fast(TestHttpServer::Answer::Ok);
  ASSERT_TRUE(slow.started() && fast.started());
  HttpHeadRequest first(slow.url(), GetParam().firstTimeout);
  HttpHeadRequest second(fast.url(), 5);
  bool secondDoneFirst = false;
  int fastRequestsWhenFirstDone = -1;
  for (int i = 0; i < 4000 && !(first.isDone() && second.isDone()); ++i) {
    Step();
    secondDoneFirst = secondDoneFirst || (second.isDone() && !first.isDone());
    if (first.isDone() && fastRequestsWhenFirstDone < 0) fastRequestsWhenFirstDone = fast.requests();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(first.isDone() && second.isDone());
  EXPECT_FALSE(secondDoneFirst);
  EXPECT_EQ(fastRequestsWhenFirstDone, 1) << "the second request was sent at once, not after the first";
  EXPECT_EQ(first.Succeeded(), GetParam().firstSucceeds);
  EXPECT_TRUE(second.Succeeded());
  EXPECT_EQ(second.responseCode(), 200);
  EXPECT_EQ(engine->System<HttpSystem>().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FirstAnswers, HttpHeadOrderTest,
                         ::testing::Values(OrderCase{"late_ok", TestHttpServer::Answer::OkLate, 5, true},
                                           OrderCase{"timed_out", TestHttpServer::Answer::Never, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpHeadTest, ADroppedEarlierRequestHoldsUpNoLaterOne) {
  TestHttpServer never(TestHttpServer::Answer::Never);
  TestHttpServer fast(TestHttpServer::Answer::Ok);
  auto first = std::make_unique<HttpHeadRequest>(never.url(), 30);
  HttpHeadRequest second(fast.url(), 5);
  Step();
  first.reset();
  StepUntilDone(second);
  ASSERT_TRUE(second.isDone());
  EXPECT_TRUE(second.Succeeded());
}

// Recording a run: every request is told as it is done, with its number in start order and its
// outcome, in the order they are done.
TEST_F(HttpHeadTest, EveryDoneRequestIsToldWithItsNumberAndOutcome) {
  TestHttpServer ok(TestHttpServer::Answer::Ok);
  TestHttpServer missing(TestHttpServer::Answer::NotFound);
  std::vector<HttpSystem::Outcome> told;
  engine->System<HttpSystem>().onFinished = [&told](const HttpSystem::Outcome& o) { told.push_back(o); };
  HttpHeadRequest first(missing.url(), 5);
  HttpHeadRequest second(ok.url(), 5);
  StepUntilDone(second);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].request, first.number());
  EXPECT_EQ(told[0].responseCode, 404);
  EXPECT_EQ(told[1].request, second.number());
  EXPECT_TRUE(told[1].transportOk);
  EXPECT_EQ(told[1].responseCode, 200);
}

// Replaying a run: nothing is sent; a request is done at the first frame end after its outcome
// is given, and still in start order.
TEST_F(HttpHeadTest, ReplayedRequestsTakeTheGivenOutcomesInStartOrder) {
  TestHttpServer server(TestHttpServer::Answer::Ok);
  HttpSystem& http = engine->System<HttpSystem>();
  http.ReplayOutcomes();
  HttpHeadRequest first(server.url(), 5);
  HttpHeadRequest second(server.url(), 5);
  http.GiveOutcome({second.number(), true, 200, ""});
  Step(3);
  EXPECT_FALSE(second.isDone()) << "done before the earlier request";
  http.GiveOutcome({first.number(), false, 0, "Couldn't resolve host name"});
  EXPECT_FALSE(first.isDone()) << "done before the frame's end";
  Step();
  ASSERT_TRUE(first.isDone() && second.isDone());
  EXPECT_FALSE(first.Succeeded());
  EXPECT_EQ(first.error(), "Couldn't resolve host name");
  EXPECT_TRUE(second.Succeeded());
  EXPECT_EQ(server.requests(), 0);
}

}  // namespace
