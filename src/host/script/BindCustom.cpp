#include "host/script/BindCustom.h"

#include "host/boot/ChannelDefinesLua.h"
#include "host/boot/GamePrefsLua.h"
#include "host/script/EngineLua.h"
#include "host/script/LuaBridgeLua.h"
#include "host/update/UpdaterHanderLua.h"
#include "host/update/UpdaterLua.h"

namespace host {

lua::ExportList BindCustom::GetBindList() {
    return {
        RegisterLuaBridgeBase,
        RegisterLuaBridgeDragable,
        RegisterLuaBridgeApplication,
        RegisterLuaBridgeType,
        RegisterBehaviourFunc,
        RegisterChannelDefines,
        RegisterUpdater,
        RegisterUpdaterHander,
        RegisterGamePrefs,
        RegisterUpdaterUpdateStage,
        RegisterUpdaterHanderConfirmResult,
    };
}

// By kind: application and platform; object, component and behaviour bases; colour, log, scene
// object, screen; input; vectors, quaternion, math functions, rectangle; system information,
// time; the waits and task handles of script tasks; transform; animator; then the interface
// toolkit.
lua::ExportList EngineBindList::GetBindList() {
    lua::ExportList list = {
        RegisterEngineApplication,
        RegisterEngineRuntimePlatform,
        RegisterEngineObject,
        RegisterEngineComponent,
        RegisterEngineBehaviour,
        RegisterEngineColor,
        RegisterEngineDebug,
        RegisterEngineGameObject,
        RegisterEngineScreen,
        RegisterEngineInput,
        RegisterEngineKeyCode,
        RegisterEngineVector2,
        RegisterEngineVector3,
        RegisterEngineVector4,
        RegisterEngineQuaternion,
        RegisterEngineMathf,
        RegisterEngineRect,
        RegisterEngineSystemInfo,
        RegisterEngineTime,
        RegisterEngineWaitForSeconds,
        RegisterEngineWaitForSecondsRealtime,
        RegisterEngineWaitForEndOfFrame,
        RegisterEngineCoroutine,
        RegisterEngineRoutine,
        RegisterEngineAsyncOperation,
        RegisterEngineTransform,
        RegisterEngineSpace,
        RegisterEngineAnimator,
        RegisterEngineAnimatorStateInfo,
    };
    lua::ExportList toolkit = UIBindList::GetBindList();
    list.insert(list.end(), toolkit.begin(), toolkit.end());
    return list;
}

lua::ExportList UIBindList::GetBindList() {
    return {
        RegisterEnginePointerEventData,
        RegisterEnginePointerEventDataInputButton,
    };
}

lua::ExportList AdBindList::GetBindList() {
    return {};
}

std::vector<lua::ExportList> BindLists() {
    return {EngineBindList::GetBindList(), BindCustom::GetBindList(), AdBindList::GetBindList()};
}

}  // namespace host
