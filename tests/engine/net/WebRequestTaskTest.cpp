/*
 * Sends web requests to a loopback server and checks how they work with coroutine tasks, forms,
 * and upload and download handlers. A task sends through WebRequestAsyncOperation and waits on it,
 * while RunToEnd steps the task and drains the main-thread queue. The other server tests skip the
 * task and use SendAndWait, which tells that a request ended, not that it succeeded. The server is
 * started once for the suite, and its routes reply with what they received, so the expected texts
 * show what really went out.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/net/UploadHandlerFile.h"
#include "engine/net/UploadHandlerRaw.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequestAsyncOperation.h"
#include "engine/task/Task.h"
#include "support/TempFolder.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/engine/net/NetTestSupport.h"

namespace {

using engine::WebRequest;
using engine::WebRequestAsyncOperation;
using testing_support::SendAndWait;

// Coroutine parameters are copied into the frame: a capturing lambda would die before it runs.
engine::Task SendAndCount(std::shared_ptr<WebRequest> request,
                          std::shared_ptr<WebRequestAsyncOperation>* seen, int* steps) {
    *seen = WebRequestAsyncOperation::Send(request);
    // The count is 1 while the request runs and 2 only after the wait, so a task that never
    // resumed would leave it at 1. Both pointers lead to the test's locals, which must outlive the
    // task.
    ++*steps;
    co_await engine::AsyncOperationPtr(*seen);
    ++*steps;
}

engine::Task Await(engine::AsyncOperationPtr wait) {
    co_await wait;
}

// Steps the task by hand, running the main-thread queue while it waits.
bool RunToEnd(engine::Task& task) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (task.MoveNext()) {
        // When the task yields something other than an operation, get_if gives null and the loop
        // steps straight on. The pointer looks into the task's current value, so it is fetched
        // again after each MoveNext.
        const auto* op = std::get_if<engine::AsyncOperationPtr>(&task.Current());
        while (op && *op && !(*op)->isDone()) {
            if (std::chrono::steady_clock::now() > end) return false;
            engine::MainThreadQueue::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

class WebRequestTaskTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        server = new testing_support::LoopbackServer();
        server->http().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Content-Type", req.get_header_value("Content-Type"));
            res.set_content(req.body, "application/octet-stream");
        });
        server->http().Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            // httplib keeps params and files in maps ordered by name, so the output follows the
            // names and not the order in which the fields were added.
            for (const auto& [name, value] : req.params)
                out += name + "=" + value + ";";
            for (const auto& [name, file] : req.files) {
                out += name + "[" + file.filename + "," + file.content_type + "]=" + file.content +
                       ";";
            }
            res.set_content(out, "text/plain");
        });
        server->Start();
    }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }

    static inline testing_support::LoopbackServer* server = nullptr;
};

TEST_F(WebRequestTaskTest, ATaskWaitsForTheRequestAndResumesWithTheAnswer) {
    std::shared_ptr<WebRequest> request =
        WebRequest::Post(server->Url("/echo"), "ping", "text/plain");
    std::shared_ptr<WebRequestAsyncOperation> seen;
    int steps = 0;
    engine::Task task = SendAndCount(request, &seen, &steps);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_EQ(steps, 2);
    ASSERT_TRUE(seen);
    EXPECT_TRUE(seen->isDone());
    EXPECT_EQ(seen->progress(), 1.0f);
    EXPECT_EQ(seen->webRequest(), request);
    EXPECT_EQ(request->Text(), "ping");
    EXPECT_EQ(request->GetDownloadHandler()->text(), "ping");
    EXPECT_TRUE(request->GetDownloadHandler()->isDone());
    // Sending twice is refused, also through a new operation.
    EXPECT_THROW(WebRequestAsyncOperation::Send(request), std::logic_error);
}

TEST_F(WebRequestTaskTest, TheOperationKeepsAnUnownedRequestAliveAndEndsOnFailureToo) {
    // Nobody but the operation holds this request; a refused port still ends it.
    auto op = WebRequestAsyncOperation::Send(std::make_shared<WebRequest>("http://127.0.0.1:1/"));
    engine::Task task = Await(op);
    ASSERT_TRUE(RunToEnd(task));
    EXPECT_TRUE(op->webRequest()->IsNetworkError());
    EXPECT_FALSE(op->webRequest()->Error().empty());
}

TEST_F(WebRequestTaskTest, FormsAreUrlEncodedUntilTheyCarryAFile) {
    engine::WWWForm text;
    text.AddField("name", "a b&c=d");
    text.AddField("city", "Z\xC3\xBCrich");
    EXPECT_EQ(text.contentType(), "application/x-www-form-urlencoded");
    EXPECT_EQ(text.data(), "name=a%20b%26c%3Dd&city=Z%C3%BCrich");

    engine::WWWForm files;
    files.AddField("user", "7");
    // The length of 5 keeps the leading NUL: built from a plain char pointer, the string would be
    // empty.
    files.AddBinaryData("shot", std::string("\0\x01png", 5), "a\"b.png", "image/png");
    EXPECT_EQ(files.contentType().rfind("multipart/form-data; boundary=", 0), 0u);
    // The type is written into a header of its part, so a line break in it is refused. The request
    // below shows that the refused call left nothing behind: only shot and user arrive.
    EXPECT_THROW(files.AddBinaryData("x", "y", "z", "text/plain\r\nX-Evil: 1"),
                 std::invalid_argument);

    struct Case {
        engine::WWWForm* form;
        std::string expected;
    };
    // The fields come back sorted, city before name and shot before user, though they were added
    // the other way round. A plain field in a multipart body has an empty file name and a text
    // type.
    const Case kCases[] = {
        {&text, "city=Z\xC3\xBCrich;name=a b&c=d;"},
        // The server's parser lists every part of a multipart body as a file.
        {&files, "shot[a%22b.png,image/png]=" + std::string("\0\x01png", 5) +
                     ";user[,text/plain; charset=utf-8]=7;"},
    };
    for (const Case& c : kCases) {
        auto request =
            WebRequest::Post(server->Url("/form"), c.form->data(), c.form->contentType());
        ASSERT_TRUE(SendAndWait(*request)) << c.form->contentType();
        EXPECT_EQ(request->Text(), c.expected) << c.form->contentType();
    }
}

TEST_F(WebRequestTaskTest, UploadHandlersSetTheBodyAndADefaultContentType) {
    support::TempFolder dir;
    // The temporary stream closes at the end of this statement, so all 9 bytes are written before
    // the handler opens the file.
    std::ofstream(dir / "body.bin", std::ios::binary) << std::string("file\0body", 9);
    struct Case {
        const char* name;
        std::shared_ptr<engine::UploadHandler> handler;
        const char* header;  // set on the request, or null
        std::string body, contentType;
    };
    // One handler serves two cases: first its own type replaces the default, then a header set on
    // the request overrides it. It is sent twice, so sending must not use up its body.
    auto typed = std::make_shared<engine::UploadHandlerRaw>("{}");
    typed->setContentType("application/json");
    const Case kCases[] = {
        {"raw", std::make_shared<engine::UploadHandlerRaw>("raw"), nullptr, "raw",
         "application/octet-stream"},
        {"typed raw", typed, nullptr, "{}", "application/json"},
        {"header wins", typed, "text/plain", "{}", "text/plain"},
        {"file", std::make_shared<engine::UploadHandlerFile>(dir / "body.bin"), nullptr,
         std::string("file\0body", 9), "application/octet-stream"},
    };
    for (const Case& c : kCases) {
        WebRequest request(server->Url("/echo"), "POST");
        request.SetUploadHandler(c.handler);
        if (c.header) request.SetRequestHeader("Content-Type", c.header);
        EXPECT_EQ(request.GetUploadHandler(), c.handler) << c.name;
        ASSERT_TRUE(SendAndWait(request)) << c.name;
        EXPECT_EQ(request.Text(), c.body) << c.name;
        EXPECT_EQ(request.GetResponseHeader("X-Content-Type"), c.contentType) << c.name;
    }
    // A bad path is reported when the handler is made, before any request exists, and a folder
    // counts as bad too.
    EXPECT_THROW(engine::UploadHandlerFile(dir / "missing.bin"), std::runtime_error);
    EXPECT_THROW(engine::UploadHandlerFile(dir.Path()), std::runtime_error);
}

TEST_F(WebRequestTaskTest, TheDownloadHandlerIsEmptyBeforeTheAnswerAndGoneAfterDispose) {
    auto request = WebRequest::Post(server->Url("/echo"), "data", "text/plain");
    // Fetched before sending and kept, so the same object goes from empty to filled to unusable.
    // After Dispose the shared pointer still points to a live handler, but reading its text
    // throws.
    auto handler = request->GetDownloadHandler();
    EXPECT_FALSE(handler->isDone());
    EXPECT_EQ(handler->text(), "");
    ASSERT_TRUE(SendAndWait(*request));
    EXPECT_EQ(handler->data().size(), 4u);
    request->Dispose();
    EXPECT_THROW(handler->text(), std::logic_error);
}

TEST(WebRequestUrl, OnlyAbsoluteHttpUrlsWithAHostPass) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme is matched without regard to case and must be http or https with a host after it;
    // a space in the host fails as well.
    constexpr Case kCases[] = {
        {"http://127.0.0.1:8080/api/ver/get?x=1", true},
        {"https://example.org", true},
        {"HTTP://example.org/a", true},
        {"not a url", false},
        {"", false},
        {"example.org/path", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"http://", false},
        {"http://exa mple.org/", false},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(WebRequest::IsHttpUrl(c.url), c.ok) << c.url;
}

}  // namespace
