/*
 * Runs one link in a chain of typewriter labels. Awake caches the components that the other
 * methods test before use, and Start copies the full text from the typewriter. Update idles while
 * the typewriter is active, then counts the delay down, activates the next label's object and
 * disables itself. ResetToPlay rewinds the labels after this one through ResetTypewriter, then
 * restarts this one.
 */
#include "ui/text/TypewriterContinue.h"

#include <algorithm>
#include <vector>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/core/Transform.h"
#include "platform/hook/Hook.h"

namespace vor {

void TypewriterContinue::Awake() {
    VOR_HOOK(&TypewriterContinue::Awake, this);
    mLabel = GetComponent<ui::UILabel>();
    mTypewriterEffect = GetComponent<ui::TypewriterEffect>();
    mAudioSource = GetComponent<engine::AudioSource>();
    if (transform()->childCount() > 0) {
        _mCursor = transform()->GetChild(0)->gameObject();
    }
}

void TypewriterContinue::OnEnable() {
    VOR_HOOK(&TypewriterContinue::OnEnable, this);
    if (mAudioSource) {
        mAudioSource->PlayDelayed(delayPlaySource);
    }
}

void TypewriterContinue::Start() {
    VOR_HOOK(&TypewriterContinue::Start, this);
    if (mTypewriterEffect) {
        mTypewriterEffect->charsPerSecond = charsPerSecond;
        mFullText = mTypewriterEffect->mFullText;
    }
    // Delay() has a floor of 1: a delayNext of 0.5 waits 1 second, 3 waits 3.
    delayNextTimer = Delay();
}

void TypewriterContinue::ShowCursor(bool show) {
    VOR_HOOK(&TypewriterContinue::ShowCursor, this, show);
    if (_mCursor) {
        _mCursor->SetActive(show);
    }
}

void TypewriterContinue::Update() {
    VOR_HOOK(&TypewriterContinue::Update, this);
    // The countdown below starts once typing has ended; with no typewriter it starts at the first
    // frame.
    if (!enabled() || (mTypewriterEffect && mTypewriterEffect->isActive())) {
        return;
    }
    if (mAudioSource && mAudioSource->isPlaying()) {
        mAudioSource->Stop();
    }
    ShowCursor(true);
    delayNextTimer -= engine::Time::unscaledDeltaTime();
    if (delayNextTimer > 0.0f) {
        return;
    }
    if (nextLabel) {
        nextLabel->SetActive(true);
        ShowCursor(false);
        if (newlineClip != nullptr && mAudioSource) {
            mAudioSource->PlayOneShot(newlineClip);
        }
    }
    // The wait is over, so the next label is woken once. Staying enabled would also let the Stop
    // above cut newlineClip off in the next frame.
    SetEnabled(false);
}

void TypewriterContinue::ResetToPlay() {
    VOR_HOOK(&TypewriterContinue::ResetToPlay, this);
    ResetTypewriter(nextLabel.get());
    if (mLabel) {
        mLabel->SetText(mFullText);
    }
    if (mTypewriterEffect) {
        mTypewriterEffect->charsPerSecond = charsPerSecond;
    }
    delayNextTimer = Delay();
    ShowCursor(false);
    // Update disables this component when its wait ends, so a replay has to enable it again.
    SetEnabled(true);
    if (mTypewriterEffect) {
        mTypewriterEffect->Finish();
        mTypewriterEffect->ResetToBeginning();
    }
    if (mAudioSource) {
        mAudioSource->PlayDelayed(delayPlaySource);
    }
}

void TypewriterContinue::ResetTypewriter(engine::GameObject* first) {
    VOR_HOOK(&TypewriterContinue::ResetTypewriter, first);
    std::vector<const engine::GameObject*> seen; // a chain that loops back ends there
    for (engine::GameObject* go = first; go != nullptr;) {
        if (std::find(seen.begin(), seen.end(), go) != seen.end()) {
            break;
        }
        seen.push_back(go);
        auto* link = go->GetComponent<TypewriterContinue>();
        // An object without this component ends the chain and is itself left as it was.
        if (link == nullptr) {
            break;
        }
        if (link->mLabel) {
            link->mLabel->SetText(link->mFullText);
        }
        if (link->mTypewriterEffect) {
            link->mTypewriterEffect->charsPerSecond = link->charsPerSecond;
        }
        link->delayNextTimer = link->Delay();
        link->ShowCursor(false);
        // Hidden first: the typewriter switched on here starts typing when the label wakes.
        go->SetActive(false);
        if (link->mTypewriterEffect) {
            link->mTypewriterEffect->SetEnabled(true);
        }
        link->SetEnabled(true);
        go = link->nextLabel.get();
    }
}

} // namespace vor
