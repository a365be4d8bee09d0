#pragma once
// The update panel's behaviour: attaches itself to the start-up controller, ticks it every
// frame and shows what it asks for (progress bar, tip, message box, announcement, download
// question, version label, version notice). Every change of what it shows is one screen line
// ("GameUpdatePanel: progress <title>", "tip", "box", "announce", "question", "version", and
// "version notice page <i>/<n> ..." for each page of the notice shown).
//
// Its widgets come from the panel's template ("Prefabs/GameUpdate"): each group is shown and
// hidden with what the view holds, and its buttons call the methods below (a scripted player
// clicks them; a test may call the methods). A press that closes a box is one screen line
// ("GameUpdatePanel: press <button>"). A box that only a press can close ends the run at the
// next tick through the application's quit (exit status 1) while quitWhenWaitingForPress is
// set: the executable sets it when no player script runs.

#include "platform/engine/core/Component.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Texture.h"
#include "update/VersionPage.h"

#include <memory>
#include <string>
#include <vector>

namespace vor {

class GameUpdateCtrl;
struct Notice;

class GameUpdatePanel : public engine::MonoBehaviour {
public:
    static inline bool quitWhenWaitingForPress = false;
    static constexpr float m_clickInternal = 0.5f;
    static constexpr float pageOffset = 630.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // For the controller.
    void SetProgress(bool flag);
    void SetProgressTitile(const std::string& txt);
    void SetProgressValue(float value);
    void SetActive(bool isActive);
    void DisablePanelState();
    void ShowTip(const std::string& message);
    void SetResourceUpdate(float allSize);
    void SetAnnounce(bool result, const std::string& title, const std::string& conntent);
    void onSetWaitNode(bool isShow);
    void ShowVersion();
    void onNetworkConnectFail();
    void onNetworkConnectTimeout();
    void onNetworkConnectBreak();
    void onNetworkKick();
    void onNetworkNoServer();
    void onNetworkConnectAbort();
    void onNetworkKickWithInfo(const std::string& info);
    void onNetworkConnectSucess();
    // The version notice.
    void SetNewVersion(bool result, bool isForce, const std::string& content);
    void InitNewVersion();
    void SetNewVersionPage(const Notice& notice);
    // Decodes the notice folder's "notice/<fileName>" into the picture page's texture.
    void SetTexture(const std::string& fileName, engine::Texture2D& tex);
    static inline uint64_t maxPictureBytes = 8u << 20;

    // Buttons.
    void OnClickBoxButton();       // "UI_Sure": Btn_Ok, Btn_Yes, Btn_No
    void OnClickTipExit();         // "UI_Tip/Btn_Exit"
    void OnClickUpdateResource();  // "UI_Update/Btn_Update"
    void OnClickExit();            // "UI_Update/Btn_Exit", "UI_NewVersion/Btn_Exit"
    void OnClickAnnounceConfirm(); // "UI_Announce/Btn_Confirm"
    void OnClickVersionUpdate();   // "UI_NewVersion/Btn_Update"
    void OnClickVersionLate();     // "UI_NewVersion/Btn_Late"
    void OnClickLeft();
    void OnClickRight();

    // The page grid's tween (0.2 s) and where it takes the grid for page `index`.
    static constexpr float kPageTweenSeconds = 0.2f;
    static engine::Vector3 PagePosition(int index) {
        return engine::Vector3{4.0f - static_cast<float>(index) * pageOffset, 22.0f, 0.0f};
    }

    // What is shown, for the player script and tests.
    struct View {
        bool progress = false;
        std::string progressTitle;
        float progressValue = 0.0f;
        bool tip = false;
        std::string tipText;
        bool box = false;
        std::string boxText;
        bool boxYesNo = false;
        bool announce = false;
        std::string announceTitle;
        std::string announceContent;
        bool question = false;
        std::string questionText;
        std::string versionText;
        bool newVersion = false;
        bool lateShown = false;
        bool exitShown = false;
        bool waiting = false; // "Loading_Collider"
        int pages = 0;
        int curUpdatePageIndex = 0;
        bool leftShown = false;
        bool rightShown = false;
        bool turnShown = false;                        // "Btn_Turn"
        bool waitShown = true;                         // "UI_Wait", until the pages are made
        std::vector<std::string> pageTexts;            // "\r\n" + content, or the picture's file name
        std::vector<std::pair<int, int>> pictureSizes; // per picture page; 0 x 0 when unreadable
    };
    const View& view() const { return m_view; }

    // The page objects of the notice shown, in page order, and the dots (none for one page).
    const std::vector<VersionPage>& Pages() const { return listVersionPage; }
    const std::vector<VersionPagePoint>& Points() const { return listVersionPagePoint; }

private:
    bool ClickGuard();
    void Line(const char* what, const std::string& text);
    void Pressed(const char* button);
    void WaitForPress();
    void ShowBox(const std::string& text, bool yesNo);
    // Every group and widget of the template as the view has them.
    void ShowWidgets();
    engine::GameObject* Node(const char* path) const;
    void TurnPage();
    void RedrawPoints();

    GameUpdateCtrl* curCtrl = nullptr;
    View m_view;
    double m_clickTime = -1.0e9;
    int totalUpdatePage = 0;
    std::vector<VersionPage> listVersionPage;
    std::vector<VersionPagePoint> listVersionPagePoint;
    std::vector<std::unique_ptr<engine::Texture2D>> m_textures;
    int m_startFrames = -1;
    bool m_quitPending = false;
};

} // namespace vor
