#include "host/script/EngineWebRequestLua.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/UploadHandlerFile.h"
#include "engine/net/UploadHandlerRaw.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestAsyncOperation.h"
#include "lua/ClassBuilder.h"
#include "lua/LoggedExport.h"

namespace host {

namespace {

using engine::WebRequest;
using RequestPtr = std::shared_ptr<WebRequest>;

// Requests cross to scripts by shared ownership, so an operation or a task can keep one alive.
RequestPtr NewRequest(std::string url, std::optional<std::string> method) {
    return std::make_shared<WebRequest>(std::move(url), std::move(method).value_or("GET"));
}

RequestPtr PostText(std::string url, std::string data) {
    return WebRequest::Post(std::move(url), std::move(data), "application/x-www-form-urlencoded");
}

RequestPtr PostForm(std::string url, const engine::WWWForm& form) {
    return WebRequest::Post(std::move(url), form.data(), form.contentType());
}

std::string Bytes(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void RegisterEngineWebRequest(lua::State& s) {
    auto logged = [](const char* member, auto f) {
        return lua::LoggedExport(std::string("Engine.WebRequest.") + member, f);
    };
    lua::Class<WebRequest>(s, "Engine.WebRequest", "An HTTP request.")
        .Factory(&NewRequest,
                 {"A request not yet sent.", {"url", {"method", "\"GET\" when left out"}}})
        .Static("Get", [](std::string url) -> RequestPtr { return WebRequest::Get(url); },
                {"A GET request.", {"url"}})
        .Static("Post", &PostText, {"A POST of form-encoded text.", {"url", "data"}})
        .Static("Post", logged("Post", &PostForm), {"A POST of a form.", {"url", "form"}})
        .Method("SetRequestHeader", logged("SetRequestHeader", &WebRequest::SetRequestHeader),
                {"Sets a header to send.", {"name", "value"}})
        .Method("GetResponseHeader", logged("GetResponseHeader", &WebRequest::GetResponseHeader),
                {"A header of the answer (any case); \"\" when absent.", {"name"}})
        .Method("SendWebRequest", logged("SendWebRequest", &engine::WebRequestAsyncOperation::Send),
                "Sends it; yield the operation to wait for the answer.")
        .Method("Abort", logged("Abort", &WebRequest::Abort), "Stops it; it ends with an error.")
        .Method("Dispose", logged("Dispose", &WebRequest::Dispose),
                "Frees it; it is not used afterwards.")
        .Property("url", &WebRequest::Url, "Where it goes.")
        .Property("method", &WebRequest::Method, "The HTTP method.")
        .Property("timeout", &WebRequest::Timeout, &WebRequest::SetTimeout,
                  "Seconds allowed for the whole request.")
        .Property("uploadHandler", &WebRequest::GetUploadHandler, &WebRequest::SetUploadHandler,
                  "What it sends as its body.")
        .Property("downloadHandler", &WebRequest::GetDownloadHandler,
                  "What the answer's body went to.")
        .Property("isDone", &WebRequest::IsDone, "Whether it has ended.")
        .Property("isHttpError", &WebRequest::IsHttpError,
                  "Whether the server answered with an error status.")
        .Property("isNetworkError", &WebRequest::IsNetworkError,
                  "Whether it failed before an answer.")
        .Property("error", &WebRequest::Error, "What went wrong; \"\" on success.")
        .Property("responseCode", &WebRequest::ResponseCode, "The HTTP status of the answer.")
        .Property("downloadProgress", &WebRequest::DownloadProgress, "0 to 1.")
        .Property("uploadProgress", &WebRequest::UploadProgress, "0 to 1.");
}

void RegisterEngineWebRequestAsyncOperation(lua::State& s) {
    lua::Class<engine::WebRequestAsyncOperation>(s, "Engine.WebRequestAsyncOperation",
                                                 "A sent request; yield it to wait.")
        .Base<engine::AsyncOperation>()
        .Property("isDone", &engine::WebRequestAsyncOperation::isDone,
                  "Whether the request has ended.")
        .Property("progress", &engine::WebRequestAsyncOperation::progress,
                  "Download progress, 0 to 1.")
        .Property("webRequest", &engine::WebRequestAsyncOperation::webRequest, "The request.");
}

void RegisterEngineWWWForm(lua::State& s) {
    using engine::WWWForm;
    lua::Class<WWWForm>(s, "Engine.WWWForm", "A multipart form to POST.")
        .Constructor<>("An empty form.")
        .Method("AddField", &WWWForm::AddField, {"Adds a text field.", {"fieldName", "value"}})
        .Method("AddBinaryData",
                lua::LoggedExport(
                    "Engine.WWWForm.AddBinaryData",
                    [](WWWForm& form, std::string field, std::string contents,
                       std::optional<std::string> fileName, std::optional<std::string> mimeType) {
                        form.AddBinaryData(
                            std::move(field), std::move(contents),
                            std::move(fileName).value_or("file.dat"),
                            std::move(mimeType).value_or("application/octet-stream"));
                    }),
                {"Adds a file part.",
                 {"fieldName",
                  "contents",
                  {"fileName", "\"file.dat\" when left out"},
                  {"mimeType", "\"application/octet-stream\" when left out"}}})
        .Property("data", &WWWForm::data, "The encoded body.")
        .Property(
            "headers",
            [](const WWWForm& form) {
                return std::map<std::string, std::string>{{"Content-Type", form.contentType()}};
            },
            "The headers to send with it.");
}

void RegisterEngineDownloadHandler(lua::State& s) {
    using engine::DownloadHandler;
    lua::Class<DownloadHandler>(s, "Engine.DownloadHandler", "The received body of a request.")
        .Property("isDone", &DownloadHandler::isDone, "Whether the body is complete.")
        .Property("text", &DownloadHandler::text, "The body as text.")
        .Property(
            "data", [](const DownloadHandler& h) { return Bytes(h.data()); }, "The body as bytes.");
}

void RegisterEngineUploadHandler(lua::State& s) {
    using engine::UploadHandler;
    lua::Class<UploadHandler>(s, "Engine.UploadHandler", "The body a request sends.")
        .Property("data", &UploadHandler::data, "The bytes.")
        .Property("contentType", &UploadHandler::contentType, &UploadHandler::setContentType,
                  "Its Content-Type.");
}

void RegisterEngineUploadHandlerRaw(lua::State& s) {
    lua::Class<engine::UploadHandlerRaw>(s, "Engine.UploadHandlerRaw", "A body of given bytes.")
        .Base<engine::UploadHandler>()
        .Constructor<std::string>({"A body of these bytes.", {"data"}});
}

void RegisterEngineUploadHandlerFile(lua::State& s) {
    lua::Class<engine::UploadHandlerFile>(s, "Engine.UploadHandlerFile", "A body read from a file.")
        .Base<engine::UploadHandler>()
        .Factory(lua::LoggedExport("Engine.UploadHandlerFile",
                                   [](const std::string& path) {
                                       return std::make_shared<engine::UploadHandlerFile>(path);
                                   }),
                 {"A body of the file's bytes.", {"filePath"}});
}

}  // namespace host
