#pragma once
// What a beam asks of the line drivers in its visual body: a length along the beam and a
// width scale. The battle view's line drivers derive from this and draw; headless, the
// values are kept and can be read back.

#include "platform/engine/core/Component.h"

namespace vor {

class BeamLineDriver : public engine::MonoBehaviour {
public:
    virtual void SetLength(float value) { m_length = value; }
    virtual void SetWidthScale(float value) { m_widthScale = value; }
    float length() const { return m_length; }
    float widthScale() const { return m_widthScale; }

private:
    float m_length = 0.0f;
    float m_widthScale = 1.0f;
};

} // namespace vor
