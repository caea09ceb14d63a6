#pragma once

#include <string>
#include <vector>

namespace engine {

// Fields of a form to POST. While it holds text fields only, its body is URL-encoded
// ("application/x-www-form-urlencoded"); once it holds binary data, it is multipart/form-data
// with a boundary chosen at random for the form.
class WWWForm {
  public:
    WWWForm();

    void AddField(std::string name, std::string value);
    // Throws std::invalid_argument for a MIME type holding a line break.
    void AddBinaryData(std::string fieldName, std::string contents,
                       std::string fileName = "file.dat",
                       std::string mimeType = "application/octet-stream");

    // The encoded body and the content type that describes it.
    std::string data() const;
    std::string contentType() const;

  private:
    struct Field {
        std::string name;
        std::string value;
        std::string fileName;  // empty for a text field
        std::string mimeType;
    };

    bool IsMultipart() const { return multipart_; }
    std::string UrlEncoded() const;
    std::string Multipart() const;

    std::vector<Field> fields_;
    std::string boundary_;
    bool multipart_ = false;
};

}  // namespace engine
