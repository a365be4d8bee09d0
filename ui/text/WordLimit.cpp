/*
 * Checks a label's text at intervals and shortens it when it is too long, remembering its own
 * output.
 */
#include "ui/text/WordLimit.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Time.h"
#include "platform/hook/Hook.h"
#include "ui/text/Utf16.h"

namespace vor {

void WordLimit::Awake() {
    VOR_HOOK(&WordLimit::Awake, this);
    label = GetComponent<ui::UILabel>();
    Limit();
}

void WordLimit::Update() {
    VOR_HOOK(&WordLimit::Update, this);
    if (engine::Time::frameCount() % 5 == 0) {
        Limit();
    }
}

void WordLimit::Limit() {
    VOR_HOOK(&WordLimit::Limit, this);
    if (!label) {
        return;
    }
    const std::string& t = label->text();
    // The suffix can push the result over the limit: limit 5 makes "abcdefgh" into "abcde...", 8
    // units. Comparing with tmpStr stops that being cut again.
    if (text::Utf16Length(t) <= limitCount || t == tmpStr) {
        return;
    }
    std::string cut = t.substr(0, text::Utf16Prefix(t, limitCount));
    cut += replaceStr;
    tmpStr = cut;
    label->SetText(cut);
}

} // namespace vor
