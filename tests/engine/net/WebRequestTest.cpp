/*
 * Drives WebRequest from end to end against a loopback server: plain exchanges, progress, kinds of
 * error, time-outs, aborting, connection reuse, downloads to a file and misuse. The fixture's
 * routes fix how the server behaves, from an instant reply to a body that stalls, and a test picks
 * the route it needs. Callbacks run when the main thread drains MainThreadQueue, so a test has to
 * keep draining, through SendAndWait or a loop of its own, until the request completes. A true
 * SendAndWait means only that the request ended; its result, code and error tell how.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/TempFolder.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestSupport.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;
using namespace std::chrono_literals;
using testing_support::SendAndWait;

// 7 and 251 share no factor, so the bytes take every value from 0 to 250 before they repeat: 0, 7,
// 14 and so on, with 252 % 251 = 1 at index 36. A period of 251 does not line up with power-of-two
// buffers, so a lost or swapped block of that size changes the content.
std::string BinaryBody(size_t size) {
    std::string body(size, '\0');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>((i * 7) % 251);
    return body;
}

// One server for the suite: stopping a server waits for the client's idle connections.
class WebRequestTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Filled before Start, because the server's threads read it while they handle requests.
        // The extra 17 bytes keep the size off a round buffer boundary.
        big = BinaryBody(3 * 1024 * 1024 + 17);
        server = new testing_support::LoopbackServer();
        auto& http = server->http();
        http.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Answer", "forty-two");
            res.set_content("hello " + req.get_header_value("X-Custom"), "text/plain");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Method", req.method);
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        };
        http.Post("/echo", echo);
        http.Put("/echo", echo);
        http.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(big, "application/octet-stream");
        });
        http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        http.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Three seconds of silence outlast the one-second limits that the time-out tests set.
            server->Nap(3s);
            res.set_content("late", "text/plain");
        });
        // Headers and a first part of the body, then nothing.
        http.Get("/stall", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // The 10 is the length of the text. A chunked body announces no total length, so
                // the client goes on waiting until done() is called.
                sink.write("first part", 10);
                server->Nap(3s);
                sink.done();
                return true;
            });
        });
        // A byte at a time, never silent for long.
        http.Get("/drip", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                // Six bytes 250 ms apart take 1.5 seconds in all, longer than a one-second no-data
                // limit, yet no single gap comes near it.
                for (int i = 0; i < 6; ++i) {
                    sink.write("d", 1);
                    server->Nap(250ms);
                }
                sink.done();
                return true;
            });
        });
        server->Start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    // Static, so that the route handlers can reach them without capturing anything.
    static inline std::string big;
    static inline testing_support::LoopbackServer* server = nullptr;
};

TEST_F(WebRequestTest, GetSendsHeadersAndReadsTextAndHeaders) {
    auto request = WebRequest::Get(server->Url("/hello"));
    request->SetRequestHeader("X-Custom", "from client");
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "hello from client");
    EXPECT_EQ(request->Error(), "");
    EXPECT_FALSE(request->IsHttpError());
    EXPECT_FALSE(request->IsNetworkError());
    // The lookup ignores case, and a header that is not there gives an empty string rather than an
    // error.
    EXPECT_EQ(request->GetResponseHeader("x-answer"), "forty-two");
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "text/plain");
    EXPECT_EQ(request->GetResponseHeader("absent"), "");
}

TEST_F(WebRequestTest, BodiesCarryRawBytesWithNulsBothWays) {
    std::string body = BinaryBody(100000);
    // The 7 counts the NULs, which a plain char pointer would lose. As the body now starts with a
    // NUL, it would look empty to code that treats it as a C string.
    body.insert(0, std::string("\0\0head\0", 7));
    auto post = WebRequest::Post(server->Url("/echo"), body, "application/json");
    WebRequest put(server->Url("/echo"), "PUT");
    put.SetUploadData(body);
    for (WebRequest* request : {post.get(), &put}) {
        ASSERT_TRUE(SendAndWait(*request)) << request->Method();
        EXPECT_EQ(request->ResponseCode(), 200) << request->Method();
        EXPECT_EQ(request->GetResponseHeader("X-Method"), request->Method());
        auto data = request->Data();
        // Comparing to a bool keeps a mismatch from printing both bodies of 100007 bytes.
        EXPECT_TRUE(std::string(reinterpret_cast<const char*>(data.data()), data.size()) == body)
            << request->Method();
        EXPECT_EQ(request->UploadProgress(), 1.0f) << request->Method();
    }
    EXPECT_EQ(post->GetResponseHeader("X-Content-Type"), "application/json");
    EXPECT_EQ(put.GetResponseHeader("X-Content-Type"), "application/octet-stream");
}

TEST_F(WebRequestTest, DownloadProgressRisesToOneOnTheMainThread) {
    auto request = WebRequest::Get(server->Url("/bytes"));
    std::vector<float> seen;
    bool onMainThread = true;
    request->OnProgress([&](float p) {
        // Runs while the main thread drains the queue, which is why the vector needs no lock. A
        // single call from another thread would turn onMainThread false for good.
        seen.push_back(p);
        onMainThread = onMainThread && engine::MainThreadQueue::IsMainThread();
    });
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
    EXPECT_EQ(request->DownloadedBytes(), big.size());
    EXPECT_TRUE(request->Text() == big);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1.0f);
    // Equal neighbours still count as sorted, so progress may stand still but not fall.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_TRUE(onMainThread);
}

TEST_F(WebRequestTest, HttpErrorStatusKeepsTheBody) {
    auto request = WebRequest::Get(server->Url("/missing"));
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_TRUE(request->IsHttpError());
    // An error status is still an answer from the server, so it counts as an HTTP error and not a
    // network error, and the body stays readable.
    EXPECT_FALSE(request->IsNetworkError());
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Error(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(request->Text(), "no such thing");
}

// Gives a port on which connections are refused. Binding to port 0 lets the system choose a free
// one, getsockname reads the choice back, and the socket is closed without ever listening.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

TEST_F(WebRequestTest, FailuresWithoutAnAnswerAreNetworkErrors) {
    struct Case {
        const char* name;
        std::string url;
        std::string errorPart;
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", "connect"},
        {"not a URL", "::nonsense", "URL"},
        {"local file scheme", "file:///etc/passwd", "Unsupported protocol"},
    };
    for (const auto& c : cases) {
        WebRequest request(c.url);
        // Even a URL that cannot be used is reported through normal completion, not by an
        // exception from sending. With no answer received, the response code stays 0.
        ASSERT_TRUE(SendAndWait(request)) << c.name;
        EXPECT_TRUE(request.IsNetworkError()) << c.name;
        EXPECT_FALSE(request.IsHttpError()) << c.name;
        EXPECT_EQ(request.ResponseCode(), 0) << c.name;
        EXPECT_NE(request.Error().find(c.errorPart), std::string::npos)
            << c.name << ": " << request.Error();
        EXPECT_TRUE(request.Text().empty()) << c.name;
    }
}

TEST_F(WebRequestTest, TimeOutEndsASlowRequest) {
    auto request = WebRequest::Get(server->Url("/slow"));
    request->SetTimeout(1);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_TRUE(request->IsNetworkError());
    // The server would reply after 3 seconds, so it is the error text that tells a time-out from a
    // late answer.
    EXPECT_NE(request->Error().find("Timeout"), std::string::npos) << request->Error();
}

TEST_F(WebRequestTest, NoDataTimeOutDetectsAStalledServerButNotASlowOne) {
    auto stalled = WebRequest::Get(server->Url("/stall"));
    // This limit counts silence, not total time: the stalled body is cut off about a second after
    // its first part, while the 1.5-second drip gets through under the same limit.
    stalled->SetNoDataTimeout(1);
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(SendAndWait(*stalled));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    EXPECT_TRUE(stalled->IsNetworkError());
    EXPECT_EQ(stalled->Error(), "No data received for 1 seconds");

    auto dripping = WebRequest::Get(server->Url("/drip"));
    dripping->SetNoDataTimeout(1);
    ASSERT_TRUE(SendAndWait(*dripping));
    EXPECT_EQ(dripping->Result(), WebRequestResult::Success) << dripping->Error();
    EXPECT_EQ(dripping->Text(), "dddddd");
}

TEST_F(WebRequestTest, AbortEndsARunningRequest) {
    auto request = WebRequest::Get(server->Url("/stall"));
    bool completed = false;
    request->OnCompleted([&] { completed = true; });
    request->Send();
    std::this_thread::sleep_for(100ms);
    auto start = std::chrono::steady_clock::now();
    request->Abort();
    // Completion arrives through the queue, so the test has to drain for it. The 2-second bound
    // below is shorter than what is left of the server's 3-second nap, which shows that aborting
    // does not wait for the server.
    while (!completed && std::chrono::steady_clock::now() - start < 10s) {
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(completed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(request->IsNetworkError());
    EXPECT_EQ(request->Error(), "Request aborted");
    request->Abort();  // no effect once done
}

TEST_F(WebRequestTest, SequentialRequestsReuseOneConnection) {
    size_t before = server->ConnectionCount();
    for (int i = 0; i < 20; ++i) {
        auto request = WebRequest::Get(server->Url("/hello"));
        ASSERT_TRUE(SendAndWait(*request));
        ASSERT_EQ(request->ResponseCode(), 200);
    }
    // An idle connection left by an earlier test may serve all 20 requests, so the count may stay
    // the same or grow by one.
    EXPECT_LE(server->ConnectionCount() - before, 1u);
}

TEST_F(WebRequestTest, ManyConcurrentRequestsAllComplete) {
    std::vector<std::unique_ptr<WebRequest>> requests;
    int completed = 0;
    for (int i = 0; i < 12; ++i) {
        requests.push_back(WebRequest::Get(server->Url(i % 2 ? "/bytes" : "/hello")));
        // The callbacks run on the main thread during Drain, so a plain int is enough for the
        // count.
        requests.back()->OnCompleted([&] { ++completed; });
        requests.back()->Send();
    }
    auto end = std::chrono::steady_clock::now() + 20s;
    while (completed < 12 && std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(completed, 12);
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i]->ResponseCode(), 200);
        // Odd indexes fetched /bytes. The /hello requests sent no X-Custom header, so their body
        // is "hello " with its trailing space, 6 bytes.
        EXPECT_EQ(requests[i]->Text().size(), i % 2 ? big.size() : 6u);
    }
}

TEST_F(WebRequestTest, BodyStreamsToAFile) {
    support::TempFolder dir;
    auto request = WebRequest::Get(server->Url("/bytes"));
    request->SetDownloadFile(dir / "bytes.temp");
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(request->Result(), WebRequestResult::Success);
    // The body goes to the file instead of memory, while the byte count and the checksum are still
    // kept.
    EXPECT_TRUE(request->Text().empty());
    EXPECT_EQ(request->DownloadedBytes(), big.size());
    std::ifstream in(dir / "bytes.temp", std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_TRUE(content.str() == big);
    // The checksum is counted as the bytes arrive, whichever way the body goes.
    uint32_t expected = libdeflate_crc32(0, big.data(), big.size());
    EXPECT_EQ(request->DownloadedCrc32(), expected);
    auto inMemory = WebRequest::Get(server->Url("/bytes"));
    ASSERT_TRUE(SendAndWait(*inMemory));
    EXPECT_EQ(inMemory->DownloadedCrc32(), expected);

    auto unwritable = WebRequest::Get(server->Url("/bytes"));
    // The parent folder does not exist, so the file cannot be opened. That failure lies on the
    // client's side: it has a result of its own and is not a network error, and the message names
    // the file.
    unwritable->SetDownloadFile(dir / "no-such-folder" / "x.temp");
    ASSERT_TRUE(SendAndWait(*unwritable));
    EXPECT_EQ(unwritable->Result(), WebRequestResult::DataProcessingError);
    EXPECT_FALSE(unwritable->IsNetworkError());
    EXPECT_NE(unwritable->Error().find("x.temp"), std::string::npos);
}

TEST_F(WebRequestTest, MisuseIsALogicError) {
    WebRequest request(server->Url("/hello"));
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Text(), "");
    ASSERT_TRUE(SendAndWait(request));
    EXPECT_THROW(request.SetTimeout(3), std::logic_error);
    EXPECT_THROW(request.Send(), std::logic_error);

    bool lateCallback = false;
    request.OnCompleted([&] { lateCallback = true; });
    EXPECT_FALSE(lateCallback);
    // A callback added after the end is queued rather than called inside OnCompleted, so it needs
    // one more drain to run.
    engine::MainThreadQueue::Drain();
    EXPECT_TRUE(lateCallback);

    request.Dispose();
    EXPECT_THROW(request.IsDone(), std::logic_error);
    EXPECT_THROW(request.Text(), std::logic_error);
}

TEST_F(WebRequestTest, DisposeWhileRunningDropsItsCallbacks) {
    auto request = WebRequest::Get(server->Url("/stall"));
    bool called = false;
    request->OnCompleted([&] { called = true; });
    request->Send();
    std::this_thread::sleep_for(50ms);
    request.reset();
    // The server stays silent for 3 seconds, so the request could not end by itself within these
    // 500 ms. Draining all the while gives a callback left in the queue its chance to run and set
    // the flag.
    auto end = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < end)
        engine::MainThreadQueue::Drain();
    EXPECT_FALSE(called);
}

}  // namespace
