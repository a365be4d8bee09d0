#pragma once
// UIGeometry: one widget's vertex data (positions, texture coordinates, colours) and its
// positions transformed into panel space, in element lists taken from the UIAllocator.

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Vector.h"
#include "platform/ui/ElementList.h"

namespace vor::ui {

class UIGeometry {
public:
    ElementListPtr<engine::Vector3> verts;
    ElementListPtr<engine::Vector2> uvs;
    ElementListPtr<engine::Color32> cols;
    ElementListPtr<engine::Vector3> mRtpVerts;

    bool hasVertices() const { return verts && verts->size > 0; }
    bool hasTransformed() const { return mRtpVerts && mRtpVerts->size > 0; }
    // Empties the lists (their buffers stay).
    void Clear();
    // Each missing list is pulled with a count of 0 (the widget was enabled).
    void EnsureLists();
    // Pulls all four lists for `vertexCount` elements.
    void Pull(int vertexCount);
    // Gives all four lists back and drops them (the widget was disabled or destroyed).
    void PushAll();
    // The positions, transformed by `widgetToPanel`, into mRtpVerts.
    void ApplyTransform(const engine::Matrix4x4& widgetToPanel);
};

} // namespace vor::ui
