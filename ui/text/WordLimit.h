#pragma once
// WordLimit: cuts its label's text to limitCount characters (UTF-16 units, never splitting a
// character) followed by replaceStr; checked at creation and every fifth frame.

#include <string>

#include "platform/engine/core/Component.h"
#include "platform/ui/UIWidget.h"

namespace vor {

class WordLimit : public engine::MonoBehaviour {
public:
    engine::Ref<ui::UILabel> label;
    int limitCount = 0;
    std::string replaceStr = "...";
    std::string tmpStr;

protected:
    void Awake() override;
    void Update() override;

private:
    void Limit();
};

} // namespace vor
