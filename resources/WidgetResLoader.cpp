/*
 * Puts loaded resources on UI widgets and records what each widget holds, so that the reference
 * can be given back later. A single load checks the widget and the name, loads through
 * ResourceMgr, stores the result under the widget, a type and, for textures, a property name, and
 * then sets it on the widget. The matching clear drops the record under the same key and empties
 * the widget. Overloads for the widget classes forward to shared templates where the steps are the
 * same, and the batch methods wrap a single load in a coroutine.
 */
#include "resources/WidgetResLoader.h"

#include <memory>
#include <vector>

#include "core/time/HostCoroutineManager.h"
#include "resources/ResourceMgr.h"

namespace vor {
namespace {

// The cache type for the texture, shader and prefab loads below. The reference it adds goes to the
// record made by SetResource, or is given back by hand when no record is made, as in
// LoadAtlasTemplate.
constexpr auto kRef = ResourceCacheType::rctRefAdd;

ResourceMgr& Mgr() {
    return ResourceMgr::Instance();
}

} // namespace

// ---- single loads ----

template <class W> bool WidgetResLoader::LoadMainTextureOn(W* widget, std::string_view fileName, bool intoMaterial) {
    // False has two meanings for the widget. A dead widget or an empty name changes nothing, while
    // a name that fails to load replaces the current texture with null.
    VOR_HOOK(&WidgetResLoader::LoadMainTextureOn<W>, this, widget, fileName, intoMaterial);
    if (!Alive(widget) || fileName.empty()) {
        return false;
    }
    // Loaded before the slot lets go of its old one, so a reload never drops to no reference.
    engine::Texture* texture = Mgr().LoadTexture(fileName, kRef);
    // Recorded under _cMainTex, the key ClearMainTextureOn uses to find it again. LoadTexture
    // called with that same property name uses this record too.
    SetResource(widget, texture, &typeid(engine::Texture), _cMainTex, "");
    widget->SetMainTexture(texture);
    // The UITexture overload alone asks for this. A widget without a draw material still gets its
    // main texture and the load still counts as a success.
    if (intoMaterial) {
        if (engine::Material* mat = widget->drawMaterial()) {
            mat->SetMainTexture(texture);
        }
    }
    return texture != nullptr;
}

bool WidgetResLoader::LoadMainTexture(ui::UITexture* widget, std::string_view fileName) {
    // The method name is overloaded, so its address alone is ambiguous; the spelled-out signature
    // selects this overload.
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UITexture*, std::string_view), &WidgetResLoader::LoadMainTexture, this,
                widget, fileName);
    return LoadMainTextureOn(widget, fileName, true);
}

// Leaves the draw material alone, unlike the UITexture overload; only the widget's main texture
// changes.
bool WidgetResLoader::LoadMainTexture(ui::UI2DSprite* widget, std::string_view fileName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UI2DSprite*, std::string_view), &WidgetResLoader::LoadMainTexture, this,
                widget, fileName);
    return LoadMainTextureOn(widget, fileName, false);
}

bool WidgetResLoader::LoadMainTexture(ui::UISprite* widget, std::string_view fileName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UISprite*, std::string_view), &WidgetResLoader::LoadMainTexture, this,
                widget, fileName);
    return LoadMainTextureOn(widget, fileName, false);
}

template <class W> void WidgetResLoader::ClearMainTextureOn(W* widget) {
    VOR_HOOK(&WidgetResLoader::ClearMainTextureOn<W>, this, widget);
    if (!Alive(widget)) {
        return;
    }
    // This drops the record and empties the property on the draw material. The widget's own main
    // texture is set separately, so it needs the extra call after it.
    ClearTextureOn(widget, _cMainTex);
    widget->SetMainTexture(nullptr);
}

// One overload on the base class is enough for clearing. Loading has one for each widget class
// because they differ in whether the material is written.
void WidgetResLoader::ClearMainTexture(ui::UIBasicTexture* widget) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UIBasicTexture*), &WidgetResLoader::ClearMainTexture, this, widget);
    ClearMainTextureOn(widget);
}

void WidgetResLoader::ClearMainTexture(ui::UISprite* widget) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UISprite*), &WidgetResLoader::ClearMainTexture, this, widget);
    ClearMainTextureOn(widget);
}

template <class W> bool WidgetResLoader::LoadTextureOn(W* widget, std::string_view fileName, std::string_view matName) {
    VOR_HOOK(&WidgetResLoader::LoadTextureOn<W>, this, widget, fileName, matName);
    // The draw material is checked before the load, so no reference is taken for a texture that
    // has nowhere to go. A widget that needs a material must therefore get it before this call.
    if (!Alive(widget) || fileName.empty() || matName.empty() || widget->drawMaterial() == nullptr) {
        return false;
    }
    engine::Texture* texture = Mgr().LoadTexture(fileName, kRef);
    // The property name is part of the key, so textures under two different names on one widget
    // are recorded apart, and each is cleared by its own name.
    SetResource(widget, texture, &typeid(engine::Texture), matName, "");
    // A failed load writes null here, so the property is emptied rather than left on the earlier
    // texture.
    widget->drawMaterial()->SetTexture(matName, texture);
    return texture != nullptr;
}

bool WidgetResLoader::LoadTexture(ui::UIBasicTexture* widget, std::string_view fileName, std::string_view matName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UIBasicTexture*, std::string_view, std::string_view),
                &WidgetResLoader::LoadTexture, this, widget, fileName, matName);
    return LoadTextureOn(widget, fileName, matName);
}

bool WidgetResLoader::LoadTexture(ui::UISprite* widget, std::string_view fileName, std::string_view matName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UISprite*, std::string_view, std::string_view),
                &WidgetResLoader::LoadTexture, this, widget, fileName, matName);
    return LoadTextureOn(widget, fileName, matName);
}

// Needs no draw material, unlike LoadTextureOn: if the widget has lost its material since the
// load, the record is still dropped and only the property reset is skipped.
template <class W> void WidgetResLoader::ClearTextureOn(W* widget, std::string_view matName) {
    VOR_HOOK(&WidgetResLoader::ClearTextureOn<W>, this, widget, matName);
    if (!Alive(widget)) {
        return;
    }
    ClearResource(widget, &typeid(engine::Texture), matName);
    if (engine::Material* mat = widget->drawMaterial()) {
        mat->SetTexture(matName, nullptr);
    }
}

void WidgetResLoader::ClearTexture(ui::UIBasicTexture* widget, std::string_view matName) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UIBasicTexture*, std::string_view), &WidgetResLoader::ClearTexture, this,
                widget, matName);
    ClearTextureOn(widget, matName);
}

void WidgetResLoader::ClearTexture(ui::UISprite* widget, std::string_view matName) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UISprite*, std::string_view), &WidgetResLoader::ClearTexture, this, widget,
                matName);
    ClearTextureOn(widget, matName);
}

bool WidgetResLoader::LoadShader(ui::UIBasicTexture* widget, std::string_view fileName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UIBasicTexture*, std::string_view), &WidgetResLoader::LoadShader, this,
                widget, fileName);
    if (!Alive(widget) || fileName.empty()) {
        return false;
    }
    engine::Shader* shader = Mgr().LoadShader(fileName, kRef);
    // Recorded under the shader type, so loading or clearing a shader does not touch the widget's
    // texture records.
    SetResource(widget, shader, &typeid(engine::Shader), "", "");
    // Also reached with null after a failed load, which takes the earlier shader off the widget.
    widget->SetShader(shader);
    return shader != nullptr;
}

void WidgetResLoader::ClearShader(ui::UIBasicTexture* widget) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UIBasicTexture*), &WidgetResLoader::ClearShader, this, widget);
    if (!Alive(widget)) {
        return;
    }
    ClearResource(widget, &typeid(engine::Shader));
    widget->SetShader(nullptr);
}

// The result tells whether a material came out of SetMaterialResource, not whether the widget's
// draw material was replaced. mat stays null unless that call fills it in.
template <class W> bool WidgetResLoader::LoadMaterialOn(W* widget, std::string_view fileName) {
    VOR_HOOK(&WidgetResLoader::LoadMaterialOn<W>, this, widget, fileName);
    engine::Material* mat = nullptr;
    // Only the answer 2 replaces the draw material, and with a null mat it removes it. On other
    // answers the widget keeps its present copy, along with textures that LoadTextureOn or
    // LoadMainTextureOn wrote into it. Those writes are the reason for a copy per widget: made on
    // the loaded material, they would show on whatever else uses it.
    if (SetMaterialResource(widget, fileName, mat) == 2) {
        // The widget draws with its own copy; the record holds the loaded material.
        widget->SetDrawMaterial(mat != nullptr ? engine::Object::Adopt(std::make_unique<engine::Material>(*mat))
                                               : nullptr);
    }
    return mat != nullptr;
}

bool WidgetResLoader::LoadMaterial(ui::UIBasicTexture* widget, std::string_view fileName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UIBasicTexture*, std::string_view), &WidgetResLoader::LoadMaterial, this,
                widget, fileName);
    return LoadMaterialOn(widget, fileName);
}

bool WidgetResLoader::LoadMaterial(ui::UISprite* widget, std::string_view fileName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UISprite*, std::string_view), &WidgetResLoader::LoadMaterial, this, widget,
                fileName);
    return LoadMaterialOn(widget, fileName);
}

// With noneFirst the widget lets go of its draw material before the record is dropped; otherwise
// it keeps it until afterwards. Both ways end with no record and no draw material.
template <class W> void WidgetResLoader::ClearMaterialOn(W* widget, bool noneFirst) {
    VOR_HOOK(&WidgetResLoader::ClearMaterialOn<W>, this, widget, noneFirst);
    if (!Alive(widget)) {
        return;
    }
    if (noneFirst) {
        widget->SetDrawMaterial(nullptr);
    }
    ClearResource(widget, &typeid(engine::Material));
    widget->SetDrawMaterial(nullptr);
}

void WidgetResLoader::ClearMaterial(ui::UITexture* widget) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UITexture*), &WidgetResLoader::ClearMaterial, this, widget);
    ClearMaterialOn(widget, false);
}

// The one widget class that detaches its material before the record goes.
void WidgetResLoader::ClearMaterial(ui::UI2DSprite* widget) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UI2DSprite*), &WidgetResLoader::ClearMaterial, this, widget);
    ClearMaterialOn(widget, true);
}

void WidgetResLoader::ClearMaterial(ui::UISprite* widget) {
    VOR_HOOK_AS(void(WidgetResLoader::*)(ui::UISprite*), &WidgetResLoader::ClearMaterial, this, widget);
    ClearMaterialOn(widget, false);
}

// Loads the whole sprite list of the file and picks one by name. With sprites "a", "b" and "c" and
// spriteName "b", the loop stops at the second, shows it and records all three. If a name occurs
// twice, the first one wins.
bool WidgetResLoader::LoadSprite(ui::UI2DSprite* widget, std::string_view fileName, std::string_view spriteName) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(ui::UI2DSprite*, std::string_view, std::string_view),
                &WidgetResLoader::LoadSprite, this, widget, fileName, spriteName);
    if (!Alive(widget) || fileName.empty() || spriteName.empty()) {
        return false;
    }
    std::vector<engine::Object*> sprites = Mgr().LoadSprites(fileName);
    for (engine::Object* o : sprites) {
        auto* sprite = dynamic_cast<engine::Sprite*>(o);
        if (Alive(sprite) && sprite->name() == spriteName) {
            widget->SetSprite2D(sprite);
            // The whole list is recorded, not just the sprite shown, because LoadSprites handed
            // over all of them and they must be given back together.
            SetResources(widget, &sprites, &typeid(SpriteList), "", "");
            return true;
        }
    }
    // No sprite matched, so the list just loaded will not be recorded and has to be given back
    // here. The record of an earlier list is dropped as well.
    Mgr().DestroyObjects(&sprites, false);
    ClearResource(widget, &typeid(SpriteList));
    return false;
}

// ---- atlases ----

ui::UIAtlas* WidgetResLoader::LoadAtlasTemplate(std::string_view fileName, engine::Prefab*& prefab) {
    VOR_HOOK(&WidgetResLoader::LoadAtlasTemplate, fileName, prefab);
    // On success the caller receives this reference through prefab and must record it. The atlas
    // is a component of the prefab, so the prefab is what has to be held, not the atlas.
    prefab = Mgr().LoadPrefab(fileName, kRef);
    if (prefab == nullptr) {
        return nullptr;
    }
    if (ui::UIAtlas* atlas = prefab->GetComponent<ui::UIAtlas>()) {
        return atlas;
    }
    // The prefab loaded but carries no atlas. Its reference is given back and the pointer reset,
    // so a null return comes with a null prefab and leaves the caller nothing to release.
    Mgr().DestroyObject(prefab, false);
    prefab = nullptr;
    return nullptr;
}

// An empty name leaves the widget's atlas as it is, but a file that fails to load, or has no atlas
// in it, takes the atlas off the widget.
bool WidgetResLoader::LoadAltas(ui::UISprite* widget, std::string_view fileName) {
    VOR_HOOK(&WidgetResLoader::LoadAltas, this, widget, fileName);
    if (!Alive(widget) || fileName.empty()) {
        return false;
    }
    engine::Prefab* prefab = nullptr;
    if (ui::UIAtlas* atlas = LoadAtlasTemplate(fileName, prefab)) {
        // The prefab is stored under the atlas type, and the clear below uses that same type to
        // find it.
        SetResource(widget, prefab, &typeid(ui::UIAtlas), "", "");
        widget->SetAtlas(atlas);
        return true;
    }
    ClearResource(widget, &typeid(ui::UIAtlas));
    widget->SetAtlas(nullptr);
    return false;
}

// Loads an atlas that belongs to a caller's variable instead of a widget. Pass the variable
// initialised, as null or as an atlas from an earlier call, because its old value is read and
// released first.
bool WidgetResLoader::LoadAtlas(ui::UIAtlas*& atlas, std::string_view fileName) {
    VOR_HOOK(&WidgetResLoader::LoadAtlas, this, atlas, fileName);
    if (fileName.empty()) {
        return false;
    }
    // The old atlas goes before the new load starts, so after a failed load the variable is null
    // and does not fall back to the old atlas. An empty name has returned before this and keeps
    // it.
    ClearAtlas(atlas);
    engine::Prefab* prefab = nullptr;
    atlas = LoadAtlasTemplate(fileName, prefab);
    if (atlas == nullptr) {
        return false;
    }
    // With no widget to key on, the record is filed under the atlas's own instance id, which
    // ClearAtlas reads back from the atlas.
    SetResource(atlas->GetInstanceID(), prefab, &typeid(ui::UIAtlas), "", "");
    return true;
}

void WidgetResLoader::ClearAtlas(ui::UIAtlas*& atlas) {
    VOR_HOOK(&WidgetResLoader::ClearAtlas, this, atlas);
    if (atlas == nullptr) {
        return;
    }
    // The id can be asked only of a living atlas; for a dead one just the caller's pointer is
    // reset.
    if (Alive(atlas)) {
        DestroyResource(atlas->GetInstanceID(), &typeid(ui::UIAtlas));
    }
    atlas = nullptr;
}

// ---- batches ----

bool WidgetResLoader::StartBatch(Routine routine) {
    VOR_HOOK(&WidgetResLoader::StartBatch, this, std::move(routine));
    // An empty routine is refused without being started, and an id of 0 counts as not started.
    // True means that the batch is under way, not that its items loaded; results of the single
    // loads are not part of this answer.
    return routine && HostCoroutineManager::StartCoroutine(this, std::move(routine)) != 0;
}

// The batch methods from here on share one shape: a lambda picks the single load, LoadAsync builds
// a routine over start, end and the caller's item callback, and StartBatch runs it.
bool WidgetResLoader::LoadMainTextureAsync(int start, int end, OnGetItem<ui::UITexture> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UITexture>), &WidgetResLoader::LoadMainTextureAsync,
                this, start, end, onGetItem);
    // The lambda keeps a bare this, so the loader must outlive the routine. The parameter type of
    // w selects the LoadMainTexture overload, here the one that also writes into the material.
    auto load = [this](ui::UITexture* w, std::string_view f) { return LoadMainTexture(w, f); };
    return StartBatch(LoadAsync<ui::UITexture>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadMainTextureAsync(int start, int end, OnGetItem<ui::UI2DSprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UI2DSprite>), &WidgetResLoader::LoadMainTextureAsync,
                this, start, end, onGetItem);
    auto load = [this](ui::UI2DSprite* w, std::string_view f) { return LoadMainTexture(w, f); };
    return StartBatch(LoadAsync<ui::UI2DSprite>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadShaderAsync(int start, int end, OnGetItem<ui::UITexture> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UITexture>), &WidgetResLoader::LoadShaderAsync, this,
                start, end, onGetItem);
    // LoadShader takes the base class, so this batch and the UI2DSprite one end in the same single
    // load and differ only in the type the callback hands out.
    auto load = [this](ui::UITexture* w, std::string_view f) { return LoadShader(w, f); };
    return StartBatch(LoadAsync<ui::UITexture>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadShaderAsync(int start, int end, OnGetItem<ui::UI2DSprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UI2DSprite>), &WidgetResLoader::LoadShaderAsync, this,
                start, end, onGetItem);
    auto load = [this](ui::UI2DSprite* w, std::string_view f) { return LoadShader(w, f); };
    return StartBatch(LoadAsync<ui::UI2DSprite>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadMaterialAsync(int start, int end, OnGetItem<ui::UITexture> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UITexture>), &WidgetResLoader::LoadMaterialAsync, this,
                start, end, onGetItem);
    // Each item that gets a new material gets its own copy through LoadMaterialOn, even when
    // several items name the same file.
    auto load = [this](ui::UITexture* w, std::string_view f) { return LoadMaterial(w, f); };
    return StartBatch(LoadAsync<ui::UITexture>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadMaterialAsync(int start, int end, OnGetItem<ui::UI2DSprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UI2DSprite>), &WidgetResLoader::LoadMaterialAsync,
                this, start, end, onGetItem);
    auto load = [this](ui::UI2DSprite* w, std::string_view f) { return LoadMaterial(w, f); };
    return StartBatch(LoadAsync<ui::UI2DSprite>(start, end, std::move(onGetItem), load, 0.0f));
}

// OnGetItem1 batches carry a second string for each item, here the material property that receives
// the texture.
bool WidgetResLoader::LoadTextureAsync(int start, int end, OnGetItem1<ui::UITexture> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem1<ui::UITexture>), &WidgetResLoader::LoadTextureAsync, this,
                start, end, onGetItem);
    auto load = [this](ui::UITexture* w, std::string_view f, std::string_view m) { return LoadTexture(w, f, m); };
    return StartBatch(LoadAsync<ui::UITexture>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadTextureAsync(int start, int end, OnGetItem1<ui::UI2DSprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem1<ui::UI2DSprite>), &WidgetResLoader::LoadTextureAsync,
                this, start, end, onGetItem);
    // An item whose widget has no draw material yet is turned down by LoadTextureOn, so a material
    // batch for the same widgets has to have reached them first.
    auto load = [this](ui::UI2DSprite* w, std::string_view f, std::string_view m) { return LoadTexture(w, f, m); };
    return StartBatch(LoadAsync<ui::UI2DSprite>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadSpriteAsync(int start, int end, OnGetItem1<ui::UI2DSprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem1<ui::UI2DSprite>), &WidgetResLoader::LoadSpriteAsync, this,
                start, end, onGetItem);
    // The second string is a sprite name here, not a material property. Items that name the same
    // file still go through LoadSprite one by one, each recording the full list for its own
    // widget.
    auto load = [this](ui::UI2DSprite* w, std::string_view f, std::string_view s) { return LoadSprite(w, f, s); };
    return StartBatch(LoadAsync<ui::UI2DSprite>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadMainTextureAsync(int start, int end, OnGetItem<ui::UISprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UISprite>), &WidgetResLoader::LoadMainTextureAsync,
                this, start, end, onGetItem);
    // This overload sets only the widget's main texture, as for UI2DSprite.
    auto load = [this](ui::UISprite* w, std::string_view f) { return LoadMainTexture(w, f); };
    return StartBatch(LoadAsync<ui::UISprite>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadMaterialAsync(int start, int end, OnGetItem<ui::UISprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem<ui::UISprite>), &WidgetResLoader::LoadMaterialAsync, this,
                start, end, onGetItem);
    auto load = [this](ui::UISprite* w, std::string_view f) { return LoadMaterial(w, f); };
    return StartBatch(LoadAsync<ui::UISprite>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadAltasAsync(int start, int end, OnGetItem<ui::UISprite> onGetItem) {
    VOR_HOOK(&WidgetResLoader::LoadAltasAsync, this, start, end, onGetItem);
    // Items go through LoadAltas, so one whose file has no atlas ends with its widget's atlas
    // cleared.
    auto load = [this](ui::UISprite* w, std::string_view f) { return LoadAltas(w, f); };
    return StartBatch(LoadAsync<ui::UISprite>(start, end, std::move(onGetItem), load, 0.0f));
}

bool WidgetResLoader::LoadTextureAsync(int start, int end, OnGetItem1<ui::UISprite> onGetItem) {
    VOR_HOOK_AS(bool(WidgetResLoader::*)(int, int, OnGetItem1<ui::UISprite>), &WidgetResLoader::LoadTextureAsync, this,
                start, end, onGetItem);
    // m is the material property, and it also becomes part of the record's key, so ClearTexture
    // needs the same name to undo an item.
    auto load = [this](ui::UISprite* w, std::string_view f, std::string_view m) { return LoadTexture(w, f, m); };
    return StartBatch(LoadAsync<ui::UISprite>(start, end, std::move(onGetItem), load, 0.0f));
}

} // namespace vor
