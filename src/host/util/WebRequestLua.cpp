/*
 * Exposes the engine's web requests, forms and transfer handlers to scripts, with one registration
 * function for each class. A script creates a request by constructor, Get or Post, sets headers
 * and handlers, and sends it to receive an operation; results are then read from the request and
 * its download handler. The lambdas and helpers fill in optional arguments and turn byte ranges
 * into strings. Calls wrapped with LoggedExport log an exception before it reaches the script.
 */
#include "host/util/WebRequestLua.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/UploadHandlerFile.h"
#include "engine/net/UploadHandlerRaw.h"
#include "engine/net/WWWForm.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestAsyncOperation.h"
#include "host/util/LoggedExport.h"
#include "lua/ClassBuilder.h"

namespace host {

namespace {

using engine::WebRequest;
using RequestPtr = std::shared_ptr<WebRequest>;

// Requests cross to scripts by shared ownership, so an operation or a task can keep one alive.
RequestPtr NewRequest(std::string url, std::optional<std::string> method) {
    // A script that names no method gets a GET request.
    return std::make_shared<WebRequest>(std::move(url), std::move(method).value_or("GET"));
}

// The text is sent as it is under the form type, without any encoding here, so the script has to
// pass pairs that are already URL-encoded.
RequestPtr PostText(std::string url, std::string data) {
    return WebRequest::Post(std::move(url), std::move(data), "application/x-www-form-urlencoded");
}

RequestPtr PostForm(std::string url, const engine::WWWForm& form) {
    // The content type is taken from the form and not fixed as in PostText, since it has to
    // describe the body this form produced.
    return WebRequest::Post(std::move(url), form.data(), form.contentType());
}

// Lua strings can hold any bytes. Passing the size explicitly keeps zero bytes inside the data,
// where a plain C string would end at the first one.
std::string Bytes(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

void RegisterEngineWebRequest(lua::State& s) {
    auto logged = [](const char* member, auto f) {
        return LoggedExport(std::string("Engine.WebRequest.") + member, f);
    };
    // Post is registered twice, the second argument being either text or a WWWForm. Send is
    // defined on the operation class but is exported as a method of the request, so scripts write
    // the call on the request itself. Properties listed with one accessor have no setter; only
    // timeout and uploadHandler can be assigned.
    lua::Class<WebRequest>(s, "Engine.WebRequest")
        .Factory(&NewRequest)
        .Static("Get", [](std::string url) -> RequestPtr { return WebRequest::Get(url); })
        .Static("Post", &PostText)
        .Static("Post", logged("Post", &PostForm))
        .Method("SetRequestHeader", logged("SetRequestHeader", &WebRequest::SetRequestHeader))
        .Method("GetResponseHeader", logged("GetResponseHeader", &WebRequest::GetResponseHeader))
        .Method("SendWebRequest", logged("SendWebRequest", &engine::WebRequestAsyncOperation::Send))
        .Method("Abort", logged("Abort", &WebRequest::Abort))
        .Method("Dispose", logged("Dispose", &WebRequest::Dispose))
        .Property("url", &WebRequest::Url)
        .Property("method", &WebRequest::Method)
        .Property("timeout", &WebRequest::Timeout, &WebRequest::SetTimeout)
        .Property("uploadHandler", &WebRequest::GetUploadHandler, &WebRequest::SetUploadHandler)
        .Property("downloadHandler", &WebRequest::GetDownloadHandler)
        .Property("isDone", &WebRequest::IsDone)
        .Property("isHttpError", &WebRequest::IsHttpError)
        .Property("isNetworkError", &WebRequest::IsNetworkError)
        .Property("error", &WebRequest::Error)
        .Property("responseCode", &WebRequest::ResponseCode)
        .Property("downloadProgress", &WebRequest::DownloadProgress)
        .Property("uploadProgress", &WebRequest::UploadProgress);
}

void RegisterEngineWebRequestAsyncOperation(lua::State& s) {
    // The base registration lets scripts use the operation where an engine AsyncOperation is
    // expected; isDone, progress and webRequest are bound to this class's own members.
    lua::Class<engine::WebRequestAsyncOperation>(s, "Engine.WebRequestAsyncOperation")
        .Base<engine::AsyncOperation>()
        .Property("isDone", &engine::WebRequestAsyncOperation::isDone)
        .Property("progress", &engine::WebRequestAsyncOperation::progress)
        .Property("webRequest", &engine::WebRequestAsyncOperation::webRequest);
}

void RegisterEngineWWWForm(lua::State& s) {
    using engine::WWWForm;
    lua::Class<WWWForm>(s, "Engine.WWWForm")
        .Constructor<>()
        .Method("AddField", &WWWForm::AddField)
        .Method("AddBinaryData",
                LoggedExport(
                    "Engine.WWWForm.AddBinaryData",
                    [](WWWForm& form, std::string field, std::string contents,
                       std::optional<std::string> fileName, std::optional<std::string> mimeType) {
                        // The file name and the MIME type may each be left out; the defaults here
                        // then apply separately, so a script can give a name and still get
                        // "application/octet-stream".
                        form.AddBinaryData(
                            std::move(field), std::move(contents),
                            std::move(fileName).value_or("file.dat"),
                            std::move(mimeType).value_or("application/octet-stream"));
                    }))
        .Property("data", &WWWForm::data)
        .Property("headers", [](const WWWForm& form) {
            // The map is built afresh on each read and holds just the content type, so changing
            // the result does not alter the form.
            return std::map<std::string, std::string>{{"Content-Type", form.contentType()}};
        });
}

void RegisterEngineDownloadHandler(lua::State& s) {
    using engine::DownloadHandler;
    // Both views are read-only. `data` goes through Bytes, so binary downloads reach the script as
    // a string of the same length.
    lua::Class<DownloadHandler>(s, "Engine.DownloadHandler")
        .Property("isDone", &DownloadHandler::isDone)
        .Property("text", &DownloadHandler::text)
        .Property("data", [](const DownloadHandler& h) { return Bytes(h.data()); });
}

void RegisterEngineUploadHandler(lua::State& s) {
    using engine::UploadHandler;
    // The body is fixed once the handler exists, while its content type can still be changed.
    // There is no constructor here: scripts create one of the two derived handlers below.
    lua::Class<UploadHandler>(s, "Engine.UploadHandler")
        .Property("data", &UploadHandler::data)
        .Property("contentType", &UploadHandler::contentType, &UploadHandler::setContentType);
}

void RegisterEngineUploadHandlerRaw(lua::State& s) {
    // The constructor's single string is the body, taken from the Lua string.
    lua::Class<engine::UploadHandlerRaw>(s, "Engine.UploadHandlerRaw")
        .Base<engine::UploadHandler>()
        .Constructor<std::string>();
}

void RegisterEngineUploadHandlerFile(lua::State& s) {
    lua::Class<engine::UploadHandlerFile>(s, "Engine.UploadHandlerFile")
        .Base<engine::UploadHandler>()
        .Factory(LoggedExport("Engine.UploadHandlerFile", [](const std::string& path) {
            return std::make_shared<engine::UploadHandlerFile>(path);
        }));
}

}  // namespace host
