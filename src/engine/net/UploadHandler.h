#pragma once

#include <string>

namespace engine {

// What a web request sends as its body, with the content type the request gets when it sets no
// "Content-Type" header of its own.
class UploadHandler {
  public:
    virtual ~UploadHandler() = default;

    const std::string& data() const { return data_; }
    const std::string& contentType() const { return contentType_; }
    void setContentType(std::string contentType) { contentType_ = std::move(contentType); }

  protected:
    UploadHandler(std::string data, std::string contentType)
        : data_(std::move(data)), contentType_(std::move(contentType)) {}

  private:
    std::string data_;
    std::string contentType_;
};

}  // namespace engine
