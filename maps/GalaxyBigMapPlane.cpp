/*
 * Places planet objects under the "ItemRoot" child and changes their look through fixed child
 * paths such as "Normal/Glow" and "Normal/Planet_LOD". SetObjPos parents and positions an object,
 * then hands it to InitObject for the map look; RestObject later turns level-of-detail switching
 * back on and resets the light. Child objects or components that are absent are skipped silently,
 * so objects lacking some parts can pass through. Placement, clearing and point conversion share
 * the root cached by GridParent.
 */
#include "maps/GalaxyBigMapPlane.h"

#include <cctype>
#include <string>

#include "battle/view/ShaderAnimators.h"
#include "maps/J5BillBoard.h"
#include "maps/MapsChecks.h"
#include "net/NetworkHost.h"
#include "platform/engine/core/Transform.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/rendering/LODGroup.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"
#include "resources/facade/ResourcesManager.h"

namespace vor {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using PlanetShader = Custom_Environment_Planet_Illum_Rim_Glow_PointLight;

namespace {
// Accepts a null object and returns null for it or for an unknown path, so callers can chain the
// result into SetActive or a null test.
GameObject* Child(GameObject* obj, std::string_view path) {
    Transform* t = obj != nullptr ? obj->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

void SetIntensity(GameObject* obj, std::string_view path, float light) {
    if (GameObject* model = Child(obj, path)) {
        if (auto* shader = model->GetComponent<PlanetShader>()) {
            // The property is found by name, so this spelling has to match the shader's letter for
            // letter.
            shader->settings.SetFloat("_Indensity", light);
        }
    }
}

void ForgetCamera(GameObject* obj) {
    if (GameObject* glow = Child(obj, "Normal/Glow")) {
        if (auto* board = glow->GetComponent<J5BillBoard>()) {
            board->ClearRefrenceCamera();
        }
    }
}

void SetActive(GameObject* go, bool active) {
    if (go != nullptr) {
        go->SetActive(active);
    }
}

// Six or eight hexadecimal digits; nothing else parses.
bool ParseHex(std::string_view hex, engine::Color& color) {
    // The HTML parser also takes short forms such as "#F80", which this length test keeps out.
    // "FF8800" goes on as "#FF8800"; "F80" and "FF880G" return false and leave the colour
    // untouched.
    if (hex.size() != 6 && hex.size() != 8) {
        return false;
    }
    for (char c : hex) {
        // The cast matters because isxdigit is undefined for negative values, which a plain char
        // above 127 can have.
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return engine::ColorUtility::TryParseHtmlString("#" + std::string(hex), color);
}
} // namespace

Transform* GalaxyBigMapPlane::GridParent() {
    VOR_HOOK(&GalaxyBigMapPlane::GridParent, this);
    // Looked up again while nothing is cached; the result is null if the plane has no such child.
    if (!mGridParent) {
        mGridParent = transform()->Find("ItemRoot");
    }
    return mGridParent.get();
}

void GalaxyBigMapPlane::SetObjPos(GameObject* obj, float posX, float posY, float posZ, float scale, float light) {
    VOR_HOOK(&GalaxyBigMapPlane::SetObjPos, this, obj, posX, posY, posZ, scale, light);
    VOR_FAIL_NULL(obj);
    // Position and scale are packed into one vector for a single check, made before the object is
    // touched.
    VOR_FAIL_COND(!maps::Finite(engine::Vector4{posX, posY, posZ, scale}), "the placement is not finite");
    Transform* t = obj->transform();
    // Parenting comes first because the scale, position and angles below are relative to the new
    // parent. They overwrite whatever local placement the object had, so posX = 5 means 5 units
    // along the root's x axis.
    t->SetParent(GridParent(), true);
    t->SetLocalScale({scale, scale, scale});
    t->SetLocalPosition({posX, posY, posZ});
    t->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    InitObject(obj, light);
}

void GalaxyBigMapPlane::InitObject(GameObject* obj, float light) {
    VOR_HOOK(&GalaxyBigMapPlane::InitObject, this, obj, light);
    VOR_FAIL_NULL(obj);
    if (GameObject* glow = Child(obj, "Normal/Glow")) {
        // The glow's camera reference and rotation are reset together, so no earlier turn carries
        // over into the map look.
        ForgetCamera(obj);
        glow->transform()->SetLocalRotation(engine::Quaternion::identity());
    }
    if (auto* lod = obj->GetComponent<engine::LODGroup>()) {
        // An active group would go on choosing between the models; it is switched off so that
        // hiding Planet_LOD below stays in force.
        lod->enabled = false;
    }
    // A light of 0 or less means keep the current intensity.
    if (light > 0.0f) {
        SetIntensity(obj, "Normal/Planet", light);
        SetIntensity(obj, "Normal/Planet_LOD", light);
    }
    SetActive(Child(obj, "Normal/Planet_LOD"), false);
}

void GalaxyBigMapPlane::RestObject(GameObject* obj) {
    VOR_HOOK(&GalaxyBigMapPlane::RestObject, this, obj);
    VOR_FAIL_NULL(obj);
    ForgetCamera(obj);
    // SetFarShow may have hidden this part, so it is shown again.
    SetActive(Child(obj, "Normal/Glow/Planet_Glow"), true);
    if (auto* lod = obj->GetComponent<engine::LODGroup>()) {
        lod->enabled = true;
    }
    // The intensity returns to a fixed 8, not to a remembered value: a planet lit with 3 by
    // InitObject leaves here at 8.
    SetIntensity(obj, "Normal/Planet", 8.0f);
    SetIntensity(obj, "Normal/Planet_LOD", 8.0f);
    SetActive(Child(obj, "Normal/Planet_LOD"), true);
}

void GalaxyBigMapPlane::SetMatType(GameObject* obj, std::string_view matRes) {
    VOR_HOOK(&GalaxyBigMapPlane::SetMatType, this, obj, matRes);
    // Only the Planet_LOD model gets the material; a null object or one without that child is
    // ignored.
    if (GameObject* lod = Child(obj, "Normal/Planet_LOD")) {
        ResourcesManager::Instance().SetRenderMaterial(matRes, lod, false);
    }
}

void GalaxyBigMapPlane::SetAlpha(std::string_view hexColor1, std::string_view hexColor2, float alpha) {
    VOR_HOOK(&GalaxyBigMapPlane::SetAlpha, this, hexColor1, hexColor2, alpha);
    VOR_FAIL_COND(!maps::Finite(alpha), "the alpha is not finite");
    static const int kTint = engine::Shader::PropertyToID("_TintColor");
    const std::string_view rings[2] = {"Map0013b_09_quan", "Map0013b_09_quan02"};
    const std::string_view colours[2] = {hexColor1, hexColor2};
    for (int i = 0; i < 2; ++i) {
        engine::Color c;
        if (!ParseHex(colours[i], c)) {
            VOR_ERROR("'" + std::string(colours[i]) + "' is not a hex colour");
            // Each ring stands alone: a bad first colour is logged and the second ring is still
            // tinted.
            continue;
        }
        GameObject* ring = Child(gameObject(), rings[i]);
        engine::Renderer* renderer = ring != nullptr ? ring->GetComponent<engine::Renderer>() : nullptr;
        if (renderer == nullptr) {
            continue;
        }
        engine::MaterialPropertyBlock block;
        // SetPropertyBlock replaces the whole block, so the existing one is read first to keep its
        // other overrides. The alpha digits of the colour are dropped: "FF000080" with alpha 0.5
        // gives (1, 0, 0, 0.5).
        renderer->GetPropertyBlock(block);
        block.SetColor(kTint, {c.r, c.g, c.b, alpha});
        renderer->SetPropertyBlock(block);
    }
}

void GalaxyBigMapPlane::SetFarShow(GameObject* obj, bool isShow) {
    VOR_HOOK(&GalaxyBigMapPlane::SetFarShow, this, obj, isShow);
    SetActive(Child(obj, "Normal/Glow/Planet_Glow"), isShow);
}

void GalaxyBigMapPlane::ClearChildren() {
    VOR_HOOK(&GalaxyBigMapPlane::ClearChildren, this);
    Transform* root = GridParent();
    if (root == nullptr) {
        return;
    }
    // Counting down keeps the remaining indices valid even if a child leaves the list as it is
    // destroyed.
    for (int i = root->childCount() - 1; i >= 0; --i) {
        engine::Object::Destroy(root->GetChild(i)->gameObject());
    }
}

void GalaxyBigMapPlane::SetRotato(float rx, float ry, float rz) {
    VOR_HOOK(&GalaxyBigMapPlane::SetRotato, this, rx, ry, rz);
    VOR_FAIL_COND(!maps::Finite(Vector3{rx, ry, rz}), "the angles are not finite");
    // The turn is added to the current rotation: two calls with (0, 10, 0) turn the plane by 20
    // degrees.
    transform()->Rotate(Vector3{rx, ry, rz}, engine::Space::Self);
}

GalaxyBigMapPlane::Point GalaxyBigMapPlane::TransformPoint(float px, float py, float pz) {
    VOR_HOOK_AS(Point (GalaxyBigMapPlane::*)(float, float, float), &GalaxyBigMapPlane::TransformPoint, this, px, py,
                pz);
    Transform* root = GridParent();
    // Without a root the point comes back unchanged.
    const Vector3 p = root != nullptr ? root->TransformPoint({px, py, pz}) : Vector3{px, py, pz};
    return {p.x, p.y, p.z};
}

GalaxyBigMapPlane::Point GalaxyBigMapPlane::TransformPoint(GameObject* obj) {
    VOR_HOOK_AS(Point (GalaxyBigMapPlane::*)(GameObject*), &GalaxyBigMapPlane::TransformPoint, this, obj);
    VOR_FAIL_NULL_V(obj, Point{});
    // The local position is read as a point in the root's space, so the result is the object's
    // world position only if it sits directly under the root, as SetObjPos leaves it.
    const Vector3 local = obj->transform()->localPosition();
    return TransformPoint(local.x, local.y, local.z);
}

void GalaxyBigMapPlane::OnClickSpace(GameObject* selectedObject) {
    VOR_HOOK(&GalaxyBigMapPlane::OnClickSpace, this, selectedObject);
    log::Error(" OnClickSpace ");
    Network::NetworkHost::CallMethod("GalaxyCtrl", "OnClickSpace", {ResourcesManager::WrapForLua(selectedObject)});
}

} // namespace vor
