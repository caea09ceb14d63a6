/*
 * Gives the devserver tests a server with known content and a client to question it. ServerFixture
 * writes a resource tree and a secret file into its folder, puts a configuration around the
 * default gateway answer, merges the test's changes into it and starts the server. HttpClient sets
 * up its one curl handle for each request and returns what came back as a Fetched.
 */
#include "TestSupport.h"

#include <random>

#include "support/GatewayAnswer.h"

namespace devserver_test {

std::string RandomBytes(size_t size, unsigned seed) {
    // The standard fixes the sequence of mt19937 for a given seed, so the bytes are the same in
    // every run.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (auto& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

namespace {

// curl calls this for each piece of the body and aborts the transfer when the returned count
// differs from what it passed.
size_t Collect(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

}  // namespace

HttpClient::HttpClient() : curl_(curl_easy_init()) {}

HttpClient::~HttpClient() {
    curl_easy_cleanup(curl_);
}

Fetched HttpClient::Send(const std::string& method, const std::string& url,
                         const std::string& body) {
    Fetched result;
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    // The handle keeps its options between requests, so null has to clear the method that an
    // earlier DELETE left behind.
    curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, method == "GET" ? nullptr : method.c_str());
    curl_easy_setopt(curl_, CURLOPT_POST, method == "POST" ? 1L : 0L);
    if (method == "GET") curl_easy_setopt(curl_, CURLOPT_HTTPGET, 1L);
    if (method == "POST") {
        // curl does not copy these bytes; body outlives the transfer below. The explicit size lets
        // it hold zero bytes.
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    // Otherwise curl would resolve "/../" itself and the server would never see such a path.
    curl_easy_setopt(curl_, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout_.count()));
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &result.body);
    if (!caFile_.empty()) curl_easy_setopt(curl_, CURLOPT_CAINFO, caFile_.c_str());
    auto start = std::chrono::steady_clock::now();
    result.code = curl_easy_perform(curl_);
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_getinfo(curl_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &result.contentLength);
    curl_easy_getinfo(curl_, CURLINFO_NUM_CONNECTS, &result.newConnections);
    return result;
}

ServerFixture::ServerFixture(const nlohmann::json& extra)
    : bundle_(RandomBytes(1 << 20, 7)), fat_(R"({"packs":[],"files":[],"scenes":[]})") {
    fixtures::WriteFile(dir_ / "tree/android/fat", fat_);
    fixtures::WriteFile(dir_ / "tree/android/bundle/ui.2747164387", bundle_);
    fixtures::WriteFile(dir_ / "tree/android/files/main.lua.12345", "print('hi')\n");
    fixtures::WriteFile(dir_ / "tree/android/files/empty.0", "");
    fixtures::WriteFile(dir_ / "secret.txt", "not for clients");
    nlohmann::json gateway = support::DefaultGatewayAnswer();
    gateway["fetch"]["profile"]["res_url"] = "{origin}/res/";  // the tree is mounted there
    nlohmann::json config = {
        {"port", 0},
        {"mounts", {{{"prefix", "/res"}, {"root", "tree"}}}},
        {"gateway", gateway},
    };
    // A merge patch joins objects key by key, but replaces arrays whole and removes keys set to
    // null: an extra "mounts" takes the place of the one above.
    config.merge_patch(extra);
    server_ = std::make_unique<devserver::DevServer>(devserver::ParseConfig(config, dir_.Path()));
    server_->Start();
}

ServerFixture::~ServerFixture() {
    server_->Stop();
}

}  // namespace devserver_test
