#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Mutex.h"

namespace host {

// A record of what a desktop service was sent: one JSON object per line in
// <data>/sdk/<file name>, so a person or a test can read it. Each record is appended with one
// write, so a crash can cut at most the last line. Any thread.
class JsonLinesFile {
  public:
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

    // Under the data folder of the moment: the folder may be set after the service was made.
    std::filesystem::path Path() const;
    // Adds "time" (milliseconds since the epoch) to the record when it has none. False, with an
    // error line, when the file cannot be written.
    bool Append(nlohmann::json record);

  private:
    std::string fileName_;
    engine::Mutex mutex_;
};

}  // namespace host
