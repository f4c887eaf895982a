// The internet time check against daytime servers of our own on 127.0.0.1, and against a web
// server's clock where there is no TCP.
#include "services/InternetSyn.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ManagerUserInfo.h"
#include "platform/desktop/DaytimeSocket.h"
#include "platform/headless/MemorySettingsStore.h"
#include "platform/headless/VirtualClock.h"
#include "platform/services/IHttpDate.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/Services.h"
#include "services/DaytimeServer.h"
#include "support/RecordWorld.h"

namespace {

using platform::DateTime;
using platform::DaytimeLimits;
using platform::DaytimeReply;
using testing_support::DaytimeServer;

// ---- Reading the reply -------------------------------------------------------------------

struct ReplyCase {
    const char* name;
    const char* reply;
    // std::nullopt stands for a reply that gives no time at all.
    std::optional<DateTime> expected;
};

class DaytimeReplyParse : public ::testing::TestWithParam<ReplyCase> {};

// The result is UTC, so a numeric zone is taken off: 15:18:37 +0100 has to read as 14:18:37.
TEST_P(DaytimeReplyParse, ReadsNistOrCtimeTextAsUtcDateAndTime) {
    EXPECT_EQ(InternetSyn::ParseDaytimeReply(GetParam().reply), GetParam().expected);
}

// In the NIST form the date is expected in the second field, with fields parted by single blanks.
// That is why a reply starting with the date is refused, and why a second blank, which makes an
// empty field, is refused too. The ctime form does allow two blanks before a one-digit day. It may
// carry UTC, GMT or a numeric offset, but a name such as CET gives no time.
INSTANTIATE_TEST_SUITE_P(
    Replies, DaytimeReplyParse,
    ::testing::Values(
        ReplyCase{"TwoDigitYear", "\n60447 24-05-17 12:34:56 50 0 0 123.4 UTC(NIST) * \n",
                  DateTime{2024, 5, 17, 12, 34, 56}},
        ReplyCase{"FourDigitYear", "x 2024-05-17 00:00:01 rest", DateTime{2024, 5, 17, 0, 0, 1}},
        ReplyCase{"LineEndAfterTime", "x 26-12-23 23:59:59\r\n",
                  DateTime{2026, 12, 23, 23, 59, 59}},
        ReplyCase{"LeapDay", "x 24-02-29 10:00:00 y", DateTime{2024, 2, 29, 10, 0, 0}},
        ReplyCase{"TwoFieldsOnly", "24-05-17 12:34:56", std::nullopt},
        ReplyCase{"Empty", "", std::nullopt},
        ReplyCase{"Garbage", "hello daytime world", std::nullopt},
        ReplyCase{"NoLeapDay", "x 23-02-29 10:00:00 y", std::nullopt},
        ReplyCase{"HourOutOfRange", "x 24-05-17 24:00:00 y", std::nullopt},
        ReplyCase{"ThreeDigitYear", "x 124-05-17 12:00:00 y", std::nullopt},
        ReplyCase{"SignedField", "x 24-+5-17 12:00:00 y", std::nullopt},
        ReplyCase{"DoubleSpaceMovesTheFields", "x  24-05-17 12:00:00", std::nullopt},
        // Recorded from a Unix inetd's built-in daytime service (ctime text and CR LF).
        ReplyCase{"InetdCtime", "Sat Jan  2 14:18:37 2027\r\n", DateTime{2027, 1, 2, 14, 18, 37}},
        ReplyCase{"CtimeTwoDigitDay", "Tue Dec 23 10:00:00 2025\n",
                  DateTime{2025, 12, 23, 10, 0, 0}},
        // As `date` writes it, the zone before the year.
        ReplyCase{"CtimeWithZone", "Sat Jan  2 14:18:37 UTC 2027\n",
                  DateTime{2027, 1, 2, 14, 18, 37}},
        ReplyCase{"CtimeZoneAfterYear", "Sat Jan  2 14:18:37 2027 GMT",
                  DateTime{2027, 1, 2, 14, 18, 37}},
        ReplyCase{"CtimeNumericZone", "Sat Jan  2 15:18:37 +0100 2027",
                  DateTime{2027, 1, 2, 14, 18, 37}},
        ReplyCase{"CtimeNamedLocalZone", "Sat Jan  2 15:18:37 CET 2027", std::nullopt},
        ReplyCase{"CtimeWrongWeekday", "Mon Jan  2 14:18:37 2027", std::nullopt},
        ReplyCase{"CtimeNoSuchDay", "Thu Feb 30 14:18:37 2027", std::nullopt},
        ReplyCase{"CtimeNoYear", "Sat Jan  2 14:18:37", std::nullopt},
        ReplyCase{"CtimeTrailingWords", "Sat Jan  2 14:18:37 2027 UTC extra", std::nullopt},
        ReplyCase{"CtimeLowerCaseMonth", "Sat jan  2 14:18:37 2027", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InternetSyn, ServerEntriesAreAHostWithAnOptionalPort) {
    using Server = InternetSyn::Server;
    // Without a port the entry gets 13, the standard daytime port.
    EXPECT_EQ(InternetSyn::ParseServer("time.nist.gov"), (Server{"time.nist.gov", 13}));
    EXPECT_EQ(InternetSyn::ParseServer(" 127.0.0.1:4013 "), (Server{"127.0.0.1", 4013}));
    // A colon calls for a whole number from 1 to 65535 after it, and the host may be neither empty
    // nor hold a blank.
    for (const char* bad :
         {"", ":13", "host:", "host:0", "host:65536", "host:1x", "a b", "h:1:2x"}) {
        EXPECT_EQ(InternetSyn::ParseServer(bad), std::nullopt) << bad;
    }
}

TEST(InternetSyn, ADeviceClockADayAheadIsIllegalAndABehindOneIsFine) {
    const DateTime server{2026, 12, 23, 10, 0, 0};
    // The lead is worked out in whole seconds, so the cases below can sit right on the edge of the
    // limit.
    const std::int64_t at = platform::IClock::ToSeconds(server);
    EXPECT_TRUE(InternetSyn::IsLegal(at, server));
    EXPECT_TRUE(InternetSyn::IsLegal(at + 23 * 3600, server));
    EXPECT_TRUE(InternetSyn::IsLegal(at + 24 * 3600 - 1, server));
    // The limit itself is already illegal: a lead of 86399 seconds passes and one of 86400 does
    // not.
    EXPECT_FALSE(InternetSyn::IsLegal(at + 24 * 3600, server));
    // A clock that is behind passes however large the gap; here it is 400 days.
    EXPECT_TRUE(InternetSyn::IsLegal(at - 400 * 24 * 3600, server));
}

// ---- The check against real sockets -------------------------------------------------------

/// The services the check uses: the real socket, the main-thread queue, a virtual clock and
/// an in-memory settings store.
class TimeCheck : public ::testing::Test {
protected:
    // Services is shared by the whole process, so it is emptied first and nothing set by an
    // earlier test is left in it. The services have to be in place before a test builds its
    // InternetSyn.
    void SetUp() override {
        using platform::Services;
        Services::Reset();
        // Services owns the object; the fixture keeps a plain pointer to it, here and for the next
        // three, which is good until TearDown resets Services.
        log = &Services::Set<platform::ILog>(std::make_unique<testing_support::CapturingLog>());
        store = &Services::Set<platform::ISettingsStore>(
            std::make_unique<platform::MemorySettingsStore>());
        // The clock starts at zero, so each test that expects a verdict sets it relative to
        // ServerTime.
        clock = &Services::Set<platform::IClock>(std::make_unique<platform::VirtualClock>(0, 0));
        queue = &Services::Set<platform::IMainThreadQueue>(
            std::make_unique<platform::MainThreadQueue>());
        // This is virtual and called from SetUp, not from a constructor, so the override in
        // WebTimeCheck is the one that runs there.
        InstallTimeSource();
    }
    void TearDown() override { platform::Services::Reset(); }
    virtual void InstallTimeSource() {
        platform::Services::Set<platform::IDaytimeSocket>(
            std::make_unique<platform::DaytimeSocket>());
    }

    /// Runs one whole check against the servers and hands its outcome to the "main thread".
    void RunCheck(std::vector<InternetSyn::Server> servers) {
        // The order matters: synTimeLegal starts the worker, Wait returns once it has finished,
        // and only then does Drain carry out what it posted. Draining before the wait could miss
        // the verdict, and Mark would still read 0.
        InternetSyn check(std::move(servers), Quick);
        check.synTimeLegal();
        check.Wait();
        EXPECT_FALSE(check.IsRunning());
        queue->Drain();
    }

    // Looks for the text anywhere in any captured line, so callers can give just the part that
    // tells one outcome from another.
    bool Logged(std::string_view part) const {
        for (const std::string& line : log->lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // 0 while the player counts as honest, 1 once a check has found the clock too far ahead.
    int Mark() const { return ManagerUserInfo::GetIntDataByKey("ChangeDeviceTime"); }

    /// Short limits keep the silent and trickling servers quick to give up on.
    static constexpr DaytimeLimits Quick{500, 150, 400, 1024};
    // The moment that Reply and WebTimeCheck's Date also name. Change all three together, as the
    // tests set the device clock as a lead over this one.
    static inline const DateTime ServerTime{2026, 12, 23, 10, 0, 0};
    static inline const std::string Reply = "61397 26-12-23 10:00:00 00 0 0 50.0 UTC(NIST) *\n";

    testing_support::CapturingLog* log = nullptr;
    platform::MemorySettingsStore* store = nullptr;
    platform::VirtualClock* clock = nullptr;
    platform::MainThreadQueue* queue = nullptr;
};

// The server tells its own port, so no test depends on a fixed port being free.
InternetSyn::Server Local(const DaytimeServer& server) {
    return {"127.0.0.1", server.port()};
}

TEST_F(TimeCheck, AnHonestClockLeavesThePlayerHonest) {
    DaytimeServer server(DaytimeServer::Mode::Reply, Reply);
    // 23 hours ahead is still under the limit of 24.
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 23 * 3600);
    RunCheck({Local(server)});
    EXPECT_EQ(Mark(), 0);
    EXPECT_TRUE(InternetSyn::isHonestPlayer());
    EXPECT_TRUE(Logged(" host = 127.0.0.1"));
    EXPECT_TRUE(Logged(" InternetSyn 2026-12-23 10:00:00"));
    // A reply that reads ends the check at once, with no further attempt.
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(TimeCheck, AClockADayAheadIsMarkedOnTheMainThreadForGood) {
    DaytimeServer server(DaytimeServer::Mode::Reply, Reply);
    // The local clock: UTC plus the time zone's offset, all of it counting as lead.
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 20 * 3600);
    // The offset is what tips the verdict: 20 hours of UTC lead plus 4 of time zone make 24, while
    // the 20 alone would be legal.
    clock->SetUtcOffset(4 * 3600);
    // RunCheck is not used here because it drains the queue itself, and the state before that is
    // what this test has to see.
    InternetSyn check({Local(server)}, Quick);
    check.synTimeLegal();
    check.Wait();
    // Nothing is written off the main thread: the mark waits in the queue.
    EXPECT_EQ(Mark(), 0);
    queue->Drain();
    EXPECT_EQ(Mark(), 1);
    EXPECT_FALSE(InternetSyn::isHonestPlayer());
}

TEST_F(TimeCheck, AnInetdCtimeReplyGivesAVerdict) {
    // No zone is given, and the text is taken as UTC; the logged time below shows that no offset
    // was applied.
    DaytimeServer server(DaytimeServer::Mode::Reply, "Wed Dec 23 10:00:00 2026\r\n");
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 25 * 3600);
    RunCheck({Local(server)});
    EXPECT_EQ(Mark(), 1);
    EXPECT_TRUE(Logged(" InternetSyn 2026-12-23 10:00:00"));
}

TEST_F(TimeCheck, TheFirstServerThatTakesTheConnectionAnswers) {
    DaytimeServer server(DaytimeServer::Mode::Reply, Reply);
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 48 * 3600);
    // Nothing listens at the first entry, so the check has to go on to the second. The 48 hours of
    // lead make the answer visible as a mark.
    RunCheck({{"127.0.0.1", DaytimeServer::ClosedPort()}, Local(server)});
    EXPECT_EQ(Mark(), 1);
}

struct FailureCase {
    const char* name;
    DaytimeServer::Mode mode;
    const char* reply;
    // Part of the line the check has to log. A mark of 0 alone would not show that the check
    // failed for the reason the case is about.
    const char* logged;
};

// TimeCheck is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class TimeCheckFailure : public TimeCheck, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TimeCheckFailure, IsNoVerdictAndEveryAttemptStartsAgainFromTheFirstServer) {
    const FailureCase& c = GetParam();
    DaytimeServer server(c.mode, c.reply);
    // A clock far ahead: only a reply that reads would mark it.
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 30 * 24 * 3600);
    RunCheck({Local(server)});
    EXPECT_EQ(Mark(), 0);
    EXPECT_TRUE(Logged(c.logged)) << c.logged;
    // One connection for each attempt: a server that connects but gives no usable reply uses up
    // the whole attempt.
    EXPECT_EQ(server.connections(), InternetSyn::Attempts);
}

// An empty reply is handled like garbage: it arrives in full but holds no time. A trickling server
// is given up on just like a silent one, so bytes that keep coming do not keep the check alive.
INSTANTIATE_TEST_SUITE_P(
    Servers, TimeCheckFailure,
    ::testing::Values(
        FailureCase{"Garbage", DaytimeServer::Mode::Reply, "no time here\n", "no daytime reply"},
        FailureCase{"EmptyReply", DaytimeServer::Mode::Reply, "", "no daytime reply"},
        FailureCase{"Silent", DaytimeServer::Mode::Silent, "", "did not end in time"},
        FailureCase{"Trickle", DaytimeServer::Mode::Trickle, "", "did not end in time"},
        FailureCase{"Endless", DaytimeServer::Mode::Endless, "", "was too long"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeCheck, AClosedPortIsNoConnectionAndNoVerdict) {
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 30 * 24 * 3600);
    // With no other entry to go on to, every attempt ends without a connection.
    RunCheck({{"127.0.0.1", DaytimeServer::ClosedPort()}});
    EXPECT_EQ(Mark(), 0);
    EXPECT_TRUE(Logged("Time server connection failed! "));
}

TEST_F(TimeCheck, EndingTheCheckStopsTheWorkerWithoutAVerdict) {
    DaytimeServer server(DaytimeServer::Mode::Silent);
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 30 * 24 * 3600);
    {
        // Limits far beyond any test: only the stop request can end this worker.
        InternetSyn check({Local(server)}, DaytimeLimits{60000, 60000, 60000, 1024});
        check.synTimeLegal();
        // Shows that the worker is still waiting when the block ends, so the destructor really has
        // something to stop.
        EXPECT_TRUE(check.IsRunning());
    }
    // Drained only after the check is gone, to show that it left no verdict behind in the queue.
    queue->Drain();
    EXPECT_EQ(Mark(), 0);
}

TEST_F(TimeCheck, TheSocketCapsTheReplyAndReportsWhatHappened) {
    // The socket is called directly here, without InternetSyn, so its outcomes can be told apart
    // by value and not by log text.
    platform::DaytimeSocket socket;
    DaytimeServer endless(DaytimeServer::Mode::Endless);
    DaytimeReply reply = socket.ReadAll("127.0.0.1", endless.port(), Quick, {});
    EXPECT_EQ(reply.outcome, DaytimeReply::Outcome::TooLong);
    // A reply over the cap is dropped whole; the part already read is not handed out as if it were
    // an answer.
    EXPECT_TRUE(reply.bytes.empty());

    DaytimeServer honest(DaytimeServer::Mode::Reply, Reply);
    // A host name works as well as a numeric address.
    reply = socket.ReadAll("localhost", honest.port(), Quick, {});
    EXPECT_EQ(reply.outcome, DaytimeReply::Outcome::Complete);
    EXPECT_EQ(reply.bytes, Reply);

    reply = socket.ReadAll("127.0.0.1", DaytimeServer::ClosedPort(), Quick, {});
    EXPECT_EQ(reply.outcome, DaytimeReply::Outcome::NotConnected);
}

// ---- The check against a web server's clock (a page has no TCP) ---------------------------

/// A web server whose answers the test writes: each question takes the next one (the last one
/// stays), delivered through the main-thread queue as the browser's would be.
class ScriptedHttpDate final : public platform::IHttpDate {
public:
    // The list must hold at least one reply, because Ask reads the front without looking whether
    // there is one.
    ScriptedHttpDate(platform::IMainThreadQueue& queue,
                     std::vector<platform::HttpDateReply> replies)
        : queue_(queue), replies_(replies.begin(), replies.end()) {}
    void Ask(std::string_view url, Completion done) override {
        // The url is copied into a string, since the view need not outlive the call.
        asked.emplace_back(url);
        platform::HttpDateReply reply = replies_.front();
        // The last reply is never removed, so a single one answers any number of questions.
        if (replies_.size() > 1) {
            replies_.pop_front();
        }
        // Posting the answer means done never runs inside Ask but only when the queue is drained.
        // The reply is captured by value because the local is gone by then.
        queue_.Post([done = std::move(done), reply] { done(reply); });
    }
    std::vector<std::string> asked;

private:
    platform::IMainThreadQueue& queue_;
    std::deque<platform::HttpDateReply> replies_;
};

class WebTimeCheck : public TimeCheck {
protected:
    // A page: no daytime socket; each test installs its web server.
    void InstallTimeSource() override {}

    // Has to be called before the check starts. The returned server belongs to Services and is
    // valid until TearDown.
    ScriptedHttpDate& Server(std::vector<platform::HttpDateReply> replies) {
        return platform::Services::Set<platform::IHttpDate>(
            std::make_unique<ScriptedHttpDate>(*queue, std::move(replies)));
    }

    /// Runs one whole check, its answers arriving frame by frame.
    void RunWebCheck(std::string url = "") {
        InternetSyn check(std::move(url));
        check.synTimeLegal();
        // While the check runs, the left side decides and the body drains; once it has stopped,
        // the condition itself drains until nothing is left. The answers arrive only through this
        // thread's draining, and the cap of 100 frames turns a check that never ends into a
        // failure instead of a hang.
        for (int frame = 0; frame < 100 && (check.IsRunning() || queue->Drain() > 0); ++frame) {
            queue->Drain();
        }
        EXPECT_FALSE(check.IsRunning());
        queue->Drain();
    }

    // Builds an answer that did arrive: the leading true says so, and the last field, the error
    // text, stays empty.
    static platform::HttpDateReply Answer(std::string date, std::string age = "") {
        return {true, std::move(date), std::move(age), ""};
    }
    static inline const std::string Date = "Wed, 23 Dec 2026 10:00:00 GMT";
};

TEST_F(WebTimeCheck, AnHonestClockLeavesThePlayerHonestAfterOneQuestion) {
    ScriptedHttpDate& server = Server({Answer(Date)});
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 23 * 3600);
    RunWebCheck("https://time.example/");
    EXPECT_EQ(Mark(), 0);
    // Comparing the whole list proves both the address and that there was exactly one question.
    EXPECT_EQ(server.asked, std::vector<std::string>{"https://time.example/"});
    EXPECT_TRUE(Logged(" InternetSyn 2026-12-23 10:00:00"));
}

TEST_F(WebTimeCheck, AClockADayAheadIsMarkedForGood) {
    Server({Answer(Date)});
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 20 * 3600);
    // As with the sockets, 20 hours plus the 4 of the time zone reach the limit.
    clock->SetUtcOffset(4 * 3600);
    RunWebCheck();
    EXPECT_EQ(Mark(), 1);
    EXPECT_FALSE(InternetSyn::isHonestPlayer());
}

TEST_F(WebTimeCheck, AnAnswerAfterFailedQuestionsStillGivesTheVerdict) {
    // Neither a question without an answer nor an answer without a date ends the check; the third
    // one decides.
    ScriptedHttpDate& server = Server({{false, "", "", "no answer"}, Answer(""), Answer(Date)});
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 48 * 3600);
    RunWebCheck();
    EXPECT_EQ(Mark(), 1);
    EXPECT_EQ(server.asked.size(), 3u);
}

TEST_F(WebTimeCheck, ACachedCopyCountsAsOldAsItsAgeSays) {
    // Served by a cache that kept it 10 hours: the server's clock said 10:00 then, 20:00 now.
    Server({Answer(Date, "36000")});
    // The lead over the Date alone is 30 hours, which would be marked. The age of 36000 seconds
    // moves the server's time on by 10 hours, which leaves 20 and no mark.
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 30 * 3600);
    RunWebCheck();
    EXPECT_EQ(Mark(), 0);
}

struct WebFailureCase {
    const char* name;
    // The only reply in the script, so every question of the check gets this same one.
    platform::HttpDateReply reply;
    const char* logged;
};

class WebTimeCheckFailure : public WebTimeCheck,
                            public ::testing::WithParamInterface<WebFailureCase> {};

TEST_P(WebTimeCheckFailure, IsNoVerdictAfterEveryAttempt) {
    ScriptedHttpDate& server = Server({GetParam().reply});
    // A clock far ahead: only an answer that reads would mark it.
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 30 * 24 * 3600);
    RunWebCheck();
    EXPECT_EQ(Mark(), 0);
    EXPECT_TRUE(Logged(GetParam().logged)) << GetParam().logged;
    // Every failed answer leads to another question until the attempts are used up.
    EXPECT_EQ(int(server.asked.size()), InternetSyn::Attempts);
}

// In HostileAge the date itself reads well; the bad age alone is enough to make the answer
// useless.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebTimeCheckFailure,
    ::testing::Values(
        WebFailureCase{"NoAnswer", {false, "", "", "network"}, "Time server connection failed!"},
        WebFailureCase{"NoDate", {true, "", "", ""}, "has no Date"},
        WebFailureCase{"GarbledDate", {true, "yesterday", "", ""}, "does not read"},
        WebFailureCase{
            "LocalZone", {true, "Wed, 23 Dec 2026 10:00:00 CET", "", ""}, "does not read"},
        WebFailureCase{
            "HostileAge", {true, "Wed, 23 Dec 2026 10:00:00 GMT", "-99999", ""}, "does not read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebTimeCheck, ACheckEndedBeforeTheAnswerGivesNoVerdict) {
    Server({Answer(Date)});
    clock->SetUtc(platform::IClock::ToSeconds(ServerTime) + 30 * 24 * 3600);
    {
        // The braces matter: with round ones this line would declare a function and not build a
        // check.
        InternetSyn check{std::string()};
        check.synTimeLegal();
        EXPECT_TRUE(check.IsRunning());
    }
    // The answer is still queued when the check is destroyed, so its completion runs with the
    // check already gone and must do nothing.
    queue->Drain();
    // The second drain would carry out anything that the first one had posted.
    queue->Drain();
    EXPECT_EQ(Mark(), 0);
}

}  // namespace
