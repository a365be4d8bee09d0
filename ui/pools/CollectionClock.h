#pragma once
// The once-a-frame collection check both drawing pools run: the frame is recorded, and a
// collection is due when more than `interval` seconds of real time passed since the last one.

namespace vor::pools {

// True when the caller should collect now (it then records `now` as its last collection).
inline bool CollectionDue(int& lastFrame, float lastTime, int frame, float now, float interval) {
    if (frame == lastFrame) {
        return false;
    }
    lastFrame = frame;
    return now - lastTime > interval;
}

} // namespace vor::pools
