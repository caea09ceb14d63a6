/*
 * Joins the certificate file that libcurl reports as its default with one extra file, and caches
 * the joined text for the latest file name. The cache is unlocked static state, hence the
 * single-thread rule.
 */
#include "engine/net/CaBundle.h"

#include <curl/curl.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out += text.str();
    // Since out is appended to, the newline keeps one file's last line from running into the next
    // file's first.
    if (!out.empty() && out.back() != '\n') out += '\n';
    return true;
}

std::string SystemBundlePath(CURL* easy) {
    char* path = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CAINFO, &path);
    return path ? path : "";
}

}  // namespace

std::shared_ptr<const std::string> CaBundle::With(const std::string& extraFile, CURL* easy) {
    static std::string cachedFile;
    static std::shared_ptr<const std::string> cached;
    if (extraFile.empty()) return nullptr;
    if (cached && cachedFile == extraFile) return cached;

    auto bundle = std::make_shared<std::string>();
    std::string system = SystemBundlePath(easy);
    if (!system.empty() && !ReadFile(system, *bundle)) {
        Log::Warning("CA bundle: cannot read the system certificates {0}", system);
    }
    if (!ReadFile(extraFile, *bundle)) {
        Log::Error("CA bundle: cannot read {0}; only the system certificates are trusted",
                   extraFile);
    }
    cachedFile = extraFile;
    cached = std::move(bundle);
    // Callers share ownership, so a bundle stays alive after a different file replaces it in the
    // cache.
    return cached;
}

}  // namespace engine
