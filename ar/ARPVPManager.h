#pragma once
// ARPVPManager: the shared stage of an AR battle between two players in one room. The host scans
// the room, fixes the stage's origin with the focus square and sends its world map through the
// game server; both players apply the map when the server's notice comes back (the guest also
// relocalises on it), and only then is the end of loading reported. One lazily created instance,
// reused by the next battle; main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "ar/RVARkitManager.h"
#include "battle/core/GameManager.h"
#include "core/lifecycle/Singleton.h"
#include "platform/engine/camera/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Vector.h"

namespace vor {

class ARPVPManager : public Singleton<ARPVPManager> {
public:
    static constexpr std::string_view kQuadPath = "FocusSquare/ScaleNode/FocusSquareFinding/Quad";

    // A battle is bound and it is an AR battle between two players.
    bool IsAR() const;
    // At the end of battle loading, instead of reporting it.
    void Init(GameManager* gm);
    // The host confirms the origin: it is fixed and the world map exported.
    void OpenAR();
    // The server's map notice: map and origin taken and applied.
    void SetARMapData(const std::vector<std::uint8_t>& bytes, const engine::Vector3& position);
    // The map carried by the reconnect data: taken only when none is held.
    void ReconnectARMapData(const std::vector<std::uint8_t>& bytes);
    void InitARWorldMap();
    // A player left the shared battle; the other player is warned.
    void QuitAR(std::int64_t playerId);
    void Dispose();
    void CloseAR();

    // Fills the battle's and the network layer's AR seams (the install step calls it).
    static void InstallSeams();

    // --- state, read by tests and the battle screen ---
    const std::optional<std::vector<std::uint8_t>>& MapData() const { return m_mapData; }
    engine::Vector3 SimulationPosition() const { return m_theSimulationPosition; }
    bool IsLoadingFinish() const { return m_isLoadingFinish; }
    RVARkitManager* ARManager() const { return m_arManager.get(); }
    engine::GameObject* ARKit() const { return arkit.get(); }

    engine::Ref<engine::GameObject> arkit;
    engine::Ref<GameManager> GM;

private:
    bool IsMaster() const;
    void InitPanel();
    void InitData();
    // The host's handlers.
    void OnMasterMappingStatus(RVARkitManager::ARMappingStatus status);
    void OnGetWorldMap(std::optional<std::vector<std::uint8_t>> bytes);
    // The guest's handler.
    void OnSlaveMappingStatus(RVARkitManager::ARMappingStatus status);
    void UnsubscribeMaster();
    void SetInterfaceCamera(bool visible);
    void ShowQuad(bool visible);
    void Listen(bool on);
    // Outside map bytes may be applied: not empty and within the map bound.
    static bool CheckMapBytes(std::string_view operation, const std::vector<std::uint8_t>& bytes);

    engine::Ref<RVARkitManager> m_arManager;
    engine::Ref<engine::Camera> m_camUI;
    engine::Ref<engine::Camera> m_camARUI;
    engine::Ref<engine::Camera> m_camAR;
    engine::Ref<engine::GameObject> m_quad;
    std::optional<std::vector<std::uint8_t>> m_mapData;
    bool m_isLoadingFinish = false;
    bool m_listening = false;
    engine::Vector3 m_theSimulationPosition{};
};

} // namespace vor
