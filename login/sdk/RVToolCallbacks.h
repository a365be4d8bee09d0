#pragma once
// The answer adapters of the Android device tool. The native side calls onCallback once, on a
// thread of its own; the adapter posts the text to the persistent object "RVToolPlatform", whose
// receivers read it and call the stored handler on the main thread in the next frame. A text
// that does not read fails with one error line and calls no handler.

#include "login/sdk/IRVTool.h"
#include "platform/native/NativeBridge.h"

#include <string>

namespace vor::com::ravik508::RVTool {

// Posts the text to the answer object's receiver `method`.
class RVToolAnswerProxy : public native::NativeCallbackProxy {
public:
    explicit RVToolAnswerProxy(std::string method) : m_method(std::move(method)) {}
    void onCallback(std::string msg) override;

protected:
    std::string m_method;
};

class OnHasNotchCallback : public RVToolAnswerProxy {
public:
    OnHasNotchCallback() : RVToolAnswerProxy("OnHasNotchCallback") {}
    static void Handle(const std::string& msg);
};

class OnGetNotchScaleCallback : public RVToolAnswerProxy {
public:
    OnGetNotchScaleCallback() : RVToolAnswerProxy("OnGetNotchScaleCallback") {}
    static void Handle(const std::string& msg);
};

class IsEmulatorCallback : public RVToolAnswerProxy {
public:
    IsEmulatorCallback() : RVToolAnswerProxy("IsEmulatorCallback") {}
    static void Handle(const std::string& msg);
};

class OnScreenShotWatcherCallback : public RVToolAnswerProxy {
public:
    OnScreenShotWatcherCallback() : RVToolAnswerProxy("OnScreenShotWatcherCallback") {}
    static void Handle(const std::string& msg);
};

class CloseWebViewCallback : public RVToolAnswerProxy {
public:
    CloseWebViewCallback() : RVToolAnswerProxy("CloseWebViewCallback") {}
    static void Handle(const std::string& msg);
};

// One per request: it carries the request's own handler.
class RequestPermissionCallback : public RVToolAnswerProxy {
public:
    explicit RequestPermissionCallback(IRVTool::requestPermissionCallback callBack);
    static void Handle(const std::string& msg, const IRVTool::requestPermissionCallback& callBack);
};

// Makes the answer object (kept across scene loads) with its receivers, when it is missing.
void EnsureAnswerObject();

} // namespace vor::com::ravik508::RVTool
