#pragma once

namespace lua {
class State;
}

namespace host {

// The engine's web requests for scripts, in the engine list's order:
//   Engine.WebRequest                 Engine.WebRequest(url [, method]), .Get(url),
//                                     .Post(url, data) (sent as given, URL-encoded form type),
//                                     .Post(url, form); SetRequestHeader, GetResponseHeader,
//                                     SendWebRequest (an Engine.WebRequestAsyncOperation),
//                                     Abort, Dispose; timeout, uploadHandler (rw); url, method,
//                                     isDone, isHttpError, isNetworkError, error, responseCode,
//                                     downloadProgress, uploadProgress, downloadHandler (r)
//   Engine.WebRequestAsyncOperation   isDone, progress, webRequest (r); a task can wait on it
//   Engine.WWWForm                    Engine.WWWForm(); AddField, AddBinaryData; data, headers
//   Engine.DownloadHandler            isDone, text, data (r)
//   Engine.UploadHandler              data (r), contentType (rw)
//   Engine.UploadHandlerRaw           Engine.UploadHandlerRaw(bytes)
//   Engine.UploadHandlerFile          Engine.UploadHandlerFile(path)
void RegisterEngineWebRequest(lua::State& s);
void RegisterEngineWebRequestAsyncOperation(lua::State& s);
void RegisterEngineWWWForm(lua::State& s);
void RegisterEngineDownloadHandler(lua::State& s);
void RegisterEngineUploadHandler(lua::State& s);
void RegisterEngineUploadHandlerRaw(lua::State& s);
void RegisterEngineUploadHandlerFile(lua::State& s);

}  // namespace host
