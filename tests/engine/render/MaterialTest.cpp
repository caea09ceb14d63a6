/*
 * Checks how materials find their values, how renderers and stencil masks get copies of them, and
 * how shaders and materials are read from JSON documents. A lookup goes to the material's own
 * value first and then to the default its shader declares. The named shaders, the global values
 * and the stencil variants are reached through static functions and so are shared between tests,
 * which is why some tests clear them first. Documents stands in for an asset pack: its map is
 * filled before decoding, and paths in a document are looked up there.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "QuadRenderer.h"
#include "engine/asset/AssetDecoder.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shader.h"
#include "engine/render/StencilMaterial.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::Vector4;

// Decodes documents as a pack would, with the assets it knows by path.
class Documents : public engine::AssetContext {
  public:
    // Registering here makes the shader and material document types known before the first Decode.
    Documents() : AssetContext("test.asset") { engine::RenderAssets::Register(); }

    // An unknown path gives null instead of throwing, which leaves the decision to the decoder.
    // The requested type is not checked, so a test must store the right kind of asset.
    engine::AssetPtr Reference(std::string_view path, const engine::AssetType&) override {
        auto it = assets.find(std::string(path));
        return it == assets.end() ? nullptr : it->second;
    }
    template <class T>
    std::shared_ptr<T> Decode(const std::string& text) {
        // Holds the text without a terminating zero, so the decoder has to go by the size.
        std::vector<std::byte> bytes(text.size());
        std::memcpy(bytes.data(), text.data(), text.size());
        // Null if the document decodes to another kind of asset; errors thrown by the decoder pass
        // through to the test.
        return std::dynamic_pointer_cast<T>(engine::AssetDecoder::Decode(std::move(bytes), *this));
    }

    std::map<std::string, engine::AssetPtr> assets;
};

TEST(Material, ReadsItsOwnValuesThenTheShadersDefaults) {
    Material material(Shader::Find("UI/Default"));
    EXPECT_EQ(material.color(), Color::white());  // the shader's default
    EXPECT_EQ(material.GetFloat("_UseClipRect"), 0.0f);
    material.SetColor(Color::red());
    material.SetVector("_ClipRect", {1, 2, 3, 4});
    material.SetFloat("_Glow", 0.5f);  // not declared by the shader: kept all the same
    EXPECT_EQ(material.color(), Color::red());
    EXPECT_EQ(material.GetVector("_ClipRect"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(material.GetFloat("_Glow"), 0.5f);
    EXPECT_TRUE(material.HasProperty("_Glow"));
    EXPECT_FALSE(material.HasProperty("_Missing"));
    // A read of another type gives that type's zero; a set of another type is refused.
    EXPECT_EQ(material.GetFloat("_Color"), 0.0f);
    // The inner catch checks the message and throws again, so that EXPECT_THROW can still check
    // the type. If nothing is thrown, the outer check fails.
    EXPECT_THROW(
        {
            try {
                material.SetFloat("_Color", 3.0f);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "property \"_Color\" is a Color in the shader, not a Float");
                throw;
            }
        },
        std::invalid_argument);
    // A color is refused for a vector property although both hold four numbers.
    EXPECT_THROW(material.SetColor("_ClipRect", Color::red()), std::invalid_argument);
    EXPECT_EQ(material.color(), Color::red());
    // Until a queue is set on the material, the shader's queue applies.
    EXPECT_EQ(material.renderQueue(), Shader::kDefaultTransparentQueue);
    material.SetRenderQueue(2450);
    EXPECT_EQ(material.renderQueue(), 2450);
    // A null shader is replaced, so shader() gives a usable one here as well.
    EXPECT_EQ(Material(nullptr).shader(), Shader::ErrorShader());
}

TEST(Material, AnInstanceIsTheRenderersOwnCopy) {
    // Must exist before the first game object is created.
    engine::Engine engine;
    auto shared = std::make_shared<Material>(Shader::Find("Sprites/Default"));
    auto* first = engine::GameObject::Create("a")->AddComponent<render_test::QuadRenderer>();
    auto* second = engine::GameObject::Create("b")->AddComponent<render_test::QuadRenderer>();
    first->SetSharedMaterial(shared);
    second->SetSharedMaterial(shared);
    // The first call copies the shared material and puts the copy in its place; later calls return
    // that same copy, and sharedMaterial() gives it too.
    auto instance = first->material();
    EXPECT_NE(instance, shared);
    EXPECT_EQ(first->material(), instance);
    EXPECT_EQ(first->sharedMaterial(), instance);
    instance->SetColor(Color::green());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(second->sharedMaterial(), shared);
    // Without any material the copy is of the default one.
    auto* bare = engine::GameObject::Create("c")->AddComponent<render_test::QuadRenderer>();
    EXPECT_EQ(bare->material()->shader(), Material::Default()->shader());
    // The default material is used by others, so it must not be handed out for changing.
    EXPECT_NE(bare->material(), Material::Default());
}

TEST(StencilMaterial, IdenticalRequestsShareOneVariantUntilEveryUseIsGivenBack) {
    using engine::StencilMaterial;
    // The variants are kept in static storage and the counts below are absolute, so leftovers
    // would upset them.
    StencilMaterial::ClearAll();
    auto base = std::make_shared<Material>(Shader::Find("UI/Default"));
    base->SetColor(Color::red());
    // The id serves as both reference value and read mask, and the write mask is 0, so different
    // ids must give different variants.
    auto add = [&](int id) {
        return StencilMaterial::Add(base, id, engine::StencilOp::Keep,
                                    engine::CompareFunction::NotEqual, engine::ColorWriteMask::All,
                                    id, 0);
    };
    auto one = add(1);
    ASSERT_TRUE(one);
    EXPECT_NE(one, base);
    EXPECT_EQ(one->color(), Color::red());
    auto state = one->renderState();
    EXPECT_EQ(state.stencil, (engine::StencilState{1, engine::CompareFunction::NotEqual,
                                                   engine::StencilOp::Keep, 1, 0}));
    // The stencil state goes into the variant only; the base material stays as it was.
    EXPECT_TRUE(base->renderState().stencil.passive());
    // An identical request returns the same object and adds a second use, so it takes two calls of
    // Remove to drop it.
    EXPECT_EQ(add(1), one);
    auto three = add(3);
    EXPECT_NE(three, one);
    EXPECT_EQ(StencilMaterial::Count(), 2u);
    StencilMaterial::Remove(one);
    EXPECT_EQ(StencilMaterial::Count(), 2u);  // one use of it left
    StencilMaterial::Remove(one);
    StencilMaterial::Remove(base);     // not a variant: ignored
    StencilMaterial::Remove(nullptr);  // ignored
    EXPECT_EQ(StencilMaterial::Count(), 1u);
    // The local pointer still keeps the old variant alive, so the new one cannot have its address
    // and the comparison is sound.
    EXPECT_NE(add(1), one);  // made again
    // Without a base material there is nothing to copy, and the result is null.
    EXPECT_FALSE(StencilMaterial::Add(nullptr, 1, engine::StencilOp::Keep,
                                      engine::CompareFunction::Equal, engine::ColorWriteMask::All));
    StencilMaterial::ClearAll();
}

TEST(ShaderGlobals, AreTypedValuesByName) {
    // Globals outlast a test, and the _Unset check needs a known start.
    Shader::ClearGlobals();
    Shader::SetGlobalFloat("_CornerMinX", -2.5f);
    Shader::SetGlobalVector("_V", {1, 2, 3, 4});
    Shader::SetGlobalColor("_C", Color::green());
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    Shader::SetGlobalTexture("_T", texture);
    Shader::SetGlobalFloat("_CornerMinX", 7.0f);  // replaces
    EXPECT_EQ(Shader::GetGlobalFloat("_CornerMinX"), 7.0f);
    EXPECT_EQ(Shader::GetGlobalVector("_V"), Vector4(1, 2, 3, 4));
    EXPECT_EQ(Shader::GetGlobalColor("_C"), Color::green());
    EXPECT_EQ(Shader::GetGlobalTexture("_T"), texture);
    EXPECT_EQ(Shader::GetGlobalFloat("_Unset"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_V"), 0.0f);  // another type
    Shader::ClearGlobals();
    // FindGlobal tells an unset name from a stored zero, which GetGlobalFloat cannot.
    EXPECT_EQ(Shader::FindGlobal("_CornerMinX"), nullptr);
}

TEST(ShaderDocument, DeclaresSourcesPropertiesAndStateAndIsFoundByName) {
    Documents documents;
    // The vertex source is given as an array of lines and the fragment source as one string, so
    // both forms are read.
    auto shader = documents.Decode<Shader>(R"({"type": "Shader", "name": "Test/Declared",
        "vertex": ["#version 300 es", "void main() {}"], "fragment": "#version 300 es\nvoid main() {}",
        "properties": [{"name": "_Tint", "type": "Color", "default": [1, 0, 0, 1]},
                       {"name": "_Amount", "type": "Float"}, {"name": "_MainTex", "type": "Texture"}],
        "blend": ["SrcAlpha", "One"], "cull": "Back", "zTest": "Always", "colorMask": "RGB",
        "stencil": {"ref": 2, "comp": "Equal", "pass": "Replace", "readMask": 3, "writeMask": 1}})");
    ASSERT_TRUE(shader);
    // Decoding also registers the shader under the name in the document.
    EXPECT_EQ(Shader::Find("Test/Declared"), shader);
    // Each line of the array gets a line break, the last one too.
    EXPECT_EQ(shader->vertexSource(), "#version 300 es\nvoid main() {}\n");
    ASSERT_EQ(shader->properties().size(), 3u);
    // std::get throws if the default was stored as another type, for example as a plain vector.
    EXPECT_EQ(std::get<Color>(shader->FindProperty("_Tint")->fallback), Color::red());
    EXPECT_EQ(shader->FindProperty("_Amount")->type(), engine::ShaderPropertyType::Float);
    EXPECT_EQ(shader->FindProperty("_MainTex")->type(), engine::ShaderPropertyType::Texture);
    const auto& s = shader->renderState();
    EXPECT_TRUE(s.blend);
    EXPECT_EQ(s.dstBlend, engine::BlendMode::One);
    EXPECT_FALSE(s.zWrite);  // blended shaders write no depth unless they say so
    EXPECT_EQ(s.cull, engine::CullMode::Back);
    EXPECT_EQ(s.zTest, engine::CompareFunction::Always);
    // 14 is 8 + 4 + 2: the three colour channels are on and the lowest bit, alpha, is off.
    EXPECT_EQ(s.colorMask, 14);
    EXPECT_EQ(s.stencil, (engine::StencilState{2, engine::CompareFunction::Equal,
                                               engine::StencilOp::Replace, 3, 1}));
    // The document gives no queue, so blending alone puts the shader among the transparent ones.
    EXPECT_EQ(shader->renderQueue(), Shader::kDefaultTransparentQueue);
}

TEST(ShaderDocument, RefusesWhatItCannotRead) {
    Documents documents;
    // Each document is paired with a piece of text that the error must contain, so that it points
    // to the field at fault.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": "Shader", "vertex": "v", "fragment": "f"})", "\"name\""},
        {R"({"type": "Shader", "name": "X", "fragment": "f"})", "\"vertex\""},
        {R"({"type": "Shader", "name": "X", "vertex": "v", "fragment": "f", "cull": "Sideways"})",
         "\"cull\""},
        {R"({"type": "Shader", "name": "X", "vertex": "v", "fragment": "f", "blend": ["One"]})",
         "\"blend\""},
        {R"({"type": "Shader", "name": "X", "vertex": "v", "fragment": "f",
             "properties": [{"name": "_C", "type": "Color", "default": [1, 2]}]})",
         "4 numbers"},
    };
    for (const auto& [text, fragment] : cases) {
        SCOPED_TRACE(text);
        try {
            documents.Decode<Shader>(text);
            // Reached only if the decoder accepted the document.
            ADD_FAILURE() << "decoded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}

TEST(MaterialDocument, NamesItsShaderAndSetsTypedValues) {
    Documents documents;
    auto texture = std::make_shared<engine::Texture2D>(1, 1);
    // Has to be in the map before decoding, since the path is resolved while the document is read.
    documents.assets["textures/a.png"] = texture;
    auto material = documents.Decode<Material>(R"({"type": "Material", "shader": "UI/Default",
        "renderQueue": 3100, "properties": {"_Color": [0, 1, 0, 1], "_MainTex": "textures/a.png",
        "_UseClipRect": 1, "_Extra": [1, 2, 3, 4]}})");
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shader(), Shader::Find("UI/Default"));
    EXPECT_EQ(material->renderQueue(), 3100);
    EXPECT_EQ(material->color(), Color::green());
    EXPECT_EQ(material->mainTexture(), texture);
    EXPECT_EQ(material->GetFloat("_UseClipRect"), 1.0f);
    // The shader does not declare _Extra, so its type comes from the value: four numbers become a
    // vector.
    EXPECT_EQ(material->GetVector("_Extra"), Vector4(1, 2, 3, 4));

    engine::LogCapture log;
    // An unknown shader does not fail the document: the material is made with the error shader and
    // a warning is logged.
    auto lost = documents.Decode<Material>(R"({"type": "Material", "shader": "No/Such"})");
    EXPECT_EQ(lost->shader(), Shader::ErrorShader());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no shader \"No/Such\""));
    // A path to a shader document of the same pack loads it, whatever name it registers.
    auto glow = std::make_shared<Shader>(
        "Test/Glow", "v", "f", std::vector<engine::ShaderProperty>{}, engine::RenderState{}, 2100);
    // The map key differs from the shader's name "Test/Glow", so the match can only come from the
    // path.
    documents.assets["shaders/glow.asset"] = glow;
    EXPECT_EQ(documents.Decode<Material>(R"({"type": "Material", "shader": "shaders/glow.asset"})")
                  ->shader(),
              glow);
    // A value of the wrong type fails the whole document, unlike an unknown shader.
    EXPECT_THROW(
        documents.Decode<Material>(R"({"type": "Material", "properties": {"_Color": "red"}})"),
        std::runtime_error);
}

}  // namespace
