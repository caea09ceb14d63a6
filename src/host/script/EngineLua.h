/*
 * Declares functions that put engine types within reach of Lua scripts, all with the same shape:
 * they take the state to register in and return nothing. An enum or event nested in a class may
 * have a function of its own or be registered along with its class. Declaring a function here
 * registers nothing; a caller has to run it on each state that needs the type.
 */
#pragma once

namespace lua {
// A forward declaration is enough, because the functions take the state by reference; a file that
// calls members of State needs its full definition.
class State;
}

// Registration functions of the engine list: what scripts reach under the global table `Engine`.
// Engine objects cross as weak handles (host/script/EngineHandles.h); value types are copied.
namespace host {

void RegisterEngineApplication(lua::State& s);
void RegisterEngineRuntimePlatform(lua::State& s);
void RegisterEngineObject(lua::State& s);
void RegisterEngineComponent(lua::State& s);
void RegisterEngineBehaviour(lua::State& s);
void RegisterEngineCamera(lua::State& s);
void RegisterEngineCameraClearFlags(lua::State& s);
void RegisterEngineColor(lua::State& s);
void RegisterEngineDebug(lua::State& s);
void RegisterEngineGameObject(lua::State& s);
void RegisterEngineScreen(lua::State& s);
void RegisterEngineQualitySettings(lua::State& s);
void RegisterEngineRenderer(lua::State& s);
void RegisterEngineShader(lua::State& s);
void RegisterEngineLineRenderer(lua::State& s);
void RegisterEngineMaterial(lua::State& s);
void RegisterEngineParticleSystem(lua::State& s);
void RegisterEngineParticleSystemEnums(lua::State& s);
void RegisterEngineInput(lua::State& s);
// Supplies the key names used with the queries of Engine.Input.
void RegisterEngineKeyCode(lua::State& s);
void RegisterEngineUIInput(lua::State& s);
void RegisterEngineMatrix4x4(lua::State& s);
void RegisterEngineVector2(lua::State& s);
void RegisterEngineVector3(lua::State& s);
void RegisterEngineVector4(lua::State& s);
void RegisterEngineQuaternion(lua::State& s);
void RegisterEngineMathf(lua::State& s);
void RegisterEngineRect(lua::State& s);
void RegisterEngineRay(lua::State& s);
void RegisterEngineSystemInfo(lua::State& s);
void RegisterEngineTime(lua::State& s);
// Each UIEvent instantiation is a C++ type of its own, so one registration cannot cover them all;
// the input field's events, for example, build on UIEvent<std::string>.
void RegisterEngineUIEvent(lua::State& s);
void RegisterEngineUIEventBool(lua::State& s);
void RegisterEngineUIEventFloat(lua::State& s);
void RegisterEngineUIEventInt(lua::State& s);
void RegisterEngineUIEventString(lua::State& s);
void RegisterEngineUIEventBaseEventData(lua::State& s);
void RegisterEngineUIEventVector2(lua::State& s);
void RegisterEngineWaitForSeconds(lua::State& s);
void RegisterEngineWaitForSecondsRealtime(lua::State& s);
void RegisterEngineWaitForEndOfFrame(lua::State& s);
void RegisterEngineCoroutine(lua::State& s);
void RegisterEngineRoutine(lua::State& s);
void RegisterEngineAsyncOperation(lua::State& s);
void RegisterEngineTransform(lua::State& s);
void RegisterEngineSpace(lua::State& s);
// The layout helpers take this type: LayoutRebuilder by pointer, and the axis functions of
// LayoutUtility by const reference.
void RegisterEngineRectTransform(lua::State& s);
void RegisterEngineRectTransformUtility(lua::State& s);
void RegisterEngineSpriteRenderer(lua::State& s);
// The Image properties pass sprites as std::shared_ptr, not as a weak engine::Ref.
void RegisterEngineSprite(lua::State& s);
void RegisterEngineCanvas(lua::State& s);
void RegisterEngineCanvasGroup(lua::State& s);
void RegisterEngineCanvasRenderer(lua::State& s);
void RegisterEngineTexture2D(lua::State& s);
void RegisterEngineAnimator(lua::State& s);
void RegisterEngineAnimatorStateInfo(lua::State& s);
void RegisterEngineEventSystem(lua::State& s);
void RegisterEngineEventTrigger(lua::State& s);
void RegisterEngineEventTriggerTriggerEvent(lua::State& s);
void RegisterEngineEventTriggerEntry(lua::State& s);
void RegisterEngineEventTriggerType(lua::State& s);
void RegisterEngineBaseEventData(lua::State& s);
void RegisterEnginePointerEventData(lua::State& s);
void RegisterEnginePointerEventDataInputButton(lua::State& s);
void RegisterEngineRaycastResult(lua::State& s);
void RegisterEngineUIBehaviour(lua::State& s);
void RegisterEngineGraphicRaycaster(lua::State& s);
void RegisterEngineFont(lua::State& s);
// Names the values that childAlignment of a layout group takes as numbers.
void RegisterEngineTextAnchor(lua::State& s);
void RegisterEngineText(lua::State& s);
void RegisterEngineScrollbar(lua::State& s);
void RegisterEngineScrollbarScrollEvent(lua::State& s);
void RegisterEngineScrollbarDirection(lua::State& s);
void RegisterEngineScrollRect(lua::State& s);
void RegisterEngineScrollRectScrollRectEvent(lua::State& s);
void RegisterEngineScrollRectMovementType(lua::State& s);
void RegisterEngineScrollRectScrollbarVisibility(lua::State& s);
void RegisterEngineGraphic(lua::State& s);
void RegisterEngineMaskableGraphic(lua::State& s);
// Registers Engine.Image.Type and Engine.Image.FillMethod as well, so those enums need no call of
// their own.
void RegisterEngineImage(lua::State& s);
void RegisterEngineMask(lua::State& s);
void RegisterEngineRawImage(lua::State& s);
void RegisterEngineCanvasScaler(lua::State& s);
void RegisterEngineBaseMeshEffect(lua::State& s);
void RegisterEngineShadow(lua::State& s);
void RegisterEngineOutline(lua::State& s);

}  // namespace host
