#pragma once
// LabelWarp: fits its label's text into the label's width and height once, at start: the
// wrapped text when it all fits, else what fits without its last character and "...".

#include "platform/engine/core/Component.h"

namespace vor {

class LabelWarp : public engine::MonoBehaviour {
protected:
    void Start() override;
};

} // namespace vor
