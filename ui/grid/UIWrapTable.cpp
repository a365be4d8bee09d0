/*
 * Shows a long list of entries of varying height through a small set of reused objects. Update
 * finds the panel and scroll view once and hooks their events; from then on each clip move runs
 * WrapContent, which pools entries outside the view and fills the gaps at both ends. m_ShowItems
 * runs from top to bottom without gaps, and m_FirstIndex is the list index of its front entry, so
 * the two must change together. New counts arrive through ResetPosition, Refresh or Add, and
 * StartGlide carries the view down to the last entry.
 */
#include "ui/grid/UIWrapTable.h"

#include <string>

#include "core/time/HostCoroutineManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "platform/log/Log.h"

namespace vor {

void Item::SetWidget(ui::UIWidget* widget) {
    VOR_HOOK(&Item::SetWidget, this, widget);
    m_widget = widget;
    // The pivot is taken from the first widget only; later widgets leave it alone.
    if (widget != nullptr && !m_pivotSet) {
        m_pivot = widget->pivotOffset;
        m_pivotSet = true;
    }
}

engine::Vector3 Item::position() const {
    VOR_HOOK_AS(engine::Vector3(Item::*)() const, &Item::position, this);
    const engine::Transform* t = transform();
    return t ? t->localPosition() : engine::Vector3{};
}

void Item::SetPosition(engine::Vector3 value) {
    VOR_HOOK(&Item::SetPosition, this, value);
    if (engine::Transform* t = transform()) {
        t->SetLocalPosition(value);
    }
}

int UIWrapTable::CountArgument(int count, const char* operation) {
    VOR_HOOK(&UIWrapTable::CountArgument, count, operation);
    if (count >= 0) {
        return count;
    }
    log::ErrorAt(operation, "count " + std::to_string(count) + " is negative; 0 is used");
    return 0;
}

// The rectangle is in this table's own space, so it compares directly with the local positions of
// the entries. Callers that fill entries copy it, since a listener running meanwhile could refresh
// the cached one.
const UIWrapTable::ViewRect& UIWrapTable::View() {
    VOR_HOOK(&UIWrapTable::View, this);
    // Once a frame, and again whenever the clip region moved within it.
    const int frame = engine::Time::frameCount();
    const engine::Vector2 clip = mPanel ? mPanel->clipOffset() : engine::Vector2{};
    if (frame == m_viewFrame && clip == m_viewClip) {
        return m_view;
    }
    m_viewFrame = frame;
    m_viewClip = clip;
    // Without a panel the view has no height, so a fill makes no entries.
    if (!mPanel) {
        m_view = {};
        return m_view;
    }
    const auto world = mPanel->worldCorners();
    const engine::Vector3 c0 = transform()->InverseTransformPoint(world[0]);
    const engine::Vector3 c2 = transform()->InverseTransformPoint(world[2]);
    m_view = {c0.x, c0.y, c2.x, c2.y};
    return m_view;
}

void UIWrapTable::Update() {
    VOR_HOOK(&UIWrapTable::Update, this);
    // The set-up runs once: the flag is dropped at once, and m_IsStart blocks any second pass.
    if (!m_updateOn) {
        return;
    }
    m_updateOn = false;
    if (m_IsStart) {
        return;
    }
    mPanel = engine::Ref<ui::UIPanel>(GetComponentInParent<ui::UIPanel>());
    mScroll = engine::Ref<ui::UIScrollView>(mPanel ? mPanel->GetComponent<ui::UIScrollView>() : nullptr);
    mHorizontal = mScroll && mScroll->movement == ui::UIScrollView::Movement::Horizontal;
    m_IsStart = true;
    WrapContent();
    if (mScroll) {
        const engine::Ref<UIWrapTable> self(this);
        // These assignments replace whatever handlers were set before; they do not add to them.
        mPanel->onClipMove = [self](ui::UIPanel* panel) {
            if (self) {
                self->OnMove(panel);
            }
        };
        mScroll->onDragStarted = [self] {
            if (self) {
                self->OnDragStarted();
            }
        };
        mScroll->onDragFinished = [] {};
        mScroll->onStoppedMoving = [self] {
            if (self) {
                self->OnStoppedMoving();
            }
        };
    }
}

// The content stays invisible until a glide ends, or until ResetPosition with a count finds
// nothing to scroll.
void UIWrapTable::HideContent() {
    VOR_HOOK(&UIWrapTable::HideContent, this);
    if (mScroll && mScroll->panel()) {
        mScroll->panel()->alpha = 0.0f;
    }
}

void UIWrapTable::UpdateItem(engine::GameObject* go, int index) {
    VOR_HOOK(&UIWrapTable::UpdateItem, this, go, index);
    if (onInitializeItem) {
        onInitializeItem(go, index);
    }
}

// The result points at m_fresh, which the next call overwrites, so the caller must copy it first.
Item* UIWrapTable::GetItem(int index) {
    VOR_HOOK(&UIWrapTable::GetItem, this, index);
    if (!m_CacheItems.empty()) {
        // The entry that has waited longest in the pool is reused first.
        m_fresh = m_CacheItems.front();
        m_CacheItems.erase(m_CacheItems.begin());
    } else {
        if (prefab == nullptr) {
            // Each fill would come through here again, so the error is logged just once.
            if (!m_prefabReported) {
                m_prefabReported = true;
                log::ErrorAt("UIWrapTable.GetItem", "no prefab to make entries from");
            }
            return nullptr;
        }
        engine::GameObject* go = engine::Object::Instantiate(*prefab, transform());
        if (go == nullptr) {
            return nullptr;
        }
        engine::Transform* t = go->transform();
        t->SetLocalPosition({});
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        go->SetLayer(gameObject()->layer());
        m_fresh = Item();
        m_fresh.SetGameObject(go);
        m_fresh.SetWidget(go->GetComponent<ui::UIWidget>());
        go->SetActive(true);
    }
    engine::GameObject* go = m_fresh.gameObject();
    if (go == nullptr) {
        return nullptr;
    }
    if (!go->activeSelf()) {
        go->SetActive(true);
    }
    // The longest 32-bit value, -2147483648, needs 12 characters with its terminator, so the
    // buffer is large enough.
    char name[16];
    const int n = std::snprintf(name, sizeof name, "%d", index);
    go->SetName(std::string_view(name, static_cast<std::size_t>(n)));
    UpdateItem(go, index);
    return &m_fresh;
}

// Returns the height of the new entry, or -1 when none could be made; the fill loops stop on a
// negative value.
float UIWrapTable::MakeAndAddItem(int index, float edge, bool down) {
    VOR_HOOK(&UIWrapTable::MakeAndAddItem, this, index, edge, down);
    Item* made = GetItem(index);
    if (made == nullptr) {
        return -1.0f;
    }
    Item& item = down ? m_ShowItems.emplace_back(*made) : *m_ShowItems.insert(m_ShowItems.begin(), *made);
    // The height is asked for after GetItem has run the listener, which may have changed the
    // content.
    const float h = item.height();
    const float p = item.pivot().y;
    // Top on the edge going down, bottom on it going up.
    const float y = down ? edge - h * (1.0f - p) : edge + h * p;
    item.SetPosition({0.0f, y, 0.0f});
    return h;
}

void UIWrapTable::CacheItem(std::size_t i) {
    VOR_HOOK(&UIWrapTable::CacheItem, this, i);
    // The object is pooled as it is, still active; a caller that needs it hidden must deactivate
    // it first.
    m_CacheItems.push_back(m_ShowItems[i]);
    m_ShowItems.erase(m_ShowItems.begin() + static_cast<std::ptrdiff_t>(i));
}

void UIWrapTable::FillDown(int index, const Item* below) {
    VOR_HOOK(&UIWrapTable::FillDown, this, index, below);
    const ViewRect view = View();
    float edge = below ? below->bottomPos() : view.yMax;
    // In a view from 0 down to -300 with entries 100 high, the edge goes 0, -100, -200 and stops
    // at -300 after three entries. The count also ends the loop when entries have no height.
    while (view.yMin < edge && index < m_Count) {
        const float h = MakeAndAddItem(index, edge, true);
        if (h < 0.0f) {
            break;
        }
        ++index;
        edge -= h;
    }
    // The content has changed, so the scroll view must measure its bounds again.
    if (mScroll) {
        mScroll->InvalidateBounds();
    }
}

void UIWrapTable::FillUp(int firstIndex, const Item* above) {
    VOR_HOOK(&UIWrapTable::FillUp, this, firstIndex, above);
    const ViewRect view = View();
    float edge = above ? above->topPos() : view.yMin;
    for (int index = firstIndex - 1; view.yMax > edge && index >= 0; --index) {
        const float h = MakeAndAddItem(index, edge, false);
        if (h < 0.0f) {
            break;
        }
        // Each entry put in front lowers the first index, which keeps it matched to the front of
        // m_ShowItems.
        --m_FirstIndex;
        edge += h;
    }
}

void UIWrapTable::WrapContent() {
    VOR_HOOK(&UIWrapTable::WrapContent, this);
    const ViewRect view = View();
    if (m_ShowItems.empty()) {
        FillDown(m_FirstIndex, nullptr);
        return;
    }
    // Top entries are pooled only while entries remain below the last shown one. One test is
    // enough, because each pass raises the first index and shortens the list by one, leaving their
    // sum unchanged.
    if (m_FirstIndex + static_cast<int>(m_ShowItems.size()) < m_Count) {
        while (!m_ShowItems.empty() && m_ShowItems.front().bottomPos() >= view.yMax) {
            CacheItem(0);
            ++m_FirstIndex;
        }
    }
    // Bottom entries are pooled only when there are earlier ones to bring in; this loop never
    // changes the first index.
    if (m_FirstIndex > 0) {
        while (!m_ShowItems.empty() && m_ShowItems.back().topPos() <= view.yMin) {
            CacheItem(m_ShowItems.size() - 1);
        }
    }
    if (m_ShowItems.empty()) {
        // A jump longer than the view: one fill from the first index at the view's top.
        FillDown(m_FirstIndex, nullptr);
        return;
    }
    // All four values are copied before filling, because FillUp inserts at the front and lowers
    // m_FirstIndex. With first 5 and 4 shown, FillUp starts at 4 and FillDown at 9.
    const int first = m_FirstIndex;
    const int n = static_cast<int>(m_ShowItems.size());
    const Item top = m_ShowItems.front();
    const Item bottom = m_ShowItems.back();
    FillUp(first, &top);
    FillDown(first + n, &bottom);
}

void UIWrapTable::OnMove(ui::UIPanel* panel) {
    VOR_HOOK(&UIWrapTable::OnMove, this, panel);
    // Before the set-up there is no panel to measure against.
    if (m_IsStart) {
        WrapContent();
    }
}

void UIWrapTable::RecycleAllShown() {
    VOR_HOOK(&UIWrapTable::RecycleAllShown, this);
    while (!m_ShowItems.empty()) {
        const std::size_t last = m_ShowItems.size() - 1;
        if (engine::GameObject* go = m_ShowItems[last].gameObject()) {
            // Deactivated before pooling, so an entry that is not reused does not stay on screen.
            go->SetActive(false);
            CacheItem(last);
        } else {
            // The object was destroyed elsewhere, so there is nothing to reuse.
            m_ShowItems.pop_back();
        }
    }
}

void UIWrapTable::ResetPosition() {
    VOR_HOOK_AS(void(UIWrapTable::*)(), &UIWrapTable::ResetPosition, this);
    if (!m_IsStart) {
        return;
    }
    RecycleAllShown();
    // Starts near the end: a count of 20 starts at 13, and a count of 5 starts at 0.
    m_FirstIndex = m_Count < 7 ? 0 : m_Count - 7;
    if (mScroll) {
        // The scroll view goes back first, so that the wrap below measures the view in its new
        // place.
        mScroll->ResetPosition();
    }
    WrapContent();
}

void UIWrapTable::ResetPosition(int count) {
    VOR_HOOK_AS(void(UIWrapTable::*)(int), &UIWrapTable::ResetPosition, this, count);
    count = CountArgument(count, "UIWrapTable.ResetPosition");
    // A stopped routine never reaches its last lines, so its id and isMoveToBottom are cleared by
    // hand; otherwise Add would go on dropping calls.
    if (m_glide != 0) {
        HostCoroutineManager::StopCoroutine(this, m_glide);
        m_glide = 0;
    }
    isMoveToBottom = false;
    m_Count = count;
    ResetPosition();
    if (mScroll) {
        // When everything fits there is no glide to make the panel visible at its end, so it is
        // done here.
        if (!mScroll->shouldMoveVertically()) {
            if (mScroll->panel()) {
                mScroll->panel()->alpha = 1.0f;
            }
        } else {
            StartGlide();
        }
    }
}

// Destroys the shown entries only; the pool and m_FirstIndex stay as they are.
void UIWrapTable::ClearShowItems() {
    VOR_HOOK(&UIWrapTable::ClearShowItems, this);
    while (!m_ShowItems.empty()) {
        if (engine::GameObject* go = m_ShowItems.back().gameObject()) {
            engine::Object::Destroy(go);
        }
        m_ShowItems.pop_back();
    }
}

void UIWrapTable::Refresh(int count) {
    VOR_HOOK(&UIWrapTable::Refresh, this, count);
    // Changes only the count; the entries follow at the next wrap.
    m_Count = CountArgument(count, "UIWrapTable.Refresh");
}

void UIWrapTable::Add(int count, bool isFull, bool selfMsg) {
    VOR_HOOK(&UIWrapTable::Add, this, count, isFull, selfMsg);
    count = CountArgument(count, "UIWrapTable.Add");
    // A call during a glide, drag or move is dropped whole, and its count is not stored.
    if (isMoveToBottom || (mScroll && mScroll->isDragging()) || isMoving) {
        return;
    }
    m_Count = count;
    // The shown objects are now counted from one index lower, without being filled again: a front
    // entry at 5 becomes 4.
    if (isFull && m_FirstIndex > 0) {
        --m_FirstIndex;
    }
    if ((selfMsg || needMoveBottom) && mScroll && mScroll->shouldMoveVertically()) {
        StartGlide();
        return;
    }
    // At the top no index is left to shift, so all entries are pooled and filled again from 0.
    if (isFull && m_FirstIndex == 0) {
        RecycleAllShown();
        if (mScroll) {
            mScroll->ResetPosition();
        }
    }
    WrapContent();
}

void UIWrapTable::StartGlide() {
    VOR_HOOK(&UIWrapTable::StartGlide, this);
    // At most one glide may run, or two would move the view in the same frame.
    if (m_glide != 0) {
        HostCoroutineManager::StopCoroutine(this, m_glide);
    }
    m_glide = HostCoroutineManager::StartCoroutine(this, MoveToBottom());
}

Routine UIWrapTable::MoveToBottom() {
    isMoveToBottom = true;
    while (mScroll && !m_ShowItems.empty()) {
        // Distance from the view's bottom down to the end of the last shown entry: a bottom at
        // -300 and an end at -420 give 120.
        const float c = View().yMin - m_ShowItems.back().bottomPos();
        // While later entries are still to be made, the step is 100 for a gap of 120 and 200 for a
        // gap of 200. The entries themselves come from OnMove, not from this loop.
        if (m_FirstIndex + static_cast<int>(m_ShowItems.size()) < m_Count) {
            mScroll->MoveRelative({0.0f, c < 150.0f ? 100.0f : c, 0.0f});
        } else if (c <= 10.0f) {
            mScroll->MoveRelative({0.0f, c, 0.0f});
            break;
        } else {
            mScroll->MoveRelative({0.0f, 10.0f, 0.0f});
        }
        co_yield nullptr;
    }
    // Reached also when there is nothing to show, so a hidden panel becomes visible again.
    if (mScroll && mScroll->panel()) {
        mScroll->panel()->alpha = 1.0f;
    }
    isMoveToBottom = false;
    m_glide = 0;
}

void UIWrapTable::OnDragStarted() {
    VOR_HOOK(&UIWrapTable::OnDragStarted, this);
    // The user has taken over, so new entries stop pulling the view down until it comes to rest at
    // the end again.
    needMoveBottom = false;
    isMoving = true;
}

void UIWrapTable::OnStoppedMoving() {
    VOR_HOOK(&UIWrapTable::OnStoppedMoving, this);
    // An empty table has no end to follow, but its move still ends: left set, it would drop
    // every later Add.
    if (!m_ShowItems.empty() && m_ShowItems.back().bottomPos() == View().yMin) {
        needMoveBottom = true;
    }
    if (mPanel) {
        engine::Transform* t = mPanel->transform();
        const engine::Vector3 p = t->localPosition();
        // The panel is set opposite its clip offset: an offset of -250 puts y at 250, while x and
        // z are kept.
        t->SetLocalPosition({p.x, -mPanel->clipOffset().y, p.z});
    }
    isMoving = false;
}

} // namespace vor
