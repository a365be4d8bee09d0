#pragma once
// LoadingController: the loading screen over window and scene changes. The scene load fills
// the first half of the bar at once; after it the bar glides to 100 %, or crawls towards 90 %
// while a script holds the screen. Showing it with its background draws a picture and a tip
// from the picture library; the background shows once the pictures are in.

#include <memory>
#include <string>
#include <vector>

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Object.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UITextureWidgets.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class LoadingDuel;

class LoadingController : public engine::MonoBehaviour {
public:
    static constexpr float RelativeScenePercent = 0.5f;
    // Drawn when a picture or tip picture is missing.
    static constexpr const char* kFallbackPicture = "Textures/Loading/Loading1";

    static LoadingController* Instance() { return s_instance.get(); }

    int sceneType = 1;
    engine::Ref<engine::GameObject> maskBg;
    engine::Ref<engine::GameObject> waitCircle;
    engine::Ref<engine::GameObject> pveTipsGo;
    engine::Ref<engine::GameObject> gveTipsGo;
    engine::Ref<engine::GameObject> uiPVPGo;
    engine::Ref<engine::GameObject> uiDuelGo;
    engine::Ref<engine::GameObject> uiProgressbBarObj;
    engine::Ref<ui::UITexture> loadingPicture;
    engine::Ref<ui::UITexture> tipPicture;
    engine::Ref<ui::UILabel> tipValue;
    engine::Ref<ui::UITexture> gveTipsIcon;
    engine::Ref<ui::UILabel> gveTipsLbl;
    std::string tipValueAddition;
    std::string specificTipsValue;
    engine::Ref<ui::UISprite> progressSprite;
    engine::Ref<ui::UILabel> progress;
    engine::Ref<ui::UILabel> uiTitle;
    engine::Ref<ui::UILabel> uismallTitle;
    engine::Ref<engine::Transform> uiPosParent;
    std::vector<engine::Ref<engine::Transform>> uipos;
    // An idle screen reads full, so a change that never shows it does not wait on its bar.
    float percent = 1.0f;
    float curPercent = 1.0f;
    float speed = 0.2f;
    std::string gveIconPath;
    std::string gveDescribe;
    int Code = -1;
    bool LoadFinish = true;
    bool isLoadPictureFinish = false;
    bool isLoadTipPictureFinish = false;
    bool isLoadGveIconFinish = false;
    int playerLevel = 0;

    void MaskShow(bool isShowMaskBg, bool isShowWaitCircle, bool siCtrlMask);
    void MaskClose();
    void SetRealProgress(float value);
    void SetProgress(float value, float normalSpeed, float limitNum, float maxSpeed);
    void SetPercentAndSpeed(float newPercenr, float newSpeed);
    float GetProgress() const { return curPercent; }
    bool IsCompleteLoad() const { return _isUnblocked; }
    void SetIsCompleteLoad(bool value);
    void SetGVETips(std::string iconPath, std::string describe);
    // The duel view over uiDuelGo, made when the component wakes; null without that object.
    LoadingDuel* loadingDuel() const { return m_loadingDuel.get(); }

    LoadingController();
    ~LoadingController() override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Routine MaskRoutine();
    void BuildTips();
    void ChooseTips();
    void TipStep(const std::string& tip, const std::string& tipPic);
    void LoadPicture(const std::string& number, bool async, engine::Ref<ui::UITexture> widget, bool tip);
    void CompleteRule();
    void BindByName();
    // Variant 5 in a corps-war battle: one of the fixed tips by fight type and side.
    void CorpsWarTip(std::string& tip);
    void ShowPercent(float value, bool ceil);

    static inline engine::Ref<LoadingController> s_instance;
    bool _isUnblocked = true;
    bool _isSceneLoadComplete = false;
    int m_maskRoutine = 0;
    std::unique_ptr<LoadingDuel> m_loadingDuel;
};

} // namespace vor
