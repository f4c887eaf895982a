/*
 * Runs the HTTP client against a local server whose routes answer properly, too much, too slowly
 * or without end. A request starts on the test thread, and its completion waits in the
 * MainThreadQueue until Ask drains it there. The fixture's small limits make the huge, endless,
 * slow and looping routes each run into one of them. The last test uses its own client and queue,
 * because it destroys the client while a request is running.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/desktop/CurlHttp.h"
#include "platform/services/MainThreadQueue.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace std::chrono_literals;
using platform::HttpResponse;

/// A client with short limits against a server whose routes behave badly on purpose.
class CurlHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server;
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"locked\":\"1\"}", "application/json");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("appid") + "|" + req.get_param_value("language"),
                            "text/plain");
        });
        // 200000 bytes against a limit of 64 * 1024 = 65536, so the size limit is what ends this
        // reply.
        s.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(200000, 'x'), "text/plain");
        });
        // Sends 8 bytes about every 5 ms. In the 600 ms allowed that is at most some 120 chunks or
        // 960 bytes, far below the size limit, so the time limit has to end it. Returning false
        // once the server is stopping lets the provider finish.
        s.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                server.Wait(5ms);
                return !server.stopping && sink.write("{\"ads\":[", 8);
            });
        });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.Wait(3s);
            res.set_content("{}", "application/json");
        });
        s.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("broken", "text/plain");
        });
        server.Start();
    }

    /// Sends through `send`, then drains the queue until the one completion arrives.
    template <typename Send>
    HttpResponse Ask(Send send) {
        // Counted rather than flagged, so two completions delivered by the same drain fail the
        // check for exactly one.
        int calls = 0;
        HttpResponse got;
        send([&](const HttpResponse& r) {
            ++calls;
            got = r;
        });
        // The 10 second deadline only keeps a lost completion from hanging the test; the client's
        // own limits are much shorter.
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (calls == 0 && std::chrono::steady_clock::now() < end) {
            queue.Drain();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_EQ(calls, 1);
        return got;
    }

    // Members are built in this order and destroyed in reverse. The client takes the queue and the
    // limits, so it must come after them, and it is gone before the queue and the server are.
    testing_support::LocalHttpServer server;
    platform::MainThreadQueue queue;
    platform::HttpLimits limits{
        .connectTimeoutMs = 1000, .totalTimeoutMs = 600, .maxBytes = 64 * 1024, .maxRedirects = 3};
    platform::CurlHttp http{queue, limits};
};

TEST_F(CurlHttpTest, AnswerArrivesOnTheMainThreadThroughTheQueue) {
    const auto main = std::this_thread::get_id();
    std::thread::id answeredOn;
    const HttpResponse r = Ask([&](auto done) {
        // `done` is a parameter of the outer lambda and is gone when that returns, while the
        // answer comes later from Drain. It is therefore captured by copy.
        http.Get(server.Url("/ok"), [&, done](const HttpResponse& x) {
            answeredOn = std::this_thread::get_id();
            done(x);
        });
    });
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "{\"locked\":\"1\"}");
    EXPECT_EQ(answeredOn, main);
}

TEST_F(CurlHttpTest, FormValuesAreEscapedSoTheyStayOneField) {
    const HttpResponse r = Ask([&](auto done) {
        // Unescaped, the first value would end at "com.x" and its tail would arrive as a separate
        // language field with the value "Evil".
        http.PostForm(server.Url("/echo"),
                      {{"appid", "com.x&language=Evil"}, {"language", "Deutsch ä=1"}}, done);
    });
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.body, "com.x&language=Evil|Deutsch ä=1");
}

// One bad route and a fragment of the error it must give. The name becomes part of the test's
// name, so it may hold only letters, digits and underscores.
struct HostileCase {
    const char* name;
    const char* path;
    const char* errorPart;
};

class CurlHttpHostileTest : public CurlHttpTest,
                            public ::testing::WithParamInterface<HostileCase> {};

TEST_P(CurlHttpHostileTest, FailsWithAClearErrorWithinTheLimits) {
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse r = Ask([&](auto done) { http.Get(server.Url(GetParam().path), done); });
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
    EXPECT_LE(r.body.size(), limits.maxBytes);
    // Generous against a busy machine, far below the slow and endless routes' own length.
    EXPECT_LT(took, 2500ms);
}

INSTANTIATE_TEST_SUITE_P(Servers, CurlHttpHostileTest,
                         ::testing::Values(HostileCase{"HugeReply", "/huge", "larger than"},
                                           HostileCase{"EndlessReply", "/endless", "timed out"},
                                           HostileCase{"SlowServer", "/slow", "timed out"},
                                           HostileCase{"RedirectLoop", "/loop", "redirects"},
                                           HostileCase{"ServerError", "/error", "HTTP status 500"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlHttpTest, NoServerListeningFailsAndOnlyHttpIsSpoken) {
    // With the server stopped, its address has no listener. The second request names a file that
    // exists on most Unix systems, so a client that accepted file: addresses would succeed there.
    server.Stop();
    EXPECT_FALSE(Ask([&](auto done) { http.Get(server.Url("/ok"), done); }).ok);
    EXPECT_FALSE(Ask([&](auto done) { http.Get("file:///etc/passwd", done); }).ok);
}

TEST(CurlHttpLifetime, DestroyingTheClientCutsARunningRequestShort) {
    testing_support::LocalHttpServer server;
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.Wait(3s);
        res.set_content("{}", "text/plain");
    });
    server.Start();
    platform::MainThreadQueue queue;
    int calls = 0;
    {
        // The 60 second limit cannot end the request within this test, so only the destructor at
        // the end of the block can. The queue and the counter live outside the block and outlast
        // the client.
        platform::CurlHttp http(queue, {.totalTimeoutMs = 60000});
        http.Get(server.Url("/slow"), [&](const HttpResponse&) { ++calls; });
        std::this_thread::sleep_for(50ms);
    }
    // Draining after the client is gone shows that no completion left in the queue still reaches
    // the caller.
    queue.Drain();
    EXPECT_EQ(calls, 0);
}

}  // namespace
