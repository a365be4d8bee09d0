#pragma once
// GalaxyBigMapPlane: the big map's plane. It parents planet objects under its item root,
// places them, switches a planet between its near look (full model, glow, level-of-detail
// switching) and its map look, tints its rings and reports clicks on the plane to Lua.

#include <string_view>
#include <tuple>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"

namespace vor {

class GalaxyBigMapPlane : public engine::MonoBehaviour {
public:
    using Point = std::tuple<float, float, float>;

    void SetObjPos(engine::GameObject* obj, float posX, float posY, float posZ, float scale, float light);
    void InitObject(engine::GameObject* obj, float light);
    void RestObject(engine::GameObject* obj);
    void SetMatType(engine::GameObject* obj, std::string_view matRes);
    // Two "RRGGBBAA" (or "RRGGBB") colours; the alpha of both is replaced by `alpha`.
    void SetAlpha(std::string_view hexColor1, std::string_view hexColor2, float alpha);
    void SetFarShow(engine::GameObject* obj, bool isShow);
    void ClearChildren();
    void SetRotato(float rx, float ry, float rz);
    Point TransformPoint(float px, float py, float pz);
    Point TransformPoint(engine::GameObject* obj);
    // The click on the plane, with the event's selected object.
    void OnClickSpace(engine::GameObject* selectedObject);

    engine::Transform* GridParent();

private:
    engine::Ref<engine::Transform> mGridParent;
};

} // namespace vor
