/*
 * Builds interface components from the JSON fields of a document and registers these factories by
 * type name with ComponentRegistry. A factory first reads and checks its fields into optionals,
 * then adds the component and applies those that are present. An error thrown while reading
 * therefore leaves no half-made component behind, and an absent field leaves the component's
 * default. Assets come in through References, links to other objects through NodeReferences. The
 * registration functions at the end of each part also register the matching copiers and the
 * lookups by name, so a new type usually needs an entry in each.
 */
#include "engine/ui/UiComponentTypes.h"
#include "engine/ui/UiFieldReaders.h"

#include <climits>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/DocumentFields.h"
#include "engine/asset/NodeReferences.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponentCopiers.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

using json = nlohmann::json;
using References = ComponentRegistry::References;

using ui_fields::EnumField;
using ui_fields::Set;

// Fields that are absent stay untouched, which matters here more than elsewhere: the rect may have
// existed before this call and keep values set earlier.
void MakeRectTransform(GameObject& object, const json& fields) {
    auto anchorMin = OptionalField(fields, "anchorMin", Vector2Value);
    auto anchorMax = OptionalField(fields, "anchorMax", Vector2Value);
    auto pivot = OptionalField(fields, "pivot", Vector2Value);
    auto anchoredPosition = OptionalField(fields, "anchoredPosition", Vector2Value);
    auto sizeDelta = OptionalField(fields, "sizeDelta", Vector2Value);
    // An object has one transform, so an existing RectTransform is reused and only updated. One is
    // added only when the cast yields null, that is when the object has no transform of this kind.
    auto* rect = dynamic_cast<RectTransform*>(object.transform());
    if (!rect) rect = object.AddComponent<RectTransform>();
    Set(anchorMin, *rect, &RectTransform::SetAnchorMin);
    Set(anchorMax, *rect, &RectTransform::SetAnchorMax);
    Set(pivot, *rect, &RectTransform::SetPivot);
    Set(sizeDelta, *rect, &RectTransform::SetSizeDelta);
    // Last, because the position is relative to the anchors and pivot applied above;
    // CopyRectTransform follows the same order.
    Set(anchoredPosition, *rect, &RectTransform::SetAnchoredPosition);
}

void MakeCanvas(GameObject& object, const json& fields) {
    auto mode = EnumField<Canvas::RenderMode>(fields, "renderMode", 3);
    auto planeDistance = OptionalField<float>(fields, "planeDistance");
    auto sortingOrder = OptionalField<int>(fields, "sortingOrder");
    // Documents name the sorting layer, while CopyCanvas passes on the numeric ID. The name is
    // handed to the canvas, which has to resolve it.
    auto sortingLayerName = OptionalField<std::string>(fields, "sortingLayerName");
    auto overrideSorting = OptionalField<bool>(fields, "overrideSorting");
    auto scaleFactor = OptionalField<float>(fields, "scaleFactor");
    auto* canvas = object.AddComponent<Canvas>();
    Set(mode, *canvas, &Canvas::SetRenderMode);
    Set(planeDistance, *canvas, &Canvas::SetPlaneDistance);
    Set(sortingOrder, *canvas, &Canvas::SetSortingOrder);
    if (sortingLayerName) canvas->SetSortingLayerName(*sortingLayerName);
    Set(overrideSorting, *canvas, &Canvas::SetOverrideSorting);
    Set(scaleFactor, *canvas, &Canvas::SetScaleFactor);
}

void MakeCanvasScaler(GameObject& object, const json& fields) {
    auto mode = EnumField<CanvasScaler::ScaleMode>(fields, "uiScaleMode", 2);
    auto scaleFactor = OptionalField<float>(fields, "scaleFactor");
    auto resolution = OptionalField(fields, "referenceResolution", Vector2Value);
    auto matchMode = EnumField<CanvasScaler::ScreenMatchMode>(fields, "screenMatchMode", 3);
    auto match = OptionalField<float>(fields, "matchWidthOrHeight");
    auto pixelsPerUnit = OptionalField<float>(fields, "referencePixelsPerUnit");
    auto* scaler = object.AddComponent<CanvasScaler>();
    Set(mode, *scaler, &CanvasScaler::SetUiScaleMode);
    Set(scaleFactor, *scaler, &CanvasScaler::SetScaleFactor);
    Set(resolution, *scaler, &CanvasScaler::SetReferenceResolution);
    Set(matchMode, *scaler, &CanvasScaler::SetScreenMatchMode);
    Set(match, *scaler, &CanvasScaler::SetMatchWidthOrHeight);
    Set(pixelsPerUnit, *scaler, &CanvasScaler::SetReferencePixelsPerUnit);
    // Called only after the fields are applied, so it works with the document's mode, resolution
    // and match values and not with the defaults the scaler had when it was added.
    scaler->Handle();
}

void MakeCanvasGroup(GameObject& object, const json& fields) {
    auto alpha = OptionalField<float>(fields, "alpha");
    auto interactable = OptionalField<bool>(fields, "interactable");
    auto blocksRaycasts = OptionalField<bool>(fields, "blocksRaycasts");
    auto ignoreParentGroups = OptionalField<bool>(fields, "ignoreParentGroups");
    auto* group = object.AddComponent<CanvasGroup>();
    Set(alpha, *group, &CanvasGroup::SetAlpha);
    Set(interactable, *group, &CanvasGroup::SetInteractable);
    Set(blocksRaycasts, *group, &CanvasGroup::SetBlocksRaycasts);
    Set(ignoreParentGroups, *group, &CanvasGroup::SetIgnoreParentGroups);
}

// The fields every graphic reads, read before the graphic is added.
struct GraphicFields {
    // An empty optional means that the document did not give the field. This differs from a given
    // false, which is applied: raycastTarget false switches it off, no raycastTarget leaves the
    // default.
    std::optional<Color> color;
    std::optional<bool> raycastTarget;
    std::optional<bool> maskable;

    // Call this before adding the component: a malformed value throws here, while the object is
    // still unchanged.
    static GraphicFields Read(const json& fields) {
        return {OptionalField(fields, "color", ColorValue),
                OptionalField<bool>(fields, "raycastTarget"),
                OptionalField<bool>(fields, "maskable")};
    }
    // The second half of Read, for use once the graphic exists. The material is not kept in the
    // struct because it is an asset reference rather than a plain field.
    void Apply(MaskableGraphic& graphic, const References& references) const {
        Set(color, graphic, &Graphic::SetColor);
        Set(raycastTarget, graphic, &Graphic::SetRaycastTarget);
        Set(maskable, graphic, &MaskableGraphic::SetMaskable);
        // SetMaterial is skipped when there is no material, so the graphic stays on its default
        // one. CopyGraphicFields then sees the default and leaves it implicit in copies too.
        if (auto material = references.Get<Material>("material")) graphic.SetMaterial(material);
    }
};

}  // namespace

// The caller chooses the class through add, so a subclass of Image can be built from the same
// fields. It is called once, after the reading has succeeded, and must return a component, since
// the result is used without a null test.
void MakeImageComponent(GameObject& object, const json& fields, const References& references,
                        Image* (*add)(GameObject&)) {
    GraphicFields base = GraphicFields::Read(fields);
    auto type = EnumField<Image::Type>(fields, "type", 4);
    auto fillMethod = EnumField<Image::FillMethod>(fields, "fillMethod", 5);
    auto fillOrigin = OptionalField<int>(fields, "fillOrigin");
    auto fillAmount = OptionalField<float>(fields, "fillAmount");
    auto fillClockwise = OptionalField<bool>(fields, "fillClockwise");
    auto fillCenter = OptionalField<bool>(fields, "fillCenter");
    auto preserveAspect = OptionalField<bool>(fields, "preserveAspect");
    Image* image = add(object);
    // A sprite that cannot be found was logged by the loader; the image draws without it.
    image->SetSprite(references.Get<Sprite>("sprite"));
    Set(type, *image, &Image::SetType);
    // Method before origin, as in CopyImageFields: the origin is a plain int that is understood in
    // terms of the method.
    Set(fillMethod, *image, &Image::SetFillMethod);
    Set(fillOrigin, *image, &Image::SetFillOrigin);
    Set(fillAmount, *image, &Image::SetFillAmount);
    Set(fillClockwise, *image, &Image::SetFillClockwise);
    Set(fillCenter, *image, &Image::SetFillCenter);
    Set(preserveAspect, *image, &Image::SetPreserveAspect);
    base.Apply(*image, references);
}

// Works like MakeImageComponent: the field is read first, then add creates the Mask or a subclass
// of it, and must not return null.
void MakeMaskComponent(GameObject& object, const json& fields, Mask* (*add)(GameObject&)) {
    auto show = OptionalField<bool>(fields, "showMaskGraphic");
    Mask* mask = add(object);
    Set(show, *mask, &Mask::SetShowMaskGraphic);
}

namespace {

// A named function, so that its address fits the plain function pointer that MakeImageComponent
// and MakeMaskComponent take as add.
template <class T>
T* Add(GameObject& object) {
    return object.AddComponent<T>();
}

void MakeImage(GameObject& object, const json& fields, const References& references) {
    MakeImageComponent(object, fields, references, &Add<Image>);
}

void MakeRawImage(GameObject& object, const json& fields, const References& references) {
    GraphicFields base = GraphicFields::Read(fields);
    auto uvRect = OptionalField(fields, "uvRect", RectValue);
    auto* image = object.AddComponent<RawImage>();
    // Called even when no texture was resolved, unlike SetMaterial in GraphicFields::Apply; the
    // image then simply holds no texture.
    image->SetTexture(references.Get<Texture2D>("texture"));
    Set(uvRect, *image, &RawImage::SetUvRect);
    base.Apply(*image, references);
}

void MakeMask(GameObject& object, const json& fields) {
    MakeMaskComponent(object, fields, &Add<Mask>);
}

// Serves both Shadow and Outline. Effect must derive from Shadow, because the setters are named
// through that class.
template <class Effect>
void MakeEffect(GameObject& object, const json& fields) {
    auto color = OptionalField(fields, "effectColor", ColorValue);
    auto distance = OptionalField(fields, "effectDistance", Vector2Value);
    auto useGraphicAlpha = OptionalField<bool>(fields, "useGraphicAlpha");
    auto* effect = object.AddComponent<Effect>();
    Set(color, *effect, &Shadow::SetEffectColor);
    Set(distance, *effect, &Shadow::SetEffectDistance);
    Set(useGraphicAlpha, *effect, &Shadow::SetUseGraphicAlpha);
}

// [left, right, top, bottom], whole numbers.
RectOffset RectOffsetValue(const json& value, std::string_view where) {
    // The shape is tested before the elements are indexed below. For example [4, 6, 8, 10] gives
    // left 4, right 6, top 8 and bottom 10, whereas three numbers, or a single number meant for
    // all sides, throw.
    if (!value.is_array() || value.size() != 4)
        throw FieldError(where, "is not [left, right, top, bottom]");
    // Checked before the conversion, because get<int> would cut 1.5 down to 1 without an error.
    for (const json& v : value)
        CheckWholeNumber(v, where, INT32_MIN, INT32_MAX);
    return {value[0].get<int>(), value[1].get<int>(), value[2].get<int>(), value[3].get<int>()};
}

// What rows, columns and grids have in common. The constructor does the reading and may throw, so
// it has to run before the component is added; ApplyTo does the rest afterwards.
struct GroupFields {
    std::optional<RectOffset> padding;
    std::optional<TextAnchor> childAlignment;

    explicit GroupFields(const json& fields)
        : padding(OptionalField(fields, "padding", RectOffsetValue)),
          childAlignment(EnumField<TextAnchor>(fields, "childAlignment", 9)) {}
    void ApplyTo(LayoutGroup& group) const {
        Set(padding, group, &LayoutGroup::SetPadding);
        Set(childAlignment, group, &LayoutGroup::SetChildAlignment);
    }
};

// Every field is read and checked before the component is added, so a bad one adds none.
template <class Group>
void MakeRowOrColumn(GameObject& object, const json& fields) {
    using G = HorizontalOrVerticalLayoutGroup;
    GroupFields common(fields);
    auto spacing = OptionalField<float>(fields, "spacing");
    // Ties each field name to its setter. The setters belong to the base class of both layouts, so
    // one table serves either instantiation, and a further flag needs only a row here besides its
    // line in CopyRowOrColumn.
    const std::pair<const char*, void (G::*)(bool)> flags[] = {
        {"childForceExpandWidth", &G::SetChildForceExpandWidth},
        {"childForceExpandHeight", &G::SetChildForceExpandHeight},
        {"childControlWidth", &G::SetChildControlWidth},
        {"childControlHeight", &G::SetChildControlHeight},
        {"childScaleWidth", &G::SetChildScaleWidth},
        {"childScaleHeight", &G::SetChildScaleHeight},
        {"reverseArrangement", &G::SetReverseArrangement},
    };
    // Filled in one pass and applied in a second, after the component exists. The index joins the
    // two arrays: values[i] belongs to flags[i].
    std::optional<bool> values[std::size(flags)];
    for (size_t i = 0; i < std::size(flags); ++i)
        values[i] = OptionalField<bool>(fields, flags[i].first);

    // Held as the base class, the type that the member pointers in the table and the spacing
    // setter are declared for.
    G* group = object.AddComponent<Group>();
    common.ApplyTo(*group);
    Set(spacing, *group, &G::SetSpacing);
    for (size_t i = 0; i < std::size(flags); ++i)
        Set(values[i], *group, flags[i].second);
}

void MakeGrid(GameObject& object, const json& fields) {
    using G = GridLayoutGroup;
    GroupFields common(fields);
    auto cellSize = OptionalField(fields, "cellSize", Vector2Value);
    auto spacing = OptionalField(fields, "spacing", Vector2Value);
    auto startCorner = EnumField<G::Corner>(fields, "startCorner", 4);
    auto startAxis = EnumField<G::Axis>(fields, "startAxis", 2);
    auto constraint = EnumField<G::Constraint>(fields, "constraint", 3);
    auto constraintCount = OptionalField<int>(fields, "constraintCount");
    // The optional is tested first, so an absent count passes and keeps the default. A given 1 is
    // accepted; 0 throws before a grid is added.
    if (constraintCount && *constraintCount < 1) throw FieldError("constraintCount", "is below 1");

    G* grid = object.AddComponent<G>();
    common.ApplyTo(*grid);
    Set(cellSize, *grid, &G::SetCellSize);
    Set(spacing, *grid, &G::SetSpacing);
    Set(startCorner, *grid, &G::SetStartCorner);
    Set(startAxis, *grid, &G::SetStartAxis);
    Set(constraint, *grid, &G::SetConstraint);
    Set(constraintCount, *grid, &G::SetConstraintCount);
}

void MakeLayoutElement(GameObject& object, const json& fields) {
    using E = LayoutElement;
    auto ignoreLayout = OptionalField<bool>(fields, "ignoreLayout");
    auto layoutPriority = OptionalField<int>(fields, "layoutPriority");
    // The same scheme as in MakeRowOrColumn, here for the six float sizes: read by name into
    // values[i], then applied with sizes[i].second once the element exists.
    const std::pair<const char*, void (E::*)(float)> sizes[] = {
        {"minWidth", &E::SetMinWidth},
        {"minHeight", &E::SetMinHeight},
        {"preferredWidth", &E::SetPreferredWidth},
        {"preferredHeight", &E::SetPreferredHeight},
        {"flexibleWidth", &E::SetFlexibleWidth},
        {"flexibleHeight", &E::SetFlexibleHeight},
    };
    // Optionals keep a given 0 apart from an absent size. A minWidth of 0 is applied, while no
    // minWidth leaves whatever the element starts with.
    std::optional<float> values[std::size(sizes)];
    for (size_t i = 0; i < std::size(sizes); ++i)
        values[i] = OptionalField<float>(fields, sizes[i].first);

    E* element = object.AddComponent<E>();
    Set(ignoreLayout, *element, &E::SetIgnoreLayout);
    Set(layoutPriority, *element, &E::SetLayoutPriority);
    for (size_t i = 0; i < std::size(sizes); ++i)
        Set(values[i], *element, sizes[i].second);
}

void MakeAspectRatioFitter(GameObject& object, const json& fields) {
    using F = AspectRatioFitter;
    auto mode = EnumField<F::AspectMode>(fields, "aspectMode", 5);
    auto ratio = OptionalField<float>(fields, "aspectRatio");
    // Written as a negated "greater than" so that NaN would be refused along with 0 and negative
    // numbers; a test for *ratio <= 0 would let NaN through. A ratio of 1.5 passes.
    if (ratio && !(*ratio > 0.0f)) throw FieldError("aspectRatio", "is not above 0");

    F* fitter = object.AddComponent<F>();
    Set(mode, *fitter, &F::SetAspectMode);
    Set(ratio, *fitter, &F::SetAspectRatio);
}

void MakeContentSizeFitter(GameObject& object, const json& fields) {
    using F = ContentSizeFitter;
    // The two axes are read independently, so a document may set one of them and leave the other
    // at its default.
    auto horizontal = EnumField<F::FitMode>(fields, "horizontalFit", 3);
    auto vertical = EnumField<F::FitMode>(fields, "verticalFit", 3);

    F* fitter = object.AddComponent<F>();
    Set(horizontal, *fitter, &F::SetHorizontalFit);
    Set(vertical, *fitter, &F::SetVerticalFit);
}

void MakeText(GameObject& object, const json& fields, const References& references) {
    MakeTextComponent(object, fields, references,
                      [](GameObject& o) { return o.AddComponent<Text>(); });
}

}  // namespace

// Builds a Text, or whatever subclass add creates, from the shared text fields. Since add is a
// std::function, a caller can pass a lambda with captures. The label is returned so that the
// caller can go on with fields of its own; add must not return null.
Text* MakeTextComponent(GameObject& object, const json& fields, const References& references,
                        const std::function<Text*(GameObject&)>& add) {
    GraphicFields base = GraphicFields::Read(fields);
    auto text = OptionalField<std::string>(fields, "text");
    // Read as a string only to tell whether a font was asked for and to name it in the warning.
    // The font itself comes from the references.
    auto fontPath = OptionalField<std::string>(fields, "font");
    auto fontSize = OptionalField<int>(fields, "fontSize");
    auto fontStyle = EnumField<FontStyle>(fields, "fontStyle", 4);
    auto lineSpacing = OptionalField<float>(fields, "lineSpacing");
    auto alignment = EnumField<TextAnchor>(fields, "alignment", 9);
    auto horizontal = EnumField<HorizontalWrapMode>(fields, "horizontalOverflow", 2);
    auto vertical = EnumField<VerticalWrapMode>(fields, "verticalOverflow", 2);
    auto bestFit = OptionalField<bool>(fields, "resizeTextForBestFit");
    auto minSize = OptionalField<int>(fields, "resizeTextMinSize");
    auto maxSize = OptionalField<int>(fields, "resizeTextMaxSize");
    auto richText = OptionalField<bool>(fields, "supportRichText");
    Text* label = add(object);
    // Three cases: a resolved font is used, a font that was named but not resolved is logged, and
    // a document without a font field gets the default silently. A missing font does not stop the
    // label from being made.
    if (auto font = references.Get<Font>("font")) {
        label->SetFont(std::move(font));
    } else if (fontPath) {
        Log::Warning("Text on {0}: font {1} not found; drawing with the default font",
                     object.name(), *fontPath);
    }
    Set(fontSize, *label, &Text::SetFontSize);
    Set(fontStyle, *label, &Text::SetFontStyle);
    Set(lineSpacing, *label, &Text::SetLineSpacing);
    Set(alignment, *label, &Text::SetAlignment);
    Set(horizontal, *label, &Text::SetHorizontalOverflow);
    Set(vertical, *label, &Text::SetVerticalOverflow);
    Set(bestFit, *label, &Text::SetResizeTextForBestFit);
    Set(minSize, *label, &Text::SetResizeTextMinSize);
    Set(maxSize, *label, &Text::SetResizeTextMaxSize);
    Set(richText, *label, &Text::SetSupportRichText);
    // Set after the font, size and wrapping, as in CopyTextFields. The string is moved out of the
    // optional, so text must not be read after this line.
    if (text) label->SetText(std::move(*text));
    base.Apply(*label, references);
    return label;
}

// The names must equal the keys that MakeImageComponent and GraphicFields::Apply pass to
// references.Get. Other types built with MakeImageComponent can register with this same list.
std::vector<ComponentRegistry::ReferenceField> ImageReferenceFields() {
    return {{"sprite", &Sprite::StaticType()}, {"material", &Material::StaticType()}};
}

void RegisterUiCoreComponentTypes() {
    RegisterUiCoreCopiers();
    // Used for RawImage below; Image gets its material entry from ImageReferenceFields.
    ComponentRegistry::ReferenceField material{"material", &Material::StaticType()};
    ComponentRegistry::Register("RectTransform", &MakeRectTransform);
    ComponentRegistry::Register("Canvas", &MakeCanvas);
    ComponentRegistry::Register("CanvasScaler", &MakeCanvasScaler);
    ComponentRegistry::Register("CanvasGroup", &MakeCanvasGroup);
    // Registered by type alone, without a factory of its own, as no fields are read for it here.
    ComponentRegistry::Register<CanvasRenderer>("CanvasRenderer");
    ComponentRegistry::Register("Image", ImageReferenceFields(), &MakeImage);
    ComponentRegistry::Register("RawImage", {{"texture", &Texture2D::StaticType()}, material},
                                &MakeRawImage);
    ComponentRegistry::Register("Mask", &MakeMask);
    ComponentRegistry::Register("Shadow", &MakeEffect<Shadow>);
    ComponentRegistry::Register("Outline", &MakeEffect<Outline>);
    // Lookups tie the names used above to the component classes, so a name has to be spelled the
    // same in both places.
    ComponentRegistry::RegisterLookup<RectTransform>("RectTransform");
    ComponentRegistry::RegisterLookup<Canvas>("Canvas");
    ComponentRegistry::RegisterLookup<CanvasScaler>("CanvasScaler");
    ComponentRegistry::RegisterLookup<CanvasGroup>("CanvasGroup");
    ComponentRegistry::RegisterLookup<Image>("Image");
    ComponentRegistry::RegisterLookup<RawImage>("RawImage");
    ComponentRegistry::RegisterLookup<Mask>("Mask");
    ComponentRegistry::RegisterLookup<Shadow>("Shadow");
    ComponentRegistry::RegisterLookup<Outline>("Outline");
}

namespace {

// Fields are read before the component is added, so a bad one adds nothing.
void MakeEventSystem(GameObject& object, const json& fields, const References&,
                     NodeReferences& nodes) {
    auto threshold = OptionalField<int>(fields, "pixelDragThreshold");
    auto navigation = OptionalField<bool>(fields, "sendNavigationEvents");
    // Zero is accepted as a threshold; only a negative number throws, and it does so before the
    // event system is added.
    if (threshold && *threshold < 0) throw FieldError("pixelDragThreshold", "is negative");
    auto* system = object.AddComponent<EventSystem>();
    Set(threshold, *system, &EventSystem::SetPixelDragThreshold);
    Set(navigation, *system, &EventSystem::SetSendNavigationEvents);
    // Resolved before the event system starts, which selects it.
    nodes.Object(fields, "firstSelectedGameObject",
                 [system = Ref<EventSystem>(system)](GameObject* o) {
                     // The callback runs later than this factory, so it holds a Ref instead of the
                     // raw pointer and does nothing if the event system is gone by then.
                     if (system) system->SetFirstSelectedGameObject(o);
                 });
}

void MakeGraphicRaycaster(GameObject& object, const json& fields) {
    auto ignoreReversed = OptionalField<bool>(fields, "ignoreReversedGraphics");
    auto* raycaster = object.AddComponent<GraphicRaycaster>();
    Set(ignoreReversed, *raycaster, &GraphicRaycaster::SetIgnoreReversedGraphics);
}

}  // namespace

void RegisterUiEventComponentTypes() {
    RegisterUiEventCopiers();
    // The ResolvingFactory form is what gives MakeEventSystem its NodeReferences, needed for
    // firstSelectedGameObject. The empty list declares that it uses no asset references.
    ComponentRegistry::Register("EventSystem", {},
                                ComponentRegistry::ResolvingFactory(&MakeEventSystem));
    ComponentRegistry::Register("GraphicRaycaster", &MakeGraphicRaycaster);
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    ComponentRegistry::RegisterLookup<EventSystem>("EventSystem");
    ComponentRegistry::RegisterLookup<GraphicRaycaster>("GraphicRaycaster");
}

void RegisterUiLayoutComponentTypes() {
    RegisterUiLayoutCopiers();
    // Rows and columns are two instantiations of one template, so they accept exactly the same
    // fields.
    ComponentRegistry::Register("HorizontalLayoutGroup", &MakeRowOrColumn<HorizontalLayoutGroup>);
    ComponentRegistry::Register("VerticalLayoutGroup", &MakeRowOrColumn<VerticalLayoutGroup>);
    ComponentRegistry::Register("GridLayoutGroup", &MakeGrid);
    ComponentRegistry::Register("LayoutElement", &MakeLayoutElement);
    ComponentRegistry::Register("AspectRatioFitter", &MakeAspectRatioFitter);
    ComponentRegistry::Register("ContentSizeFitter", &MakeContentSizeFitter);
    ComponentRegistry::RegisterLookup<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::RegisterLookup<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::RegisterLookup<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::RegisterLookup<LayoutElement>("LayoutElement");
    ComponentRegistry::RegisterLookup<AspectRatioFitter>("AspectRatioFitter");
    ComponentRegistry::RegisterLookup<ContentSizeFitter>("ContentSizeFitter");
}

void RegisterUiTextComponentTypes() {
    RegisterUiTextCopiers();
    // The keys font and material are the ones that MakeTextComponent and GraphicFields::Apply ask
    // the references for; renaming one here alone would leave that lookup without a result.
    ComponentRegistry::Register(
        "Text", {{"font", &Font::StaticType()}, {"material", &Material::StaticType()}}, &MakeText);
    ComponentRegistry::RegisterLookup<Text>("Text");
}

}  // namespace engine
