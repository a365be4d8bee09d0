#pragma once
// BaseResLoader for the toolkit's texture, atlas-sprite and 2D-sprite widgets: loads textures,
// shaders, materials, sprite sets and atlas templates by file name, puts them on the widget
// and records each under the widget, so that loading into a slot releases what it held. The widget gets a copy of a
// loaded material; the loaded one is recorded. Batches start straight on this component and
// are not keyed by their source: two batches with one source both run to their end.
// Main thread only.

#include <string_view>

#include "platform/ui/UITextureWidgets.h"
#include "resources/BaseResLoader.h"

namespace vor {

class WidgetResLoader : public BaseResLoader {
public:
    using BaseResLoader::ClearMainTexture;
    using BaseResLoader::ClearMaterial;
    using BaseResLoader::ClearShader;
    using BaseResLoader::ClearTexture;
    using BaseResLoader::LoadMainTexture;
    using BaseResLoader::LoadMainTextureAsync;
    using BaseResLoader::LoadMaterial;
    using BaseResLoader::LoadMaterialAsync;
    using BaseResLoader::LoadShader;
    using BaseResLoader::LoadSprite;
    using BaseResLoader::LoadSpriteAsync;
    using BaseResLoader::LoadTexture;

    // True when a texture loaded; a missing one still empties the slot and the widget.
    bool LoadMainTexture(ui::UITexture* widget, std::string_view fileName);
    bool LoadMainTexture(ui::UI2DSprite* widget, std::string_view fileName);
    void ClearMainTexture(ui::UIBasicTexture* widget);
    // A texture property of the widget's material.
    bool LoadTexture(ui::UIBasicTexture* widget, std::string_view fileName, std::string_view matName);
    void ClearTexture(ui::UIBasicTexture* widget, std::string_view matName);
    bool LoadShader(ui::UIBasicTexture* widget, std::string_view fileName);
    void ClearShader(ui::UIBasicTexture* widget);
    // False while a material of another file is recorded for the widget.
    bool LoadMaterial(ui::UIBasicTexture* widget, std::string_view fileName);
    void ClearMaterial(ui::UITexture* widget);
    void ClearMaterial(ui::UI2DSprite* widget);
    // The first live sprite of that name in the set; the set is loaded every time.
    bool LoadSprite(ui::UI2DSprite* widget, std::string_view fileName, std::string_view spriteName);

    // The atlas sprite widget: the same slots as a texture widget's, without a shader.
    bool LoadMainTexture(ui::UISprite* widget, std::string_view fileName);
    void ClearMainTexture(ui::UISprite* widget);
    bool LoadTexture(ui::UISprite* widget, std::string_view fileName, std::string_view matName);
    void ClearTexture(ui::UISprite* widget, std::string_view matName);
    bool LoadMaterial(ui::UISprite* widget, std::string_view fileName);
    void ClearMaterial(ui::UISprite* widget);
    // Atlases come from atlas templates, which are what is recorded: under the widget, or
    // under the atlas's own id for a variable. A template without an atlas is released at once.
    bool LoadAltas(ui::UISprite* widget, std::string_view fileName);
    bool LoadAtlas(ui::UIAtlas*& atlas, std::string_view fileName);
    void ClearAtlas(ui::UIAtlas*& atlas);

    bool LoadMainTextureAsync(int start, int end, OnGetItem<ui::UITexture> onGetItem);
    bool LoadMainTextureAsync(int start, int end, OnGetItem<ui::UI2DSprite> onGetItem);
    bool LoadShaderAsync(int start, int end, OnGetItem<ui::UITexture> onGetItem);
    bool LoadShaderAsync(int start, int end, OnGetItem<ui::UI2DSprite> onGetItem);
    bool LoadMaterialAsync(int start, int end, OnGetItem<ui::UITexture> onGetItem);
    bool LoadMaterialAsync(int start, int end, OnGetItem<ui::UI2DSprite> onGetItem);
    bool LoadTextureAsync(int start, int end, OnGetItem1<ui::UITexture> onGetItem);
    bool LoadTextureAsync(int start, int end, OnGetItem1<ui::UI2DSprite> onGetItem);
    bool LoadSpriteAsync(int start, int end, OnGetItem1<ui::UI2DSprite> onGetItem);
    bool LoadMainTextureAsync(int start, int end, OnGetItem<ui::UISprite> onGetItem);
    bool LoadMaterialAsync(int start, int end, OnGetItem<ui::UISprite> onGetItem);
    bool LoadAltasAsync(int start, int end, OnGetItem<ui::UISprite> onGetItem);
    bool LoadTextureAsync(int start, int end, OnGetItem1<ui::UISprite> onGetItem);

private:
    // Shared by every widget kind with a main texture and a material of its own.
    template <class W> bool LoadMainTextureOn(W* widget, std::string_view fileName, bool intoMaterial);
    template <class W> void ClearMainTextureOn(W* widget);
    template <class W> bool LoadTextureOn(W* widget, std::string_view fileName, std::string_view matName);
    template <class W> void ClearTextureOn(W* widget, std::string_view matName);
    template <class W> bool LoadMaterialOn(W* widget, std::string_view fileName);
    template <class W> void ClearMaterialOn(W* widget, bool noneFirst);
    // The atlas template's atlas; a template without one is released and none is answered.
    static ui::UIAtlas* LoadAtlasTemplate(std::string_view fileName, engine::Prefab*& prefab);
    // Starts a batch routine on this component; false when it ended in its first step or
    // could not start.
    bool StartBatch(Routine routine);
};

} // namespace vor
