/*
 * Holds default colours and prefab paths as ordinary members, so each instance carries its own
 * copy and can be adjusted without touching another.
 */
#pragma once
// The paths and colours the persistent battle root loads its templates from.

#include <string>

#include "platform/engine/math/Color.h"

namespace vor {

class FightSetting {
public:
    // Channels are written as 0 to 255 values divided by 255, since the colour takes fractions:
    // 47, 116, 249 become about 0.18, 0.45, 0.98. The float divisor matters, as 47 / 255 in
    // integers would be 0. The three engine colours share an alpha of 0.5.
    engine::Color playerEngineColor{47.0f / 255.0f, 116.0f / 255.0f, 249.0f / 255.0f, 0.5f};
    engine::Color enemyEngineColor{1.0f, 85.0f / 255.0f, 85.0f / 255.0f, 0.5f};
    engine::Color neutralEngineColor{1.0f, 187.0f / 255.0f, 87.0f / 255.0f, 0.5f};
    // The highlight colours share an alpha of 150 / 255, about 0.59, so they are slightly more
    // opaque than the engine colours.
    engine::Color playerHightlightColor{0.0f, 0.5f, 1.0f, 150.0f / 255.0f};
    engine::Color enemyHightlightColor{1.0f, 39.0f / 255.0f, 39.0f / 255.0f, 150.0f / 255.0f};
    engine::Color neutralHightlightColor{0.0f, 1.0f, 191.0f / 255.0f, 150.0f / 255.0f};

    // The paths are complete, folder included and without a file extension, so no prefix needs to
    // be added.
    std::string gameRootPath = "Prefabs/Fight/Game Root";
    std::string inGamePlanePrefabPath = "Prefabs/Fight/InPlane";
    std::string outGamePlanePrefabPath = "Prefabs/Fight/OutPlane";
    std::string battleGridPrefabPath = "prefabs/Fight/BattleGrid";
    std::string sightingPrefabPath = "Prefabs/Fight/Sighting";
    std::string emBattlePrefabPath = "Prefabs/Fight/EmBattle";
    // This and the next two are variants of one marker: the plain one, the neutral one and the
    // foe's.
    std::string activingPrefabPath = "Prefabs/Fight/Activing";
    std::string activingNeuPrefabPath = "Prefabs/Fight/Activing_Neutral";
    std::string activingFoePrefabPath = "Prefabs/Fight/Activing_Foe";
    std::string engineTrailPrefabPath = "Prefabs/Fight/EngineTrail";
    std::string engineDamagedPrefabPath = "Prefabs/Fight/EngineDamaged";
    std::string specialTargetPrefabPath = "Prefabs/Fight/Plane_SpecialEnemyMark";
    std::string protectedTargetPrefabPath = "Prefabs/Fight/Plane_RescueMark";
    std::string targetLocationPrefabPath = "Prefabs/Fight/TargetLocation";
    std::string weaponRingPrefabPath = "Prefabs/Misc/Misc0005p_Ring";
    std::string lineHintPrefabPath = "Prefabs/Misc/Misc0012p_Line";
    std::string sectorHintPrefabPath = "Prefabs/Misc/Misc0006p_Sector";
    std::string rangeHintPrefabPath = "Prefabs/Misc/Misc0013p_Round";
    std::string targetPathPrefabPath = "Prefabs/Misc/Misc0001p_Arrow";
    std::string trackPathPrefabPath = "Prefabs/Misc/Misc0002p_TrackPath";
    std::string pointerHintPrefabPath = "Prefabs/Misc/Misc0017p_Target";
    // The star-gate door and the AR rig; the AR layer takes them on first use.
    std::string throughtDoorPath = "Prefabs/ARPref/AR_xingmeng";
    std::string arKitResPath = "Prefabs/ARPref/RVARkit";
};

} // namespace vor
