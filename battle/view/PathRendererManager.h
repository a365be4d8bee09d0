#pragma once
// The path display: for every shown ship either its planned path as a ribbon (the track path)
// or a straight line to the unit it chases or attacks (the target path), redrawn every frame.
// Ribbons and lines are pooled under the manager and parked switched off, never destroyed
// while the battle runs.

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/rules/IPathRendererManager.h"
#include "core/time/Routine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Material.h"

namespace vor {

class Core;
class PathRenderer;

class PathRendererManager : public IPathRendererManager {
public:
    // One shown ship's display: empty, a ribbon, or a target path, never both.
    class InternalRenderer {
    public:
        InternalRenderer(PathRendererManager* manager, Core* core);

        void Draw();
        // The ship is missing, dead, not built yet or in a jump transition.
        bool IsFinished() const;
        bool IsCore(const Core* core) const;
        float GetAlpha() const { return m_alpha; }
        void SetAlpha(float alpha);
        void SetColor(engine::Color colour);
        void SetAnimation(float value);
        // Returns both objects to their pools; with setCore also forgets the ship.
        void Recycle(bool setCore);

        // What the display holds (tests and the demo read it).
        PathRenderer* TrackPath() const;
        engine::GameObject* TargetPath() const { return m_targetPath.get(); }
        float Animation() const { return m_animation; }
        std::uint32_t Serial() const { return m_serial; }

    private:
        friend class PathRendererManager;
        void EnsureTrackPath();
        void EnsureTargetPath();
        void DrawTargetPath(engine::Vector3 targetPosition);
        engine::Vector3 GetTargetDir(engine::Vector3 targetPosition) const;
        // The target line's own material, fetched once per object taken.
        engine::Material* TargetMaterial();
        void Report();

        PathRendererManager* m_owner = nullptr;
        engine::Ref<Core> m_core;
        engine::Ref<PathRenderer> m_trackPath;
        engine::Ref<engine::GameObject> m_targetPath;
        engine::Ref<engine::Material> m_targetPathMaterial;
        float m_alpha = 1.0f;
        float m_animation = 1.0f;
        int m_shown = 0; // what the screen line last said: 0 none, 1 ribbon, 2 target
        std::uint32_t m_serial = 0;
    };

    ~PathRendererManager() override;

    void InitAssist(AssistType type, engine::GameObject* go) override;
    void Show(Core* core) override;
    void ShowOnly(Core* core) override;
    void ShowSpecial(Core* core) override;
    void ShowFlicker(Core* core) override;
    void Hide(Core* core) override;
    void HideAll() override;
    void SetAlpha(Core* core, float alpha) override;
    void SetColor(Core* core) override;

    // The first display of the ship, or none.
    InternalRenderer* Find(const Core* core) const;
    std::size_t ActiveCount() const { return m_activeRenderers.size(); }
    // Objects made for the pools so far.
    int Instantiated() const { return m_instantiated; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    PathRenderer* GetTrackPath();
    engine::GameObject* GetTargetPath();
    void RecyclePath(InternalRenderer* renderer);
    void RecyclePath(PathRenderer* track);
    void RecyclePath(engine::GameObject* target);
    InternalRenderer* Create(Core* core);
    Routine _ShowFlick(std::uint32_t serial);
    InternalRenderer* FindSerial(std::uint32_t serial) const;
    engine::GameObject* Instantiate(engine::GameObject* original);

    std::vector<engine::Ref<engine::GameObject>> m_targetPaths;
    std::vector<engine::Ref<PathRenderer>> m_trackPaths;
    std::vector<std::unique_ptr<InternalRenderer>> m_activeRenderers;
    engine::Ref<engine::Transform> m_trans;
    engine::Ref<engine::GameObject> m_TargetPath;
    engine::Ref<engine::GameObject> m_TrackPath;
    int m_instantiated = 0;
    std::uint32_t m_nextSerial = 0;
};

} // namespace vor
