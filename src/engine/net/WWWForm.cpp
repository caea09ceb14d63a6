/*
 * Collects form fields in the order they were added and encodes them on demand in one of two
 * formats. AddBinaryData switches the whole form to multipart for good, text fields included. Body
 * and content type are built by separate calls that share that switch and the boundary, so fetch
 * both after the last field is added, or they may not match.
 */
#include "engine/net/WWWForm.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <random>
#include <stdexcept>

namespace engine {

namespace {

// Percent-encodes through libcurl, which allocates the result; the unique_ptr gives it back with
// curl_free. "a b&c" becomes "a%20b%26c".
std::string Escape(const std::string& text) {
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), &curl_free);
    if (!escaped) throw std::runtime_error("WWWForm: cannot encode a field");
    return escaped.get();
}

// A name inside a quoted header parameter: quotes and line breaks would end it early.
std::string Quoted(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '"')
            out += "%22";
        else if (c == '\r')
            out += "%0D";
        else if (c == '\n')
            out += "%0A";
        else
            out += c;
    }
    return out;
}

// Four 32-bit numbers as eight hex digits make 32 digits, 41 characters with the prefix, within
// the 70 that multipart allows.
std::string RandomBoundary() {
    std::random_device random;
    std::string boundary = "larkspin-";
    for (int i = 0; i < 4; ++i)
        boundary += fmt::format("{:08x}", random());
    return boundary;
}

}  // namespace

WWWForm::WWWForm() : boundary_(RandomBoundary()) {}

void WWWForm::AddField(std::string name, std::string value) {
    fields_.push_back({std::move(name), std::move(value), {}, "text/plain; charset=utf-8"});
}

void WWWForm::AddBinaryData(std::string fieldName, std::string contents, std::string fileName,
                            std::string mimeType) {
    // The type goes into a part header unescaped, where a line break would start another header.
    if (mimeType.find_first_of("\r\n") != std::string::npos)
        throw std::invalid_argument("WWWForm.AddBinaryData: line break in the MIME type");
    // An empty file name marks a text field, so a binary one needs a name to get its filename
    // parameter.
    if (fileName.empty()) fileName = "file.dat";
    fields_.push_back(
        {std::move(fieldName), std::move(contents), std::move(fileName), std::move(mimeType)});
    multipart_ = true;
}

std::string WWWForm::data() const {
    return IsMultipart() ? Multipart() : UrlEncoded();
}

std::string WWWForm::contentType() const {
    return IsMultipart() ? "multipart/form-data; boundary=" + boundary_
                         : "application/x-www-form-urlencoded";
}

std::string WWWForm::UrlEncoded() const {
    std::string out;
    for (const Field& field : fields_) {
        // Even a field with empty name and value adds "=", so a non-empty result means a field
        // came before.
        if (!out.empty()) out += '&';
        out += Escape(field.name) + '=' + Escape(field.value);
    }
    return out;
}

std::string WWWForm::Multipart() const {
    std::string out;
    for (const Field& field : fields_) {
        out += fmt::format("--{0}\r\nContent-Disposition: form-data; name=\"{1}\"", boundary_,
                           Quoted(field.name));
        if (!field.fileName.empty())
            out += fmt::format("; filename=\"{0}\"", Quoted(field.fileName));
        out += fmt::format("\r\nContent-Type: {0}\r\n\r\n", field.mimeType);
        // Contents go in raw; the random boundary is what keeps them from being taken for a
        // separator.
        out += field.value;
        out += "\r\n";
    }
    return out + fmt::format("--{0}--\r\n", boundary_);
}

}  // namespace engine
