/*
 * Ties string names to C++ component types and to members of theirs, so that code and data working
 * with names can reach them. RegisterInterfaceKinds does it in one pass: Extend adds entries to
 * two types of the toolkit, and Register introduces the interface's own types. A chained Field
 * belongs to the kind at the head of its statement. The strings repeat the C++ names, but nothing
 * ties them together at compile time, so renaming a member leaves its published name unchanged.
 */
#include "ui/install/InterfaceKinds.h"

#include "platform/engine/assets/ComponentRegistry.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIWidget.h"
#include "ui/anchor/ScreenAnchors.h"
#include "ui/anim/TweenAnimation.h"
#include "ui/anim/UIAnimationGroup.h"
#include "ui/anim/ValueTweens.h"
#include "ui/layout/LayoutHelpers.h"
#include "ui/layout/PanelClip.h"
#include "ui/layout/ResetPanelDepth.h"
#include "ui/layout/UIEffectDepth.h"
#include "ui/motion/CustomTweens.h"
#include "ui/scene/MotionHelpers.h"
#include "ui/scene/SceneHelpers.h"
#include "ui/stick/UIAnalogStick.h"
#include "ui/wheel/DrawRotation.h"
#include "ui/widgets/GrayWidgets.h"
#include "ui/widgets/LuaUIDragDropItem.h"

namespace vor {

// InstallUI calls this before it adds its layouts. The widget's alpha, width and height are
// published as getter and setter pairs because they sit behind methods: writing 120 to "width"
// calls SetWidth(120), so whatever the setter does beyond storing the number still happens. The
// widget's depth is a plain member and is bound directly.
void RegisterInterfaceKinds() {
    using engine::ComponentRegistry;
    // What value tweens reach on the toolkit's own widgets and panels.
    ComponentRegistry::Extend<ui::UIWidget>("UIWidget")
        .Property<float>(
            "alpha", [](const ui::UIWidget& w) { return w.alpha(); }, [](ui::UIWidget& w, float v) { w.SetAlpha(v); })
        .Property<int>(
            "width", [](const ui::UIWidget& w) { return w.width(); }, [](ui::UIWidget& w, int v) { w.SetWidth(v); })
        .Property<int>(
            "height", [](const ui::UIWidget& w) { return w.height(); }, [](ui::UIWidget& w, int v) { w.SetHeight(v); })
        .Field("depth", &ui::UIWidget::depth);
    // Here alpha is a data member, unlike on UIWidget, so a write by name stores the value and
    // runs no setter.
    ComponentRegistry::Extend<ui::UIPanel>("UIPanel")
        .Field("alpha", &ui::UIPanel::alpha)
        .Field("depth", &ui::UIPanel::depth);

    // Field takes a pointer to the member, which also carries its type. Changing a member's type
    // therefore changes what kind of value its name accepts, even though this statement still
    // reads the same.
    ComponentRegistry::Register<UIAnimationGroup>("UIAnimationGroup")
        .Field("forwardGroup", &UIAnimationGroup::forwardGroup)
        .Field("reverseGroup", &UIAnimationGroup::reverseGroup)
        .Field("isRegist", &UIAnimationGroup::isRegist)
        .Field("groupName", &UIAnimationGroup::groupName)
        .Field("resetOnPlay", &UIAnimationGroup::resetOnPlay);
    // An entry without a Field chain publishes the type name alone. A member added to such a class
    // gets no name until it is chained here.
    ComponentRegistry::Register<PlayUIAnimationGroup>("PlayUIAnimationGroup");
    ComponentRegistry::Register<TweenBool>("TweenBool");
    ComponentRegistry::Register<TweenEnable>("TweenEnable");
    ComponentRegistry::Register<TweenFloat>("TweenFloat");
    ComponentRegistry::Register<TweenInt>("TweenInt");
    ComponentRegistry::Register<TweenAnimation>("TweenAnimation").Field("clipName", &TweenAnimation::clipName);
    ComponentRegistry::Register<TweenAnimator>("TweenAnimator")
        .Field("targetName", &TweenAnimator::targetName)
        .Field("defaultName", &TweenAnimator::defaultName);
    ComponentRegistry::Register<TweenEvent>("TweenEvent");
    ComponentRegistry::Register<UIFollowedPanel>("UIFollowedPanel");
    // "UpdateMode" and "UpdateLerp" start with a capital and "offset" does not. The strings copy
    // the members' own case, and a new entry should copy it just as exactly.
    ComponentRegistry::Register<UIFixedPosition>("UIFixedPosition")
        .Field("UpdateMode", &UIFixedPosition::UpdateMode)
        .Field("UpdateLerp", &UIFixedPosition::UpdateLerp)
        .Field("offset", &UIFixedPosition::offset);
    ComponentRegistry::Register<UIAdaptPosition>("UIAdaptPosition");
    ComponentRegistry::Register<UIAnalogStick>("UIAnalogStick")
        .Field("headMaxShift", &UIAnalogStick::headMaxShift)
        .Field("isArbitrarily", &UIAnalogStick::isArbitrarily)
        .Field("ignoreUIRaycast", &UIAnalogStick::ignoreUIRaycast)
        .Field("alwaysActive", &UIAnalogStick::alwaysActive);
    // These are the wheel's settings, among them the two names beginning with luaCall. A setting
    // left out of the chain keeps the default its class gives it unless other code sets it.
    ComponentRegistry::Register<DrawRotation>("DrawRotation")
        .Field("accelerationTime", &DrawRotation::accelerationTime)
        .Field("maxVelocity", &DrawRotation::maxVelocity)
        .Field("constantVelocityTime", &DrawRotation::constantVelocityTime)
        .Field("decelerationDistance", &DrawRotation::decelerationDistance)
        .Field("partNum", &DrawRotation::partNum)
        .Field("ignoreTimeScale", &DrawRotation::ignoreTimeScale)
        .Field("luaCallWhenPlaying", &DrawRotation::luaCallWhenPlaying)
        .Field("luaCallWhenFinished", &DrawRotation::luaCallWhenFinished);
    ComponentRegistry::Register<UIMoveTween>("UIMoveTween");
    // This tween publishes its end values and duration, whereas CustomTweenPosition below
    // publishes just a speed, so its end points have to come from code and not from a named field.
    ComponentRegistry::Register<CustomTweenAlpha>("CustomTweenAlpha")
        .Field("from", &CustomTweenAlpha::from)
        .Field("to", &CustomTweenAlpha::to)
        .Field("duration", &CustomTweenAlpha::duration)
        .Field("isPlayOnEnable", &CustomTweenAlpha::isPlayOnEnable);
    ComponentRegistry::Register<CustomTweenPosition>("CustomTweenPosition")
        .Field("tweenSpeed", &CustomTweenPosition::tweenSpeed);
    ComponentRegistry::Register<CustomTweenSprite>("CustomTweenSprite").Field("interval", &CustomTweenSprite::interval);
    // The C++ type lives in a namespace, and its published name joins the two parts with a dot
    // instead of the double colon. UIPlugins.ViewPresenter at the end follows the same form.
    ComponentRegistry::Register<UIPlugins::PingPong>("UIPlugins.PingPong");
    ComponentRegistry::Register<ResetPanelDepth>("ResetPanelDepth")
        .Field("NeedResetDepth", &ResetPanelDepth::NeedResetDepth);
    // "depth" is also a field of UIPanel, UIWidget and PanelClip. The name is bound per kind, so
    // these are separate members and a change to one entry leaves the others alone.
    ComponentRegistry::Register<UIEffectDepth>("UIEffectDepth").Field("depth", &UIEffectDepth::depth);
    ComponentRegistry::Register<UISizeAdjustment>("UISizeAdjustment");
    ComponentRegistry::Register<UIBracket>("UIBracket")
        .Field("pointOffset", &UIBracket::pointOffset)
        .Field("length", &UIBracket::length)
        .Field("value", &UIBracket::value);
    ComponentRegistry::Register<SortLayerHelper>("SortLayerHelper");
    ComponentRegistry::Register<CGAdapter>("CGAdapter");
    // PanelClip is a kind of its own beside UIPanel, and its "depth" is bound to PanelClip's
    // member, not to the panel's.
    ComponentRegistry::Register<PanelClip>("PanelClip")
        .Field("depth", &PanelClip::depth)
        .Field("block", &PanelClip::block);

    ComponentRegistry::Register<UISuperSprite>("UISuperSprite");
    ComponentRegistry::Register<UISuperTexture>("UISuperTexture");
    ComponentRegistry::Register<UISpriteAnimationMono>("UISpriteAnimationMono");
    ComponentRegistry::Register<LuaUIDragDropItem>("LuaUIDragDropItem");
    ComponentRegistry::Register<SetGameMaterialColor>("SetGameMaterialColor")
        .Field("IsShowNewColor", &SetGameMaterialColor::IsShowNewColor)
        .Field("isSetChildColor", &SetGameMaterialColor::isSetChildColor)
        .Field("NewColor", &SetGameMaterialColor::NewColor);
    ComponentRegistry::Register<RunPlayAmina>("RunPlayAmina").Field("moveSpeed", &RunPlayAmina::moveSpeed);
    ComponentRegistry::Register<ScalableLine>("ScalableLine");
    // Easily confused with ScalableLine just above, which is a different type and publishes no
    // fields. Swapping the two names would attach the wrong component without a compile error.
    ComponentRegistry::Register<ScaleTimeLine>("ScaleTimeLine")
        .Field("ScaleAll", &ScaleTimeLine::ScaleAll)
        .Field("Loop", &ScaleTimeLine::Loop)
        .Field("DelayTime", &ScaleTimeLine::DelayTime)
        .Field("ScaleTime", &ScaleTimeLine::ScaleTime)
        .Field("Scales", &ScaleTimeLine::Scales);
    ComponentRegistry::Register<UILookAtCamera>("UILookAtCamera")
        .Field("strCameraName", &UILookAtCamera::strCameraName)
        .Field("fixedForward", &UILookAtCamera::fixedForward)
        .Field("isAutoScale", &UILookAtCamera::isAutoScale);
    // "Alpha" has a capital here, while the widget and panel entries use "alpha", so a name that
    // works for those does not match this one letter for letter.
    ComponentRegistry::Register<SpriteRendererAlpha>("SpriteRendererAlpha")
        .Field("Alpha", &SpriteRendererAlpha::Alpha)
        .Field("IsScaling", &SpriteRendererAlpha::IsScaling);
    ComponentRegistry::Register<Sector>("Sector").Field("angle", &Sector::angle);
    ComponentRegistry::Register<UIRef>("UIRef");
    ComponentRegistry::Register<AnimationEvent_Particle>("AnimationEvent_Particle");
    ComponentRegistry::Register<UIPlugins::ViewPresenter>("UIPlugins.ViewPresenter");
}

} // namespace vor
