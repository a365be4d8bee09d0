#include "shell/startup/InstallShell.h"

#include "core/crypto/CoreSettings.h"
#include "core/framework/AppServices.h"
#include "net/NetworkHost.h"
#include "net/tip/NetworkTipCtrl.h"
#include "platform/engine/assets/Resources.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/SceneManager.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/media/Audio.h"
#include "platform/log/Log.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIWidget.h"
#include "resources/ResourceMgr.h"
#include "shell/host/AppConst.h"
#include "shell/scenes/SceneController.h"
#include "shell/scenes/SceneManager.h"
#include "shell/scenes/SoundManager.h"
#include "shell/scenes/UISoundManager.h"
#include "shell/startup/LuaBindings.h"
#include "ui/notice/MessageManager.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vor {

namespace {
constexpr const char* kWhere = "InstallShell.LoadDeploymentSettings";

void FillHostSeams() {
    auto& host = Network::NetworkHost::Host();
    using Manager::SceneManager;
    host.IsInLogin = [] { return SceneManager::IsInLogin(); };
    // The navigator, for the battle, the connection layer and the reconnect tip.
    host.RemoveBlockToScene = [] { SceneManager::RemoveBlockToScene(); };
    host.Pop = [](const std::string& name, bool animated) { SceneManager::Pop(name, animated); };
    host.Push = [](const std::string& name, bool animated) { SceneManager::Push(name, animated); };
    host.Replace = [](const std::string& name, bool animated) { SceneManager::Replace(name, animated); };
    host.SetCallBack = [](std::function<void(engine::GameObject*)> action) {
        SceneManager::callBack = std::move(action);
    };
    host.CurrentDepth = []() -> int* {
        SceneManager* root = SceneManager::Instance();
        return root != nullptr ? &root->CurrentDepth : nullptr;
    };
    host.IsLoading = [] { return SceneManager::IsLoading(); };
    host.ResetLoading = [] { SceneManager::Reset(); };
    host.HasMessageManager = [] { return MessageManager::Instance() != nullptr; };
    host.ShowNetworkBlock = [](float time) {
        if (auto* m = MessageManager::Instance()) {
            m->ShowNetworkBlock(time);
        }
    };
    host.CloseNetworkBlock = [] {
        if (auto* m = MessageManager::Instance()) {
            m->CloseNetworkBlock();
        }
    };
    host.ShowServerWarning = [](const std::string& text) {
        if (auto* m = MessageManager::Instance()) {
            m->ShowServerWarning(text);
        }
    };
    host.ShowWarning = [](const std::string& text) {
        if (auto* m = MessageManager::Instance()) {
            m->ShowWarning(text);
        }
    };
    AppServices::SetShowInfo([](std::string_view text) {
        if (auto* m = MessageManager::Instance()) {
            m->ShowInfo(text);
        }
    });
}

// A text member into `set`; another type is one error line and nothing set.
template <class F> void TextMember(const nlohmann::json& object, const char* key, F&& set) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (!it->is_string()) {
        log::ErrorAt(kWhere, std::string("\"") + key + "\" has the wrong type; its default is kept");
        return;
    }
    set(it->get<std::string>());
}

// An integer member within [low, high] into `set`; another type, or a number outside the
// range (which a narrowing read would silently wrap), is one error line and nothing set.
template <class F>
void IntegerMember(const nlohmann::json& object, const char* key, int64_t low, int64_t high, F&& set) {
    auto it = object.find(key);
    if (it == object.end()) {
        return;
    }
    if (!it->is_number_integer()) {
        log::ErrorAt(kWhere, std::string("\"") + key + "\" has the wrong type; its default is kept");
        return;
    }
    const bool inRange = it->is_number_unsigned() ? it->get<uint64_t>() <= static_cast<uint64_t>(high) &&
                                                        static_cast<int64_t>(it->get<uint64_t>()) >= low
                                                  : it->get<int64_t>() >= low && it->get<int64_t>() <= high;
    if (!inRange) {
        log::ErrorAt(kWhere, std::string("\"") + key + "\" is outside " + std::to_string(low) + ".." +
                                 std::to_string(high) + "; its default is kept");
        return;
    }
    set(it->get<int64_t>());
}
} // namespace

bool LoadDeploymentSettings(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        log::ErrorAt(kWhere, "cannot read '" + path + "'");
        return false;
    }
    if (size > AppConst::kDefaultMaxSetupBytes) {
        log::ErrorAt(kWhere, "'" + path + "' is larger than 1 MiB, not read");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (!settings.is_object()) {
        log::ErrorAt(kWhere, "'" + path + "' does not hold one JSON object");
        return false;
    }
    TextMember(settings, "platformServer", [](std::string v) { AppConst::SetDefaultPlatormIp(std::move(v)); });
    IntegerMember(settings, "platformPort", 1, 65535,
                  [](int64_t v) { AppConst::SetPlatormPort(static_cast<int32_t>(v)); });
    TextMember(settings, "rsaPrivateKey", [](std::string v) { CoreSettings::SetRsaPrivateKey(std::move(v)); });
    TextMember(settings, "customEncryptKey", [](std::string v) { CoreSettings::SetCustomEncryptKey(std::move(v)); });
    TextMember(settings, "xorEncryptKey", [](std::string v) { CoreSettings::SetXorEncryptKey(std::move(v)); });
    TextMember(settings, "codeUtilKey", [](std::string v) { CoreSettings::SetCodeUtilKey(std::move(v)); });
    return true;
}

bool SetPlatformServer(const std::string& hostPort) {
    const auto colon = hostPort.rfind(':');
    int32_t port = 0;
    if (colon == std::string::npos || colon == 0) {
        log::ErrorAt("InstallShell.SetPlatformServer", "'" + hostPort + "' is not HOST:PORT");
        return false;
    }
    const char* first = hostPort.data() + colon + 1;
    const char* last = hostPort.data() + hostPort.size();
    const auto [end, err] = std::from_chars(first, last, port);
    if (err != std::errc() || end != last || port <= 0 || port > 65535) {
        log::ErrorAt("InstallShell.SetPlatformServer", "'" + hostPort + "' has no valid port");
        return false;
    }
    AppConst::SetCommandLinePlatormIp(hostPort.substr(0, colon));
    AppConst::SetPlatormPort(port);
    return true;
}

void RegisterDefaultPanels() {
    // The reconnect panel is the shell's: the tip controller with the children it looks up.
    engine::TemplateNode label{.name = "Label_WarnMsg"};
    label.components.push_back(engine::MakeComponent<ui::UILabel>());
    engine::TemplateNode ok{.name = "Btn_Ok"};
    ok.components.push_back(engine::MakeComponent<ui::UIButton>());
    engine::TemplateNode yes{.name = "Btn_Yes"};
    yes.components.push_back(engine::MakeComponent<ui::UIButton>());
    engine::TemplateNode no{.name = "Btn_No"};
    no.components.push_back(engine::MakeComponent<ui::UIButton>());
    engine::TemplateNode group{.name = "UI_Btn"};
    group.children = {yes, no};
    engine::TemplateNode tip{.name = "Service_Reconnect"};
    tip.active = false;
    tip.children = {label, ok, group};
    engine::TemplateNode reconnect{.name = std::string(Network::NetworkTipCtrl::kPanelName)};
    reconnect.components.push_back(engine::MakeComponent<Network::NetworkTipCtrl>());
    reconnect.children = {tip};
    engine::Resources::AddTemplate("Prefabs/UI/ReconnectPanel", engine::Template(reconnect));
    // The other default panels belong to their owners; until they register theirs, an empty
    // window stands in.
    for (const char* name : {"Panel", "WindowPanel", "TaskGuidePanel", "GameLoginPanel"}) {
        const std::string path = std::string("Prefabs/UI/") + name;
        if (engine::Resources::LoadTemplate(path) == nullptr) {
            engine::TemplateNode panel{.name = name};
            panel.components.push_back(engine::MakeComponent<SceneController>());
            engine::Resources::AddTemplate(path, engine::Template(panel));
        }
    }
    // The login screen's background: an empty object stands in until the game's art registers its own.
    if (engine::Resources::LoadTemplate("Prefabs/GameBg") == nullptr) {
        engine::Resources::AddTemplate("Prefabs/GameBg", engine::Template(engine::TemplateNode{.name = "GameBg"}));
    }
}

void BuildLoginScene() {
    // The persistent sound object first: the root's start may begin with the opening video,
    // which silences it. A second load's copy goes by the sound manager's own rule.
    engine::GameObject* ui = engine::GameObject::Create("UI");
    ui->AddComponent<engine::AudioListener>();
    ui->AddComponent<SoundManager>();
    ui->AddComponent<UISoundManager>();
    // A reload finds "CameraRoot" kept from the first load; the copy made here removes itself
    // by the root scene manager's duplicate rule.
    engine::GameObject* root = engine::GameObject::Create("CameraRoot");
    engine::Object::DontDestroyOnLoad(root);
    engine::GameObject::Create("Main Camera", root->transform());
    engine::GameObject* uiRoot = engine::GameObject::Create("UI Root", root->transform());
    for (const char* name : {"Camera", "ClearCamera", "Guild"}) {
        engine::GameObject::Create(name, uiRoot->transform());
    }
    // The UI camera the screens place their widgets with.
    uiRoot->transform()->Find("Camera")->gameObject()->AddComponent<engine::Camera>();
    // The battle screen, switched off under the kept UI root until the scripts show it for a
    // battle; a package without the layout has none.
    ResourceMgr::Instance(); // the templates' root
    if (const engine::Template* screen = engine::Resources::LoadTemplate("Prefabs/UI/BattleScreen")) {
        engine::Object::Instantiate(*screen, uiRoot->transform());
    }
    engine::GameObject::Create("UI3DCamera", root->transform());
    root->AddComponent<Manager::SceneManager>();
}

bool InstallShell(const ShellOptions& options) {
    bool ok = true;
    if (options.settingsFile) {
        ok = LoadDeploymentSettings(*options.settingsFile) && ok;
    }
    if (options.platformServer) {
        ok = SetPlatformServer(*options.platformServer) && ok;
    }
    AppConst::PushToSeams();
    FillHostSeams();
    FillShellServiceSeams();
    InstallLuaHost();
    RegisterDefaultPanels();
    engine::SceneManager::RegisterScene("LoginScene", [](engine::Scene) { BuildLoginScene(); });
    return ok;
}

} // namespace vor
