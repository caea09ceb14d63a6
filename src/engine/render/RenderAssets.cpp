/*
 * Tells the asset decoder how to build shaders and materials: each document type name is tied to a
 * function that hands the parsed JSON and its context to the class's FromDocument.
 */
#include "engine/render/RenderAssets.h"

#include "engine/asset/AssetDecoder.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace engine {

void RenderAssets::Register() {
    AssetDecoder::RegisterDocument(
        "Shader", [](const nlohmann::json& document, AssetContext& context) -> AssetPtr {
            return Shader::FromDocument(document, context);
        });
    AssetDecoder::RegisterDocument(
        "Material", [](const nlohmann::json& document, AssetContext& context) -> AssetPtr {
            return Material::FromDocument(document, context);
        });
}

}  // namespace engine
