#include "battle/view/PathRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "battle/units/ships/EnginePath.h"
#include "battle/units/ships/ShipCore.h"
#include "battle/view/PathSmooth.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/hook/Hook.h"

namespace vor {

using engine::Vector3;

namespace {

constexpr std::size_t kCacheCapacity = 1024;

engine::AnimationCurve LinearCurve() {
    engine::AnimationCurve curve;
    curve.keys = {engine::Keyframe{0.0f, 0.0f, 1.0f, 1.0f}, engine::Keyframe{1.0f, 1.0f, 1.0f, 1.0f}};
    return curve;
}

} // namespace

PathRenderer::PathRenderer() : m_HeadWidthCurve(LinearCurve()), m_HeadAlphaCurve(LinearCurve()) {}

PathSmooth& PathRenderer::sPathSmooth() {
    VOR_HOOK(&PathRenderer::sPathSmooth);
    static PathSmooth smooth(MaxPoint, 20.0f);
    return smooth;
}

void PathRenderer::Awake() {
    VOR_HOOK(&PathRenderer::Awake, this);
    FindParts();
}

void PathRenderer::Start() {
    VOR_HOOK(&PathRenderer::Start, this);
    Init();
}

void PathRenderer::FindParts() {
    VOR_HOOK(&PathRenderer::FindParts, this);
    if (!arrow) {
        if (engine::Transform* found = transform()->Find("Arrow")) {
            arrow = found;
        }
    }
    if (!arrowRenderer && arrow) {
        arrowRenderer = arrow->gameObject()->GetComponent<engine::Renderer>();
    }
}

void PathRenderer::Init() {
    m_MeshBodyKnown = false;
    m_Built.valid = false;
    VOR_HOOK(&PathRenderer::Init, this);
    if (!m_Mesh) {
        if (auto* holder = gameObject()->GetComponent<engine::MeshFilter>()) {
            m_Mesh = holder->mesh();
        }
    }
    if (sHistogram.empty()) {
        sHistogram.reserve(kCacheCapacity);
        sHistogram.resize(MaxPoint);
        sPathCache.reserve(kCacheCapacity);
        sSmoothCache.reserve(kCacheCapacity);
        sOptimizeCache.reserve(kCacheCapacity);
        sVertices.reserve(2 * kCacheCapacity);
        sUVs.reserve(2 * kCacheCapacity);
        sColors.reserve(2 * kCacheCapacity);
        sTriangles.reserve(6 * kCacheCapacity);
    }
    if (engine::Mesh* mesh = m_Mesh.get()) {
        mesh->Clear();
        mesh->MarkDynamic();
    }
    sVertices.clear();
    sUVs.clear();
    sColors.clear();
    sTriangles.clear();
}

float PathRenderer::GetTargetSize(const EnginePath& path) const {
    VOR_HOOK(&PathRenderer::GetTargetSize, this, path);
    const ShipCore* target = path.Target();
    return target != nullptr ? target->MaxRadius() : 0.0f;
}

void PathRenderer::InsertOrReplace(std::vector<Vector3>& path, std::int32_t index, Vector3 point, float minDistance) {
    VOR_HOOK(&PathRenderer::InsertOrReplace, path, index, point, minDistance);
    if (path.empty()) {
        path.push_back(point);
        return;
    }
    const auto count = static_cast<std::int32_t>(path.size());
    const std::int32_t k = std::clamp(index, 0, count - 1);
    if (Vector3::Distance(point, path[static_cast<std::size_t>(k)]) <= minDistance) {
        path[static_cast<std::size_t>(k)] = point;
    } else if (k < index) {
        path.push_back(point);
    } else {
        path.insert(path.begin() + index, point);
    }
}

void PathRenderer::OptimizeDistance(std::vector<Vector3>& points, float min, float max) {
    VOR_HOOK(&PathRenderer::OptimizeDistance, points, min, max);
    if (points.size() <= 2) {
        return;
    }
    // One pass into a scratch list rather than inserting in place: the same points, linear time.
    std::vector<Vector3>& out = sOptimizeCache;
    out.clear();
    out.push_back(points[0]);
    for (std::size_t j = 1; j < points.size(); ++j) {
        const Vector3 q = points[j];
        while (true) {
            const Vector3 from = out.back();
            const float d = Vector3::Distance(q, from);
            if (d < min) {
                break; // dropped; the next point is tested against the same predecessor
            }
            if (d <= max || !std::isfinite(d) || !(max > 0.0f)) {
                out.push_back(q);
                break;
            }
            const auto n = static_cast<std::size_t>(std::floor(d / max));
            const Vector3 u = (q - from).normalized();
            const float piece = d / static_cast<float>(n);
            for (std::size_t k = 1; k <= n; ++k) {
                out.push_back(from + u * (piece * static_cast<float>(k)));
            }
            // q itself is tested again against the last piece's end, which lies on it.
        }
    }
    points.assign(out.begin(), out.end());
}

void PathRenderer::DrawPath(const EnginePath& path, Vector3 location) {
    VOR_HOOK(&PathRenderer::DrawPath, this, path, location);
    if (!m_Mesh) {
        // Drawn in the frame it was switched on, before its start.
        FindParts();
        Init();
    }
    std::vector<Vector3>& list = sPathCache;
    list.assign(path.Points().begin(), path.Points().end());
    if (path.IsRuning()) {
        const auto passed =
            static_cast<std::size_t>(std::clamp<std::int32_t>(path.Index(), 0, static_cast<std::int32_t>(list.size())));
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(passed));
    }
    if (!list.empty()) {
        InsertOrReplace(list, 0, location, 20.0f);
    }
    if (path.IsEditing() && list.size() >= 3) {
        InsertOrReplace(list, static_cast<std::int32_t>(list.size()), path.LastPoint, 20.0f);
    }
    const ShipCore* target = path.Target();
    if (list.size() >= 3 && target != nullptr) {
        InsertOrReplace(list, static_cast<std::int32_t>(list.size()), target->transform()->position(), 20.0f);
    }
    if (list.size() >= 2) {
        float remain = GetArrowSize() + GetTargetSize(path);
        for (std::size_t c = list.size() - 1; c >= 1; --c) {
            const float d = Vector3::Distance(list[c], list[c - 1]);
            if (remain <= d) {
                list[c] = Vector3::LerpUnclamped(list[c], list[c - 1], d > 0.0f ? remain / d : 0.0f);
                break;
            }
            list.pop_back();
            remain -= d;
        }
    }
    OptimizeDistance(list, 8.0f, 30.0f);
    // A list the mesh was built from would smooth and build to what the mesh and the arrow
    // head already show: a still ribbon costs its spacing pass and one comparison.
    const bool kept = MeshBuiltFrom(list);
    bool shown = kept;
    Vector3 last;
    Vector3 beforeLast;
    if (kept) {
        m_SumLength = m_Built.sumLength;
    } else {
        const std::vector<Vector3>& smooth = sPathSmooth().SmoothPoint(list, sSmoothCache);
        SetPath(smooth);
        // A smoothed list without length has no direction to draw along.
        shown = smooth.size() >= 2 && m_SumLength > 0.0f;
        if (shown) {
            last = smooth.back();
            beforeLast = smooth[smooth.size() - 2];
            if (m_Mesh) {
                RememberBuild(list);
            }
        }
    }
    if (engine::Transform* head = arrow.get()) {
        head->gameObject()->SetActive(shown);
        if (shown && !kept) {
            head->SetPosition(last);
            const Vector3 along = last - beforeLast;
            if (along.sqrMagnitude() > 0.0f) {
                head->SetRotation(engine::Quaternion::LookRotation(along, Vector3::up()));
            }
        }
    }
    if (gameObject()->activeSelf() != shown) {
        gameObject()->SetActive(shown);
    }
}

namespace {

// Whether the array holds exactly these values, bit for bit; a rebuild that moved the ribbon
// differs from its first cross-section on, so the test ends at once.
template <class T> bool SameBits(const std::vector<T>& now, const std::vector<T>& kept) {
    return now.size() == kept.size() &&
           (now.empty() || std::memcmp(now.data(), kept.data(), now.size() * sizeof(T)) == 0);
}

bool SameColor(const engine::Color& a, const engine::Color& b) {
    return std::memcmp(&a, &b, sizeof(engine::Color)) == 0;
}

bool SameCurve(const engine::AnimationCurve& a, const engine::AnimationCurve& b) {
    return a.wrap == b.wrap && SameBits(a.keys, b.keys);
}

} // namespace

bool PathRenderer::MeshBuiltFrom(const std::vector<Vector3>& spaced) const {
    VOR_HOOK(&PathRenderer::MeshBuiltFrom, this, spaced);
    if (!m_Built.valid || !SameColor(m_Built.color, m_Color) || m_Built.width != m_Width ||
        m_Built.headWidth != m_HeadWidth || m_Built.headLength != m_HeadLength ||
        !SameCurve(m_Built.widthCurve, m_HeadWidthCurve) || !SameCurve(m_Built.alphaCurve, m_HeadAlphaCurve) ||
        !SameBits(spaced, m_Built.spaced)) {
        return false;
    }
    // Nothing else writes the mesh, but one cleared or resized from outside is built again.
    const engine::Mesh* mesh = m_Mesh.get();
    const std::size_t vertices = 2 * static_cast<std::size_t>(sPathSmooth().MaxPoint);
    return mesh != nullptr && static_cast<std::size_t>(mesh->vertexCount()) == vertices &&
           mesh->colors().size() == vertices;
}

void PathRenderer::RememberBuild(const std::vector<Vector3>& spaced) {
    VOR_HOOK(&PathRenderer::RememberBuild, this, spaced);
    m_Built.valid = true;
    m_Built.sumLength = m_SumLength;
    m_Built.spaced = spaced;
    m_Built.color = m_Color;
    m_Built.width = m_Width;
    m_Built.headWidth = m_HeadWidth;
    m_Built.headLength = m_HeadLength;
    m_Built.widthCurve = m_HeadWidthCurve;
    m_Built.alphaCurve = m_HeadAlphaCurve;
}

void PathRenderer::CalcSumLength(const std::vector<Vector3>& points) {
    VOR_HOOK(&PathRenderer::CalcSumLength, this, points);
    if (sHistogram.size() < points.size()) {
        sHistogram.resize(points.size());
    }
    float sum = 0.0f;
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (k > 0) {
            sum += Vector3::Distance(points[k], points[k - 1]);
        }
        sHistogram[k] = sum;
    }
    m_SumLength = sum;
}

void PathRenderer::SetPath(const std::vector<Vector3>& points) {
    VOR_HOOK(&PathRenderer::SetPath, this, points);
    if (points.size() < 2) {
        m_SumLength = 0.0f;
        return;
    }
    CalcSumLength(points);
    if (m_SumLength <= 0.0f) {
        Clear();
        return;
    }
    sVertices.clear();
    sColors.clear();
    // Past the head every cross-section has the same width and colour.
    m_BodyWidth = HeadWidthAt(1.0f);
    m_BodyAlpha = m_Color.a * m_HeadAlphaCurve.Evaluate(1.0f);
    for (std::size_t k = 0; k < points.size(); ++k) {
        AddVertex(points[k], k > 0 ? points[k - 1] : points[1], static_cast<std::int32_t>(k));
    }
    const std::size_t m = points.size();
    // The strip's UVs and triangles follow from its point count alone.
    if (sUVs.size() != 2 * m || sTriangles.size() != 6 * (m - 1)) {
        sUVs.clear();
        sTriangles.clear();
        const float last = static_cast<float>(m - 1);
        for (std::size_t k = 0; k < m; ++k) {
            const float u = static_cast<float>(k) / last;
            sUVs.push_back(engine::Vector2{u, 1.0f});
            sUVs.push_back(engine::Vector2{u, 0.0f});
        }
        for (std::int32_t k = 1; k < static_cast<std::int32_t>(m); ++k) {
            const std::int32_t a = 2 * k - 2;
            sTriangles.insert(sTriangles.end(), {a, 2 * k, 2 * k + 1, a, 2 * k + 1, 2 * k - 1});
        }
    }
    UpdateMesh();
}

float PathRenderer::HeadWidthAt(float h) const {
    VOR_HOOK(&PathRenderer::HeadWidthAt, this, h);
    return m_HeadWidth + (m_Width - m_HeadWidth) * std::clamp(m_HeadWidthCurve.Evaluate(h), 0.0f, 1.0f);
}

void PathRenderer::AddVertex(Vector3 curPoint, Vector3 lastPoint, std::int32_t idx) {
    VOR_HOOK(&PathRenderer::AddVertex, this, curPoint, lastPoint, idx);
    // The first cross-section is handed the next point: it runs along the first segment.
    const Vector3 v = idx == 0 ? lastPoint - curPoint : curPoint - lastPoint;
    const Vector3 e = Vector3{v.z, 0.0f, -v.x}.normalized();
    const float headLength = std::min(m_HeadLength, m_SumLength);
    const float s = sHistogram[static_cast<std::size_t>(idx)];
    const float h = headLength > 0.0f ? std::clamp(s / headLength, 0.0f, 1.0f) : 1.0f;
    const bool body = h == 1.0f;
    const float w = body ? m_BodyWidth : HeadWidthAt(h);
    sVertices.push_back(curPoint - e * (w * 0.5f));
    sVertices.push_back(curPoint + e * (w * 0.5f));
    const engine::Color c{m_Color.r, m_Color.g, m_Color.b, body ? m_BodyAlpha : m_Color.a * m_HeadAlphaCurve.Evaluate(h)};
    sColors.push_back(c);
    sColors.push_back(c);
}

namespace {

// Where the closing run of colours equal to the last one begins; compared as two words each,
// the body of a long ribbon is most of the array.
std::size_t RunFrom(const std::vector<engine::Color>& colors) {
    static_assert(sizeof(engine::Color) == 2 * sizeof(std::uint64_t));
    std::size_t from = colors.size();
    if (from == 0) {
        return 0;
    }
    std::uint64_t last[2];
    std::memcpy(last, &colors.back(), sizeof(last));
    const auto* bytes = reinterpret_cast<const unsigned char*>(colors.data());
    while (from > 0) {
        std::uint64_t word[2];
        std::memcpy(word, bytes + (from - 1) * sizeof(engine::Color), sizeof(word));
        if (word[0] != last[0] || word[1] != last[1]) {
            break;
        }
        --from;
    }
    return from;
}

} // namespace

void PathRenderer::UpdateMesh() {
    VOR_HOOK(&PathRenderer::UpdateMesh, this);
    engine::Mesh* mesh = m_Mesh.get();
    if (mesh == nullptr) {
        return;
    }
    mesh->MarkDynamic();
    // Only this ribbon writes its mesh, and UVs and triangles are a function of the point
    // count: a mesh of the same size already holds them. Of the vertices and colours only what
    // changed is written again: a moving ribbon's colours cost a comparison.
    if (static_cast<std::size_t>(mesh->vertexCount()) == sVertices.size() && mesh->uv().size() == sUVs.size() &&
        mesh->triangles().size() == sTriangles.size()) {
        if (!SameBits(sVertices, mesh->vertices())) {
            mesh->SetVertices(sVertices);
        }
        // The mesh of many ribbons is not all in the cache: of the colours, only the head
        // and the run past it are read.
        const std::vector<engine::Color>& kept = mesh->colors();
        const std::size_t from = RunFrom(sColors);
        bool same = false;
        if (m_MeshBodyKnown && !sColors.empty() && kept.size() == sColors.size() &&
            SameColor(sColors.back(), m_MeshBody)) {
            // From `split` on both arrays hold the body colour only.
            const std::size_t split = std::max(from, m_MeshBodyFrom);
            same = std::memcmp(sColors.data(), kept.data(), split * sizeof(engine::Color)) == 0;
        } else {
            same = SameBits(sColors, kept);
        }
        if (!same) {
            mesh->SetColors(sColors);
        }
        KeepBodyRun(from);
        return;
    }
    mesh->Clear();
    mesh->SetVertices(sVertices);
    mesh->SetUVs(0, sUVs);
    mesh->SetTriangles(sTriangles, 0);
    mesh->SetColors(sColors);
    KeepBodyRun(RunFrom(sColors));
}

void PathRenderer::KeepBodyRun(std::size_t from) {
    VOR_HOOK(&PathRenderer::KeepBodyRun, this, from);
    m_MeshBodyKnown = !sColors.empty();
    m_MeshBodyFrom = from;
    m_MeshBody = m_MeshBodyKnown ? sColors.back() : engine::Color{};
}

void PathRenderer::SetAlpha(float alpha) {
    VOR_HOOK(&PathRenderer::SetAlpha, this, alpha);
    m_Color.a = alpha;
    if (engine::Renderer* r = arrowRenderer.get()) {
        if (engine::Material* own = r->material()) {
            own->SetColor("_Color", m_Color);
        }
    }
}

} // namespace vor
