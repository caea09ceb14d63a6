/*
 * Collects the registration functions of the script API into ordered lists for lua::Registration
 * to run. The entries are only function addresses, so building a list registers nothing, and each
 * call builds a new one. The engine list takes in the toolkit list between its own entries and the
 * sound entries, and BindLists then sets engine, host and advertising lists in running order. To
 * export a further class, include the header that declares its function and add the function to
 * the list it belongs to.
 */
#include "host/script/BindCustom.h"

#include "host/audio/AudioConfigLua.h"
#include "host/audio/AudioManagerLua.h"
#include "host/boot/ChannelDefinesLua.h"
#include "host/boot/GamePrefsLua.h"
#include "host/camera/CameraShakeLua.h"
#include "host/res/XResLua.h"
#include "host/script/EngineAssetLua.h"
#include "host/script/EngineLua.h"
#include "host/script/EngineWebRequestLua.h"
#include "host/script/LuaBridgeLua.h"
#include "host/script/SkeletonLua.h"
#include "host/script/TweenLua.h"
#include "host/sdk/GameSDKLua.h"
#include "host/sdk/InterstitialAdLua.h"
#include "host/sdk/OrvelSDK_SignInWithAppleLua.h"
#include "host/sdk/RewardAdLua.h"
#include "host/sdk/SDKAccountLua.h"
#include "host/ui/ReferGameObjectsLua.h"
#include "host/ui/ScrollPoolLua.h"
#include "host/ui/TextProLua.h"
#include "host/ui/UILocalizeLua.h"
#include "host/update/UpdaterHanderLua.h"
#include "host/update/UpdaterLua.h"
#include "host/util/DateTimeLua.h"
#include "host/util/GUtilityLua.h"
#include "host/util/PhoneUtilityLua.h"

namespace host {

// A nested enum or helper type has an entry of its own, and leaving it out would not be noticed
// here: RegisterScrollPool, for example, does not stand for RegisterScrollPoolPadding.
lua::ExportList BindCustom::GetBindList() {
    // Related entries are not always neighbours. RegisterUpdater is the 14th and
    // RegisterUpdaterUpdateStage the 21st, so with six entries between them the two may run in
    // different frames, and the first cannot count on the second having run.
    return {
        RegisterAudioManager,
        RegisterLuaBridgeBase,
        RegisterLuaBridgeDragable,
        RegisterLuaBridgeApplication,
        RegisterLuaBridgeType,
        RegisterBehaviourFunc,
        RegisterReferGameObjects,
        RegisterChannelDefines,
        RegisterGameSDK,
        RegisterInterstitialAd,
        RegisterPhoneUtility,
        RegisterRewardAd,
        RegisterSDKAccount,
        RegisterUpdater,
        RegisterUpdaterHander,
        RegisterXRes,
        RegisterGamePrefs,
        RegisterGUtility,
        RegisterDateTime,
        RegisterOrvelSDK_SignInWithApple,
        RegisterUpdaterUpdateStage,
        RegisterUpdaterHanderConfirmResult,
        RegisterTweenLoopType,
        RegisterTweenEase,
        RegisterTweenRotateMode,
        RegisterTween,
        RegisterTweener,
        RegisterTweenSequence,
        RegisterTweens,
        RegisterFloatTweener,
        RegisterColorTweener,
        RegisterVector3Tweener,
        RegisterPathTweener,
        RegisterVector2Tweener,
        RegisterRotationTweener,
        RegisterAudioConfig,
        RegisterAudioConfigVolumeType,
        RegisterScrollPool,
        RegisterScrollPoolPadding,
        RegisterVerticalScrollPool,
        RegisterHorizontalScrollPool,
        RegisterGridScrollPool,
        RegisterGridScrollPoolAxis,
        RegisterUILocalize,
        RegisterTextPro,
        RegisterCameraShake,
        RegisterSkeletonAnimation,
        RegisterSkeletonGraphic,
        RegisterAnimationState,
        RegisterTrackEntry,
        RegisterIAnimationStateComponent,
    };
}

// By kind: application and platform; object, component and behaviour bases; camera; colour, log,
// scene object, screen, quality settings; renderer, shader, line renderer, material, particle
// systems; input (and the interface's injected input); 4x4 matrix, vectors, quaternion, math
// functions, rectangle (and the ray the camera casts); system information, time; the parameterless
// event and the typed events of one value; the waits and task handles of script tasks; transform;
// sprite renderer, sprite; keyframe animation (with its clip and wrap mode), animator; web
// requests; collider and physics (with the hit a ray makes); then the interface toolkit, and after
// it sound (clip, listener, source). The 2D texture, which capture hands to scripts, is not one of
// the kinds and sits where it was first placed.
lua::ExportList EngineBindList::GetBindList() {
    // General classes stand before the special ones: Object, Component and Behaviour before
    // Camera, Renderer before LineRenderer, Transform before RectTransform, Collider before the
    // box, sphere and capsule. Keep to this when adding an entry, since the list is run from front
    // to back. RegisterEngineAnimationState here and RegisterAnimationState in the host's list are
    // two different functions and both are needed.
    lua::ExportList list = {
        RegisterEngineApplication,
        RegisterEngineRuntimePlatform,
        RegisterEngineObject,
        RegisterEngineAsset,
        RegisterEngineComponent,
        RegisterEngineBehaviour,
        RegisterEngineCamera,
        RegisterEngineCameraClearFlags,
        RegisterEngineColor,
        RegisterEngineDebug,
        RegisterEngineGameObject,
        RegisterEngineScreen,
        RegisterEngineQualitySettings,
        RegisterEngineRenderer,
        RegisterEngineShader,
        RegisterEngineLineRenderer,
        RegisterEngineMaterial,
        RegisterEngineParticleSystem,
        RegisterEngineParticleSystemEnums,
        RegisterEngineInput,
        RegisterEngineKeyCode,
        RegisterEngineUIInput,
        RegisterEngineMatrix4x4,
        RegisterEngineVector2,
        RegisterEngineVector3,
        RegisterEngineVector4,
        RegisterEngineQuaternion,
        RegisterEngineMathf,
        RegisterEngineRect,
        RegisterEngineRay,
        RegisterEngineSystemInfo,
        RegisterEngineTextAsset,
        RegisterEngineTime,
        RegisterEngineUIEvent,
        RegisterEngineUIEventBool,
        RegisterEngineUIEventFloat,
        RegisterEngineUIEventInt,
        RegisterEngineUIEventString,
        RegisterEngineUIEventBaseEventData,
        RegisterEngineUIEventVector2,
        RegisterEngineWaitForSeconds,
        RegisterEngineWaitForSecondsRealtime,
        RegisterEngineWaitForEndOfFrame,
        RegisterEngineCoroutine,
        RegisterEngineRoutine,
        RegisterEngineAsyncOperation,
        RegisterEngineScene,
        RegisterEngineSceneManager,
        RegisterEngineTransform,
        RegisterEngineSpace,
        RegisterEngineRectTransform,
        RegisterEngineRectTransformUtility,
        RegisterEngineSpriteRenderer,
        RegisterEngineSprite,
        RegisterEngineCanvas,
        RegisterEngineCanvasGroup,
        RegisterEngineCanvasRenderer,
        RegisterEngineTextAnchor,
        RegisterEngineFont,
        RegisterEngineAnimation,
        RegisterEngineAnimationState,
        RegisterEngineAnimationClip,
        RegisterEngineWrapMode,
        RegisterEngineAnimator,
        RegisterEngineTexture2D,
        RegisterEngineAnimatorStateInfo,
        RegisterEngineWebRequest,
        RegisterEngineWebRequestAsyncOperation,
        RegisterEngineWWWForm,
        RegisterEngineDownloadHandler,
        RegisterEngineUploadHandler,
        RegisterEngineUploadHandlerRaw,
        RegisterEngineUploadHandlerFile,
        RegisterEngineCollider,
        RegisterEngineBoxCollider,
        RegisterEngineSphereCollider,
        RegisterEngineCapsuleCollider,
        RegisterEngineRaycastHit,
        RegisterEnginePhysics,
    };
    // Held in a variable because begin() and end() must come from the same vector. Calling
    // GetBindList() once for each would pair iterators of two separate temporaries, which is
    // undefined behaviour.
    lua::ExportList toolkit = UIBindList::GetBindList();
    // Appending here puts the toolkit after Component, Behaviour, RectTransform and Canvas, which
    // are already in the list.
    list.insert(list.end(), toolkit.begin(), toolkit.end());
    // Sound goes in after the toolkit, so these three cannot simply move into the initializer
    // above without changing the order. The full list is then 79 entries from the initializer, 59
    // from the toolkit and these 3, 141 in all.
    list.insert(list.end(),
                {RegisterEngineAudioClip, RegisterEngineAudioListener, RegisterEngineAudioSource});
    return list;
}

// Here too the general class comes first along each chain: UIBehaviour, Selectable, Button;
// Graphic, MaskableGraphic, Image; LayoutGroup, HorizontalOrVerticalLayoutGroup,
// HorizontalLayoutGroup; BaseMeshEffect, Shadow, Outline. EngineBindList copies this list whole,
// so an entry added here reaches scripts without a second edit, and adding it there as well would
// register it twice.
lua::ExportList UIBindList::GetBindList() {
    // RegisterEngineBaseEventData is entry 6 here and so entry 85 of the engine list, while
    // RegisterEngineUIEventBaseEventData is entry 39 of that list. An event type can thus be
    // registered well before the class of the value it carries.
    return {
        RegisterEngineEventSystem,
        RegisterEngineEventTrigger,
        RegisterEngineEventTriggerTriggerEvent,
        RegisterEngineEventTriggerEntry,
        RegisterEngineEventTriggerType,
        RegisterEngineBaseEventData,
        RegisterEnginePointerEventData,
        RegisterEnginePointerEventDataInputButton,
        RegisterEngineRaycastResult,
        RegisterEngineUIBehaviour,
        RegisterEngineGraphicRaycaster,
        RegisterEngineSelectable,
        RegisterEngineSelectableTransition,
        RegisterEngineColorBlock,
        RegisterEngineSpriteState,
        RegisterEngineButton,
        RegisterEngineButtonClickedEvent,
        RegisterEngineDropdown,
        RegisterEngineDropdownEvent,
        RegisterEngineDropdownOptionData,
        RegisterEngineGraphic,
        RegisterEngineMaskableGraphic,
        RegisterEngineImage,
        RegisterEngineInputField,
        RegisterEngineInputFieldSubmitEvent,
        RegisterEngineInputFieldOnChangeEvent,
        RegisterEngineInputFieldContentType,
        RegisterEngineMask,
        RegisterEngineRawImage,
        RegisterEngineScrollbar,
        RegisterEngineScrollbarScrollEvent,
        RegisterEngineScrollbarDirection,
        RegisterEngineScrollRect,
        RegisterEngineScrollRectScrollRectEvent,
        RegisterEngineScrollRectMovementType,
        RegisterEngineScrollRectScrollbarVisibility,
        RegisterEngineSlider,
        RegisterEngineSliderEvent,
        RegisterEngineSliderDirection,
        RegisterEngineText,
        RegisterEngineAspectRatioFitter,
        RegisterEngineToggle,
        RegisterEngineToggleEvent,
        RegisterEngineToggleGroup,
        RegisterEngineCanvasScaler,
        RegisterEngineRectOffset,
        RegisterEngineLayoutGroup,
        RegisterEngineGridLayoutGroup,
        RegisterEngineGridLayoutGroupEnums,
        RegisterEngineHorizontalOrVerticalLayoutGroup,
        RegisterEngineHorizontalLayoutGroup,
        RegisterEngineVerticalLayoutGroup,
        RegisterEngineLayoutElement,
        RegisterEngineContentSizeFitter,
        RegisterEngineLayoutRebuilder,
        RegisterEngineLayoutUtility,
        RegisterEngineBaseMeshEffect,
        RegisterEngineShadow,
        RegisterEngineOutline,
    };
}

// An empty list is a valid result: it adds nothing to run but keeps the third place in BindLists.
lua::ExportList AdBindList::GetBindList() {
    return {};
}

// The lists stay separate, with 141, 51 and 0 entries as they stand, so whatever walks them must
// accept an empty one. The engine comes first because ComponentClass gives a component an engine
// class as its base unless told otherwise, and this order has those bases registered before the
// host's own components.
std::vector<lua::ExportList> BindLists() {
    return {EngineBindList::GetBindList(), BindCustom::GetBindList(), AdBindList::GetBindList()};
}

}  // namespace host
