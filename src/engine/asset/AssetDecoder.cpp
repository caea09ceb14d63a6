/*
 * Turns a file's bytes into an asset by picking a decoder from one of two tables: file decoders by
 * lower-case extension, document decoders by the "type" member of the parsed JSON. Both tables
 * live in one process-wide object that registration and decoding share under a mutex. Decode takes
 * a copy of the decoder and runs it unlocked; a failure detected here leaves as a
 * std::runtime_error.
 */
#include "engine/asset/AssetDecoder.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/asset/AudioClip.h"
#include "engine/asset/AudioConfig.h"
#include "engine/asset/BulletConfig.h"
#include "engine/asset/EffectConfig.h"
#include "engine/asset/MapData.h"
#include "engine/asset/SceneDocument.h"
#include "engine/asset/SpineConfig.h"
#include "engine/asset/SpriteAtlas.h"
#include "engine/asset/Template.h"
#include "engine/asset/TextAsset.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/Mutex.h"

namespace engine {

namespace {

constexpr std::string_view kDocumentExtensions[] = {".asset", ".prefab", ".scene"};
// ".json" counts as plain text: it is not parsed, so a syntax error in it does not fail the load.
constexpr std::string_view kTextExtensions[] = {".txt",  ".json", ".bytes", ".csv", ".xml",
                                                ".html", ".htm",  ".yaml",  ".md",  ".fnt"};

AssetPtr DecodeText(std::vector<std::byte> bytes, AssetContext&) {
    return std::make_shared<TextAsset>(
        std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

AssetPtr DecodePng(std::vector<std::byte> bytes, AssetContext&) {
    return Texture2D::FromPng(bytes);
}

template <class T>
AssetDecoder::DocumentDecoder Document() {
    return [](const nlohmann::json& document, AssetContext& context) -> AssetPtr {
        return T::FromDocument(document, context);
    };
}

class Kinds {
  public:
    // Fills the tables without the lock: it runs inside the initialization of a static local,
    // where other threads wait until it ends.
    Kinds() {
        for (std::string_view extension : kTextExtensions)
            files_.emplace(extension, &DecodeText);
        files_.emplace(".png", &DecodePng);
        files_.emplace(".wav", [](std::vector<std::byte> b, AssetContext& context) -> AssetPtr {
            return AudioClip::FromWav(b, context.path());
        });
        files_.emplace(".ogg", [](std::vector<std::byte> b, AssetContext& context) -> AssetPtr {
            return AudioClip::FromOgg(b, context.path());
        });
        documents_.emplace("Template", Document<Template>());
        documents_.emplace("Scene", Document<SceneDocument>());
        documents_.emplace("EffectConfig", Document<EffectConfig>());
        documents_.emplace("BulletConfig", Document<BulletConfig>());
        documents_.emplace("AudioConfig", Document<AudioConfig>());
        documents_.emplace("MapData", Document<MapData>());
        documents_.emplace("SpineConfig", Document<SpineConfig>());
        documents_.emplace("SpriteAtlas", Document<SpriteAtlas>());
    }

    template <class D>
    using Table = std::map<std::string, D, std::less<>>;

    // The pointer to member lets callers pick a table without touching it before the lock is held.
    // An existing key is overwritten, so registering ".png" again replaces the built-in decoder.
    template <class D>
    void Set(Table<D> Kinds::*table, std::string key, D decoder) {
        MutexLock lock(mutex_);
        (this->*table)[std::move(key)] = std::move(decoder);
    }
    // Returns a copy, so the lock is free while the decoder runs and workers can decode side by
    // side. An unknown key gives an empty function, which tests false.
    template <class D>
    D Get(Table<D> Kinds::*table, std::string_view key) {
        MutexLock lock(mutex_);
        auto it = (this->*table).find(key);
        return it == (this->*table).end() ? D{} : it->second;
    }

    Mutex mutex_;
    Table<AssetDecoder::FileDecoder> files_ GUARDED_BY(mutex_);
    Table<AssetDecoder::DocumentDecoder> documents_ GUARDED_BY(mutex_);
};

Kinds& TheKinds() {
    static Kinds kinds;
    return kinds;
}

AssetPtr DecodeDocument(const std::vector<std::byte>& bytes, AssetContext& context) {
    // Checked on the raw text before parsing, so no tree that is too deep gets built or reaches a
    // decoder that walks it by recursion.
    if (JsonNesting::Exceeds({reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                             AssetDecoder::kMaxDocumentNesting)) {
        throw std::runtime_error("the document nests deeper than " +
                                 std::to_string(AssetDecoder::kMaxDocumentNesting) + " levels");
    }
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value and
    // leaves as the std::runtime_error the header promises.
    nlohmann::json document = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded()) throw std::runtime_error("not a JSON asset document");
    auto type = document.is_object() ? document.find("type") : document.end();
    if (type == document.end() || !type->is_string()) {
        throw std::runtime_error("an asset document needs a \"type\" name");
    }
    const std::string& name = type->get_ref<const std::string&>();
    AssetDecoder::DocumentDecoder decoder = TheKinds().Get(&Kinds::documents_, name);
    if (!decoder) throw std::runtime_error("no asset kind \"" + name + "\"");
    return decoder(document, context);
}

}  // namespace

// The key is stored as given, while Decode looks up a lower-case extension with its dot, so "PNG"
// or ".PNG" would never match.
void AssetDecoder::RegisterExtension(std::string extension, FileDecoder decoder) {
    TheKinds().Set(&Kinds::files_, std::move(extension), std::move(decoder));
}

void AssetDecoder::RegisterDocument(std::string type, DocumentDecoder decoder) {
    TheKinds().Set(&Kinds::documents_, std::move(type), std::move(decoder));
}

std::string AssetDecoder::ExtensionOf(std::string_view path) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path is the
    // file name. Cutting the directories first keeps "v1.2/readme" from getting the extension
    // ".2/readme".
    std::string_view file = path.substr(path.find_last_of('/') + 1);
    size_t dot = file.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    std::string extension(file.substr(dot));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// "ui/icons.v2.png" gives "icons.v2", and ".config", whose only dot leads, stays whole. Case is
// kept.
std::string AssetDecoder::StemOf(std::string_view path) {
    std::string_view file = path.substr(path.find_last_of('/') + 1);
    size_t dot = file.find_last_of('.');
    return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

AssetPtr AssetDecoder::Decode(std::vector<std::byte> bytes, AssetContext& context) {
    std::string extension = ExtensionOf(context.path());
    AssetPtr asset;
    // Document extensions are tested first, so a file decoder registered for ".prefab" is not
    // consulted.
    if (std::find(std::begin(kDocumentExtensions), std::end(kDocumentExtensions), extension) !=
        std::end(kDocumentExtensions)) {
        asset = DecodeDocument(bytes, context);
    } else if (FileDecoder decoder = TheKinds().Get(&Kinds::files_, extension)) {
        asset = decoder(std::move(bytes), context);
    } else {
        throw std::runtime_error("no asset kind for the extension \"" + extension + "\"");
    }
    if (!asset) throw std::runtime_error("the decoder gave no asset");
    asset->SetName(StemOf(context.path()));
    return asset;
}

}  // namespace engine
