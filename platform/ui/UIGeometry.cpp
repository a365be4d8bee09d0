/*
 * Manages the four lists of one widget's geometry, borrowing them from the current UIAllocator and
 * returning them there. ApplyTransform derives the panel-space positions from verts, and
 * UIPanel::Refill then copies them out together with uvs and cols.
 */
#include "platform/ui/UIGeometry.h"

#include "platform/ui/UIAllocator.h"

namespace vor::ui {

void UIGeometry::Clear() {
    // These two share an element type and fit one loop; the other lists differ and are cleared
    // singly.
    for (auto* list : {verts.get(), mRtpVerts.get()}) {
        if (list) {
            list->Clear();
        }
    }
    if (uvs) {
        uvs->Clear();
    }
    if (cols) {
        cols->Clear();
    }
}

void UIGeometry::EnsureLists() {
    UIAllocator& a = UIAllocator::Current();
    if (!verts) {
        a.Pull(0, verts);
    }
    if (!uvs) {
        a.Pull(0, uvs);
    }
    if (!cols) {
        a.Pull(0, cols);
    }
    if (!mRtpVerts) {
        a.Pull(0, mRtpVerts);
    }
}

void UIGeometry::Pull(int vertexCount) {
    UIAllocator& a = UIAllocator::Current();
    a.Pull(vertexCount, verts);
    a.Pull(vertexCount, mRtpVerts);
    a.Pull(vertexCount, uvs);
    a.Pull(vertexCount, cols);
}

void UIGeometry::PushAll() {
    UIAllocator& a = UIAllocator::Current();
    a.Push(verts);
    a.Push(uvs);
    a.Push(cols);
    a.Push(mRtpVerts);
}

void UIGeometry::ApplyTransform(const engine::Matrix4x4& widgetToPanel) {
    // Cleared before the early return, so a widget that lost its vertices also reports
    // hasTransformed() as false.
    if (mRtpVerts) {
        mRtpVerts->Clear();
    }
    if (!hasVertices()) {
        return;
    }
    UIAllocator::Current().Pull(verts->size, mRtpVerts);
    for (int i = 0; i < verts->size; ++i) {
        // Adding in source order keeps entry i matched with uvs and cols, which the panel reads by
        // the same index.
        mRtpVerts->Add(widgetToPanel.MultiplyPoint((*verts)[i]));
    }
}

} // namespace vor::ui
