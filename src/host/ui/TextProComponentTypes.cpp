/*
 * Makes "TextPro" buildable from document fields, copyable and findable by name. Building goes
 * through the engine's label builder: the lambda handed to it adds a TextPro where a plain label
 * would go, so only linkColor needs handling here. Copying splits the work the same way, with
 * CopyTextFields taking the inherited part.
 */
#include "host/ui/TextProComponentTypes.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiComponentCopiers.h"
#include "engine/ui/UiComponentTypes.h"
#include "host/ui/TextPro.h"

namespace host {

namespace {

void MakeTextPro(engine::GameObject& object, const nlohmann::json& fields,
                 const engine::ComponentRegistry::References& references) {
    // Read first, so a bad colour adds nothing.
    std::optional<engine::Color> linkColor =
        engine::OptionalField(fields, "linkColor", engine::ColorValue);
    engine::MakeTextComponent(object, fields, references, [&](engine::GameObject& o) {
        auto* label = o.AddComponent<TextPro>();
        // A document without linkColor leaves the optional empty, and the component keeps its
        // default colour.
        engine::SetIf(label->linkColor, linkColor);
        return label;
    });
}

}  // namespace

void RegisterTextProComponentTypes() {
    engine::ComponentCopier::Register<TextPro>(
        [](const TextPro& from, TextPro& to, const engine::CopyMap&) {
            // onHrefClick is not assigned here, so the original's click handler is not passed on.
            to.linkColor = from.linkColor;
            engine::CopyTextFields(from, to);
        });
    engine::ComponentRegistry::Register(
        "TextPro",
        {{"font", &engine::Font::StaticType()}, {"material", &engine::Material::StaticType()}},
        &MakeTextPro);
    engine::ComponentRegistry::RegisterLookup<TextPro>("TextPro");
}

}  // namespace host
