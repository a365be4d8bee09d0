#pragma once
// Kessum.Logo.Logo: the first scene's component. It shows the logos one after another (each
// fades in and out over 2.5 s; the last fades in and stays) while the SDK side starts, then
// loads "LoginScene" in place of the logo scene. With SDK login on, the load waits for the
// façade's initialisation, at most the configured bound.

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/ui/UIWidget.h"

#include <memory>
#include <vector>

namespace vor::Kessum::Logo {

class Logo : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<ui::UIWidget>> logoList;
    engine::Ref<engine::GameObject> loadObject;
    static constexpr float const_time = 2.5f;
    float half_time = const_time / 2.0f;
    int current_index = 0;
    float play_time = 0.0f;
    bool over = false;
    bool isOpenNext = false;

    static constexpr std::string_view kNextScene = "LoginScene";

    void OpenNext();
    void ShowLoaderCircle(bool enabled);

    // The scene-load routine has started loading "LoginScene".
    bool isLoading() const { return m_load != nullptr; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void UpdateAlpha();
    void BeginLoad();

    bool m_waitingForInit = false;
    float m_waited = 0.0f;
    std::shared_ptr<engine::AsyncOperation> m_load;
};

} // namespace vor::Kessum::Logo
