/*
 * Drives a loading screen: picks its pictures and tips, holds the mask back until they have
 * arrived, and moves a progress bar. MaskShow resets the bar and may start MaskRoutine, which
 * calls BuildTips and then polls LoadFinish. BuildTips and ChooseTips request textures whose
 * callbacks raise per-picture flags, and CompleteRule turns those flags into LoadFinish. Progress
 * is separate: callers set a target and speed, and Update walks the shown value towards it.
 * sceneType selects the layout and the tip source, so it has to be set before MaskShow.
 */
#include "shell/loading/LoadingController.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/core/GameProxy.h"
#include "battle/rules/FightData.h"
#include "core/time/HostCoroutineManager.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/rendering/Texture.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"
#include "shell/host/Util.h"
#include "shell/loading/LoadingDuel.h"
#include "shell/loading/LoadingPictureLibrary.h"
#include "ui/localize/LocalizationSimple.h"

namespace vor {

namespace {
constexpr const char* kPicturePrefix = "Textures/UI/Loading";

// Only the exact texts "0" and "-1" count as no picture. An empty string does not, which is why
// TipStep tests for it separately.
bool NoPicture(std::string_view number) { return number == "0" || number == "-1"; }

// A key without a translation comes back unchanged, so plain text can pass through here too.
std::string Localized(std::string_view key) { return LocalizationSimple::Get(key).value_or(std::string(key)); }

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) {
        go->SetActive(on);
    }
}
template <class W> void ShowWidget(const engine::Ref<W>& w, bool on) {
    if (w) {
        w->gameObject()->SetActive(on);
    }
}
} // namespace

LoadingController::LoadingController() = default;

namespace {
// Fills a slot only while it is empty, so calling it again never replaces a part. A missing child
// leaves the slot empty, and the users of the slots test for that.
template <class T> void Bind(engine::Ref<T>& slot, engine::Transform* root, std::string_view path) {
    engine::Transform* t = slot ? nullptr : root->Find(path);
    if (t == nullptr) {
        return;
    }
    // Game objects and transforms are taken from the found child directly; other types are looked
    // up as components on it.
    if constexpr (std::is_same_v<T, engine::GameObject>) {
        slot = t->gameObject();
    } else if constexpr (std::is_same_v<T, engine::Transform>) {
        slot = t;
    } else {
        slot = t->gameObject()->GetComponent<T>();
    }
}
} // namespace

// A template carries its parts under fixed names; parts set by hand stay.
void LoadingController::BindByName() {
    VOR_HOOK(&LoadingController::BindByName, this);
    engine::Transform* root = transform();
    Bind(maskBg, root, "MaskBg");
    Bind(waitCircle, root, "WaitCircle");
    Bind(pveTipsGo, root, "UI_PVETips");
    Bind(gveTipsGo, root, "UI_GVETips");
    Bind(uiPVPGo, root, "UI_PVP");
    Bind(uiDuelGo, root, "UI_Duel");
    Bind(loadingPicture, root, "LoadingPicture");
    Bind(tipPicture, root, "UI_PVETips/TipPicture");
    Bind(tipValue, root, "UI_PVETips/TipValue");
    Bind(progressSprite, root, "UI_HomePage/UI_ProgressbBar/Fill");
    Bind(progress, root, "UI_HomePage/UI_ProgressbBar/Label_Progress");
    Bind(uiTitle, root, "UI_HomePage/UI_Title");
    Bind(uismallTitle, root, "UI_HomePage/UI_SmallTitle");
    Bind(gveTipsIcon, root, "UI_GVETips/Icon");
    Bind(gveTipsLbl, root, "UI_GVETips/Describe");
    // Awake has already filled uipos when the parent was set by hand, so the anchors are gathered
    // here only if this call is the one that finds the parent. Without the guard they would be
    // listed twice.
    if (!uiPosParent) {
        Bind(uiPosParent, root, "UI_HomePage/UI_Pos");
        if (uiPosParent) {
            for (int i = 0; i < uiPosParent->childCount(); ++i) {
                uipos.emplace_back(uiPosParent->GetChild(i));
            }
        }
    }
}
LoadingController::~LoadingController() = default;

void LoadingController::Awake() {
    VOR_HOOK(&LoadingController::Awake, this);
    s_instance = this;
    Code = gameObject()->GetInstanceID();
    if (uiPosParent) {
        // Child order becomes the anchor index that a row's titlePos refers to, so reordering the
        // children moves titles.
        uipos.clear();
        for (int i = 0; i < uiPosParent->childCount(); ++i) {
            uipos.emplace_back(uiPosParent->GetChild(i));
        }
    }
    if (engine::Transform* bar = transform()->Find("UI_HomePage/UI_ProgressbBar")) {
        uiProgressbBarObj = bar->gameObject();
    }
    BindByName();
    // Has to follow BindByName, because both the duel object and the progress label passed here
    // may only have been found there.
    if (uiDuelGo) {
        m_loadingDuel = std::make_unique<LoadingDuel>(uiDuelGo.get(), progress.get());
    }
}

void LoadingController::OnDestroy() {
    VOR_HOOK(&LoadingController::OnDestroy, this);
    _isUnblocked = true;
    _isSceneLoadComplete = false;
    // Another controller's Awake may have taken over the instance by now; its registration must
    // survive this one's destruction.
    if (s_instance.get() == this) {
        s_instance.reset();
    }
    if (m_loadingDuel) {
        m_loadingDuel->Clear();
        m_loadingDuel.reset();
    }
}

// --- progress ---------------------------------------------------------------------------------

void LoadingController::ShowPercent(float value, bool ceil) {
    VOR_HOOK(&LoadingController::ShowPercent, this, value, ceil);
    if (progress) {
        // Rounded up less a ten-thousandth of a point: a bar at 0.3 shows 30, not the 31 that
        // the single-precision product gives.
        const float points = value * 100.0f;
        progress->SetText(std::to_string(static_cast<int>(ceil ? std::ceil(points - 1e-4f) : std::round(points))));
    }
    if (progressSprite) {
        progressSprite->fillAmount = value;
    }
}

void LoadingController::Update() {
    VOR_HOOK(&LoadingController::Update, this);
    // The bar only moves forward here: a target at or below the current value leaves it still. The
    // clamp stops it exactly on the target, so 0.895 moving at 0.2 per second over 0.05 s gives
    // 0.9 for a target of 0.9, not 0.905.
    if (curPercent < percent) {
        curPercent = std::clamp(curPercent + speed * engine::Time::deltaTime(), 0.0f, percent);
        ShowPercent(curPercent, true);
    }
    if (sceneType == 4 && m_loadingDuel) {
        m_loadingDuel->Update();
    }
}

// Jumps straight to the scene's share of the bar by setting target and current value together, so
// Update has nothing left to animate. Only a value of exactly 1 marks the scene as loaded.
void LoadingController::SetRealProgress(float value) {
    VOR_HOOK(&LoadingController::SetRealProgress, this, value);
    const float v = value * RelativeScenePercent;
    percent = curPercent = v;
    ShowPercent(v, false);
    _isSceneLoadComplete = value == 1.0f;
    if (_isSceneLoadComplete) {
        // The final stretch depends on whether completion has been allowed. If so, the bar runs to
        // 1 at 0.2 per second; if not, it creeps towards 0.9 at 0.01 per second until
        // SetIsCompleteLoad(true) releases it.
        if (_isUnblocked) {
            SetPercentAndSpeed(1.0f, 0.2f);
        } else {
            SetPercentAndSpeed(0.9f, 0.01f);
        }
    }
}

void LoadingController::SetProgress(float value, float normalSpeed, float limitNum, float maxSpeed) {
    VOR_HOOK(&LoadingController::SetProgress, this, value, normalSpeed, limitNum, maxSpeed);
    // A bar that lags by more than limitNum catches up at maxSpeed. With a value of 0.8, a current
    // 0.3 and a limit of 0.4, the gap of 0.5 selects maxSpeed; a gap equal to the limit keeps
    // normalSpeed.
    SetPercentAndSpeed(value, value - curPercent > limitNum ? maxSpeed : normalSpeed);
}

void LoadingController::SetPercentAndSpeed(float newPercenr, float newSpeed) {
    VOR_HOOK(&LoadingController::SetPercentAndSpeed, this, newPercenr, newSpeed);
    percent = newPercenr;
    speed = newSpeed;
}

void LoadingController::SetIsCompleteLoad(bool value) {
    VOR_HOOK(&LoadingController::SetIsCompleteLoad, this, value);
    _isUnblocked = value;
    // Either order of events works: when the scene is not loaded yet, only the flag is kept, and
    // SetRealProgress(1) reads it later.
    if (value && _isSceneLoadComplete) {
        SetPercentAndSpeed(1.0f, 0.7f);
    }
}

// Only stores the values. BuildTips reads them for scene type 2, so they must be set before the
// tips are built.
void LoadingController::SetGVETips(std::string iconPath, std::string describe) {
    VOR_HOOK(&LoadingController::SetGVETips, this, iconPath, describe);
    gveIconPath = std::move(iconPath);
    gveDescribe = std::move(describe);
}

// --- showing and closing ----------------------------------------------------------------------

void LoadingController::MaskShow(bool isShowMaskBg, bool isShowWaitCircle, bool siCtrlMask) {
    VOR_HOOK(&LoadingController::MaskShow, this, isShowMaskBg, isShowWaitCircle, siCtrlMask);
    percent = curPercent = 0.0f;
    speed = 0.2f;
    gameObject()->SetActive(true);
    Show(waitCircle, isShowWaitCircle);
    if (isShowMaskBg) {
        // A routine still waiting from an earlier call is stopped first, so that two of them do
        // not build tips and share the same flags.
        if (m_maskRoutine != 0) {
            HostCoroutineManager::StopCoroutine(this, m_maskRoutine);
        }
        m_maskRoutine = HostCoroutineManager::StartCoroutine(this, MaskRoutine());
    } else {
        // With no mask to wait for, the bar counts as full and Update has nothing to advance. The
        // mask background is hidden only when siCtrlMask asks for it.
        percent = curPercent = 1.0f;
        if (siCtrlMask) {
            Show(maskBg, false);
        }
    }
    // Type 4 hides the shared tips, bar and titles in favour of the duel page, which Update then
    // ticks each frame. Without a LoadingDuel the bare duel object is shown instead.
    if (sceneType == 4) {
        Show(pveTipsGo, false);
        Show(uiProgressbBarObj, false);
        ShowWidget(uiTitle, false);
        ShowWidget(uismallTitle, false);
        if (m_loadingDuel) {
            m_loadingDuel->Show();
        } else {
            Show(uiDuelGo, true);
        }
    } else if (sceneType == 3) {
        Show(uiPVPGo, true);
    } else {
        Show(uiPVPGo, false);
        Show(uiProgressbBarObj, true);
        if (m_loadingDuel) {
            m_loadingDuel->Hide();
        } else {
            Show(uiDuelGo, false);
        }
    }
}

// BuildTips clears LoadFinish before the loop first reads it, so a result from an earlier run
// cannot reveal the mask. At least one end of frame passes even when no picture has to load.
Routine LoadingController::MaskRoutine() {
    BuildTips();
    for (;;) {
        co_yield WaitForEndOfFrame{};
        if (LoadFinish) {
            Show(maskBg, true);
            // Zero marks that no routine is running, so the next MaskShow does not try to stop a
            // finished one.
            m_maskRoutine = 0;
            co_return;
        }
    }
}

void LoadingController::MaskClose() {
    VOR_HOOK(&LoadingController::MaskClose, this);
    // Type 5 survives closing; every other type falls back to 1, so the caller has to set it again
    // before the next special screen.
    if (sceneType != 5) {
        sceneType = 1;
    }
    gameObject()->SetActive(false);
}

// --- tips -------------------------------------------------------------------------------------

void LoadingController::BuildTips() {
    VOR_HOOK(&LoadingController::BuildTips, this);
    // Must come before ChooseTips, which can reach CompleteRule within the same call and set
    // LoadFinish at once when there are no pictures.
    LoadFinish = false;
    lua::Results call = Util::CallObjectMethod("PlayerData", "GetPlayerLevel");
    if (!call.ok) {
        log::ErrorAt("LoadingController.BuildTips",
                     "PlayerData.GetPlayerLevel raised an error; the tips use level " + std::to_string(playerLevel));
    }
    const std::vector<lua::Value> level = std::move(call.values);
    if (!level.empty()) {
        // A failed call, an empty result or a level below 1 leaves playerLevel as it was, so the
        // row is then chosen by the last good level.
        if (const int value = Util::Int(level.front()); value >= 1) {
            playerLevel = value;
        }
    }
    ChooseTips();
    if (sceneType == 1 || sceneType == 3) {
        Show(pveTipsGo, true);
        ShowWidget(tipValue, true);
        Show(gveTipsGo, false);
    } else if (sceneType == 2) {
        Show(pveTipsGo, true);
        Show(gveTipsGo, true);
        ShowWidget(tipValue, false);
        if (gveTipsLbl) {
            gveTipsLbl->SetText(gveDescribe);
        }
        isLoadGveIconFinish = false;
        // The load may finish after this controller is gone, so the callback holds a reference it
        // can test instead of a bare this.
        engine::Ref<LoadingController> self(this);
        ResourcesManager::Instance().LoadOriginal<engine::Texture>(
            AssetType::AT_Texture, gveIconPath,
            [self](engine::Object* obj, const LoadParams&) {
                if (!self) {
                    return;
                }
                // The icon has no fallback; a missing one leaves the widget as it was.
                auto* texture = dynamic_cast<engine::Texture*>(obj);
                if (texture != nullptr && self->gveTipsIcon) {
                    ResourcesManager::Instance().SetResources(self->gveTipsIcon.get(), texture, AssetType::AT_Texture);
                    self->gveTipsIcon->SetMainTexture(texture);
                }
                // Raised even when the icon is missing, so that a failed load still counts as
                // finished.
                self->isLoadGveIconFinish = true;
                self->CompleteRule();
            },
            {}, eResourceType::Global, false, {});
    }
}

void LoadingController::ChooseTips() {
    VOR_HOOK(&LoadingController::ChooseTips, this);
    const Manager::LoadingPictureData* row = Manager::LoadingPictureLibrary::Instance().GetLoadingData(playerLevel);
    if (uiTitle) {
        uiTitle->SetText("");
    }
    if (uismallTitle) {
        uismallTitle->SetText("");
    }
    std::string tip;
    // "0" means no picture, so without a row, or for type 3, nothing is requested and the tip
    // stays empty.
    std::string picture = "0";
    std::string tipPic = "0";
    if (row != nullptr && sceneType != 3) {
        tip = row->content;
        tipPic = row->tipPic;
        picture = std::to_string(row->pictureId);
        if (uiTitle) {
            engine::Transform* title = uiTitle->transform();
            // A negative titlePos becomes a huge index and fails the range check, which leaves the
            // title where it is. Otherwise the anchor sets the base and titlePosMove shifts it: an
            // anchor at x 100 with a move of 20 puts the title at 120.
            const auto anchor = static_cast<std::size_t>(row->titlePos);
            if (anchor < uipos.size() && uipos[anchor]) {
                title->SetLocalPosition(uipos[anchor]->localPosition());
            }
            const Manager::TitleMove move = Manager::ParseTitlePosMove(row->titlePosMove);
            engine::Vector3 at = title->localPosition();
            at.x += move.x;
            at.y += move.y;
            title->SetLocalPosition(at);
            ShowWidget(uiTitle, row->str_title1 != "-1");
            if (row->str_title1 != "-1") {
                uiTitle->SetText(Localized(row->str_title1));
            }
        }
        if (uismallTitle && row->str_title2 != "-1") {
            uismallTitle->SetText(Localized(row->str_title2));
        }
    }
    // Runs after the row has been read, so a corps war text replaces the row's tip.
    if (sceneType == 5) {
        CorpsWarTip(tip);
    }
    if (NoPicture(picture)) {
        // CompleteRule is not called here; TipStep below reaches it, directly or when the tip
        // picture arrives. That is why this flag has to be settled before TipStep runs.
        isLoadPictureFinish = true;
    } else {
        isLoadPictureFinish = false;
        LoadPicture(picture, true, loadingPicture, false);
    }
    TipStep(tip, tipPic);
}

namespace {
// Replaces every occurrence of each placeholder and resumes the search after the inserted text, so
// a name that itself contains "{0}" cannot loop forever. "{0} / {1}" with "A" and "B" gives "A /
// B"; an omitted second value erases "{1}".
std::string Fill(std::string text, std::string_view first, std::string_view second = {}) {
    for (auto [key, value] : {std::pair{std::string_view("{0}"), first}, std::pair{std::string_view("{1}"), second}}) {
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size())) {
            text.replace(at, key.size(), value);
        }
    }
    return text;
}
} // namespace

// Overwrites the tip only in the GVG battle state. An unlisted fight type, or type 3 without a
// delegate player, keeps the tip passed in.
void LoadingController::CorpsWarTip(std::string& tip) {
    VOR_HOOK(&LoadingController::CorpsWarTip, this, tip);
    GameProxy& proxy = GameProxy::Instance();
    if (proxy.getBattleState() != BattleState::GVG) {
        return;
    }
    switch (proxy.GetFightType()) {
    case 0:
        tip = Localized("军团战_战斗加载提示_0");
        break;
    case 1:
        tip = Localized("军团战_战斗加载提示_1");
        break;
    case 2:
        tip = Localized(proxy.IsAttacker() ? "军团战_战斗加载提示_2" : "军团战_战斗加载提示_3");
        break;
    case 3:
        if (const Player* delegate = proxy.GetDelegatePlayer()) {
            const std::string name = delegate->name.value_or("");
            tip = proxy.IsAttacker()
                      ? Fill(Localized("军团战_战斗加载提示_4"), name, delegate->RFIPlayerName().value_or(""))
                      : Fill(Localized("军团战_战斗加载提示_5"), name);
        }
        break;
    default:
        break;
    }
}

void LoadingController::TipStep(const std::string& tip, const std::string& tipPic) {
    VOR_HOOK(&LoadingController::TipStep, this, tip, tipPic);
    if (tipValue) {
        // A specific text replaces the tip entirely, and both it and the addition are used once
        // and then cleared. An addition is not consumed while a specific text is shown; it waits
        // for the next ordinary tip.
        if (specificTipsValue.empty()) {
            std::string text = Localized(tip);
            if (!tipValueAddition.empty()) {
                text += "\n\n" + tipValueAddition;
                tipValueAddition.clear();
            }
            tipValue->SetText(text);
        } else {
            tipValue->SetText(specificTipsValue);
            specificTipsValue.clear();
        }
    }
    ShowWidget(tipPicture, false);
    // A row that names no tip picture has none; loading "Textures/UI/Loading" would show the
    // fallback picture as its tip.
    if (NoPicture(tipPic) || tipPic.empty()) {
        isLoadTipPictureFinish = true;
        CompleteRule();
        return;
    }
    ShowWidget(tipPicture, true);
    // Cleared before the request, since a callback that runs during the call would otherwise have
    // its result overwritten.
    isLoadTipPictureFinish = false;
    LoadPicture(tipPic, false, tipPicture, true);
}

// The number is appended to the path prefix, so "12" loads "Textures/UI/Loading12". The tip
// argument decides which finish flag the callback raises.
void LoadingController::LoadPicture(const std::string& number, bool async, engine::Ref<ui::UITexture> widget,
                                    bool tip) {
    VOR_HOOK(&LoadingController::LoadPicture, this, number, async, widget, tip);
    engine::Ref<LoadingController> self(this);
    auto apply = [self, widget, tip](engine::Object* obj) {
        if (!self) {
            return;
        }
        auto* texture = dynamic_cast<engine::Texture*>(obj);
        // Anything that is not a texture, null included, is replaced by the fallback picture.
        if (texture == nullptr) {
            texture = engine::Resources::Load<engine::Texture>(kFallbackPicture);
        }
        // Only the drawing depends on having a texture and a live widget. The finish flag is
        // raised either way, so a failed load cannot keep the mask waiting.
        if (texture != nullptr && widget) {
            ResourcesManager::Instance().SetResources(widget.get(), texture, AssetType::AT_Texture);
            widget->SetMainTexture(texture);
        }
        (tip ? self->isLoadTipPictureFinish : self->isLoadPictureFinish) = true;
        self->CompleteRule();
    };
    ResourcesManager::Instance().LoadOriginal<engine::Texture>(
        AssetType::AT_Texture, kPicturePrefix + number,
        [apply](engine::Object* obj, const LoadParams&) { apply(obj); }, {}, eResourceType::Global, async, {});
}

void LoadingController::CompleteRule() {
    VOR_HOOK(&LoadingController::CompleteRule, this);
    // The main picture is required, plus either the tip picture or the GVE icon. If the main
    // picture lands first nothing happens; the tip picture then completes the pair. The flags are
    // cleared together so that the next round starts from nothing.
    if (isLoadPictureFinish && (isLoadTipPictureFinish || isLoadGveIconFinish)) {
        LoadFinish = true;
        isLoadPictureFinish = isLoadTipPictureFinish = isLoadGveIconFinish = false;
    }
}

} // namespace vor
