#pragma once
// UIRoot: the top of an interface tree. It keeps the height the interface is laid out for and
// can broadcast a named method ("OnLocalize") to every component under every root.

#include <string_view>
#include <vector>

#include "platform/engine/core/Component.h"

namespace vor::ui {

class UIRoot : public engine::MonoBehaviour {
public:
    enum class Scaling { Flexible = 0, Constrained = 1, ConstrainedOnMobiles = 2 };

    Scaling scalingStyle = Scaling::Flexible;
    int manualWidth = 1280;
    int manualHeight = 720;
    int minimumHeight = 320;
    int maximumHeight = 1536;

    // The height the interface is laid out for: the manual height when constrained, the
    // screen height clamped to the minimum and maximum otherwise.
    int activeHeight() const;
    // Sets the manual size (the layout's design resolution).
    void SetManualSize(int width, int height);

    // Every live root, in creation order.
    static std::vector<UIRoot*> list();
    // The drawing pools' collection check, which every root asks for each frame: past the
    // first root of a frame it is one frame comparison.
    static void CheckDrawingPools() {
        if (s_poolCheckDue) {
            RunPoolCheck();
        }
    }
    // Calls `method` on every MessageTarget component under every root, active or not.
    static void Broadcast(std::string_view method);

protected:
    void Awake() override;
    static void RunPoolCheck();
    static inline bool s_poolCheckDue = true; // set again at the end of every frame
    void Update() override;
    void OnDestroy() override;
};

} // namespace vor::ui
