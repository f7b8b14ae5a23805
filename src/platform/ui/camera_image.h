#pragma once
// An interface picture showing what an off-screen camera sees (a stage placed inside a screen).
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"

namespace wexo::platform {
class Camera;
}

namespace wexo::platform::ui {

class CameraImage : public Graphic {
public:
    Ref<Camera> camera;
    void DrawUi(const DrawContext& ctx) override;
};

}  // namespace wexo::platform::ui
