/*
 * Copies the settings of interface components from one instance to another, setter by setter, and
 * registers the copy functions by type with ComponentCopier. A registered function gets the
 * source, an existing target and the copy map; references to other components pass through
 * map.Map, while assets such as sprites, fonts and textures are handed over directly. Selectable
 * controls start with CopySelectableFields and graphics with CopyGraphicFields, then add their own
 * fields. The state of a control is set after the settings it depends on, through a WithoutNotify
 * setter, so copying does not report it as a change.
 */
#include "engine/ui/UiComponentCopiers.h"

#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// The anchored position goes last because it is measured from the anchors and pivot set before it.
// MakeRectTransform applies its fields in the same order.
void CopyRectTransform(const RectTransform& from, RectTransform& to, const CopyMap&) {
    to.SetAnchorMin(from.anchorMin());
    to.SetAnchorMax(from.anchorMax());
    to.SetPivot(from.pivot());
    to.SetSizeDelta(from.sizeDelta());
    to.SetAnchoredPosition(from.anchoredPosition());
}

void CopyCanvas(const Canvas& from, Canvas& to, const CopyMap& map) {
    to.SetRenderMode(from.renderMode());
    // The camera is a component that may itself be among the copied objects, so it is mapped; the
    // canvas settings around it are plain values.
    to.SetWorldCamera(map.Map(from.worldCamera()));
    to.SetPlaneDistance(from.planeDistance());
    // The layer travels as its ID, so no name has to be resolved here as it does in MakeCanvas.
    to.SetSortingLayerID(from.sortingLayerID());
    to.SetSortingOrder(from.sortingOrder());
    to.SetOverrideSorting(from.overrideSorting());
    to.SetScaleFactor(from.scaleFactor());
    to.SetReferencePixelsPerUnit(from.referencePixelsPerUnit());
}

void CopyCanvasScaler(const CanvasScaler& from, CanvasScaler& to, const CopyMap&) {
    to.SetUiScaleMode(from.uiScaleMode());
    to.SetScaleFactor(from.scaleFactor());
    to.SetReferenceResolution(from.referenceResolution());
    to.SetScreenMatchMode(from.screenMatchMode());
    to.SetMatchWidthOrHeight(from.matchWidthOrHeight());
    to.SetReferencePixelsPerUnit(from.referencePixelsPerUnit());
}

void CopyCanvasGroup(const CanvasGroup& from, CanvasGroup& to, const CopyMap&) {
    to.SetAlpha(from.alpha());
    to.SetInteractable(from.interactable());
    to.SetBlocksRaycasts(from.blocksRaycasts());
    to.SetIgnoreParentGroups(from.ignoreParentGroups());
}

void CopyCanvasRenderer(const CanvasRenderer& from, CanvasRenderer& to, const CopyMap&) {
    to.SetColor(from.GetColor());
    // Set after the color, so an alpha that arrives as part of the color cannot replace the
    // separate one.
    to.SetAlpha(from.GetAlpha());
    to.SetCull(from.cull());
}

void CopyRawImage(const RawImage& from, RawImage& to, const CopyMap&) {
    CopyGraphicFields(from, to);
    to.SetTexture(from.texture());
    to.SetUvRect(from.uvRect());
}

void CopyShadow(const Shadow& from, Shadow& to, const CopyMap&) {
    to.SetEffectColor(from.effectColor());
    to.SetEffectDistance(from.effectDistance());
    to.SetUseGraphicAlpha(from.useGraphicAlpha());
}

// The part shared by rows, columns and grids. It takes no map because neither padding nor
// alignment refers to another component.
void CopyLayoutGroup(const LayoutGroup& from, LayoutGroup& to) {
    to.SetPadding(from.padding());
    to.SetChildAlignment(from.childAlignment());
}

// One body for the horizontal and the vertical group. The seven flags are those in the table of
// MakeRowOrColumn; a flag added there needs a line here too, or instantiated copies lose it.
template <class T>
void CopyRowOrColumn(const T& from, T& to, const CopyMap&) {
    CopyLayoutGroup(from, to);
    to.SetSpacing(from.spacing());
    to.SetChildForceExpandWidth(from.childForceExpandWidth());
    to.SetChildForceExpandHeight(from.childForceExpandHeight());
    to.SetChildControlWidth(from.childControlWidth());
    to.SetChildControlHeight(from.childControlHeight());
    to.SetChildScaleWidth(from.childScaleWidth());
    to.SetChildScaleHeight(from.childScaleHeight());
    to.SetReverseArrangement(from.reverseArrangement());
}

// The values come from a live component rather than a document, so the lower limit that MakeGrid
// puts on constraintCount is not tested again here.
void CopyGrid(const GridLayoutGroup& from, GridLayoutGroup& to, const CopyMap&) {
    CopyLayoutGroup(from, to);
    to.SetStartCorner(from.startCorner());
    to.SetStartAxis(from.startAxis());
    to.SetCellSize(from.cellSize());
    to.SetSpacing(from.spacing());
    to.SetConstraint(from.constraint());
    to.SetConstraintCount(from.constraintCount());
}

// Each size is copied whether or not it was ever given, so an unset one travels as whatever value
// the source's getter returns.
void CopyLayoutElement(const LayoutElement& from, LayoutElement& to, const CopyMap&) {
    to.SetIgnoreLayout(from.ignoreLayout());
    to.SetMinWidth(from.minWidth());
    to.SetMinHeight(from.minHeight());
    to.SetPreferredWidth(from.preferredWidth());
    to.SetPreferredHeight(from.preferredHeight());
    to.SetFlexibleWidth(from.flexibleWidth());
    to.SetFlexibleHeight(from.flexibleHeight());
    to.SetLayoutPriority(from.layoutPriority());
}

void CopyAspectRatioFitter(const AspectRatioFitter& from, AspectRatioFitter& to, const CopyMap&) {
    to.SetAspectMode(from.aspectMode());
    to.SetAspectRatio(from.aspectRatio());
}

void CopyContentSizeFitter(const ContentSizeFitter& from, ContentSizeFitter& to, const CopyMap&) {
    to.SetHorizontalFit(from.horizontalFit());
    to.SetVerticalFit(from.verticalFit());
}

void CopyToggle(const Toggle& from, Toggle& to, const CopyMap& map) {
    CopySelectableFields(from, to, map);
    to.SetToggleTransition(from.toggleTransition());
    // SetGraphic applies the copy's current state at once without a fade; if the source is on, the
    // last call below then updates the graphic again.
    to.SetGraphic(map.Map(from.graphic()));
    // The group comes before the state. Were the copy already on, an active SetGroup would call
    // NotifyToggleOn with callbacks and report the other toggles as switched off; in this order
    // they are turned off silently.
    to.SetGroup(map.Map(from.group()));
    to.SetIsOnWithoutNotify(from.isOn());
}

void CopySlider(const Slider& from, Slider& to, const CopyMap& map) {
    CopySelectableFields(from, to, map);
    to.SetFillRect(map.Map(from.fillRect()));
    to.SetHandleRect(map.Map(from.handleRect()));
    to.SetDirection(from.direction());
    // Limits and whole-number mode precede the value, so the value meets the source's range: 50
    // out of 0 to 100 arrives when the target's limits are already 0 and 100, not those it had
    // before.
    to.SetMinValue(from.minValue());
    to.SetMaxValue(from.maxValue());
    to.SetWholeNumbers(from.wholeNumbers());
    to.SetValueWithoutNotify(from.value());
}

void CopyInputField(const InputField& from, InputField& to, const CopyMap& map) {
    CopySelectableFields(from, to, map);
    // The text component and the placeholder are separate components, so they are mapped; taken
    // over directly, the copied field would write into the original's label.
    to.SetTextComponent(map.Map(from.textComponent()));
    to.SetPlaceholder(map.Map(from.placeholder()));
    to.SetCharacterLimit(from.characterLimit());
    to.SetLineType(from.lineType());
    to.SetInputType(from.inputType());
    to.SetCharacterValidation(from.characterValidation());
    // Last: a standard content type sets the three above to the values they already have.
    to.SetContentType(from.contentType());
    to.SetAsteriskChar(from.asteriskChar());
    to.SetReadOnly(from.readOnly());
    to.SetCaretColor(from.caretColor());
    to.SetSelectionColor(from.selectionColor());
    to.SetCaretBlinkRate(from.caretBlinkRate());
    to.SetCaretWidth(from.caretWidth());
    // The text comes after the character limit, line type and validation, so it is received under
    // the settings it had in the source.
    to.SetTextWithoutNotify(from.text());
}

void CopyDropdown(const Dropdown& from, Dropdown& to, const CopyMap& map) {
    CopySelectableFields(from, to, map);
    to.SetTemplate(map.Map(from.templateRect()));
    to.SetCaptionText(map.Map(from.captionText()));
    to.SetCaptionImage(map.Map(from.captionImage()));
    to.SetItemText(map.Map(from.itemText()));
    to.SetItemImage(map.Map(from.itemImage()));
    // The options go in before the value, which picks one of them; with the list still empty there
    // would be nothing to pick.
    to.SetOptions(from.options());
    to.SetValueWithoutNotify(from.value());
}

void CopyScrollbar(const Scrollbar& from, Scrollbar& to, const CopyMap& map) {
    CopySelectableFields(from, to, map);
    to.SetHandleRect(map.Map(from.handleRect()));
    to.SetDirection(from.direction());
    to.SetNumberOfSteps(from.numberOfSteps());
    to.SetSize(from.size());
    // Set once the step count and size are in place, so the position is taken under the source's
    // stepping and not the target's earlier one.
    to.SetValueWithoutNotify(from.value());
}

// Copies behaviour settings and references only, not a scroll position. Content, viewport and both
// scrollbars are mapped, so that a copied view moves its own content and not the original's.
void CopyScrollRect(const ScrollRect& from, ScrollRect& to, const CopyMap& map) {
    to.SetContent(map.Map(from.content()));
    to.SetViewport(map.Map(from.viewport()));
    to.SetHorizontal(from.horizontal());
    to.SetVertical(from.vertical());
    to.SetMovementType(from.movementType());
    to.SetElasticity(from.elasticity());
    to.SetInertia(from.inertia());
    to.SetDecelerationRate(from.decelerationRate());
    to.SetScrollSensitivity(from.scrollSensitivity());
    to.SetHorizontalScrollbarVisibility(from.horizontalScrollbarVisibility());
    to.SetVerticalScrollbarVisibility(from.verticalScrollbarVisibility());
    to.SetHorizontalScrollbarSpacing(from.horizontalScrollbarSpacing());
    to.SetVerticalScrollbarSpacing(from.verticalScrollbarSpacing());
    // The scrollbars are attached after their visibility and spacing, so those settings already
    // hold when the bars arrive.
    to.SetHorizontalScrollbar(map.Map(from.horizontalScrollbar()));
    to.SetVerticalScrollbar(map.Map(from.verticalScrollbar()));
}

}  // namespace

void CopyGraphicFields(const Graphic& from, Graphic& to) {
    to.SetColor(from.color());
    // The default material stays implicit, so the copy follows the default as the original does.
    if (from.material() != from.defaultMaterial()) to.SetMaterial(from.material());
    to.SetRaycastTarget(from.raycastTarget());
    // Only the source's type is tested. The target must be a MaskableGraphic whenever the source
    // is one, because the static_cast below checks nothing; passing two objects of the same class
    // meets this.
    auto* maskable = dynamic_cast<const MaskableGraphic*>(&from);
    if (maskable) static_cast<MaskableGraphic&>(to).SetMaskable(maskable->maskable());
}

void CopyImageFields(const Image& from, Image& to) {
    CopyGraphicFields(from, to);
    to.SetSprite(from.sprite());
    to.SetType(from.type());
    to.SetFillMethod(from.fillMethod());
    // The origin is a plain number whose meaning depends on the fill method, so the method is set
    // first and the source's origin is what remains.
    to.SetFillOrigin(from.fillOrigin());
    to.SetFillAmount(from.fillAmount());
    to.SetFillClockwise(from.fillClockwise());
    to.SetFillCenter(from.fillCenter());
    to.SetPreserveAspect(from.preserveAspect());
}

void CopyTextFields(const Text& from, Text& to) {
    CopyGraphicFields(from, to);
    to.SetFont(from.font());
    to.SetFontSize(from.fontSize());
    to.SetFontStyle(from.fontStyle());
    to.SetLineSpacing(from.lineSpacing());
    to.SetAlignment(from.alignment());
    to.SetHorizontalOverflow(from.horizontalOverflow());
    to.SetVerticalOverflow(from.verticalOverflow());
    to.SetResizeTextForBestFit(from.resizeTextForBestFit());
    to.SetResizeTextMinSize(from.resizeTextMinSize());
    to.SetResizeTextMaxSize(from.resizeTextMaxSize());
    to.SetSupportRichText(from.supportRichText());
    // The string is set last, when font, size, wrapping and best-fit limits are those of the
    // source. MakeTextComponent keeps the same order.
    to.SetText(from.text());
}

void CopyMaskFields(const Mask& from, Mask& to) {
    to.SetShowMaskGraphic(from.showMaskGraphic());
}

void CopySelectableFields(const Selectable& from, Selectable& to, const CopyMap& map) {
    to.SetTransition(from.transition());
    to.SetColors(from.colors());
    to.SetSpriteState(from.spriteState());
    to.SetTargetGraphic(map.Map(from.targetGraphic()));
    // Interactable goes last, so a change of visual state it causes is shown with the source's
    // transition, colors and sprites, and on the mapped target graphic.
    to.SetInteractable(from.interactable());
}

// The lambdas for Image and Mask only drop the copy map, which their field functions do not take
// since they copy no references to other components.
void RegisterUiCoreCopiers() {
    ComponentCopier::Register<RectTransform>(&CopyRectTransform);
    ComponentCopier::Register<Canvas>(&CopyCanvas);
    ComponentCopier::Register<CanvasScaler>(&CopyCanvasScaler);
    ComponentCopier::Register<CanvasGroup>(&CopyCanvasGroup);
    ComponentCopier::Register<CanvasRenderer>(&CopyCanvasRenderer);
    ComponentCopier::Register<Image>(
        [](const Image& from, Image& to, const CopyMap&) { CopyImageFields(from, to); });
    ComponentCopier::Register<RawImage>(&CopyRawImage);
    ComponentCopier::Register<Mask>(
        [](const Mask& from, Mask& to, const CopyMap&) { CopyMaskFields(from, to); });
    ComponentCopier::Register<Shadow>(&CopyShadow);
    // Passes the Outline on as its Shadow base. The three fields copied there are the same ones
    // MakeEffect reads for both types.
    ComponentCopier::Register<Outline>(
        [](const Outline& from, Outline& to, const CopyMap& map) { CopyShadow(from, to, map); });
}

void RegisterUiTextCopiers() {
    ComponentCopier::Register<Text>(
        [](const Text& from, Text& to, const CopyMap&) { CopyTextFields(from, to); });
}

void RegisterUiEventCopiers() {
    ComponentCopier::Register<GraphicRaycaster>(
        [](const GraphicRaycaster& from, GraphicRaycaster& to, const CopyMap&) {
            to.SetIgnoreReversedGraphics(from.ignoreReversedGraphics());
        });
    // Registered with an empty copier, so the type is known to ComponentCopier while none of the
    // trigger's entries are carried over.
    ComponentCopier::Register<EventTrigger>({});
}

void RegisterUiLayoutCopiers() {
    ComponentCopier::Register<HorizontalLayoutGroup>(&CopyRowOrColumn<HorizontalLayoutGroup>);
    ComponentCopier::Register<VerticalLayoutGroup>(&CopyRowOrColumn<VerticalLayoutGroup>);
    ComponentCopier::Register<GridLayoutGroup>(&CopyGrid);
    ComponentCopier::Register<LayoutElement>(&CopyLayoutElement);
    ComponentCopier::Register<AspectRatioFitter>(&CopyAspectRatioFitter);
    ComponentCopier::Register<ContentSizeFitter>(&CopyContentSizeFitter);
}

void RegisterUiControlCopiers() {
    ComponentCopier::Register<Selectable>(&CopySelectableFields);
    ComponentCopier::Register<Button>([](const Button& from, Button& to, const CopyMap& map) {
        CopySelectableFields(from, to, map);
    });
    ComponentCopier::Register<Toggle>(&CopyToggle);
    ComponentCopier::Register<ToggleGroup>(
        [](const ToggleGroup& from, ToggleGroup& to, const CopyMap&) {
            // Only the rule is copied, not the list of toggles. That list builds itself as the
            // copied toggles, pointed at the mapped group by CopyToggle, register through SetGroup
            // or OnEnable.
            to.SetAllowSwitchOff(from.allowSwitchOff());
        });
    ComponentCopier::Register<Slider>(&CopySlider);
    ComponentCopier::Register<InputField>(&CopyInputField);
    ComponentCopier::Register<Dropdown>(&CopyDropdown);
}

void RegisterUiScrollCopiers() {
    ComponentCopier::Register<Scrollbar>(&CopyScrollbar);
    ComponentCopier::Register<ScrollRect>(&CopyScrollRect);
}

}  // namespace engine
