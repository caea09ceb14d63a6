/*
 * Resolves the references a file makes while it decodes, and runs that decoding. Decode builds a
 * resolver for one file and hands it to AssetDecoder, whose decoders call back into Reference;
 * Find then asks for the referred file at a depth one greater. That growing depth is what ends a
 * loop of references.
 */
#include "engine/asset/AssetResolver.h"

#include "engine/asset/AssetArchive.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/Resources.h"
#include "engine/core/Log.h"

namespace engine {

AssetPtr AssetResolver::Reference(std::string_view path, const AssetType& type) {
    // A file at depth 15 can still ask for one at depth 16, whose own references then all give
    // none.
    if (depth_ >= kMaxReferenceDepth) {
        Log::Error("{0}: references nest deeper than {1} at '{2}' (a loop?)", this->path(),
                   kMaxReferenceDepth, path);
        return nullptr;
    }
    // "file#part" names a part of the file's asset (a sprite of an atlas).
    size_t hash = path.rfind('#');
    // The last '#' splits, so "a#b.asset#coin" means part "coin" of "a#b.asset".
    bool whole = hash == std::string_view::npos;
    AssetPtr found = Find(path.substr(0, hash));
    AssetPtr typed;
    if (found) typed = whole ? found->As(type) : found->Part(path.substr(hash + 1), type);
    if (!typed) {
        const char* why = !found  ? "not found or did not load"
                          : whole ? "is of another kind"
                                  : "names no such part";
        Log::Warning("{0}: reference '{1}' ({2}) {3}", this->path(), path, type.fullName, why);
    }
    return typed;
}

AssetPtr AssetResolver::Find(std::string_view path) {
    std::string member = std::string(AssetArchive::memberPrefix) + std::string(path);
    // The first place that contains the member decides: if loading fails there, the result is none
    // and later places are not tried.
    if (archive_ && archive_->Contains(member)) return archive_->LoadAssetAt(member, depth_ + 1);
    for (const AssetArchive::Ptr& open : AssetArchive::OpenArchives()) {
        if (open.get() != archive_ && open->Contains(member))
            return open->LoadAssetAt(member, depth_ + 1);
    }
    return Resources::LoadFileAt(path, depth_ + 1);
}

AssetPtr AssetResolver::Decode(std::vector<std::byte> bytes, const std::string& what,
                               const std::string& path, AssetArchive* archive, int depth) {
    // The resolver lives only for this call, so a decoder must not keep the context it is given.
    AssetResolver resolver(path, archive, depth);
    try {
        return AssetDecoder::Decode(std::move(bytes), resolver);
    } catch (const std::exception& error) {
        Log::Error("{0}: cannot load '{1}': {2}", what, path, error.what());
        return nullptr;
    }
}

}  // namespace engine
