/*
 * Shared pieces for the devserver tests: a server on temporary files and a client whose results
 * are plain values. A test makes a ServerFixture, gets a full address from Url and passes it to
 * HttpClient. Fetched keeps curl's result code apart from the HTTP status, so a broken transfer
 * can be told from an error answer.
 */
#pragma once

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "fixtures/FixtureTree.h"
#include "support/TempFolder.h"
#include "tools/devserver/DevServer.h"

namespace devserver_test {

std::string RandomBytes(size_t size, unsigned seed);

struct Fetched {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    // Stays -1 when the length is unknown, as opposed to 0 for an empty body.
    curl_off_t contentLength = -1;
    // 0 means that the request went over a connection that was already open.
    long newConnections = 0;
    std::chrono::milliseconds elapsed{0};

    // Throws when the body is not JSON.
    nlohmann::json Json() const { return nlohmann::json::parse(body); }
};

// One libcurl handle; requests made through the same client may reuse its connection.
class HttpClient {
  public:
    HttpClient();
    ~HttpClient();
    // A copy would hold the same handle and clean it up a second time.
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void SetTimeout(std::chrono::milliseconds timeout) { timeout_ = timeout; }
    void SetCaFile(std::filesystem::path file) { caFile_ = std::move(file); }

    Fetched Get(const std::string& url) { return Send("GET", url, ""); }
    Fetched Post(const std::string& url, const std::string& body) {
        return Send("POST", url, body);
    }
    Fetched Delete(const std::string& url) { return Send("DELETE", url, ""); }
    Fetched Send(const std::string& method, const std::string& url, const std::string& body);

  private:
    CURL* curl_;
    std::chrono::milliseconds timeout_{5000};
    // While empty, curl's default certificate authorities apply.
    std::filesystem::path caFile_;
};

// A resource tree as fatpack lays it out, a secret file beside it, and a server over both.
class ServerFixture {
  public:
    // `extra` is merged into the configuration (mounts, gateway answers and no faults).
    explicit ServerFixture(const nlohmann::json& extra = nlohmann::json::object());
    ~ServerFixture();

    devserver::DevServer& Server() { return *server_; }
    // The path must begin with a slash, as it is put straight after the port.
    std::string Url(const std::string& path) const { return server_->Origin() + path; }
    const std::string& Bundle() const { return bundle_; }
    const std::string& Fat() const { return fat_; }

    static constexpr const char* kBundlePath = "/res/android/bundle/ui.2747164387";
    static constexpr const char* kFatPath = "/res/android/fat";
    static constexpr const char* kFetchQuery =
        "/api/ver/fetch?channel_id=quendral&platform_id=android&client_id=1&time=1622823449";
    static constexpr const char* kVersionQuery =
        "/api/ver/get?ver=2.18.4&udid=dev-1&os=android&time=1622823449&fw=1&force=rv2";

  private:
    // Declared first and so destroyed last: the folder is removed only after the server object is
    // gone.
    support::TempFolder dir_;
    std::string bundle_;
    std::string fat_;
    std::unique_ptr<devserver::DevServer> server_;
};

}  // namespace devserver_test
