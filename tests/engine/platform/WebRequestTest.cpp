/*
 * Exercises HTTP fetches against local test servers, whose status and body are set beforehand. A
 * request is started through WebRequest::Get, the main thread polls WebRequests until the transfer
 * is done, and then the error, code and body are read. Refused, silent, oversized and non-HTTP
 * requests must all end as done with an error text. The last test leaves the polling to the
 * engine's frames and lets a component's sequence wait for the answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequests.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using zen::WebRequest;
using zen::WebRequests;
using zentest::LocalHttpServer;

// Polls until the request is done. The bound only keeps a broken build from hanging.
void Drive(const WebRequest& r) {
  // A fatal assertion ends only the function it stands in, so after a failure here the calling
  // test goes on to its own checks.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!r.IsDone() && std::chrono::steady_clock::now() < giveUp) WebRequests::WaitAndPoll(20);
  ASSERT_TRUE(r.IsDone()) << r.Url();
}

TEST(WebRequestTest, GetReturnsTheBodyAndIsDoneOnlyAfterAPoll) {
  LocalHttpServer server;
  server.SetResponse(200, "2.2");
  auto r = WebRequest::Get(server.Url("/AndCP/VersionChecker.php"), 5);
  EXPECT_FALSE(r->IsDone());  // results arrive only when the main thread polls
  Drive(*r);
  EXPECT_EQ(r->Error(), "");
  EXPECT_EQ(r->Text(), "2.2");
  EXPECT_EQ(r->ResponseCode(), 200);
  ASSERT_EQ(server.RequestCount(), 1);
  EXPECT_EQ(server.RequestLines()[0], "GET /AndCP/VersionChecker.php HTTP/1.1");
  EXPECT_EQ(WebRequests::Pending(), 0);
}

TEST(WebRequestTest, AnErrorStatusIsAFailureWithItsStatusLine) {
  struct Case {
    int status;
    const char* error;
  };
  for (const Case& c :
       {Case{404, "HTTP/1.1 404 Not Found"}, Case{503, "HTTP/1.1 503 Service Unavailable"}}) {
    LocalHttpServer server;
    server.SetResponse(c.status, "oops");
    auto r = WebRequest::Get(server.Url(), 5);
    Drive(*r);
    // The transfer itself went through, yet Error() is set; a caller that reads only Text() would
    // take the error page for the answer.
    EXPECT_EQ(r->Error(), c.error);
    EXPECT_EQ(r->ResponseCode(), c.status);
    EXPECT_EQ(r->Text(), "oops");  // the body is still there for whoever wants it
  }
}

TEST(WebRequestTest, ARefusedConnectionGivesAnErrorText) {
  auto r = WebRequest::Get(LocalHttpServer::ClosedPortUrl(), 5);
  Drive(*r);
  EXPECT_NE(r->Error(), "");
  // The first letter is left out so that both "Connect" and "connect" match.
  EXPECT_NE(r->Error().find("onnect"), std::string::npos) << r->Error();
  EXPECT_EQ(r->ResponseCode(), 0);
  EXPECT_EQ(r->Text(), "");
}

TEST(WebRequestTest, AServerThatNeverAnswersEndsInTheTimeout) {
  LocalHttpServer server;
  server.SetSilent(true);
  // The limit of 0.5 has to end the wait by itself: if it did not, Drive would give up after 20
  // seconds and fail.
  auto r = WebRequest::Get(server.Url(), 0.5);
  Drive(*r);
  // rfind from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(r->Error().rfind("Timeout", 0), 0u) << r->Error();
  EXPECT_EQ(r->ResponseCode(), 0);
  EXPECT_EQ(server.RequestCount(), 1);  // it did reach the server
}

TEST(WebRequestTest, OnlyHttpAndHttpsAreFetched) {
  auto r = WebRequest::Get("file:///etc/hostname", 5);
  Drive(*r);
  EXPECT_NE(r->Error(), "");
  EXPECT_EQ(r->Text(), "");
}

TEST(WebRequestTest, AnOversizedBodyIsRefused) {
  LocalHttpServer server;
  server.SetResponse(200, std::string(WebRequest::kMaxBody + 1, 'x'));
  auto r = WebRequest::Get(server.Url(), 10);
  Drive(*r);
  EXPECT_EQ(r->Error().rfind("Response too large", 0), 0u) << r->Error();
}

TEST(WebRequestTest, ADroppedHandleStillFinishesItsTransfer) {
  LocalHttpServer server;
  server.SetResponse(200, "x");
  // The returned handle is dropped at once, so from here on only the pending count tells how the
  // transfer is going.
  WebRequest::Get(server.Url(), 5);
  ASSERT_EQ(WebRequests::Pending(), 1);
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (WebRequests::Pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    WebRequests::WaitAndPoll(20);
  }
  EXPECT_EQ(WebRequests::Pending(), 0);
  EXPECT_EQ(server.RequestCount(), 1);
}

TEST(WebRequestTest, NoTestReachesAHostOutsideThisMachine) {
  // The game's default settings name real outside pages; under the suites every request to
  // another host ends at a closed local port, while the local servers above still answer.
  for (const char* url : {"http://www.debian.org/", "https://www.debian.org/"}) {
    SCOPED_TRACE(url);
    auto r = WebRequest::Get(url, 5);
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->IsDone() && std::chrono::steady_clock::now() < giveUp) WebRequests::WaitAndPoll(20);
    ASSERT_TRUE(r->IsDone());
    EXPECT_EQ(r->ResponseCode(), 0);
    // Code 0 alone would also fit a machine without a network; the closed local port named in the
    // error shows that the request was turned there.
    EXPECT_NE(r->Error().find("127.0.0.1 port 9"), std::string::npos) << r->Error();
  }
}

// A component that checks a page the way the menu's update check does.
class Checker : public zen::Component {
 public:
  zen::Sequence Check() {
    auto request = WebRequest::Get(url, 2);
    // The coroutine is suspended here until the request is done; request is a local of the
    // coroutine and so lives on across the frames in between.
    co_await zen::Until(*request);
    if (!request->Error().empty()) {
      zen::Log::Line("Error occured: " + request->Error());
      co_return;
    }
    body = request->Text();
  }
  std::span<const NamedMethod> NamedMethods() const override {
    // Static because the returned span only points at the table, which must outlive the call. The
    // string is the name that StartSequence is given.
    static const NamedMethod table[] = {zen::SequenceMethod<Checker, &Checker::Check>("Check")};
    return table;
  }
  std::string url;
  std::string body;
};

TEST(WebRequestTest, ASequenceWaitsForTheRequestWhileTheEngineRunsFrames) {
  zen::Log::SetEcho(false);
  zen::Log::Clear();
  LocalHttpServer server;
  server.SetResponse(200, "2.1");
  zen::Engine engine;
  WebRequests hooks;
  engine.AddHooks(&hooks);
  auto& ok = zen::Scene::Active().CreateObject("ok").AddComponent<Checker>();
  auto& bad = zen::Scene::Active().CreateObject("bad").AddComponent<Checker>();
  ok.url = server.Url();
  bad.url = LocalHttpServer::ClosedPortUrl();
  ASSERT_TRUE(ok.StartSequence("Check"));
  ASSERT_TRUE(bad.StartSequence("Check"));
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Both sequences must end: the good one shows it by its body, the bad one by its log line, as a
  // failed Check leaves body empty.
  while ((ok.body.empty() || !zen::Log::Contains("Error occured: ")) &&
         std::chrono::steady_clock::now() < giveUp) {
    engine.Frame(1.0f / 60);
    // Only the engine's hook polls here; the pause stands in for the real loop's frame pacing.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(ok.body, "2.1");
  ASSERT_EQ(zen::Log::Lines().size(), 1u);
  EXPECT_EQ(zen::Log::Lines()[0].rfind("Error occured: ", 0), 0u);
  EXPECT_GT(zen::Log::Lines()[0].size(), std::string("Error occured: ").size());
  // hooks is declared after engine and so is destroyed first; it is taken off the engine before
  // that.
  engine.RemoveHooks(&hooks);
  zen::Log::SetEcho(true);
}

}  // namespace
