/*
 * Holds the control scheme in use, mouse at first; UICamera::Reset leaves it as it is.
 */
#include "platform/ui/UICamera.h"

namespace vor::ui {
namespace {
UICamera::ControlScheme g_scheme = UICamera::ControlScheme::Mouse;
} // namespace

UICamera::ControlScheme UICamera::currentScheme() {
    return g_scheme;
}

void UICamera::SetCurrentScheme(ControlScheme scheme) {
    g_scheme = scheme;
}

} // namespace vor::ui
