#pragma once
// LoadingController: the loading screen over window and scene changes. This is what the
// navigator needs of it: the input mask with or without its background, the progress bar fed
// by the scene load (its first half) and glided to 100 %, and the block a script or the
// battle holds until it is ready. Pictures, tips and the duel view are not here.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vor {

class LoadingController : public engine::MonoBehaviour {
public:
    static constexpr float RelativeScenePercent = 0.5f;

    static LoadingController* Instance() { return s_instance.get(); }

    int sceneType = 1;
    engine::Ref<engine::GameObject> maskBg;
    engine::Ref<engine::GameObject> waitCircle;
    // An idle screen reads full, so a change that never shows it does not wait on its bar.
    float percent = 1.0f;
    float curPercent = 1.0f;
    float speed = 0.2f;

    void MaskShow(bool isShowMaskBg, bool isShowWaitCircle, bool siCtrlMask);
    void MaskClose();
    void SetRealProgress(float value);
    void SetProgress(float value, float normalSpeed, float limitNum, float maxSpeed);
    void SetPercentAndSpeed(float newPercenr, float newSpeed);
    float GetProgress() const { return curPercent; }
    bool IsCompleteLoad() const { return _isUnblocked; }
    void SetIsCompleteLoad(bool value);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LoadingController> s_instance;
    bool _isUnblocked = true;
    bool _isSceneLoadComplete = false;
};

} // namespace vor
