#pragma once
// UIWrapTable: a long vertical list of entries of different heights (message histories) inside
// a scroll view. Only the entries that meet the view are live objects, stacked top to bottom by
// their widgets' heights; entries that scroll out wait in a cache for reuse. Lua fills each
// entry through onInitializeItem (object, data index), can restart at the end of the data,
// follow new entries, and glide to the bottom over several frames.

#include <functional>
#include <vector>

#include "core/time/Routine.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Template.h"
#include "platform/engine/core/Transform.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWidget.h"

namespace vor {

// One live or cached entry of a UIWrapTable.
class Item {
public:
    ui::UIWidget* widget() const { return m_widget.get(); }
    // Also records the widget's pivot, once.
    void SetWidget(ui::UIWidget* widget);
    engine::Transform* transform() const { return m_gameObject ? m_gameObject->transform() : nullptr; }
    engine::GameObject* gameObject() const { return m_gameObject.get(); }
    void SetGameObject(engine::GameObject* go) { m_gameObject = go; }

    float height() const { return m_widget ? static_cast<float>(m_widget->height()) : 0.0f; }
    float width() const { return m_widget ? static_cast<float>(m_widget->width()) : 0.0f; }
    float halfWidth() const { return width() * 0.5f; }
    engine::Vector3 position() const;
    void SetPosition(engine::Vector3 value);
    float posX() const { return position().x; }
    float posY() const { return position().y; }
    engine::Vector2 pivot() const { return m_pivot; }
    float topPos() const { return posY() + height() * (1.0f - m_pivot.y); }
    float bottomPos() const { return posY() - height() * m_pivot.y; }

private:
    engine::Ref<ui::UIWidget> m_widget;
    engine::Ref<engine::GameObject> m_gameObject;
    engine::Vector2 m_pivot{0.5f, 0.5f};
    bool m_pivotSet = false;
};

class UIWrapTable : public engine::MonoBehaviour {
public:
    using OnInitializeItem = std::function<void(engine::GameObject* go, int index)>;

    OnInitializeItem onInitializeItem;
    const engine::Template* prefab = nullptr; // not owned
    int m_Count = 0;
    int m_FirstIndex = 0;
    std::vector<Item> m_ShowItems; // few: the view's entries and one on each side
    std::vector<Item> m_CacheItems;
    bool needMoveBottom = true;
    bool isMoveToBottom = false;
    bool isMoving = false;
    bool m_IsStart = false;

    int GetCount() const { return m_Count; }
    int GetFirstIndex() const { return m_FirstIndex; }
    int GetLastIndex() const { return m_FirstIndex + static_cast<int>(m_ShowItems.size()) - 1; }
    void HideContent();
    void ResetPosition();
    void ResetPosition(int count);
    void ClearShowItems();
    void Refresh(int count);
    void Add(int count, bool isFull, bool selfMsg);
    virtual void WrapContent();
    virtual void OnMove(ui::UIPanel* panel);

protected:
    void Update() override;
    virtual void UpdateItem(engine::GameObject* go, int index);

private:
    struct ViewRect {
        float xMin, yMin, xMax, yMax;
    };
    const ViewRect& View();
    Item* GetItem(int index);
    float MakeAndAddItem(int index, float edge, bool down);
    void CacheItem(std::size_t i);
    void FillDown(int index, const Item* below);
    void FillUp(int firstIndex, const Item* above);
    void RecycleAllShown();
    void StartGlide();
    void OnDragStarted();
    void OnStoppedMoving();
    Routine MoveToBottom();
    static int CountArgument(int count, const char* operation);

    engine::Ref<ui::UIPanel> mPanel;
    engine::Ref<ui::UIScrollView> mScroll;
    bool mHorizontal = false;
    bool m_updateOn = true;
    bool m_prefabReported = false;
    int m_glide = 0;
    Item m_fresh;
    ViewRect m_view{};
    int m_viewFrame = -1;
    engine::Vector2 m_viewClip{};
};

} // namespace vor
