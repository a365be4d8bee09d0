/*
 * Cycles a fixed ring of cloned ripple objects over a darkened background. Valide opens the focus
 * on its first call and afterwards places ripples at intervals, Update hides the expired ones, and
 * LateUpdate closes the focus once m_timer has gone stale. m_isExcute marks an open focus, and
 * m_index is the next slot of the ring.
 */
#include "ui/guide/GuideFocusCtrl.h"

#include "platform/engine/assets/TemplateSource.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Screen.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {
namespace {
float Now() {
    return engine::Time::realtimeSinceStartup();
}
} // namespace

void GuideFocusCtrl::Start() {
    VOR_HOOK(&GuideFocusCtrl::Start, this);
    if (focusGesture) {
        engine::Transform* parent = focusGesture->transform()->parent();
        for (FocusItem& item : m_effectArray) {
            // Clones start hidden, because an inactive slot counts as free in Valide. Without a
            // gesture object the slots stay empty and Show does nothing.
            if (engine::GameObject* go = engine::InstantiateClone(focusGesture.get(), parent)) {
                go->SetActive(false);
                item.go = go;
            }
        }
    }
    if (focusBackgroud) {
        m_alpha = focusBackgroud->GetComponent<ui::TweenAlpha>();
        m_widget = focusBackgroud->GetComponent<ui::UIWidget>();
    }
    m_nextCheck = Now() + kCheckEvery;
}

void GuideFocusCtrl::Update() {
    VOR_HOOK(&GuideFocusCtrl::Update, this);
    const float now = Now();
    if (now < m_nextCheck) {
        return;
    }
    // Expiry is polled, so a ripple with focusTime 0.6 disappears about 0.6 to 0.7 s after it was
    // shown.
    m_nextCheck = now + kCheckEvery;
    if (!m_isExcute) {
        return;
    }
    for (FocusItem& item : m_effectArray) {
        if (item.go && item.go->activeSelf() && now - item.time > focusTime) {
            item.go->SetActive(false);
        }
    }
}

void GuideFocusCtrl::Show(FocusItem& item, engine::Vector3 pos, float now) {
    VOR_HOOK(&GuideFocusCtrl::Show, this, item, pos, now);
    if (!item.go) {
        return;
    }
    item.go->transform()->SetPosition(pos);
    item.go->SetActive(true);
    item.time = now;
}

void GuideFocusCtrl::Valide(engine::Vector3 pos, float x, float y) {
    VOR_HOOK(&GuideFocusCtrl::Valide, this, pos, x, y);
    const float now = Now();
    if (!m_isExcute) {
        if (m_alpha) {
            m_alpha->PlayForward();
        }
        m_index = m_index % kSlots;
        Show(m_effectArray[static_cast<std::size_t>(m_index)], pos, now);
        ++m_index;
        if (m_widget) {
            // The offset is 0 at the centre, 1 at x = 0 and -1 at the far edge; on a screen 1920
            // wide, x = 480 gives 0.5.
            m_widget->material.SetFloat("_offsetX", 1.0f - x / (static_cast<float>(engine::Screen::width()) * 0.5f));
            m_widget->material.SetFloat("_offsetY", 1.0f - y / (static_cast<float>(engine::Screen::height()) * 0.5f));
        }
        m_isExcute = true;
        m_timer = now;
        m_endCheck = true;
        return;
    }
    const float since = now - m_timer;
    if (since < kRippleEvery) {
        return;
    }
    if (since > kFadeAfter) {
        m_isExcute = false; // the next call starts afresh
        return;
    }
    if (m_index >= kSlots) {
        m_index = 0;
    }
    FocusItem& item = m_effectArray[static_cast<std::size_t>(m_index)];
    // A slot still showing is passed over, not restarted, yet the index and timer advance, which
    // keeps the focus open. Four slots at 0.2 s come round after 0.8 s.
    if (item.go && !item.go->activeSelf()) {
        Show(item, pos, now);
    }
    ++m_index;
    m_timer = now;
}

void GuideFocusCtrl::LateUpdate() {
    VOR_HOOK(&GuideFocusCtrl::LateUpdate, this);
    // m_endCheck lets the fade start once per focus; without it PlayReverse would be called every
    // frame.
    if (m_endCheck && Now() - m_timer >= kFadeAfter) {
        EndFocus();
    }
}

void GuideFocusCtrl::EndFocus() {
    VOR_HOOK(&GuideFocusCtrl::EndFocus, this);
    m_endCheck = false;
    if (m_alpha) {
        m_alpha->PlayReverse();
    }
    for (FocusItem& item : m_effectArray) {
        if (item.go) {
            item.go->SetActive(false);
        }
    }
    m_index = 0;
    m_isExcute = false;
}

void GuideFocusCtrl::Invalide() {
    VOR_HOOK(&GuideFocusCtrl::Invalide, this);
    EndFocus();
}

} // namespace vor
