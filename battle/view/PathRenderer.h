#pragma once
// The ribbon of a ship's planned path: a flat strip on the battle plane through the smoothed
// path, wide and clear at the ship, narrow and opaque further on, with an arrow head at the
// end. Every ribbon is rebuilt into shared working lists, so a rebuild allocates nothing once
// they have grown; one whose spaced path and look are those of its last build keeps its mesh.
// The vertices are world positions: the ribbon object sits at the origin.

#include <cstdint>
#include <vector>

#include "platform/engine/animation/Animation.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector.h"
#include "platform/engine/rendering/Mesh.h"
#include "platform/engine/rendering/Renderer.h"

namespace vor {

class EnginePath;
class PathSmooth;

class PathRenderer : public engine::MonoBehaviour {
public:
    static constexpr std::int32_t MaxPoint = 200;
    static constexpr float kArrowSize = 10.0f;

    PathRenderer();

    // Rebuilds the ribbon for `path` as seen from the ship at `location`.
    void DrawPath(const EnginePath& path, engine::Vector3 location);
    void SetAlpha(float alpha);
    void ClearDrawPath() { Clear(); }
    void Clear() { Init(); }
    float GetArrowSize() const { return kArrowSize; }
    // The radius of the path's target when it is a live ship, else 0.
    float GetTargetSize(const EnginePath& path) const;

    // Moves `point` into `path` at `index`: replaces the point there when within minDistance,
    // appends past the end, inserts otherwise.
    static void InsertOrReplace(std::vector<engine::Vector3>& path, std::int32_t index, engine::Vector3 point,
                                float minDistance);
    // Drops points nearer than `min` to their predecessor and cuts segments longer than
    // `max` into equal pieces (lists of more than 2 points; the first point stays).
    static void OptimizeDistance(std::vector<engine::Vector3>& points, float min, float max);

    // The geometry of the last rebuild (shared by every ribbon), for what reads it back.
    static const std::vector<engine::Vector3>& LastPath() { return sPathCache; }

    float m_Width = 10.0f;
    float m_HeadWidth = 30.0f;
    float m_HeadLength = 100.0f;
    engine::Color m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    engine::AnimationCurve m_HeadWidthCurve;
    engine::AnimationCurve m_HeadAlphaCurve;
    engine::Ref<engine::Transform> arrow;
    engine::Ref<engine::Renderer> arrowRenderer;
    float m_SumLength = 0.0f;

    engine::Mesh* Mesh() const { return m_Mesh.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    void Init();
    void SetPath(const std::vector<engine::Vector3>& points);
    void CalcSumLength(const std::vector<engine::Vector3>& points);
    void AddVertex(engine::Vector3 curPoint, engine::Vector3 lastPoint, std::int32_t idx);
    // The strip's width at head position h (0 at the ship, 1 from the head's end on).
    float HeadWidthAt(float h) const;
    void UpdateMesh();
    // The mesh's colours are sColors now, one run from `from` on.
    void KeepBodyRun(std::size_t from);
    void OptimizeFace(std::vector<engine::Vector3>& points) { (void)points; }
    void FindParts();
    // Whether the mesh holds the build of this spaced list with the current look.
    bool MeshBuiltFrom(const std::vector<engine::Vector3>& spaced) const;
    void RememberBuild(const std::vector<engine::Vector3>& spaced);

    engine::Ref<engine::Mesh> m_Mesh;
    // The width and alpha past the head, for the rebuild under way.
    float m_BodyWidth = 0.0f;
    float m_BodyAlpha = 0.0f;
    // The mesh's colours from m_MeshBodyFrom on are all m_MeshBody (when m_MeshBodyKnown): a
    // rebuild compares the head and one body colour, not the whole array, with the mesh.
    bool m_MeshBodyKnown = false;
    std::size_t m_MeshBodyFrom = 0;
    engine::Color m_MeshBody;
    // What the mesh was last built from: the spaced list handed to the smoother and the look.
    // The build is a function of these alone, so a ribbon whose record matches keeps its mesh
    // and arrow head without smoothing, building or reading the mesh back (the meshes of many
    // ribbons are not all in the cache). Cleared with the mesh.
    struct BuildRecord {
        bool valid = false;
        std::vector<engine::Vector3> spaced;
        engine::Color color;
        float width = 0.0f;
        float headWidth = 0.0f;
        float headLength = 0.0f;
        engine::AnimationCurve widthCurve;
        engine::AnimationCurve alphaCurve;
        float sumLength = 0.0f; // of the smoothed list
    };
    BuildRecord m_Built;

    static PathSmooth& sPathSmooth();
    static inline std::vector<engine::Vector3> sPathCache;
    static inline std::vector<engine::Vector3> sSmoothCache;
    static inline std::vector<engine::Vector3> sOptimizeCache;
    static inline std::vector<engine::Vector3> sVertices;
    static inline std::vector<engine::Vector2> sUVs;
    static inline std::vector<engine::Color> sColors;
    static inline std::vector<std::int32_t> sTriangles;
    static inline std::vector<float> sHistogram;
};

} // namespace vor
